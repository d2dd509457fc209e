/*
 * Builds the trip list cells from two pieces: a layout of labelled lines, and a function that
 * turns one record into those lines' texts, state and form number. The three cell classes pass
 * both to FormRecordCell and differ only in their reuse identifier and their two flags: the
 * next-signer line and the void button.
 */
#include "app/chuchaidan/ChuchaiCells.h"

#include "app/formlist/FormText.h"

namespace app {

FormListCell::Layout chuchaiLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    layout.lines = {{QStringLiteral("单号:"), W::besideRight},
                    {QStringLiteral("出差事由:"), W::besideRight},
                    {QStringLiteral("出差地点:"), W::besideRight},
                    {QStringLiteral("出差时间:"), W::atLeast150}};
    if (nextSigner)
        layout.lines.push_back({QStringLiteral("下一签办:"), W::full});
    // The form number sits beside the days.
    layout.formNumberLine = 2;
    layout.formNumberInitialText = QStringLiteral("天数:");
    layout.voidButton = voidButton;
    return layout;
}

FormListCellText chuchaiCellText(const ChuchaiData& record, bool withNextSigner)
{
    // The blank cell has as many lines as the layout: five with the next signer, four without.
    const int lines = withNextSigner ? 5 : 4;
    // A record without an agent shows as an empty row, whatever else it holds.
    if (!record.agentman)
        return FormListCellText::blank(lines);
    const auto text = formtext::orEmpty;
    FormListCellText cell;
    cell.lines.append(QStringLiteral("出差事由: ") + text(record.reason));
    cell.lines.append(QStringLiteral("出差地点:") + text(record.address));
    cell.lines.append(QStringLiteral("出差天数: ") + text(record.days));
    // The date and time sit two spaces apart at the start but one at the end, and missing parts
    // still leave their separators.
    cell.lines.append(QStringLiteral("出差时间: ") + text(record.startdate) + QStringLiteral("  ") + text(record.starttime)
                      + QStringLiteral(" - ") + text(record.enddate) + u' ' + text(record.endtime));
    if (withNextSigner) {
        const QString signer = text(record.nextsigner);
        // An empty signer blanks the whole line rather than leaving the label alone.
        cell.lines.append(signer.isEmpty() ? QString() : QStringLiteral("下一签办: ") + signer);
    }
    cell.state = text(record.frmstate);
    cell.formNumber = text(record.frmno);
    return cell;
}

ChuchaiCellBase::ChuchaiCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(chuchaiLayout(nextSigner, voidButton), chuchaiCellText, nextSigner, reuseIdentifier, parent)
{
}

ChuchaiCell::ChuchaiCell(QWidget* parent)
    : ChuchaiCellBase(true, false, cellClassName<ChuchaiCell>(), parent)
{
}

ChuchaiCellOther::ChuchaiCellOther(QWidget* parent)
    : ChuchaiCellBase(false, false, cellClassName<ChuchaiCellOther>(), parent)
{
}

ChuchaiCellBH::ChuchaiCellBH(QWidget* parent)
    : ChuchaiCellBase(false, true, cellClassName<ChuchaiCellBH>(), parent)
{
}

} // namespace app
