#pragma once

#include "app/core/AppResponse.h"
#include "app/sample/SampleData.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

using SampleList = std::vector<SampleData>;
using SampleListSuccess = std::function<void(const SampleList&)>;

// The records of a batch number for a step: "/notesdyrlqy/checkQYJLForDutyManpcno" with "key"
// and "pcno"; the list under "checkitems" (empty is a list; missing or null is -1 "数据错误!!!").
void fetchSampleByBatch(const QString& key, const QString& pcno, SampleListSuccess success, Failure failure);
// The records of a scanned code (the form number): "/notesdyrlqy/checkQYJLForDutyMan" with "key"
// and "frmnob".
void fetchSampleByCode(const QString& key, const QString& frmnob, SampleListSuccess success, Failure failure);

// The fourteen values of a step save, each sent under its own name; a value a step does not
// fill goes as the empty string.
struct SampleStepSave {
    QString key;
    QString frmnob;
    QString plasticbinderid;
    QString samplingtime;
    QString accompanyman;
    QString confirmstatus;
    QString confirmtime;
    QString samplingreceivetime;
    QString samplingreceiveoperator;
    QString sealnnotes;
    QString mage;
    QString mage2;
    QString sealnumberstatus;
    QString jcplasticbinderid;
};
Json sampleStepParameters(const SampleStepSave& save);
// Posts "/notesdyrlqy/notesOperate"; the whole reply decodes as SampleReturnDataModel.
void saveSampleStep(const SampleStepSave& save, std::function<void(const SampleReturnDataModel&)> success,
                    Failure failure);
void parseSampleReturn(const AppResponse& response, const std::function<void(const SampleReturnDataModel&)>& success,
                       const Failure& failure);

// The list of the last successful lookup (none before the first); kept in memory only.
const std::optional<SampleList>& currentSampleList();
// Keeps `list` as the current one and posts "CloseOpen" with "CloseOpenvalue" "false".
void takeFoundSampleList(const SampleList& list);

} // namespace app
