/*
 * Builds the layout and the texts of the overtime list rows. jiabanLayout picks the line widths
 * and whether a void button shows. jiabanCellText fills the same lines from a record. The three
 * cell classes hand both to FormRecordCell, each with its own choice of next-signer line and void
 * button.
 */
#include "app/jiabandan/JiabanCells.h"

namespace app {

namespace {

FormListCell::Layout jiabanLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    // Three left lines always; the fourth, for the next signer, is added only when asked, so the
    // line count matches the 3 or 4 texts jiabanCellText gives.
    layout.lines = {{QString(), W::besideRight}, {QString(), W::besideRight}, {QString(), W::atLeast150}};
    if (nextSigner)
        layout.lines.push_back({QString(), W::full});
    layout.formNumberLine = 1;
    layout.voidButton = voidButton;
    return layout;
}

} // namespace

FormListCellText jiabanCellText(const JiabanData& record, bool withNextSigner)
{
    // Even a blank text must have as many lines as the layout: 4 with the next signer, 3 without.
    const int lines = withNextSigner ? 4 : 3;
    if (!record.applyman)
        return FormListCellText::blank(lines);
    FormListCellText text;
    text.lines.append(QStringLiteral("加班事由: ") + record.reason.value_or(QString()));
    text.lines.append(record.allwork == QLatin1String("1") ? QStringLiteral("连班: 是") : QStringLiteral("连班: 否"));
    // Forms the line as "date start - end" from the first piece of each of the three fields.
    text.lines.append(QStringLiteral("加班时间: ") + firstLinePiece(record.overtimedate) + u' '
                      + firstLinePiece(record.starttime) + QStringLiteral(" - ") + firstLinePiece(record.endtime));
    if (withNextSigner) {
        const QString signer = record.nextsigner.value_or(QString());
        // An empty or absent signer leaves the fourth line blank instead of showing "下一签办: "
        // alone.
        text.lines.append(signer.isEmpty() ? QString() : QStringLiteral("下一签办: ") + signer);
    }
    text.state = record.frmstate.value_or(QString());
    text.formNumber = record.frmno.value_or(QString());
    return text;
}

JiabanCellBase::JiabanCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(jiabanLayout(nextSigner, voidButton), jiabanCellText, nextSigner, reuseIdentifier, parent)
{
}

JiabanCell::JiabanCell(QWidget* parent)
    : JiabanCellBase(true, false, cellClassName<JiabanCell>(), parent)
{
}

JiabanCellOther::JiabanCellOther(QWidget* parent)
    : JiabanCellBase(false, false, cellClassName<JiabanCellOther>(), parent)
{
}

JiabanCellBH::JiabanCellBH(QWidget* parent)
    : JiabanCellBase(false, true, cellClassName<JiabanCellBH>(), parent)
{
}

} // namespace app
