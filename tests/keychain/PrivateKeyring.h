#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Secret Service of the test run's own: a D-Bus session bus that starts no services by
// itself, with gnome-keyring-daemon (secrets only, unlocked with a test password) on it. The
// process's DBUS_SESSION_BUS_ADDRESS points at the bus, so set it up before anything in the
// process talks to D-Bus. Everything it starts is stopped, and its folder removed, when it goes.
class PrivateKeyring {
public:
    PrivateKeyring();
    ~PrivateKeyring();

    bool isRunning() const { return m_error.isEmpty() && m_busPid > 0 && m_keyring.state() == QProcess::Running; }
    QString error() const { return m_error; }
    // What the keyring daemon said, for a failing test's message.
    QString diagnostics()
    {
        return QStringLiteral("state %1 exit %2 error '%3' bus %4: ")
                   .arg(int(m_keyring.state())).arg(m_keyring.exitCode()).arg(m_error)
                   .arg(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")))
            + QString::fromUtf8(m_keyring.readAllStandardError() + m_keyring.readAllStandardOutput());
    }
    // Stops the keyring daemon and leaves the bus: no Secret Service answers any more.
    void stopKeyring();

private:
    QTemporaryDir m_dir;
    qint64 m_busPid = 0;
    QProcess m_keyring;
    QString m_error;
};
