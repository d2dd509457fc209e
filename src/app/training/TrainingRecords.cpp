#include "app/training/TrainingRecords.h"

#include "app/core/Request.h"

namespace app::training {

void decodeTrainingRecords(const AppResponse& response,
                           const std::function<void(const TrainingRecordsDataModel&)>& success,
                           const Failure& failure)
{
    parseRecord<TrainingRecordsDataModel>(response, failure, success);
}

void fetchTrainingRecords(const QString& empno, const QString& year,
                          std::function<void(const TrainingRecordsDataModel&)> success,
                          Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    requestFormEncoded(
        QStringLiteral("/sappxjl/ZHR_APP_TRAINING"), HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            decodeTrainingRecords(response, success, failure);
        },
        failure);
}

} // namespace app::training
