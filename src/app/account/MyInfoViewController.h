#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <optional>


namespace app {

// The personal card: the user's own data from the session, or, when `isother` is true,
// another person's data as the opening screen set it. Read once, when the view loads.
class MyInfoViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit MyInfoViewController(QObject* parent = nullptr);

    std::optional<QString> username, company, dept, number, mobile, telphone, email;
    std::optional<bool> isother;

    ui::Label* myusername() const { return m_labels[0]; }
    ui::Label* myou1() const { return m_labels[1]; }
    ui::Label* myou2() const { return m_labels[2]; }
    ui::Label* myempno() const { return m_labels[3]; }
    ui::Label* mymobile() const { return m_labels[4]; }
    ui::Label* mytel() const { return m_labels[5]; }
    ui::Label* myemail() const { return m_labels[6]; }

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::Label> m_labels[7];
};

} // namespace app
