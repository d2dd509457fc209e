/*
 * Declares the three-step sample menu: one shared footer per step, accessors for each footer's
 * button, and a template that creates any screen type with new and hands it to pushScreen, which
 * passes it to navigation or deletes it.
 */
#pragma once

#include "app/formmakers/FormTableViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Button;
}

namespace app {

class ButtonFooter;

// "取样记录": the three steps of a sample record, each opening its batch-number screen.
class SampleViewController : public FormTableViewController {
    Q_OBJECT
public:
    explicit SampleViewController(QObject* parent = nullptr);
    ~SampleViewController() override;

    ui::Button* quyangButton() const;
    ui::Button* centerButton() const;
    ui::Button* jieshouButton() const;

    template <class Screen>
    void openBatchScreen()
    {
        pushScreen(new Screen);
    }

protected:
    void viewDidLoad() override;

private:
    void pushScreen(ui::ViewController* screen);

    std::shared_ptr<ButtonFooter> m_quyang;
    std::shared_ptr<ButtonFooter> m_center;
    std::shared_ptr<ButtonFooter> m_jieshou;
};

} // namespace app
