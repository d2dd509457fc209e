#pragma once

// The list cases every form kind runs against its four lists. A kind gives its table (a
// FormKindTable) and instantiates the cases with it in a file of this folder:
//
//     INSTANTIATE_TEST_SUITE_P(Leave, FormListCases, ::testing::Values(leaveTable()), kindName);

#include "support/SignedInScreenTest.h"

#include "app/formlist/FormKindListViewController.h"
#include "app/formlist/FormPagerViewController.h"
#include "app/formlist/FormType.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formlist {

using Json = nlohmann::json;

// A stand-in form screen that records what its opener handed it.
class RecordingFormBase : public ui::ViewController, public app::FormScreen {
public:
    void setFormType(app::FormType type) override { formType = type; }
    void setFormmain(const QString& kind) override { formmain = kind; }
    std::optional<app::FormType> formType;
    std::optional<QString> formmain;
    // The form number of the record it was handed for detail mode.
    std::optional<QString> detailFormNumber;
    bool hasDetail = false;
};

template <class Record>
class RecordingForm : public RecordingFormBase, public app::FormDetailScreen<Record> {
public:
    void setDetailRecord(const Record& record) override
    {
        hasDetail = true;
        detailFormNumber = record.frmno;
    }
};

// What the cases need of a kind.
struct FormKindTable {
    std::string name;                         // the instantiation's name
    QString listPath;                         // the list request's path, with "/NotesAPI" left out
    QString formScreen;                       // the form screen's storyboard identifier
    QString pagerTitle;
    QString shortName;                        // "我的" + it is the fourth tab
    // "填单": the sheet's title and its actions with their `formmain`; no variants for a kind
    // with one form, which opens at once.
    QString sheetTitle;
    std::vector<std::pair<QString, QString>> variants;
    std::array<app::ListRefresh, 4> refresh;  // each tab's
    app::ListFailure failure;                 // the four lists'
    std::function<app::FormPagerViewController*()> makePager;
    std::function<ui::ViewController*()> makeRecordingForm;   // a RecordingForm<Record>
    // A listed record with this form number, as the list reply carries it.
    std::function<Json(const char* number)> row;
    // A list of the kind with this key and these policies (the kind's own cells).
    std::function<app::FormListViewController*(app::FormListKey, app::ListRefresh, app::ListFailure,
                                                app::VoidTargetRead)>
        makeList;
};

inline std::string kindName(const ::testing::TestParamInfo<FormKindTable>& info)
{
    return info.param.name;
}

// The kind's pager in a navigation stack, over a stand-in server whose four lists the test
// sets; the form screen is a stand-in that records what it was handed.
class FormListCases : public SignedInScreenTest, public ::testing::WithParamInterface<FormKindTable> {
protected:
    void SetUp() override;

    const FormKindTable& kind() const { return GetParam(); }
    QString listPath() const { return QStringLiteral("/NotesAPI") + kind().listPath; }
    void setRows(const char* key, const std::vector<const char*>& numbers, const char* db = "k.nsf");
    void setReply(const char* key, Json reply) { replies[QString::fromLatin1(key)] = std::move(reply); }
    int listLoads(const char* key) const;
    int listRequests() const { return int(server.requestsTo(listPath()).size()); }

    app::FormPagerViewController* showPager();
    app::FormListViewController* list(int tab);
    // Shows a tab and waits until its list has no load running.
    app::FormListViewController* openTab(int tab);
    bool settled(app::FormListViewController* shown);
    void pull(app::FormListViewController* shown);
    void tapRow(app::FormListViewController* shown, int rowIndex);
    static ui::Button* voidButton(app::FormListViewController* shown, int rowIndex);

    std::map<QString, Json> replies;
    app::FormPagerViewController* pager = nullptr;
};

} // namespace formlist
