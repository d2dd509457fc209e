#pragma once

#include "app/formlist/RecordList.h"
#include "app/info/Meeting.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

namespace app {

// A booking in four lines, each a bold caption and a light grey value; as tall as its texts.
class MeetingTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit MeetingTableViewCell(QWidget* parent = nullptr);

    void configure(const Meeting& meeting);

    ui::Label* reservedForLabel;
    ui::Label* resourceNameLabel;
    ui::Label* topicLabel;
    ui::Label* timeLabel;
};

// "会议管理": the user's meeting bookings in the server's order, read-only. The list loads as
// the screen opens and on every pull; every failure empties it and says why (code 9: the
// remote-login alert).
class MeetingManagerViewController : public RecordList<Meeting> {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("MeetingCell");

    explicit MeetingManagerViewController(QObject* parent = nullptr);
    ~MeetingManagerViewController() override;

    const std::vector<Meeting>& meetings() const;
    // The pull header's action.
    void loadMeetings() { loadList(); }

protected:
    void viewDidLoad() override;
};

} // namespace app
