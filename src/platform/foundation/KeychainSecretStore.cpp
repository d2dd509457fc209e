/*
 * Keeps every secret in an in-memory map, mirrored as one JSON entry in the system keychain
 * through asynchronous QKeychain jobs. load() reads the entry once, with a time-out. Keys changed
 * before that read ends are remembered, so the read cannot undo them. Changes made in one
 * event-loop turn are saved by a single job, and a change made during a save queues one more. When
 * the keychain is absent or refuses a save, a FileSecretStore at the fallback path takes every
 * value and every later call.
 */
#include "platform/foundation/KeychainSecretStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// The one entry holding every secret, as a JSON object of texts.
const QString kEntry = QStringLiteral("session");

QByteArray encodeSecrets(const std::map<QString, QString>& values)
{
    QJsonObject object;
    for (const auto& [key, value] : values)
        object.insert(key, value);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::map<QString, QString> decodeSecrets(const QString& text)
{
    std::map<QString, QString> values;
    // Text that is not a JSON object gives an empty object, so a damaged entry loads as no
    // secrets; values other than strings are dropped.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            values[it.key()] = it.value().toString();
    }
    return values;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QString fallbackFile)
    : m_service(std::move(service))
    , m_fallbackPath(std::move(fallbackFile))
    , m_context(std::make_unique<QObject>())
{
}

KeychainSecretStore::~KeychainSecretStore() = default;

QString KeychainSecretStore::defaultService()
{
    const QString configured = Settings::shared().value(QStringLiteral("secrets.keychainService"));
    // An empty or missing setting uses the built-in service name.
    return configured.isEmpty() ? QStringLiteral("oa-client") : configured;
}

void KeychainSecretStore::load(std::function<void()> done)
{
    // Without an application there is no event loop to run a keychain job, so the secrets go to
    // the file at once.
    if (isLoaded() || !QCoreApplication::instance()) {
        if (!isLoaded())
            fallBackToFile(false);
        m_state = State::Ready;
        if (done)
            done();
        return;
    }
    // A load made while one is running replaces the earlier callback, which is then never called;
    // only one read job runs.
    m_loaded = std::move(done);
    if (m_state == State::Loading)
        return;
    m_state = State::Loading;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(kEntry);
    job->setAutoDelete(true);
    ++m_jobsStarted;
    // Handlers connected to m_context, which the store owns, stop with it, so no answer reaches a
    // destroyed store.
    QObject::connect(job, &QKeychain::Job::finished, m_context.get(), [this](QKeychain::Job* finished) {
        auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
        finishLoad(int(finished->error()), reader ? reader->textData() : QString());
    });
    // A keychain that waits on an unlock nobody answers does not hold the start up for ever.
    QTimer::singleShot(m_readTimeoutMs, m_context.get(), [this] {
        // The value -1 matches no QKeychain error, so it takes the default branch with its
        // time-out message.
        if (m_state == State::Loading)
            finishLoad(-1, {});
    });
    job->start();
}

void KeychainSecretStore::finishLoad(int error, const QString& text)
{
    if (m_state != State::Loading)
        return;   // a late answer after the time-out: this run has gone on without it
    m_state = State::Ready;
    std::map<QString, QString> loaded;
    switch (error) {
    case QKeychain::NoError:
        loaded = decodeSecrets(text);
        break;
    // With no entry, the file is used only when one exists; otherwise the store stays with the
    // keychain and starts empty.
    case QKeychain::EntryNotFound:
        // Secrets a refused write put into the owner-only file are found there.
        if (QFile::exists(m_fallbackPath))
            fallBackToFile(false);
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        log::warning(QStringLiteral("secret store: no keychain answered; secrets are kept in an "
                                    "owner-only file instead"));
        fallBackToFile(false);
        break;
    default:
        // Refused, or left unanswered: nothing is known, and nothing is written back.
        m_readSucceeded = false;
        log::warning(error < 0 ? QStringLiteral("secret store: the keychain did not answer in time; "
                                                "this run goes on without the stored secrets")
                               : QStringLiteral("secret store: the keychain refused the read; "
                                                "this run goes on without the stored secrets"));
        break;
    }
    // Once the file has taken over, nothing is merged; otherwise a key changed during the read
    // keeps its new value. Example: the keychain held token "a" and user "x", and write("token",
    // "b") came while loading. The map ends with token "b" and user "x", and a save follows.
    if (!m_file) {
        for (auto& [key, value] : loaded) {
            if (!m_changedWhileLoading.count(key))
                m_values[key] = value;
        }
    }
    const bool changed = !m_changedWhileLoading.empty();
    m_changedWhileLoading.clear();
    if (changed)
        scheduleSave();
    // The callback is moved out before it is called, so a load() made from inside `done` can store
    // a new one.
    if (auto done = std::move(m_loaded))
        done();
}

void KeychainSecretStore::fallBackToFile(bool announce)
{
    if (m_file)
        return;
    m_file = std::make_unique<FileSecretStore>(m_fallbackPath);
    // What this run already holds goes along.
    for (const auto& [key, value] : m_values)
        m_file->write(key, value);
    m_values.clear();
    // Only a refused save announces the switch; a fallback chosen while loading stays quiet.
    if (announce)
        reportWriteFailure(kEntry);
}

std::optional<QString> KeychainSecretStore::read(const QString& key)
{
    if (m_file)
        return m_file->read(key);
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool KeychainSecretStore::write(const QString& key, const QString& value)
{
    if (m_file)
        return m_file->write(key, value);
    m_values[key] = value;
    // Before the keychain has been read, a save would replace the entry with only this value.
    if (m_state != State::Ready)
        m_changedWhileLoading.insert(key);
    else
        scheduleSave();
    return true;
}

bool KeychainSecretStore::remove(const QString& key)
{
    if (m_file)
        return m_file->remove(key);
    m_values.erase(key);
    // Before the keychain has been read, a save would replace the entry with only this value.
    if (m_state != State::Ready)
        m_changedWhileLoading.insert(key);
    else
        scheduleSave();
    return true;
}

void KeychainSecretStore::scheduleSave()
{
    if (m_savePending)
        return;
    m_savePending = true;
    // Without an application no timer can fire, so nothing is scheduled and the flag is cleared
    // for a later try.
    if (!QCoreApplication::instance()) {
        m_savePending = false;
        return;
    }
    // The changes of this turn (a sign-in stores the token and the password) go together.
    QTimer::singleShot(0, m_context.get(), [this] {
        if (!m_savePending)
            return;   // flush() saved them already
        m_savePending = false;
        save();
    });
}

void KeychainSecretStore::save()
{
    if (m_file)
        return;
    // One job runs at a time. A save asked for meanwhile only sets m_dirty, and the finished
    // handler starts it.
    if (m_saving) {
        m_dirty = true;
        return;
    }
    m_saving = true;
    m_dirty = false;
    QKeychain::Job* job = nullptr;
    // An empty map deletes the entry, and a missing entry then counts as success.
    const bool removal = m_values.empty();
    if (removal) {
        job = new QKeychain::DeletePasswordJob(m_service);
    } else {
        auto* writer = new QKeychain::WritePasswordJob(m_service);
        writer->setTextData(QString::fromUtf8(encodeSecrets(m_values)));
        job = writer;
    }
    job->setKey(kEntry);
    job->setAutoDelete(true);
    ++m_jobsStarted;
    QObject::connect(job, &QKeychain::Job::finished, m_context.get(), [this, removal](QKeychain::Job* done) {
        m_saving = false;
        const auto error = done->error();
        const bool ok = error == QKeychain::NoError || (removal && error == QKeychain::EntryNotFound);
        if (!ok) {
            log::warning(QStringLiteral("secret store: the keychain refused to store the secrets; "
                                        "they are kept in an owner-only file instead"));
            // The values held now go to the file, and later saves stop at the check on m_file.
            fallBackToFile(true);
            return;
        }
        if (m_dirty)
            save();
    });
    job->start();
}

void KeychainSecretStore::flush(int timeoutMs)
{
    if (!QCoreApplication::instance())
        return;
    // A save still waiting for its timer is started now instead.
    if (m_savePending) {
        m_savePending = false;
        save();
    }
    if (!m_saving)
        return;
    // Polls every 10 ms until no job is running, or until timeoutMs passes, with user input left
    // queued. A rerun for m_dirty sets m_saving again inside the same finished handler, so the
    // poll waits for that rerun too.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_saving)
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
