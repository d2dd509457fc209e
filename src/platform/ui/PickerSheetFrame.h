#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

namespace ui {

class ViewController;

// What the picker sheets share around their wheels: a dim backdrop that cancels on a tap beside
// the panel, a white panel at the bottom, a blue 44-point bar with "取消" and "确认" (and, when
// asked, a centred title between them), and the rule that a sheet ends only once.
class PickerSheetFrame {
public:
    static constexpr int barHeight = 44;
    static QColor tint() { return QColor(0, 122, 255); }
    static QFont boldFont(int pixels);

    // Builds the frame for `sheet` and returns its root view; the wheels go into panel(), below
    // the bar. The buttons call the sheet's own cancel() and confirm().
    // `confirmTitle` names the confirming button ("确认" unless a sheet says otherwise).
    QWidget* build(ViewController* sheet, std::function<void()> cancel, std::function<void()> confirm,
                   const std::optional<QString>& title = std::nullopt,
                   const QString& confirmTitle = QStringLiteral("确认"));
    // Places panel and bar at the bottom of `root`, the panel `contentHeight` taller than the bar.
    void layout(const QWidget* root, int contentHeight);

    QWidget* panel() const { return m_panel; }
    Button* cancelButton() const { return m_cancel; }
    Button* confirmButton() const { return m_confirm; }
    Label* titleLabel() const { return m_titleLabel; }
    bool isFinished() const { return m_finished; }

    // Dismisses `sheet` without animation; once it has gone, runs `whenConfirmed` or
    // `whenCancelled` as `confirmed` says. Later calls do nothing.
    void finish(ViewController* sheet, bool confirmed, std::function<void()> whenConfirmed,
                std::function<void()> whenCancelled);

private:
    QWidget* m_panel = nullptr;
    QWidget* m_bar = nullptr;
    Label* m_titleLabel = nullptr;
    Button* m_cancel = nullptr;
    Button* m_confirm = nullptr;
    bool m_finished = false;
};

} // namespace ui
