#pragma once

#include "app/training/TrainingRecords.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

namespace app::training {

// One course of the list: its end, its hours and its name, which wraps and makes the row grow
// (up to a few lines: the texts come from the server and may be of any length).
class TrainingRecordsTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("TrainingRecordsTableViewCell");
    TrainingRecordsTableViewCell();

    ui::Label* enddate() const { return m_enddate; }
    ui::Label* realtime() const { return m_realtime; }
    ui::Label* trainname() const { return m_trainname; }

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

    ui::Label* m_enddate;
    ui::Label* m_realtime;
    ui::Label* m_trainname;
    QWidget* m_view1;
};

} // namespace app::training
