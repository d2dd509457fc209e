#pragma once

#include "platform/ui/PickerSheetFrame.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WheelView.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ui {

// One row of a string picker. Linked pickers use all four texts; independent columns only the
// value.
struct StringPickerRow {
    std::optional<QString> key;
    std::optional<QString> value;
    std::optional<QString> parentKey;
    std::optional<QString> parentValue;
};

// A list picker at the bottom of the screen, over a dim backdrop: a blue 44-point title bar with
// "取消", the title and "确认", and one wheel per column below. Two kinds of columns:
// - independent: each column its own list of texts;
// - linked: the first column lists the rows whose parent key is "-1", each further column the
//   rows whose parent key is the key of the row chosen in the column before.
// Shown over the current screen without animation; it never blocks. Tapping the backdrop
// cancels.
class StringPickerSheet : public ViewController {
    Q_OBJECT
public:
    using Selection = std::vector<std::optional<StringPickerRow>>;  // one per column; none when empty

    static inline const QString rootParentKey = QStringLiteral("-1");

    explicit StringPickerSheet(const QString& title = {}, QObject* parent = nullptr);

    void setColumns(const QList<QStringList>& columns);
    void setLinkedRows(const std::vector<StringPickerRow>& rows, int columnCount = 2);
    // Per column, the value to start on. A column without one, or whose value it does not list,
    // starts on the first index.
    void setSelectedValues(const QStringList& values);
    void setFirstIndex(int index);
    // Also report the selection each time the user settles a wheel, not only on "确认".
    void setAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }

    QString title() const { return m_title; }
    int columnCount() const { return int(m_shown.size()); }
    WheelView* wheel(int column) const { return m_wheels.value(column); }
    Button* cancelButton() const { return m_frame.cancelButton(); }
    Button* confirmButton() const { return m_frame.confirmButton(); }
    Label* titleLabel() const { return m_frame.titleLabel(); }
    // The rows a column shows now.
    std::vector<StringPickerRow> rows(int column) const;
    Selection selection() const;
    // As a user settling the wheel on that row would.
    void selectRow(int column, int row);

    // Presents the sheet from `host`; false when the host cannot present now.
    bool show(ViewController* host);
    void confirm();
    void cancel();

    // On "确认" (the sheet goes first), and with auto-select on each settle (the sheet stays).
    std::function<void(const Selection& selection)> onResult;
    std::function<void()> onCancel;

protected:
    QWidget* loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void rebuild();
    void fillFrom(int column);
    void userSelected(int column);
    void layoutSheet();
    void finish(bool confirmed);

    QString m_title;
    bool m_linked = false;
    QList<QStringList> m_columns;
    std::vector<StringPickerRow> m_linkedRows;
    int m_linkedColumns = 2;
    QStringList m_selectedValues;
    int m_firstIndex = 0;
    bool m_autoSelect = false;
    std::vector<std::vector<StringPickerRow>> m_shown;

    PickerSheetFrame m_frame;
    QList<WheelView*> m_wheels;
};

} // namespace ui
