/*
 * Describes the vehicle form row. paicheLayout fixes the labels and widths of the row's lines, and
 * whether a next-signer line and a void button appear. paicheCellText fills the same lines from a
 * PaicheData record, so the two must agree on line count and order. Each cell class passes its own
 * two flags and class name to the shared base, which takes both the layout and the text function.
 */
#include "app/gongwupaiche/PaicheCells.h"

#include "app/formlist/FormText.h"

namespace app {

namespace {

FormListCell::Layout paicheLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    layout.lines = {{QStringLiteral("乘车人:"), W::besideRight},
                    {QStringLiteral("乘车理由:"), W::besideRight},
                    {QStringLiteral("乘车日期:"), W::atLeast150}};
    if (nextSigner)
        layout.lines.push_back({QStringLiteral("下一签办:"), W::full});
    layout.formNumberLine = 1;
    layout.formNumberInitialText = QStringLiteral("单号:");
    layout.voidButton = voidButton;
    return layout;
}

// Joins the date, a space, the hour, a colon and the minute. Absent parts stay empty: for example,
// date D, 08 and 30 give "D 08:30", and nothing at all gives " :".
QString hourAndMinute(const std::optional<QString>& date, const std::optional<QString>& hour,
                      const std::optional<QString>& minute)
{
    return formtext::orEmpty(date) + u' ' + formtext::orEmpty(hour) + u':' + formtext::orEmpty(minute);
}

} // namespace

QString paicheTimeLine(const PaicheData& r)
{
    // Only the hours choose the form: an empty date or minute just leaves its place empty.
    const bool start = !formtext::orEmpty(r.s).isEmpty();
    const bool end = !formtext::orEmpty(r.s2).isEmpty();
    QString line = QStringLiteral("乘车日期: ");
    // With both hours known, the line has the start, " - " and the end. With only an end hour,
    // just the end follows the label.
    if (start)
        line += hourAndMinute(r.lyr, r.s, r.f);
    if (start && end)
        line += QStringLiteral(" - ");
    if (end)
        line += hourAndMinute(r.lyr2, r.s2, r.f2);
    return line;
}

FormListCellText paicheCellText(const PaicheData& r, bool withNextSigner)
{
    FormListCellText text;
    // The two passenger fields are joined by three spaces; an empty name3 leaves only the trailing
    // spaces.
    text.lines.append(QStringLiteral("乘车人:") + formtext::orEmpty(r.name2) + QStringLiteral("   ")
                      + formtext::orEmpty(r.name3));
    text.lines.append(QStringLiteral("乘车理由: ") + formtext::orEmpty(r.reasons));
    text.lines.append(paicheTimeLine(r));
    // This fourth line matches the one paicheLayout adds when its nextSigner flag is set.
    if (withNextSigner)
        text.lines.append(QStringLiteral("下一签办: ") + formtext::orEmpty(r.nextsigner));
    text.state = formtext::orEmpty(r.frmstate);
    text.formNumber = formtext::orEmpty(r.frmno);
    return text;
}

PaicheCellBase::PaicheCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(paicheLayout(nextSigner, voidButton), paicheCellText, nextSigner, reuseIdentifier, parent)
{
}

// Only DaishenpiCell shows the next signer, and only BohuiViewCell has the void button.
DaishenpiCell::DaishenpiCell(QWidget* parent) : PaicheCellBase(true, false, cellClassName<DaishenpiCell>(), parent) {}
YihezhunViewCell::YihezhunViewCell(QWidget* parent)
    : PaicheCellBase(false, false, cellClassName<YihezhunViewCell>(), parent)
{
}
BohuiViewCell::BohuiViewCell(QWidget* parent) : PaicheCellBase(false, true, cellClassName<BohuiViewCell>(), parent) {}
MypaicheViewCell::MypaicheViewCell(QWidget* parent)
    : PaicheCellBase(false, false, cellClassName<MypaicheViewCell>(), parent)
{
}

} // namespace app
