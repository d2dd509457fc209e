#include "app/chuqingdan/ChuqingCells.h"

#include "app/formlist/FormText.h"

namespace app {

namespace {

FormListCell::Layout chuqingLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    // The first two lines sit beside the right-hand column; the third takes the atLeast150 width.
    // The optional fourth, the next signer, spans the full width.
    layout.lines = {{QString(), W::besideRight}, {QString(), W::besideRight}, {QString(), W::atLeast150}};
    if (nextSigner)
        layout.lines.push_back({QString(), W::full});
    layout.formNumberLine = 1;
    layout.voidButton = voidButton;
    return layout;
}

} // namespace

FormListCellText chuqingCellText(const ChuqingData& record, bool withNextSigner)
{
    // Must match the layout's line count: 4 with the next-signer line, 3 without. This holds for a
    // blank record too, so the labels still line up.
    const int lines = withNextSigner ? 4 : 3;
    if (!record.applyman)
        return FormListCellText::blank(lines);
    using formtext::orEmpty;
    FormListCellText text;
    text.lines.append(QStringLiteral("出勤事由: ") + orEmpty(record.reason));
    // Shows the shift, then the hours; for example, d "A1" and hours "8" give "时数:A1 - 8".
    text.lines.append(QStringLiteral("时数:") + orEmpty(record.d) + QStringLiteral(" - ") + orEmpty(record.hours));
    text.lines.append(QStringLiteral("出勤时间: ") + firstLinePiece(record.overtimedate) + u' '
                      + firstLinePiece(record.starttime) + QStringLiteral(" - ") + firstLinePiece(record.endtime));
    if (withNextSigner) {
        const QString signer = orEmpty(record.nextsigner);
        // An empty signer leaves the line blank instead of showing the bare "下一签办: " prefix.
        text.lines.append(signer.isEmpty() ? QString() : QStringLiteral("下一签办: ") + signer);
    }
    text.state = orEmpty(record.frmstate);
    text.formNumber = orEmpty(record.frmno);
    return text;
}

// The row text function is passed in, so every subclass draws with chuqingCellText and differs
// only in the two flags.
ChuqingCellBase::ChuqingCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(chuqingLayout(nextSigner, voidButton), chuqingCellText, nextSigner, reuseIdentifier, parent)
{
}

ChuqingCell::ChuqingCell(QWidget* parent)
    : ChuqingCellBase(true, false, cellClassName<ChuqingCell>(), parent)
{
}

ChuqingCellOther::ChuqingCellOther(QWidget* parent)
    : ChuqingCellBase(false, false, cellClassName<ChuqingCellOther>(), parent)
{
}

ChuqingCellBH::ChuqingCellBH(QWidget* parent)
    : ChuqingCellBase(false, true, cellClassName<ChuqingCellBH>(), parent)
{
}

} // namespace app
