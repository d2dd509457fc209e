#include "app/pay/PayScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/TapGuard.h"
#include "app/pay/KaoqingViewController.h"
#include "app/pay/SalaryInfoViewController.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerPayScreens()
{
    TapGuard::exemptClass(pay::QueryRadioButton::staticMetaObject);
    mainStoryboard().registerScreen(QStringLiteral("SalaryInfoViewController"),
                                    [] { return new pay::SalaryInfoViewController; });
    mainStoryboard().registerScreen(QStringLiteral("KaoqingViewController"),
                                    [] { return new pay::KaoqingViewController; });
}

void registerPaySnapshots()
{
    registerPayScreens();
}

} // namespace app
