#pragma once

#include <QString>

#include <functional>

namespace ui {
class ViewController;
}

namespace app {

// The alerts every form screen shows, workflow form or not. Each answer reaches the screen only
// while it lives.

// `title` with `message` and one "确定", which pops `screen` (animated) if it is still on top of
// its stack: a failed start-up load, or "送签成功" / "保存成功" after a save.
void presentClosingAlert(ui::ViewController* screen, const QString& title, const QString& message);

// `title` ("确定存档送签吗？", "确定保存吗？") with "取消" and "确定"; "确定" runs `confirmed`,
// "取消" runs `cancelled` (if any).
void presentConfirmation(ui::ViewController* screen, const QString& title, std::function<void()> confirmed,
                         std::function<void()> cancelled = {});

} // namespace app
