/*
 * Builds a form's agent row and reports each agent picked to the server. The constructor wires the
 * row's selection and right button to pick, which opens the frequent-agent picker with this object
 * as its delegate. The picker's answer returns through selectChangyongagent, which stores the name
 * and company, shows the clear button and runs m_announce with the session's values. clear resets
 * the row, the selection and the company. The default announce posts without decoding the reply
 * and shows a failure as a toast over the screen.
 */
#include "app/formlist/AgentField.h"

#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "app/formmakers/PickFieldRow.h"
#include "platform/foundation/Bound.h"

namespace app {

DlrJiandangValues DlrJiandangValues::fromSession(const QString& agentName)
{
    // Absent session values become empty text, so the request always carries all five keys.
    const User& user = User::shared();
    return {user.username().value_or(QString()), agentName, user.jobnumber().value_or(QString()),
            user.dept().value_or(QString()), user.ou1().value_or(QString())};
}

Json DlrJiandangValues::parameters() const
{
    // The keys are spelled as the request sends them, with each value converted to a std::string.
    return {{"applyName", applyName.toStdString()},
            {"AgentName", AgentName.toStdString()},
            {"applyNo", applyNo.toStdString()},
            {"applyTitle", applyTitle.toStdString()},
            {"OU1", OU1.toStdString()}};
}

void dlrJiandang(const DlrJiandangValues& values, Success success, Failure failure)
{
    requestFormEncoded(kDlrJiandangPath, HTTPMethod::post, values.parameters(), std::move(success),
                       std::move(failure));
}

AgentField::AgentField(ui::ViewController* screen)
    : m_screen(screen)
    , m_row(std::make_shared<PickFieldRow>())
    , m_announce([](const DlrJiandangValues& values, Failure failure) {
        // The default announce ignores a successful reply and only passes the failure on, which
        // the caller turns into a toast.
        dlrJiandang(values, [](const AppResponse&) {}, std::move(failure));
    })
{
    m_row->title = QStringLiteral("代理人");
    m_row->textDisabledColor = colors::black;
    // Row selection and the right button both lead to pick, so its read-only check covers both.
    m_row->onSelected = [this](RowMaker&) { pick(); };
    m_row->setOnRightButtonClick([this] { pick(); });
    m_row->setOnLeftButtonClick([this] { clear(); });
    m_row->dressWithPickAndClear();
}

AgentField::~AgentField() = default;

void AgentField::pick()
{
    // A read-only field, or a screen that has already been destroyed (the QPointer is null), opens
    // nothing.
    if (m_readOnly || !m_screen)
        return;
    // m_selected is handed over as it is: empty before any pick and after clear.
    openFrequentAgentPicker(m_screen, this, m_selected);
}

void AgentField::selectChangyongagent(const QStringList& agent)
{
    // The form needs the agent's name and company; a shorter answer changes nothing.
    if (agent.size() < 2)
        return;
    m_selected = agent;
    m_row->setValue(agent[0]);
    m_company = agent[1];
    m_row->showClear(true);
    // Setting an empty Announce through setAnnounce turns the report off, and no report goes out
    // once the screen is gone.
    if (m_announce && m_screen)
        m_announce(DlrJiandangValues::fromSession(agent[0]),
                   platform::bound(m_screen.data(), [screen = m_screen](qint64, const QString& message) {
                       showToast(screen, message);
                   }));
}

void AgentField::clear()
{
    m_row->setValue(QString());
    m_selected.clear();
    // The company belongs to the agent and goes with it.
    m_company.clear();
    m_row->showClear(false);
}

QString AgentField::name() const
{
    // The name is read back from the row, so it equals agent[0] after a pick and is empty after
    // clear.
    return m_row->value();
}

} // namespace app
