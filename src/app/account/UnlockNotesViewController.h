#pragma once

#include "app/account/SmsCodeViewController.h"
#include "platform/ui/Label.h"

#include <QPointer>


namespace app {

// A signed-in user unlocks the Notes account of the session's own mobile number and user name.
class UnlockNotesViewController : public SmsCodeViewController {
    Q_OBJECT
public:
    explicit UnlockNotesViewController(QObject* parent = nullptr);
    ~UnlockNotesViewController() override;

    ui::Label* mobileLabel() const { return m_mobileLabel; }

    void onSms();
    void onSubmit();

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::Label> m_mobileLabel;
};

} // namespace app
