#include "platform/foundation/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {

constexpr int kReadTimeoutMs = 5000;

struct JobResult {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a job to its end or the cap, waiting on a local event loop: only for the reads of the
// start-up. The job deletes itself when it finishes (possibly after we gave up on it), so
// everything needed is copied out inside the finished handler.
JobResult waitForJob(QKeychain::Job* job, int timeoutMs)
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

KeychainSecretStore::KeychainSecretStore(QString service)
    : m_service(std::move(service))
{
}

KeychainSecretStore::~KeychainSecretStore() = default;

bool KeychainSecretStore::probe(int timeoutMs)
{
    auto* job = new QKeychain::ReadPasswordJob(QStringLiteral("oa-client"));
    job->setKey(QStringLiteral("probe"));
    const JobResult result = waitForJob(job, timeoutMs);
    return result.finished
        && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound);
}

std::optional<QString> KeychainSecretStore::read(const QString& key)
{
    const auto cached = m_cache.find(key);
    if (cached != m_cache.end())
        return cached->second;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const JobResult result = waitForJob(job, kReadTimeoutMs);
    std::optional<QString> value;
    if (result.finished && result.error == QKeychain::NoError)
        value = result.text;
    // A keychain that did not answer is not remembered as "no secret": the next start asks again.
    if (result.finished && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound))
        m_cache[key] = value;
    return value;
}

bool KeychainSecretStore::write(const QString& key, const QString& value)
{
    enqueue({key, value});
    return true;
}

bool KeychainSecretStore::remove(const QString& key)
{
    enqueue({key, std::nullopt});
    return true;
}

void KeychainSecretStore::enqueue(Change change)
{
    m_cache[change.key] = change.value;
    m_queue.push_back(std::move(change));
    if (!m_running)
        startNext();
}

void KeychainSecretStore::startNext()
{
    if (m_queue.empty() || !QCoreApplication::instance()) {
        m_running = false;
        return;
    }
    m_running = true;
    const Change change = std::move(m_queue.front());
    m_queue.pop_front();
    QKeychain::Job* job = nullptr;
    if (change.value) {
        auto* writer = new QKeychain::WritePasswordJob(m_service);
        writer->setTextData(*change.value);
        job = writer;
    } else {
        job = new QKeychain::DeletePasswordJob(m_service);
    }
    job->setKey(change.key);
    job->setAutoDelete(true);
    const bool removal = !change.value;
    QObject::connect(job, &QKeychain::Job::finished, &m_context,
                     [this, key = change.key, removal](QKeychain::Job* done) {
                         const auto error = done->error();
                         const bool ok = error == QKeychain::NoError
                             || (removal && error == QKeychain::EntryNotFound);
                         if (!ok)
                             reportWriteFailure(key);
                         startNext();
                     });
    job->start();
}

void KeychainSecretStore::flush(int timeoutMs)
{
    if (!m_running || !QCoreApplication::instance())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_running)
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
