/*
 * Supplies the leave-form list cell. qingjiaLayout describes its labelled lines, and
 * qingjiaCellText fills them from a record. The QingjiaCell constructor passes both to
 * FormRecordCell with the same nextSigner flag, so layout and text agree on the line count. The
 * four subclasses choose that flag, the void button and their reuse identifier.
 */
#include "app/qingjiadan/QingjiaCells.h"

namespace app {

namespace {

FormListCell::Layout qingjiaLayout(bool nextSigner, bool voidButton)
{
    using W = FormListCell::LineWidth;
    FormListCell::Layout layout;
    layout.lines = {{QStringLiteral("代理人:"), W::besideRight},
                    {QStringLiteral("请假事由:"), W::besideRight},
                    {QStringLiteral("请假时间:"), W::atLeast150}};
    // The next-signer line is added as a fourth line only when asked for.
    if (nextSigner)
        layout.lines.push_back({QStringLiteral("下一签办:"), W::full});
    layout.formNumberLine = 1;
    layout.formNumberInitialText = QStringLiteral("单号:");
    layout.voidButton = voidButton;
    return layout;
}

} // namespace

FormListCellText qingjiaCellText(const QingjiaData& record, bool withNextSigner)
{
    // The line count matches qingjiaLayout: 4 with the next signer, otherwise 3.
    const int lines = withNextSigner ? 4 : 3;
    // A record without an agent gives blank lines of that count, with no state or number set.
    if (!record.agentman)
        return FormListCellText::blank(lines);
    FormListCellText text;
    text.lines.append(QStringLiteral("代理人:") + *record.agentman);
    text.lines.append(QStringLiteral("请假事由: ") + record.daysdescription.value_or(QString()));
    // Pieces A, B, C and D of fdate, ftime, tdate and ttime give "请假时间: A B - C D".
    text.lines.append(QStringLiteral("请假时间: ") + firstLinePiece(record.fdate) + u' ' + firstLinePiece(record.ftime)
                      + QStringLiteral(" - ") + firstLinePiece(record.tdate) + u' ' + firstLinePiece(record.ttime));
    if (withNextSigner)
        text.lines.append(QStringLiteral("下一签办: ") + record.nextsigner.value_or(QString()));
    // A missing state or form number shows as an empty string.
    text.state = record.frmstate.value_or(QString());
    text.formNumber = record.frmno.value_or(QString());
    return text;
}

QingjiaCell::QingjiaCell(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent)
    : FormRecordCell(qingjiaLayout(nextSigner, voidButton), qingjiaCellText, nextSigner, reuseIdentifier, parent)
{
}

// Only this list shows the next-signer line.
DaishenpiQJCell::DaishenpiQJCell(QWidget* parent)
    : QingjiaCell(true, false, cellClassName<DaishenpiQJCell>(), parent)
{
}

YihezhunQJCell::YihezhunQJCell(QWidget* parent)
    : QingjiaCell(false, false, cellClassName<YihezhunQJCell>(), parent)
{
}

// Only the returned list shows the void button.
BohuiQJCell::BohuiQJCell(QWidget* parent)
    : QingjiaCell(false, true, cellClassName<BohuiQJCell>(), parent)
{
}

MyQJCell::MyQJCell(QWidget* parent)
    : QingjiaCell(false, false, cellClassName<MyQJCell>(), parent)
{
}

} // namespace app
