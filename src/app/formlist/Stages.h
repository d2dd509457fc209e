#pragma once

#include "platform/ui/StringPickerSheet.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace app {

// The packaged "stages.json" of the two-column hour:minute picker.
inline const QString kStagesResource = QStringLiteral(":/formlist/stages.json");

// The picker rows of a stages file: per stage, a first-level row (parent key "-1", key its
// "StageID", value its "Name"), then one row per grade (parent key the grade's "StageID",
// parent value the stage's "Name", key "GradeID", value "Name"). A non-text value gives an
// absent text, elements that are not objects are skipped, and anything but an object with a
// "GetStageInfoDto" array gives no rows.
std::vector<ui::StringPickerRow> stagePickerRows(const QByteArray& json);
// The rows of the packaged file (or of `path`), read anew on each call; none when unreadable.
std::vector<ui::StringPickerRow> loadStagePickerData(const QString& path = kStagesResource);

} // namespace app
