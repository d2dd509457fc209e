#pragma once

// The stand-in server the demo runs, as a process of its own on a free loopback port. A test
// binary that uses it defines OA_DEMO_SERVER (the server's path beside the tests) and depends
// on oa-demo-server (see tests/CMakeLists.txt).

#include "support/ScreenProbes.h"
#include "support/TestPaths.h"

#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>

namespace support {

class DemoServerProcess {
public:
    // `options` go on the server's command line besides its port.
    explicit DemoServerProcess(const char* relativePath, const QStringList& options = {})
    {
        // The free port is found by listening and letting go, so another test binary running at
        // the same time may take it first: a server that could not listen ends at once, and is
        // started again on another port.
        for (int attempt = 0; attempt < 3 && !m_ready; ++attempt) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return;
            m_port = probe.serverPort();
            probe.close();
            m_process.start(testsupport::besideTests(relativePath),
                            QStringList{QStringLiteral("--port"), QString::number(m_port)} + options);
            m_ready = m_process.waitForStarted(10000)
                      && probes::waitUntil(
                          [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, probes::kWaitCeilingMs)
                      && m_process.state() == QProcess::Running && m_process.canReadLine();
            if (!m_ready) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    ~DemoServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }
    // Everything the server has printed so far (its log of what it was asked).
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }
    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(m_port); }

private:
    QProcess m_process;
    QString m_output;
    quint16 m_port = 0;
    bool m_ready = false;
};

} // namespace support
