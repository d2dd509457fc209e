#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/BaseCell.h"

#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class TableView;
}

namespace app {

class FormMaker;

// Whether the cell takes touches for its controls (off while its row is disabled).
bool isCellInteractionEnabled(const ui::TableViewCell* cell);

// Marker protocols of the concrete row kinds; nothing depends on them.
class ConfigurableMaker {};
class SelectableMaker {};
class UpdatableMaker {};
class Bindable : public ConfigurableMaker, public SelectableMaker, public UpdatableMaker {};

// The untyped root of every row of a form: the row's state and its one cell, made on first
// demand and kept for the row's whole life (cells are never shared or reused).
class RowMaker {
public:
    using CellFactory = std::function<ui::TableViewCell*()>;
    using HeightClosure = std::function<double(ui::TableView&, const ui::IndexPath&)>;

    explicit RowMaker(CellFactory cellType);
    RowMaker(const RowMaker&) = delete;
    RowMaker& operator=(const RowMaker&) = delete;
    virtual ~RowMaker();

    virtual bool canBecomeEditing() const { return false; }
    // Hook at the end of construction; row kinds set rowHeight here.
    virtual void initialized() {}
    // Refreshes the cell from the row; runs on every display and on every write of enabled.
    virtual void update();
    // The row's own handling of a selection; the engine calls it only for enabled rows.
    virtual void cellSelected(const ui::IndexPath& indexPath);
    // Runs once per row, right after the cell is made, before cellSetup.
    virtual void cellInitialized(ui::TableViewCell& cell) { (void)cell; }

    ui::TableViewCell* cellInstance();
    bool hasCell() const { return m_cellInstance != nullptr; }

    FormMaker* maker() const;
    void setMaker(FormMaker* maker);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    bool isEditing() const { return m_isEditing; }
    void setEditing(bool editing) { m_isEditing = editing; }
    bool enabled() const { return m_enabled; }
    // Stores the value and refreshes the row, even when the value does not change.
    void setEnabled(bool enabled);
    // A hidden row keeps its place and its height in the form: the table shows a blank band
    // where its cell would be, so the rows below do not move. Set before or after the cell is
    // made.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    RowMaker& cellSetup(std::function<void(ui::TableViewCell&)> setup);
    RowMaker& dynamicRowHeight(HeightClosure height);
    const HeightClosure& dynamicRowHeightClosure() const { return m_dynamicRowHeight; }

    std::optional<QString> title;
    std::optional<ui::AttributedText> attributedTitle;
    std::optional<QImage> titleImage;
    std::function<void(RowMaker&)> onSelected;
    std::function<void(RowMaker&)> onUpdate;

protected:
    // A token that expires with the row: closures handed to the cell's controls check it.
    std::weak_ptr<const char> lifeToken() const { return m_life; }

    // The colour memory of a disabled row: while enabled, a remembered colour is given back
    // once and forgotten; while disabled, the control's own colour is remembered (once) and the
    // disabled colour shown.
    template <class Control>
    static void applyColourRule(Control* control, std::optional<QColor>& memory,
                                const std::optional<QColor>& disabledColor, bool enabled)
    {
        if (enabled)
            restoreColour(control, memory);
        else
            holdColour(control, memory, disabledColor);
    }
    // Remembers the control's own colour (once; black without a control) and shows `shown`.
    template <class Control>
    static void holdColour(Control* control, std::optional<QColor>& memory, const std::optional<QColor>& shown)
    {
        if (!memory)
            memory = control ? control->textColor() : colors::black;
        if (control && shown)
            control->setTextColor(*shown);
    }
    // Gives a remembered colour back once and forgets it.
    template <class Control>
    static void restoreColour(Control* control, std::optional<QColor>& memory)
    {
        if (memory && control)
            control->setTextColor(*memory);
        memory.reset();
    }
    // Title and attributed title into a label; a title of none leaves the label as it is.
    void applyTitle(ui::Label* label) const;
    // The label rows' selection: onSelected when enabled, then a flash of the highlight.
    void selectAndDeselect();

private:
    QPointer<QObject> m_maker;
    CellFactory m_cellType;
    double m_rowHeight = 44;
    bool m_isEditing = false;
    bool m_enabled = true;
    bool m_hidden = false;
    std::function<void(ui::TableViewCell&)> m_cellSetup;
    HeightClosure m_dynamicRowHeight;
    QPointer<ui::TableViewCell> m_cellInstance;
    std::shared_ptr<const char> m_life = std::make_shared<const char>('\0');
};

// A row maker over a cell class T: typed access to the cell, and the title colours.
template <class T>
class BaseRowMaker : public RowMaker {
public:
    BaseRowMaker()
        : RowMaker([] { return new T; })
    {
    }

    T* cell() { return static_cast<T*>(cellInstance()); }
    virtual void cellInitialized(T& cell) { (void)cell; }
    void cellInitialized(ui::TableViewCell& cell) override { cellInitialized(static_cast<T&>(cell)); }

    // Runs only when the cell is made: no effect on a cell that exists already.
    BaseRowMaker& cellSetup(std::function<void(T&)> setup)
    {
        RowMaker::cellSetup([setup = std::move(setup)](ui::TableViewCell& c) {
            if (setup)
                setup(static_cast<T&>(c));
        });
        return *this;
    }
    // Runs at once, making the cell if needed.
    BaseRowMaker& cellUpdate(const std::function<void(T&)>& closure)
    {
        if (closure)
            closure(*cell());
        return *this;
    }

    std::optional<QColor> titleDisabledColor = colors::rowDisabledText;
    std::optional<QColor> titleColor;

protected:
    // The title colour rule on the title label.
    void applyTitleColourRule(ui::Label* titleLabel)
    {
        applyColourRule(titleLabel, titleColor, titleDisabledColor, this->enabled());
    }
    // Title and attributed title, then the title colour rule.
    void refreshTitle(ui::Label* titleLabel)
    {
        this->applyTitle(titleLabel);
        applyTitleColourRule(titleLabel);
    }
};

} // namespace app
