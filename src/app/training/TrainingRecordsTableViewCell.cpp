/*
 * Draws one course of the training list: the end date at top left, the hours at top right, the
 * course name below, and a one-pixel grey line at the bottom. configure turns the held course into
 * caption-and-value texts and posts a layout request. event and resizeEvent both place the labels
 * through layoutLabels. heightForWidth predicts the same geometry, so the table can size rows
 * automatically.
 */
#include "app/training/TrainingRecordsTableViewCell.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

namespace app::training {

namespace {

ui::Label* courseLabel(QWidget* parent, int lines)
{
    auto* label = new ui::Label(parent);
    label->setFont(ui::systemFont(16));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setNumberOfLines(lines);
    return label;
}

// "结束时间: " and the value, or the bare "结束时间:" when there is none.
QString labelled(const char* caption, const std::optional<QString>& value)
{
    const QString head = QString::fromUtf8(caption);
    if (value && !value->isEmpty())
        return head + QStringLiteral(": ") + *value;
    return head + QStringLiteral(":");
}

} // namespace

TrainingRecordsTableViewCell::TrainingRecordsTableViewCell()
    : ui::TableViewCell(Style::Default, reuseIdentifier)
    , m_enddate(courseLabel(this, 2))
    , m_realtime(courseLabel(this, 1))
    , m_trainname(courseLabel(this, 4))
    , m_view1(new QWidget(this))
{
    m_view1->setAttribute(Qt::WA_StyledBackground);
    m_view1->setStyleSheet(QStringLiteral("background: %1;").arg(colors::css(colors::grayFrame)));
    setSelectionStyle(SelectionStyle::None);
}

void TrainingRecordsTableViewCell::configure()
{
    if (!TrainingRecordsSub)
        return;
    m_enddate->setText(labelled("结束时间", TrainingRecordsSub->enddate));
    m_realtime->setText(labelled("实际课时", TrainingRecordsSub->real_time));
    m_trainname->setText(labelled("课程名称", TrainingRecordsSub->trainname));
    // The labels are placed on the next turn of the event loop (requests coalesce), not once
    // per text set.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool TrainingRecordsTableViewCell::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        layoutLabels();
    return ui::TableViewCell::event(event);
}

int TrainingRecordsTableViewCell::heightForWidth(int width) const
{
    const QFontMetrics metrics(m_trainname->font());
    // Must match the widths and gaps in layoutLabels. In a 375 px cell the end date wraps in 239
    // px (375 − 16 − 120) and the name in 343 px. If a line is 22 px high and the name takes two
    // lines, the row is 12 + 22 + 12 + 44 + 16 = 106.
    const int top = m_enddate->heightForWidth(std::max(40, width - 16 - 120));
    const int name = m_trainname->heightForWidth(std::max(40, width - 32));
    return 12 + std::max(top, metrics.height()) + 12 + std::max(name, metrics.height()) + 16;
}

void TrainingRecordsTableViewCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutLabels();
}

void TrainingRecordsTableViewCell::layoutLabels()
{
    const int w = width();
    const QFontMetrics metrics(m_trainname->font());
    const int endWidth = std::max(40, w - 16 - 120);
    const int topHeight = std::max(metrics.height(), m_enddate->heightForWidth(endWidth));
    m_enddate->setGeometry(16, 12, endWidth, topHeight);
    // The hours label gets its fitted width plus 4, capped at half the cell, and is right-aligned
    // with a 16 px margin. The end date may reach to within 120 px of the edge, so the two can
    // overlap; raise keeps the hours on top.
    const int hours = std::min(w / 2, m_realtime->sizeThatFits().width() + 4);
    m_realtime->setGeometry(w - 16 - hours, 12, hours, metrics.height());
    m_realtime->raise();
    const int nameTop = 12 + topHeight + 12;
    // The name fills the rest of the cell down to a 16 px bottom margin, but is never shorter than
    // one line.
    m_trainname->setGeometry(16, nameTop, std::max(40, w - 32), std::max(metrics.height(), height() - nameTop - 16));
    m_view1->setGeometry(0, height() - 1, w, 1);
}

} // namespace app::training
