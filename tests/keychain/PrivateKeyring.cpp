/*
 * Builds a private Secret Service for tests. In a temporary folder it writes a session bus
 * configuration, starts that bus with dbus-launch and points this process's
 * DBUS_SESSION_BUS_ADDRESS at it. It then runs gnome-keyring-daemon on that bus, with its home and
 * XDG folders inside the same temporary folder. The constructor stops at the first step that fails
 * and records the reason in m_error instead of throwing, so callers check isRunning and error
 * afterwards. stopKeyring ends only the daemon and leaves the bus up; the destructor calls it and
 * then signals the bus by its recorded pid.
 */
#include "PrivateKeyring.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

namespace {

// Session bus rules without service folders: nothing is started on demand, so a stopped
// keyring stays stopped.
const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateKeyring::PrivateKeyring()
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("dbus-launch"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (launcher.isEmpty() || daemon.isEmpty()) {
        m_error = QStringLiteral("dbus-launch or gnome-keyring-daemon missing (scripts/setup installs them)");
        return;
    }
    // Every file the bus and the daemon use lives under root, which is the member QTemporaryDir's
    // path.
    const QString root = m_dir.path();
    QDir().mkpath(root + QStringLiteral("/run"));
    // This folder becomes the daemon's XDG_RUNTIME_DIR, and the XDG base directory rules expect a
    // runtime folder that only its owner can use.
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile config(root + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return;
    }
    // The %1 in the listen element becomes root, so the bus socket is created inside the temporary
    // folder.
    config.write(QString::fromLatin1(kBusConfig).arg(root).toUtf8());
    config.close();

    QProcess launch;
    // --sh-syntax makes dbus-launch print shell assignments, and the two patterns below read the
    // address and pid out of them.
    launch.start(launcher, {QStringLiteral("--sh-syntax"), QStringLiteral("--config-file=") + config.fileName()});
    if (!launch.waitForFinished(10000) || launch.exitCode() != 0) {
        m_error = QStringLiteral("dbus-launch failed: ") + QString::fromUtf8(launch.readAllStandardError());
        return;
    }
    const QString output = QString::fromUtf8(launch.readAllStandardOutput());
    // The address is read from between the single quotes that the shell syntax puts around it, and
    // the pid is read as bare digits.
    const auto address = QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_ADDRESS='([^']+)'")).match(output);
    const auto pid = QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_PID=(\\d+)")).match(output);
    if (!address.hasMatch() || !pid.hasMatch()) {
        m_error = QStringLiteral("dbus-launch said: ") + output;
        return;
    }
    // The pid is kept so the destructor can stop the bus, which QProcess never owned; while it
    // stays zero, isRunning is false.
    m_busPid = pid.captured(1).toLongLong();
    // Setting the address in this process's own environment lets D-Bus clients created later in
    // the process reach this bus; the daemon gets the same address through its own environment
    // below.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.captured(1).toUtf8());

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address.captured(1));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("HOME"), root);
    m_keyring.setProcessEnvironment(environment);
    // --foreground keeps the daemon as the child that m_keyring can stop, and --unlock has it read
    // the unlock password from stdin, which is written next.
    m_keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                             QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(10000)) {
        m_error = QStringLiteral("gnome-keyring-daemon did not start");
        return;
    }
    // The password goes in and stdin closes now: nothing here returns to the event loop that
    // would otherwise write QProcess's buffer.
    m_keyring.write("test-password");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();
    // Ready once the Secret Service's name is on the bus.
    const QString send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    QByteArray said;
    // The loop asks the bus up to 200 times, 50 ms apart plus each dbus-send's own run time,
    // whether org.freedesktop.secrets has an owner yet.
    for (int i = 0; i < 200; ++i) {
        QProcess ask;
        ask.setProcessEnvironment(environment);
        ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                         QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                         QStringLiteral("string:org.freedesktop.secrets")});
        const bool finished = ask.waitForFinished(5000);
        // The last answer is kept so the failure message below can show what the bus said.
        said = ask.readAllStandardOutput() + ask.readAllStandardError();
        if (finished && said.contains("boolean true"))
            return;
        QThread::msleep(50);
    }
    // This line is reached only when all 200 attempts ended without a true answer.
    m_error = QStringLiteral("the Secret Service did not come up: ") + QString::fromUtf8(said);
}

void PrivateKeyring::stopKeyring()
{
    // A daemon that never started or has already ended needs nothing, so a test's own call
    // followed by the destructor's call does no harm.
    if (m_keyring.state() == QProcess::NotRunning)
        return;
    // SIGTERM is sent first, and kill follows only if the daemon is still running after 5 seconds.
    m_keyring.terminate();
    if (!m_keyring.waitForFinished(5000)) {
        m_keyring.kill();
        m_keyring.waitForFinished(5000);
    }
}

PrivateKeyring::~PrivateKeyring()
{
    stopKeyring();
    // A zero pid means dbus-launch never reported one, so there is no bus process to signal.
    if (m_busPid > 0)
        ::kill(pid_t(m_busPid), SIGTERM);
}
