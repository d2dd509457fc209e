// One keystroke in the HR record's contact cell (a character typed into the e-mail view, then
// taken back), in records of 5, 300 and 5,000 rows. Each keystroke re-measures the contact row
// at once; the goal is that the 300-row record costs at most 1.5 times the 5-row one, because
// only rows on screen are measured again.
#include "app/core/Server.h"
#include "app/employee/ContactInfoCell.h"
#include "app/employee/EmployeeScreens.h"
#include "app/employee/EmployeeTableViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QTcpServer>
#include <benchmark/benchmark.h>

namespace {

// The sample record (one row per section, two family members) with family members taken away
// or education rows added until it holds `rows` rows.
app::EmployeeData recordOf(int rows)
{
    app::EmployeeData data = app::sampleEmployeeData();
    auto& family = data.details[3].subproject;
    auto& education = data.details.back().subproject;
    int count = 0;
    for (const auto& detail : data.details)
        count += int(detail.subproject.size());
    for (; count > rows && family.size() > 1; --count)
        family.pop_back();
    const app::Subproject sample = education.front();
    for (; count < rows; ++count)
        education.push_back(sample);
    return data;
}

void key(QWidget* target, int code, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void BM_ContactKeystroke(benchmark::State& state)
{
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    app::setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent.serverPort()));

    ui::Window window;
    auto* screen = new app::EmployeeTableViewController;
    window.setRootViewController(new ui::NavigationController(screen));
    window.makeKeyAndVisible();
    QCoreApplication::processEvents();
    screen->storeEmployeeData(recordOf(int(state.range(0))));
    screen->enterEditMode();
    screen->tableView()->layoutIfNeeded();
    auto* contact = dynamic_cast<app::ContactInfoCell*>(screen->tableView()->cellForRow({2, 0}));
    if (!contact) {
        state.SkipWithError("no contact cell on screen");
        return;
    }
    contact->emailTextView->becomeFirstResponder();
    const QString before = contact->emailTextView->text();
    key(contact->emailTextView, Qt::Key_X, QStringLiteral("x"));
    const bool typed = contact->emailTextView->text() == before + QLatin1Char('x');
    key(contact->emailTextView, Qt::Key_Backspace, {});
    if (!typed || contact->emailTextView->text() != before) {
        state.SkipWithError("the keystroke did not reach the e-mail view");
        return;
    }
    for (auto _ : state) {
        key(contact->emailTextView, Qt::Key_X, QStringLiteral("x"));
        key(contact->emailTextView, Qt::Key_Backspace, {});
    }
    state.counters["rows"] = double(state.range(0));
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ContactKeystroke)->Arg(5)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
