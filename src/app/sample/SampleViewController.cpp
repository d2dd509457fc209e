/*
 * A plain form screen with three empty sections, each holding one action footer button. Tapping a
 * button creates a new batch screen of the matching type and pushes it onto the navigation stack.
 * The footers are built in the constructor; viewDidLoad places one in each section and then
 * reloads the form.
 */
#include "app/sample/SampleViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/formlist/FormRows.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/sample/SampleBatchViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace app {

// Each footer's tap opens a fresh screen of its own type, and each footer's label is the name of
// its step.
SampleViewController::SampleViewController(QObject* parent)
    : FormTableViewController(ui::TableView::Style::Plain, parent)
    , m_quyang(formrows::actionFooter(QStringLiteral("取样记录"),
                                      [this] { openBatchScreen<quyangSanViewController>(); }))
    , m_center(formrows::actionFooter(QStringLiteral("样品确认"),
                                      [this] { openBatchScreen<centerSanViewController>(); }))
    , m_jieshou(formrows::actionFooter(QStringLiteral("样品接收"),
                                       [this] { openBatchScreen<jieshouSanViewController>(); }))
{
}

SampleViewController::~SampleViewController() = default;

ui::Button* SampleViewController::quyangButton() const
{
    return m_quyang->view()->button();
}

ui::Button* SampleViewController::centerButton() const
{
    return m_center->view()->button();
}

ui::Button* SampleViewController::jieshouButton() const
{
    return m_jieshou->view()->button();
}

void SampleViewController::viewDidLoad()
{
    FormTableViewController::viewDidLoad();
    setTitle(QStringLiteral("取样记录"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    // The order of this list fixes the order of the sections: sampling, then confirmation, then
    // receipt, with one footer and no rows in each section.
    for (const auto& footer : {m_quyang, m_center, m_jieshou}) {
        auto section = std::make_shared<SectionMaker>();
        section->setFooterViewMaker(footer);
        formMaker()->append(section);
    }
    // Reloads once, after all three sections are appended, so the table is rebuilt a single time.
    formMaker()->reload();
}

void SampleViewController::pushScreen(ui::ViewController* screen)
{
    // Without a navigation controller the new screen would have no owner, so it is deleted here
    // and the tap does nothing.
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(screen);
    else
        delete screen;
}

} // namespace app
