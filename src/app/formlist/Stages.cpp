/*
 * Turns a stage and grade JSON document into flat rows for a two-level string picker. Each stage
 * becomes a root row, followed by its grades, which name their stage as parent.
 * loadStagePickerData reads the document from a path and registers this library's resources first,
 * so resource paths resolve.
 */
#include "app/formlist/Stages.h"

#include <QFile>
#include <nlohmann/json.hpp>

// The package's resources live in this library; Q_INIT_RESOURCE must be called outside a namespace.
static void initFormKitResources()
{
    Q_INIT_RESOURCE(formlist);
}

namespace app {

namespace {

// An absent or non-string value becomes nullopt instead of throwing, so a malformed entry still
// yields a row, with that part missing.
std::optional<QString> stageText(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::vector<ui::StringPickerRow> stagePickerRows(const QByteArray& json)
{
    std::vector<ui::StringPickerRow> rows;
    // Parsed with exceptions off: bad JSON gives a discarded value and an empty list instead of a
    // throw.
    const auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return rows;
    const auto stages = root.find("GetStageInfoDto");
    if (stages == root.end() || !stages->is_array())
        return rows;
    for (const auto& stage : *stages) {
        if (!stage.is_object())
            continue;
        const auto stageName = stageText(stage, "Name");
        // A stage row: key StageID, title Name, and the picker's root key as parent.
        rows.push_back({stageText(stage, "StageID"), stageName, ui::StringPickerSheet::rootParentKey, QString()});
        const auto grades = stage.find("GetGradeInfoDto");
        if (grades == stage.end() || !grades->is_array())
            continue;
        for (const auto& grade : *grades) {
            if (!grade.is_object())
                continue;
            // A grade's parent is the grade's own StageID field, not the enclosing stage's. The
            // enclosing stage's name goes in the last field.
            rows.push_back({stageText(grade, "GradeID"), stageText(grade, "Name"), stageText(grade, "StageID"), stageName});
        }
    }
    return rows;
}

std::vector<ui::StringPickerRow> loadStagePickerData(const QString& path)
{
    // The static's initializer runs once, so the resources are registered on the first call only.
    static const bool initialised = (initFormKitResources(), true);
    (void)initialised;
    QFile file(path);
    // A file that cannot be opened yields no rows.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return stagePickerRows(file.readAll());
}

} // namespace app
