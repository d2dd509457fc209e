#pragma once

#include "app/core/AppResponse.h"
#include "app/core/Request.h"
#include "app/delegation/changyongagentDelegate.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

namespace app {

class PickFieldRow;

// Tells the server the agent the applicant has just chosen ("/notes2/Dlrjiandang").
struct DlrJiandangValues {
    QString applyName;    // the session's username
    QString AgentName;    // the agent's name
    QString applyNo;      // the session's jobnumber
    QString applyTitle;   // the session's dept (the cost-centre code)
    QString OU1;          // the session's ou1
    // The four session values filled from the session (absent ones as empty text).
    static DlrJiandangValues fromSession(const QString& agentName);
    Json parameters() const;
};
inline const QString kDlrJiandangPath = QStringLiteral("/notes2/Dlrjiandang");
// The reply taken as it comes.
void dlrJiandang(const DlrJiandangValues& values, Success success, Failure failure);
// The reply decoded as one record of the kind's own type.
template <Record T>
void dlrJiandang(const DlrJiandangValues& values, std::function<void(const T&)> success, Failure failure)
{
    postRecord<T>(kDlrJiandangPath, values.parameters(), std::move(success), std::move(failure));
}

// The agent field of a form: a pick-only row ("代理人") filled from the frequent agents with a
// name and a company, cleared with its delete button (the company goes with the agent). Each
// pick is told to the server; a failure of that is a toast. An answer of fewer than two values
// changes nothing and tells nothing.
//
//     AgentField m_agent{this};
//     m_agent.decodeReplyAs<QingjiaData>();   // only for a kind whose reply is its record
//     values.agentMan = m_agent.name(); values.AgentManCompany = m_agent.company();
class AgentField : public changyongagentDelegate {
public:
    explicit AgentField(ui::ViewController* screen);
    ~AgentField() override;

    const std::shared_ptr<PickFieldRow>& row() const { return m_row; }

    void pick();
    void clear();
    // The picker's answer: [name, company].
    void selectChangyongagent(const QStringList& agent) override;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    QString name() const;
    const QString& company() const { return m_company; }
    const QStringList& selected() const { return m_selected; }

    // How the pick is told to the server; by default the reply is not decoded.
    using Announce = std::function<void(const DlrJiandangValues&, Failure)>;
    void setAnnounce(Announce announce) { m_announce = std::move(announce); }
    template <Record T>
    void decodeReplyAs()
    {
        m_announce = [](const DlrJiandangValues& values, Failure failure) {
            dlrJiandang<T>(values, [](const T&) {}, std::move(failure));
        };
    }

private:
    QPointer<ui::ViewController> m_screen;
    std::shared_ptr<PickFieldRow> m_row;
    QStringList m_selected;
    QString m_company;
    Announce m_announce;
    bool m_readOnly = false;
};

} // namespace app
