/*
 * Builds the ticket list rows. One layout function and one text function are shared by three cell
 * classes, which differ only in the next-signer line and the void button. The layout always has
 * the same number of lines that dingpiaoCellText fills.
 */
#include "app/ticket/DingpiaoCells.h"

#include "app/formlist/FormText.h"

namespace app {

namespace {

FormListCell::Layout dingpiaoLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    // Four lines, plus a fifth only for the next signer, so the count here matches the one
    // dingpiaoCellText produces.
    layout.lines = {{QString(), W::besideRight}, {QString(), W::full}, {QString(), W::full}, {QString(), W::full}};
    if (nextSigner)
        layout.lines.push_back({QString(), W::full});
    layout.formNumberLine = 2;
    layout.voidButton = voidButton;
    return layout;
}

} // namespace

FormListCellText dingpiaoCellText(const DingpiaoData& record, bool withNextSigner)
{
    // The same count as the layout, so a blank row clears every line: 5 with the next signer, 4
    // without.
    const int lines = withNextSigner ? 5 : 4;
    if (!record.frmno)
        return FormListCellText::blank(lines);
    using formtext::orEmpty;
    FormListCellText text;
    text.lines.append(QStringLiteral("购票事由:") + orEmpty(record.reason));
    text.lines.append(QStringLiteral("行程说明:") + orEmpty(record.routing));
    text.lines.append(QStringLiteral("购票类型:") + orEmpty(record.tpye));
    // The dates are joined with a hyphen even when either end is missing, so a missing end still
    // leaves a trailing "-".
    text.lines.append(QStringLiteral("行程日期:") + orEmpty(record.begin) + u'-' + orEmpty(record.end));
    if (withNextSigner)
        text.lines.append(QStringLiteral("下一签办:") + orEmpty(record.nextsigner));
    text.state = orEmpty(record.frmstate);
    // frmno is present here, because the check above returned early without it.
    text.formNumber = *record.frmno;
    return text;
}

DingpiaoCellBase::DingpiaoCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(dingpiaoLayout(nextSigner, voidButton), dingpiaoCellText, nextSigner, reuseIdentifier, parent)
{
}

DingpiaoCell::DingpiaoCell(QWidget* parent)
    : DingpiaoCellBase(true, false, cellClassName<DingpiaoCell>(), parent)
{
}

DingpiaoCellOther::DingpiaoCellOther(QWidget* parent)
    : DingpiaoCellBase(false, false, cellClassName<DingpiaoCellOther>(), parent)
{
}

DingpiaoCellBH::DingpiaoCellBH(QWidget* parent)
    : DingpiaoCellBase(false, true, cellClassName<DingpiaoCellBH>(), parent)
{
}

} // namespace app
