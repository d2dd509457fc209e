#pragma once

#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace app::pay {

// A statement line or an attendance line: caption on the left, amount on the right, and the
// table's arrow when the line opens. Both texts come from the server and may be of any length:
// the labels have a fixed number of lines and lay out only what those lines show.
class FoldingParentCell : public ui::ExpandableParentCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("FoldingParentCell");
    explicit FoldingParentCell(const QString& identifier = reuseIdentifier);

    const ui::Label* title() const { return m_title; }
    const ui::Label* suntitle() const { return m_suntitle; }
    // The caption and the amount. The row is laid out again at once: a reused row must not keep
    // the amount width of the line it showed before.
    void setTexts(const QString& title, const QString& amount);
    // Lets the caption wrap over more lines (clock-in rows grow with it, up to a few lines).
    void setWrapsTitle(bool wraps);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTexts();

    ui::Label* m_title;
    ui::Label* m_suntitle;
    bool m_wraps = false;
};

// A line whose sub-items were just folded away takes the closed lines' fill.
void paintClosedRow(ui::TableViewCell* cell);

// A sub-item of an open line: its caption and its value, in fixed-line labels (a line of fifty
// items makes fifty of these each time it opens, and a server text may be of any length).
class ExpandedCell : public ui::TableViewCell {
    Q_OBJECT
public:
    ExpandedCell();
    void setTexts(const QString& caption, const QString& value);
    QString caption() const { return m_caption->text(); }
    QString value() const { return m_value->text(); }
    const ui::Label* captionLabel() const { return m_caption; }
    const ui::Label* valueLabel() const { return m_value; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTexts();

    ui::Label* m_caption;
    ui::Label* m_value;
};

// The remark of an open salary line, in a read-only text view.
class TextContentCell : public ui::TableViewCell {
    Q_OBJECT
public:
    TextContentCell();
    ui::TextView* suntitle() const { return m_suntitle; }
    // The height of this row, `cellWidth` wide, whose text view shows the whole of its text.
    int heightShowingWholeText(int cellWidth) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::TextView* m_suntitle;
};

} // namespace app::pay
