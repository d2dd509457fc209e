/*
 * A read-only list of meeting bookings built on RecordList, with a cell that stacks four captioned
 * lines. The controller gives RecordList a style, the fetch function, a cell factory and a
 * configure callback. RecordList drives the loading and calls configure with each row's booking.
 * Rows size themselves to their text, so configure leaves the cell's layout invalidated before the
 * table measures it.
 */
#include "app/info/MeetingManagerViewController.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QLayout>
#include <QVBoxLayout>

namespace app {

namespace {

// The values' light face, or the system face at the same size where it is not installed.
QFont valueFont()
{
    // When the named light face is not an exact match, the system face is used instead; the point
    // size is set to 15 in both cases.
    QFont font(QStringLiteral("PingFangSC-Light"));
    if (!font.exactMatch())
        font = ui::systemFont(15);
    ui::setFontPoints(font, 15);
    return font;
}

ui::AttributedText captioned(const QString& caption, const QString& value)
{
    // Two runs: the caption in bold 16-point black, then the value in the light 15-point face in
    // grey.
    return {{caption, colors::black, ui::systemFont(16, ui::FontWeight::Bold)},
            {value, colors::plainGray, valueFont()}};
}

RecordListStyle meetingListStyle()
{
    RecordListStyle style;
    style.cellIdentifier = MeetingManagerViewController::CellID;
    // An automatic row height relies on configure invalidating the layout, so each row is measured
    // from its current texts.
    style.rowHeight = ui::TableView::automaticDimension;
    style.refresh = ListRefresh::onceWhenLoaded;
    style.failure = ListFailure::clearsRowsAndToasts;
    style.tableAtNavyh = true;
    style.heightLessNavBar = false;
    return style;
}

} // namespace

MeetingTableViewCell::MeetingTableViewCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, MeetingManagerViewController::CellID, parent)
{
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(5);
    // Looping over pointers to the members creates all four labels with the same setup and stores
    // each one in place; they stack top to bottom in this order.
    for (ui::Label** label : {&reservedForLabel, &resourceNameLabel, &topicLabel, &timeLabel}) {
        *label = new ui::Label(contentView());
        (*label)->setFont(valueFont());
        (*label)->setTextColor(colors::plainGray);
        (*label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(*label);
    }
    setSelectionStyle(SelectionStyle::None);
}

void MeetingTableViewCell::configure(const Meeting& meeting)
{
    reservedForLabel->setAttributedText(captioned(QStringLiteral("预约人: "), meeting.reservedfor));
    resourceNameLabel->setAttributedText(captioned(QStringLiteral("资    源: "), meeting.resourcename));
    topicLabel->setAttributedText(captioned(QStringLiteral("主    题: "), meeting.topic));
    // The time line joins the start and end texts with " - " exactly as the server sent them, with
    // no date parsing.
    timeLabel->setAttributedText(
        captioned(QStringLiteral("时    间: "), meeting.startdate + QStringLiteral(" - ") + meeting.enddate));
    // A cell not shown yet does not pass its labels' new sizes up to the layout: the table
    // measures the row from the layout right after this.
    contentView()->layout()->invalidate();
}

MeetingManagerViewController::MeetingManagerViewController(QObject* parent)
    : RecordList(meetingListStyle(),
                 {fetchMeetings, [] { return new MeetingTableViewCell; },
                  [](ui::TableViewCell& cell, const Meeting& meeting) {
                      // The static_cast holds because the factory above makes only
                      // MeetingTableViewCell for this list.
                      static_cast<MeetingTableViewCell&>(cell).configure(meeting);
                  }},
                 parent)
{
}

MeetingManagerViewController::~MeetingManagerViewController() = default;

const std::vector<Meeting>& MeetingManagerViewController::meetings() const
{
    // With nothing loaded, a static empty vector is returned, so callers always get a valid
    // reference.
    static const std::vector<Meeting> none;
    return data() ? *data() : none;
}

void MeetingManagerViewController::viewDidLoad()
{
    setTitle(QStringLiteral("会议管理"));
    RecordList::viewDidLoad();
}

} // namespace app
