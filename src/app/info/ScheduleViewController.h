#pragma once

#include "app/info/ScheduleGrid.h"
#include "platform/foundation/RequestStamp.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/ViewController.h"

#include <QStringList>

#include <vector>

namespace ui {
class Button;
class CollectionView;
class Label;
}

namespace app {

// A day of the schedule grid: the day's number over its shift text, in a holding view.
class ScheduleCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("ScheduleCollectionViewCell");

    explicit ScheduleCollectionViewCell(QWidget* parent = nullptr);

    ui::Label* dateLabel() const { return m_dateLabel; }
    ui::Label* scheduleLabel() const { return m_scheduleLabel; }
    QWidget* collectionView() const { return m_collectionView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_collectionView;
    ui::Label* m_dateLabel;
    ui::Label* m_scheduleLabel;
};

// "排班表": the signed-in employee's shifts of one month as a calendar, weeks starting on
// Sunday, with buttons to the month before and after. Each month is asked for when it is shown;
// a reply for a month left behind is dropped.
class ScheduleViewController : public ui::ViewController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
    Q_OBJECT
public:
    explicit ScheduleViewController(QObject* parent = nullptr);
    ~ScheduleViewController() override;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int firstDayOfMonth() const { return m_monthInfo.firstDayOfMonth; }
    int numberOfTheMonth() const { return m_monthInfo.numberOfTheMonth; }
    const std::vector<Schedule>& schedules() const { return m_schedules; }
    const QStringList& weekArray() const { return m_weekArray; }

    ui::CollectionView* collectionView() const { return m_collectionView; }
    ui::Label* currentdate() const { return m_currentdate; }
    ui::Button* lastmonth() const { return m_lastmonth; }
    ui::Button* nextmonth() const { return m_nextmonth; }

    // Shows these entries for the month on screen, as its reply does.
    void showSchedules(std::vector<Schedule> schedules);

    void lastmonthaction();
    void nextmonthaction();

    int numberOfSections(ui::CollectionView&) override { return 2; }
    int numberOfItems(ui::CollectionView&, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    void showMonth();
    void loadSchedules();
    void reloadGrid();

    int m_year = 2000;
    int m_month = 1;
    MonthInfo m_monthInfo;
    std::vector<Schedule> m_schedules;
    std::vector<ScheduleGridCell> m_cells;
    const QStringList m_weekArray{QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                  QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                  QStringLiteral("六")};
    platform::RequestStamp m_monthStamp;

    ui::CollectionView* m_collectionView = nullptr;
    ui::Label* m_currentdate = nullptr;
    ui::Button* m_lastmonth = nullptr;
    ui::Button* m_nextmonth = nullptr;
};

} // namespace app
