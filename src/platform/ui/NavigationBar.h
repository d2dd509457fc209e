#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace ui {

class Button;
class NavigationItem;

// The bar of a navigation stack: the status-bar strip and a 44-point row with the top
// screen's left items or back button, its title in the middle and its right items.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    // Shows an item. backTitle null: no back button.
    void display(NavigationItem* item, const QString& backTitle);

    QString titleText() const;
    Button* backButton() const { return m_back; }
    std::function<void()> onBack;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    QLabel* m_title = nullptr;
    Button* m_back = nullptr;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
};

} // namespace ui
