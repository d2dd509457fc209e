#pragma once

#include "app/training/TrainingRecords.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

#include <optional>

namespace app::training {

// One course of the list: its end, its hours and its name, which wraps and makes the row grow.
class TrainingRecordsTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("TrainingRecordsTableViewCell");
    TrainingRecordsTableViewCell();

    QLabel* enddate() const { return m_enddate; }
    QLabel* realtime() const { return m_realtime; }
    QLabel* trainname() const { return m_trainname; }

    std::optional<Detailone> TrainingRecordsSub;
    // Fills the labels from TrainingRecordsSub (nothing happens without a course).
    void configure();

    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layoutLabels();

    QLabel* m_enddate;
    QLabel* m_realtime;
    QLabel* m_trainname;
    QWidget* m_view1;
};

} // namespace app::training
