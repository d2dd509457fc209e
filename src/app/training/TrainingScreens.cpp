#include "app/training/TrainingScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/pay/PayScreens.h"
#include "app/training/TrainingViewController.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerTrainingScreens()
{
    registerPayScreens();
    mainStoryboard().registerScreen(QStringLiteral("TrainingViewController"),
                                    [] { return new training::TrainingViewController; });
}

void registerTrainingSnapshots()
{
    registerTrainingScreens();
}

} // namespace app
