#pragma once

#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

#include <QLabel>

namespace app::pay {

// A statement line or an attendance line: caption on the left, amount on the right, and the
// table's arrow when the line opens.
class FoldingParentCell : public ui::ExpandableParentCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("FoldingParentCell");
    explicit FoldingParentCell(const QString& identifier = reuseIdentifier);

    const QLabel* title() const { return m_title; }
    const QLabel* suntitle() const { return m_suntitle; }
    // The caption and the amount. The row is laid out again at once: a reused row must not keep
    // the amount width of the line it showed before.
    void setTexts(const QString& title, const QString& amount);
    // Lets the caption wrap over several lines (clock-in rows grow with it).
    void setWrapsTitle(bool wraps);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTexts();

    QLabel* m_title;
    QLabel* m_suntitle;
    bool m_wraps = false;
};

// A line whose sub-items were just folded away takes the closed lines' fill.
void paintClosedRow(ui::TableViewCell* cell);

// A sub-item of an open line: its caption and its value, drawn by the cell itself (a line of
// fifty items makes fifty of these each time it opens).
class ExpandedCell : public ui::TableViewCell {
    Q_OBJECT
public:
    ExpandedCell();
    void setTexts(const QString& caption, const QString& value);
    const QString& caption() const { return m_caption; }
    const QString& value() const { return m_value; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_caption;
    QString m_value;
};

// The remark of an open salary line, in a read-only text view.
class TextContentCell : public ui::TableViewCell {
    Q_OBJECT
public:
    TextContentCell();
    ui::TextView* suntitle() const { return m_suntitle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::TextView* m_suntitle;
};

} // namespace app::pay
