#pragma once

#include "app/formmakers/FormMaker.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPixmap>

#include <functional>
#include <memory>

class QWidget;

namespace app {

// The screen a form stands on: one table filling the view, served by a form engine, a left bar
// button built from a normal and a highlighted image ("返回" by default, popping the screen),
// and a touch outside the rows ends editing. Form screens of every subsystem derive from it and
// add only their rows, checks and requests.
//
// The engine is made in viewDidLoad: a subclass calls FormTableViewController::viewDidLoad()
// first, then appends its sections to formMaker() and reloads.
class FormTableViewController : public ui::ViewController {
    Q_OBJECT
public:
    ui::TableView* tableView() const { return m_tableView; }
    FormMaker* formMaker() const { return m_formMaker.get(); }

    // Ends any editing in the form's rows (the keyboard goes).
    void endFormEditing();
    // Whether `row` is one of the form's rows, takes room on the page and shows its cell.
    bool isRowShown(const void* row) const;
    // Whether `row` is one of the form's rows kept as a blank band: hidden, at its height.
    bool isRowBlank(const void* row) const;

    // Moves the whole table up by -`points` (a negative value lifts it, 0 puts it back) without
    // changing its size, as a form keeps a text area above the keyboard.
    void setContentLift(double points);
    double contentLift() const { return m_contentLift; }

protected:
    explicit FormTableViewController(ui::TableView::Style style = ui::TableView::Style::Plain,
                                     QObject* parent = nullptr);
    ~FormTableViewController() override;

    QWidget* loadView() override;
    void viewDidLoad() override;
    void touchesBegan(const ui::Touch& touch) override;

    // The page's background: white for plain tables, the grouped grey for grouped ones. Set
    // before the view loads.
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

    // A left bar button from a normal and a highlighted image, with a title; `action` replaces
    // the default pop.
    void setLeftBarButton(const QPixmap& normal, const QPixmap& highlighted,
                          const QString& title = QStringLiteral("返回"),
                          std::function<void()> action = {});

    // "提示" (or `title`) with the message and "确定", which pops this screen if it is still on
    // top of its stack.
    void presentClosingAlert(const QString& message, const QString& title = QStringLiteral("提示"));

private:
    ui::TableView::Style m_style;
    QColor m_backgroundColor;
    ui::TableView* m_tableView = nullptr;
    std::unique_ptr<FormMaker> m_formMaker;
    double m_contentLift = 0;
};

} // namespace app
