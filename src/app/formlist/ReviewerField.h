#pragma once

#include "app/contacts/changyongDelegate.h"
#include "app/formlist/ReviewerRules.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace ui {
class ViewController;
}

namespace app {

class PickFieldRow;

// The reviewer field of a form: a pick-only row ("复核人员"), empty until the frequent reviewers
// fill it, cleared with its delete button, the last reviewer kept for the rule. The rule is a
// function (today's by default). Where the applicant is the unit supervisor and the form files without reviewers,
// `applicantIsSupervisor()` hides the row (a blank band in its place) and clears what was picked
// before the reply, so nothing hidden is sent or checked.
//
//     ReviewerField m_reviewers{this};
//     section->append(m_reviewers.row());
//     if (auto problem = m_reviewers.problem(zhuguan(), sessionUsername())) ...
//     values.deptflow = m_reviewers.text();
class ReviewerField : public changyongDelegate {
public:
    explicit ReviewerField(ui::ViewController* screen, formrules::ReviewerRule rule = formrules::unitSupervisorRule());
    ~ReviewerField() override;

    const std::shared_ptr<PickFieldRow>& row() const { return m_row; }
    void setRule(formrules::ReviewerRule rule) { m_rule = std::move(rule); }

    // The row's actions: open the picker, clear.
    void pick();
    void clear();
    // The picker's answer: the ticked names, in order.
    void selectChangyong(const QStringList& names) override;
    // Read-only (detail mode): nothing opens the picker.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The reviewer row is hidden, keeping its place, and whatever was picked goes with it. From
    // then on the field holds no reviewers: a pick that comes back later changes nothing.
    void applicantIsSupervisor();

    QString text() const;
    const QStringList& selected() const { return m_selected; }
    const QString& last() const { return m_last; }
    std::optional<QString> problem(const QString& zhuguan, const QString& username) const;

private:
    QPointer<ui::ViewController> m_screen;
    formrules::ReviewerRule m_rule;
    std::shared_ptr<PickFieldRow> m_row;
    QStringList m_selected;
    QString m_last;
    bool m_readOnly = false;
    bool m_waived = false;
};

} // namespace app
