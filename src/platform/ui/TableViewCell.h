#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace ui {

class Label;
class TableView;

// A row of a table. Content goes into contentView() (or onto the cell itself, full width
// under the accessory). The cell draws its own background, the selection grey and a 0.5 pt
// bottom separator. Hiding a cell keeps its row's height: the table never shows a cell that
// its owner hid.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Subtitle };
    enum class Accessory { None, DisclosureIndicator };
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                           QWidget* parent = nullptr);
    ~TableViewCell() override;

    QWidget* contentView() const { return m_contentView; }
    // Made on first use. Both are fixed-line labels (one line unless the owner sets more): a
    // row handed a server text of any length lays out only what its lines show.
    Label* textLabel();
    Label* detailTextLabel();

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Runs before the table hands a reused cell out again.
    virtual void prepareForReuse() {}

    Accessory accessory() const { return m_accessory; }
    void setAccessory(Accessory accessory);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF& inset);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Whether the cell draws its bottom separator at all (the table still hides it where it
    // would double a section's edge). A spacer row turns it off.
    bool isSeparatorShown() const { return m_separatorShown; }
    void setSeparatorShown(bool shown);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated = false);

    // A cell is never a window of its own, and a cell the table parked stays off screen.
    void setVisible(bool visible) override;

    // The content view's width in a cell `width` wide (less the accessory's room).
    int contentWidthFor(int width) const;

    bool hasHeightForWidth() const override;
    // A cell with a layout in its content view measures by that layout; a plain cell whose
    // text label may take several lines (numberOfLines other than 1), by that label.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TableView;
    void layoutContent();
    const Label* growingLabel() const;
    void setSeparatorVisible(bool visible);
    // The table shows and hides cells as they scroll; these keep the owner's hidden flag apart.
    void displayByTable();
    void parkByTable();
    void setSwipeReveal(double width, const QString& title);
    double swipeButtonWidth(const QString& title) const;
    bool isParked() const { return m_parked; }

    QWidget* m_contentView = nullptr;
    Label* m_textLabel = nullptr;
    Label* m_detailTextLabel = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QString m_reuseIdentifier;
    Style m_style;
    Accessory m_accessory = Accessory::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QMarginsF m_separatorInset{15, 0, 0, 0};
    QColor m_backgroundColor = Qt::white;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_separatorVisible = true;
    bool m_separatorShown = true;
    bool m_hiddenByOwner = false;
    bool m_tableChangingVisibility = false;
    bool m_parked = false;
    bool m_ownedByTable = false;
    double m_swipeReveal = 0;
    int m_appliedShift = 0;   // how far the cell's own views have been moved aside
    std::function<void()> m_onDelete;
};

} // namespace ui
