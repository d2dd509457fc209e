#pragma once

#include <QWidget>

#include <functional>

namespace ui {

class Button;
class Responder;

// The bar above a wheel that stands in for the keyboard: "取消" on the left, a flexible space,
// and the Done button ("完成") on the right. Both hand over the input being edited (the first
// responder, or null when nothing is being edited), so one kind of bar serves every field that
// takes a wheel. Give each field its own bar: an input owns its accessory view.
class PickerToolbar : public QWidget {
    Q_OBJECT
public:
    explicit PickerToolbar(QWidget* parent = nullptr);

    Button* cancelButton() const { return m_cancel; }
    Button* doneButton() const { return m_done; }

    std::function<void(Responder* editing)> onCancel;
    std::function<void(Responder* editing)> onDone;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Button* m_cancel = nullptr;
    Button* m_done = nullptr;
};

} // namespace ui
