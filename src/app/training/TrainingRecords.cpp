/*
 * Posts an employee number and a year to the training-record path, and passes the parsed
 * TrainingRecordsDataModel or the failure to the caller's callbacks.
 */
#include "app/training/TrainingRecords.h"

#include "app/core/Request.h"

namespace app::training {

void fetchTrainingRecords(const QString& empno, const QString& year,
                          std::function<void(const TrainingRecordsDataModel&)> success,
                          Failure failure)
{
    Json parameters = Json::object();
    // Both values go into the JSON body as std::string converted from the QString.
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    postRecord<TrainingRecordsDataModel>(QStringLiteral("/sappxjl/ZHR_APP_TRAINING"), std::move(parameters),
                                         std::move(success), std::move(failure));
}

} // namespace app::training
