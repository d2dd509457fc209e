/*
 * Turns a travel-extension record into the text lines of a form-list cell and defines three cell
 * variants. The variants differ only in whether they show the next-signer line and a void button,
 * which are passed to both the shared layout and the record cell.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiCells.h"

#include "app/chuchaidan/ChuchaiCells.h"
#include "app/formlist/FormText.h"

namespace app {

FormListCellText chuchaiyanqiCellText(const ChuchaiyanqiData& record, bool withNextSigner)
{
    // The line count must match the layout. A record without applyno gets that many blank lines,
    // so the cell keeps its shape.
    const int lines = withNextSigner ? 5 : 4;
    if (!record.applyno)
        return FormListCellText::blank(lines);
    using formtext::orEmpty;
    FormListCellText text;
    text.lines.append(QStringLiteral("延期事由: ") + orEmpty(record.delaydesc));
    text.lines.append(QStringLiteral("出差地点: ") + orEmpty(record.place));
    text.lines.append(QStringLiteral("延期天数: ") + orEmpty(record.days));
    // The format is start date, two spaces, start time, " - ", end date, one space, end time;
    // missing parts become empty text.
    text.lines.append(QStringLiteral("延期时间: ") + orEmpty(record.startdate) + QStringLiteral("  ")
                      + orEmpty(record.startTime) + QStringLiteral(" - ") + orEmpty(record.enddate) + u' '
                      + orEmpty(record.endTime));
    if (withNextSigner) {
        const QString signer = orEmpty(record.nextsigner);
        // An empty signer still adds an empty line, so the count stays at 5.
        text.lines.append(signer.isEmpty() ? QString() : QStringLiteral("下一签办: ") + signer);
    }
    text.state = orEmpty(record.frmstate);
    text.formNumber = orEmpty(record.frmno);
    return text;
}

// nextSigner selects both the layout and whether the text function adds the signer line.
ChuchaiyanqiCellBase::ChuchaiyanqiCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier,
                                           QWidget* parent)
    : FormRecordCell(chuchaiLayout(nextSigner, voidButton), chuchaiyanqiCellText, nextSigner, reuseIdentifier,
                     parent)
{
}

// Shows the next signer and no void button.
ChuchaiyanqiCell::ChuchaiyanqiCell(QWidget* parent)
    : ChuchaiyanqiCellBase(true, false, cellClassName<ChuchaiyanqiCell>(), parent)
{
}

// Shows neither the next signer nor a void button.
ChuchaiyanqiCellOther::ChuchaiyanqiCellOther(QWidget* parent)
    : ChuchaiyanqiCellBase(false, false, cellClassName<ChuchaiyanqiCellOther>(), parent)
{
}

// Shows no next signer but adds the void button.
ChuchaiyanqiCellBH::ChuchaiyanqiCellBH(QWidget* parent)
    : ChuchaiyanqiCellBase(false, true, cellClassName<ChuchaiyanqiCellBH>(), parent)
{
}

} // namespace app
