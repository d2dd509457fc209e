/*
 * Registers the training query screen with the main storyboard. Also adds three snapshot scenes
 * (the query list, a course detail and a sub-project list), filled with locally built sample
 * courses instead of server data. registerTrainingSnapshots registers the screens first. Each
 * scene returns a navigation controller as its root.
 */
#include "app/training/TrainingScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/pay/PayScreens.h"
#include "app/training/TrainingViewController.h"
#include "app/core/Server.h"
#include "app/training/SubprojectListViewController.h"
#include "app/training/TrainingRecordsDetail.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Toast.h"

#include <QHostAddress>
#include <QTcpServer>

namespace app {

void registerTrainingScreens()
{
    // The pay screens go first; TrainingViewController derives from pay's period-query controller.
    registerPayScreens();
    mainStoryboard().registerScreen(QStringLiteral("TrainingViewController"),
                                    [] { return new training::TrainingViewController; });
}

namespace {

// The sub-project list is always set: it is empty unless withSub is true, and then holds one fully
// filled entry. The scenes below rely on this when they dereference it.
training::Detailone sampleCourse(const char* name, const char* end, const char* hours, bool withSub)
{
    training::Detailone course;
    course.trainname = QString::fromUtf8(name);
    course.enddate = QString::fromUtf8(end);
    course.real_time = QString::fromUtf8(hours);
    course.subproject = std::vector<training::Subprojectone>{};
    if (withSub) {
        training::Subprojectone sub;
        sub.company = QStringLiteral("示例公司");
        sub.begdate = QStringLiteral("2026/03/11");
        sub.begtime = QStringLiteral("09:00");
        sub.enddate = QStringLiteral("2026/03/12");
        sub.endtime = QStringLiteral("12:00");
        sub.classmode = QStringLiteral("面授");
        sub.ifpass = QStringLiteral("合格");
        sub.lecturer = QStringLiteral("李老师");
        sub.trainclass = QStringLiteral("安环处");
        sub.traintype = QStringLiteral("内部培训");
        sub.vol = QStringLiteral("3");
        course.subproject->push_back(sub);
    }
    return course;
}

} // namespace

void registerTrainingSnapshots()
{
    registerTrainingScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("training-query"), [] {
        auto* screen = new training::TrainingViewController;
        // The local server has the screen as parent and a port chosen by the system. The base URL
        // points at it, so any request the screen makes stays on this machine, and nothing in this
        // code answers it.
        auto* silent = new QTcpServer(screen);
        silent->listen(QHostAddress::LocalHost);
        setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent->serverPort()));
        screen->view();
        // view() has already loaded the screen and run its opening query. The sample data is
        // posted after that on the main queue, with the screen as context.
        platform::MainQueue::main().runAsync([screen] {
            training::TrainingRecordsDataModel record;
            record.alltimetotal = QStringLiteral("26");
            // Two courses with one sub-project and one without; the third name is long enough to
            // wrap over several lines in its cell.
            record.details = std::vector<training::Detailone>{
                sampleCourse("安全生产管理培训", "2026/03/12", "8", true),
                sampleCourse("信息安全意识在线课程", "2026/06/30", "2", false),
                sampleCourse("精益生产与现场改善实务：从价值流分析到标准作业的落地方法", "2026/09/18", "16", true)};
            screen->showResult(record);
            // The tool has no signed-in user: show a sample number instead of the toast.
            screen->empnotext()->setText(QStringLiteral("E1001"));
            if (QWidget* toast = ui::Toast::showing(screen->view()))
                toast->hide();
        }, screen);
        return new ui::NavigationController(screen);
    });
    SnapshotRegistry::add(QStringLiteral("training-detail"), [] {
        auto* detail = new training::TrainingRecordsDetail;
        detail->setCourse(sampleCourse("安全生产管理培训", "2026/03/12", "8", true));
        auto* root = new ui::ViewController;
        root->setTitle(QStringLiteral("培训记录"));
        auto* navigation = new ui::NavigationController(root);
        // Pushed without animation onto a titled root, so the detail sits second in the stack, as
        // it does after a tap in the list.
        navigation->push(detail, false);
        return navigation;
    });
    SnapshotRegistry::add(QStringLiteral("training-subprojects"), [] {
        auto* list = new training::SubprojectListViewController;
        list->setTitle(QStringLiteral("培训记录"));
        list->subprojects = *sampleCourse("安全生产管理培训", "2026/03/12", "8", true).subproject;
        // A copy of the first entry, renamed, with the lecturer removed and the hours emptied. The
        // list then shows one filled and one partly empty sub-project.
        training::Subprojectone second = list->subprojects.front();
        second.ename = QStringLiteral("安全生产管理培训(下)");
        second.lecturer.reset();
        second.real_time = QString();
        list->subprojects.push_back(second);
        return new ui::NavigationController(list);
    });
}

} // namespace app
