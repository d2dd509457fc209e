#pragma once

#include <QWidget>

namespace app {

// A text field (the child whose "tag" property is 1) over an underline (tag 2), laid out by
// whoever builds it. The underline turns red while the field is being edited.
class InputView : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldTag = 1;
    static constexpr int underlineTag = 2;

    explicit InputView(QWidget* parent = nullptr);

    // The direct child carrying this "tag" property, or null.
    QWidget* viewWithTag(int tag) const;
    // Styles the field and watches its editing; runs when the view is shown in a parent.
    void wireField();

protected:
    bool event(QEvent* event) override;

private:
    void setUnderlineColor(const QColor& color);
    bool m_wired = false;
};

} // namespace app
