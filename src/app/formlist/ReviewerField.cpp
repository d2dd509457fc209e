/*
 * The reviewer pick field. A tap on the row or its right button opens the frequent-reviewer
 * picker, and the left button clears. The picker's answer fills the row's value, the selected
 * names and the last name. Once applicantIsSupervisor has run, the field stays empty and hidden.
 * problem() hands the row's text and the last name to the rule.
 */
#include "app/formlist/ReviewerField.h"

#include "app/contacts/ChangyongfuheViewController.h"
#include "app/formmakers/PickFieldRow.h"

namespace app {

ReviewerField::ReviewerField(ui::ViewController* screen, formrules::ReviewerRule rule)
    : m_screen(screen)
    , m_rule(std::move(rule))
    , m_row(std::make_shared<PickFieldRow>())
{
    m_row->title = QStringLiteral("复核人员");
    m_row->onSelected = [this](RowMaker&) { pick(); };
    m_row->setOnRightButtonClick([this] { pick(); });
    m_row->setOnLeftButtonClick([this] { clear(); });
    m_row->dressWithPickAndClear();
}

ReviewerField::~ReviewerField() = default;

void ReviewerField::pick()
{
    // m_screen is a QPointer, so once the screen is gone the pick does nothing.
    if (m_readOnly || m_waived || !m_screen)
        return;
    openFrequentReviewerPicker(m_screen, this, m_selected);
}

void ReviewerField::selectChangyong(const QStringList& names)
{
    // A picker opened before the row was hidden may still answer: nothing can show or clear
    // that pick any more, so it is not taken.
    if (m_waived)
        return;
    m_selected = names;
    m_row->setValue(names.join(QLatin1Char(',')));
    // An empty answer blanks the text but keeps the previous last name and the clear button as
    // they were.
    if (!names.isEmpty()) {
        m_last = names.last();
        m_row->showClear(true);
    }
}

void ReviewerField::clear()
{
    m_row->setValue(QString());
    m_selected.clear();
    m_row->showClear(false);
}

void ReviewerField::applicantIsSupervisor()
{
    clear();
    // Unlike clear(), this also drops the last name, so the rule sees no reviewers at all.
    m_last.clear();
    m_waived = true;
    m_row->setHidden(true);
}

QString ReviewerField::text() const
{
    return m_row->value();
}

std::optional<QString> ReviewerField::problem(const QString& zhuguan, const QString& username) const
{
    // With no rule set, the field never reports a problem.
    if (!m_rule)
        return std::nullopt;
    return m_rule({text(), m_last, zhuguan, username});
}

} // namespace app
