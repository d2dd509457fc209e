#include "platform/foundation/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {

const QString kService = QStringLiteral("oa-client");
constexpr int kOperationTimeoutMs = 5000;

struct JobResult {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a job to its end or the cap. The job deletes itself when it finishes (possibly after we
// gave up on it), so everything needed is copied out inside the finished handler.
JobResult runJob(QKeychain::Job* job, int timeoutMs)
{
    JobResult result;
    if (!QCoreApplication::instance()) {
        delete job;
        return result;
    }
    job->setAutoDelete(true);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&result, &loop](QKeychain::Job* done) {
        result.finished = true;
        result.error = done->error();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            result.text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace

bool KeychainSecretStore::probe(int timeoutMs)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QStringLiteral("probe"));
    const JobResult result = runJob(job, timeoutMs);
    return result.finished
        && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound);
}

std::optional<QString> KeychainSecretStore::read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    const JobResult result = runJob(job, kOperationTimeoutMs);
    if (!result.finished || result.error != QKeychain::NoError)
        return std::nullopt;
    return result.text;
}

bool KeychainSecretStore::write(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    const JobResult result = runJob(job, kOperationTimeoutMs);
    return result.finished && result.error == QKeychain::NoError;
}

bool KeychainSecretStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    const JobResult result = runJob(job, kOperationTimeoutMs);
    return result.finished
        && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound);
}

} // namespace platform
