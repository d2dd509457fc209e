/*
 * Sends the sample lookups and the step save, and keeps the list of the last lookup taken. Both
 * lookups go through lookUp, which posts the step key plus one search value and decodes the
 * "checkitems" array into SampleData. The save builds its form-encoded values with
 * sampleStepParameters and hands the reply to parseSampleReturn. takeFoundSampleList stores a list
 * in a function-local static that currentSampleList reads back, so a list taken by one screen is
 * the one the next screen reads.
 */
#include "app/sample/SampleRequests.h"

#include "app/core/Request.h"
#include "platform/foundation/NotificationCenter.h"

#include <QVariantMap>

namespace app {

namespace {

// A function-local static, built on the first call and shared by every caller; it holds no list
// until takeFoundSampleList first runs.
std::optional<SampleList>& storedSampleList()
{
    static std::optional<SampleList> list;
    return list;
}

void lookUp(const QString& path, Json parameters, SampleListSuccess success, Failure failure)
{
    // Decoded as it is read: a long list never sits whole in memory as JSON.
    postList<SampleData>(path, std::move(parameters), "checkitems", std::move(success), std::move(failure));
}

} // namespace

void fetchSampleByBatch(const QString& key, const QString& pcno, SampleListSuccess success, Failure failure)
{
    // The batch lookup differs from the code lookup only in its path, which ends in "pcno", and in
    // the name of its search value.
    lookUp(QStringLiteral("/notesdyrlqy/checkQYJLForDutyManpcno"),
           Json{{"key", key.toStdString()}, {"pcno", pcno.toStdString()}}, std::move(success), std::move(failure));
}

void fetchSampleByCode(const QString& key, const QString& frmnob, SampleListSuccess success, Failure failure)
{
    lookUp(QStringLiteral("/notesdyrlqy/checkQYJLForDutyMan"),
           Json{{"key", key.toStdString()}, {"frmnob", frmnob.toStdString()}}, std::move(success), std::move(failure));
}

Json sampleStepParameters(const SampleStepSave& save)
{
    const auto text = [](const QString& value) { return value.toStdString(); };
    // Every field goes out as a string, empty ones included, so each request carries all fourteen
    // names.
    return Json{
        {"key", text(save.key)},
        {"frmnob", text(save.frmnob)},
        {"plasticbinderid", text(save.plasticbinderid)},
        {"samplingtime", text(save.samplingtime)},
        {"accompanyman", text(save.accompanyman)},
        {"confirmstatus", text(save.confirmstatus)},
        {"confirmtime", text(save.confirmtime)},
        {"samplingreceivetime", text(save.samplingreceivetime)},
        {"samplingreceiveoperator", text(save.samplingreceiveoperator)},
        {"sealnnotes", text(save.sealnnotes)},
        {"mage", text(save.mage)},
        {"mage2", text(save.mage2)},
        {"sealnumberstatus", text(save.sealnumberstatus)},
        {"jcplasticbinderid", text(save.jcplasticbinderid)},
    };
}

void saveSampleStep(const SampleStepSave& save, std::function<void(const SampleReturnDataModel&)> success,
                    Failure failure)
{
    // The success callback is moved into the reply handler; failure is copied in as well, because
    // the same callback also serves the request's own errors.
    requestFormEncoded(
        QStringLiteral("/notesdyrlqy/notesOperate"), HTTPMethod::post, sampleStepParameters(save),
        [success = std::move(success), failure](const AppResponse& response) {
            parseSampleReturn(response, success, failure);
        },
        failure);
}

void parseSampleReturn(const AppResponse& response, const std::function<void(const SampleReturnDataModel&)>& success,
                       const Failure& failure)
{
    parseRecord<SampleReturnDataModel>(response, failure, success);
}

const std::optional<SampleList>& currentSampleList()
{
    return storedSampleList();
}

void takeFoundSampleList(const SampleList& list)
{
    // The list is stored before the notification is posted, so anything that reads
    // currentSampleList after the post gets the new list.
    storedSampleList() = list;
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("CloseOpen"), QVariantMap{{QStringLiteral("CloseOpenvalue"), QStringLiteral("false")}});
}

} // namespace app
