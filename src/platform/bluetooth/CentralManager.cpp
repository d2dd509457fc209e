/*
 * Picks a backend from the settings and keeps the state both backends share: the last ManagerState
 * and whether it has ever been reported. Together, updateState and reportStateLater report the
 * initial state once and afterwards only changes.
 */
#include "platform/bluetooth/CentralManager.h"

#include "platform/bluetooth/AdapterCentralManager.h"
#include "platform/bluetooth/SimulatedCentralManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"

namespace bluetooth {

CentralManager* CentralManager::create(CentralManagerDelegate* delegate, QObject* parent)
{
    // A missing setting means "qt"; an unknown value is logged and falls back to the adapter
    // backend.
    const QString backend = platform::Settings::shared().value(QStringLiteral("bluetooth.backend"),
                                                               QStringLiteral("qt"));
    if (backend == QStringLiteral("simulated"))
        return new SimulatedCentralManager(delegate, parent);
    if (backend != QStringLiteral("qt"))
        platform::log::warning(QStringLiteral("bluetooth.backend \"%1\" is unknown; using qt").arg(backend));
    return new AdapterCentralManager(delegate, parent);
}

CentralManager::CentralManager(CentralManagerDelegate* delegate, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
{
}

CentralManager::~CentralManager() = default;

void CentralManager::updateState(ManagerState state)
{
    // The first report always goes out, even when the state equals the default Unknown.
    if (m_reported && state == m_state)
        return;
    m_state = state;
    m_reported = true;
    tellDelegate([this](CentralManagerDelegate* d) { d->centralManagerDidUpdateState(this); });
}

void CentralManager::reportStateLater(ManagerState current)
{
    // The state is stored at once so state() is right before the report; the queued task does
    // nothing if updateState has already reported.
    m_state = current;
    platform::MainQueue::main().runAsync([this] {
        if (!m_reported)
            updateState(m_state);
    }, this);
}

} // namespace bluetooth
