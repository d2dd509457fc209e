#include "ScreenFixture.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/WindowLock.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <optional>
#include <vector>

namespace {

// A screen with one button filling its middle, counting its taps.
class ButtonScreen : public ui::ViewController {
public:
    ui::Button* button = nullptr;
    int taps = 0;
    std::function<void()> onTap;

protected:
    void viewDidLoad() override
    {
        button = new ui::Button(view());
        button->setGeometry(20, 300, 335, 200);
        button->setTitle(QStringLiteral("按钮"));
        button->addTarget(this, QStringLiteral("tap"), [this](ui::Button*) {
            ++taps;
            if (onTap)
                onTap();
        });
    }
};

// A form: one text field and one text area.
class FormScreen : public ui::ViewController {
public:
    ui::TextField* field = nullptr;
    ui::TextView* area = nullptr;

protected:
    void viewDidLoad() override
    {
        field = new ui::TextField(view());
        field->setGeometry(20, 200, 300, 36);
        area = new ui::TextView(view());
        area->setGeometry(20, 260, 300, 100);
    }
};

// What a view that edits out of the program's sight, as a web page does, was asked and saw. It
// outlives the screen, so that a case may answer after the screen went.
struct EscapeAsks {
    std::optional<bool> answerAtOnce;   // else the answers wait for the case to give them
    std::vector<ui::Window::EscapeAnswer> answers;
    QStringList keysSeen;

    void answer(std::size_t index, bool taken)
    {
        ASSERT_GT(answers.size(), index);
        answers[index](taken);
        probes::flushEvents();
    }
};

class PageLikeView : public QWidget {
public:
    PageLikeView(QWidget* parent, EscapeAsks* asks) : QWidget(parent), m_asks(asks)
    {
        setFocusPolicy(Qt::StrongFocus);
        ui::Window::setEscapeQuery(this, [asks](ui::Window::EscapeAnswer answer) {
            if (asks->answerAtOnce)
                return answer(*asks->answerAtOnce);
            asks->answers.push_back(std::move(answer));
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { m_asks->keysSeen << QStringLiteral("press %1").arg(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override { m_asks->keysSeen << QStringLiteral("release %1").arg(event->key()); }

private:
    EscapeAsks* m_asks;
};

class PageScreen : public ui::ViewController {
public:
    explicit PageScreen(EscapeAsks* asks) : m_asks(asks) {}
    PageLikeView* page = nullptr;

protected:
    void viewDidLoad() override
    {
        page = new PageLikeView(view(), m_asks);
        page->setGeometry(0, 100, 375, 600);
    }

private:
    EscapeAsks* m_asks;
};

class WindowInput : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ui::Button::setTapHook({});   // every tap counts here, with no repeat-tap guard
        ui::Window::setTapsDroppedWhileMoving(true);   // as in the program
        first = new ButtonScreen;
        nav = new ui::NavigationController(first);
        window->setRootViewController(nav);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    void TearDown() override
    {
        ui::KeyboardNotifications::shared().setSimulationEnabled(true);
        ui::Window::setTapsDroppedWhileMoving(false);
        ScreenTest::TearDown();
    }
    void click(QWidget* widget, QPoint at = {})
    {
        const QPoint point = at.isNull() ? widget->rect().center() : at;
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }
    void escape() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape); }

    ButtonScreen* first = nullptr;
    ui::NavigationController* nav = nullptr;
};

// A double-click on something that opens a screen: the second click lands during the slide
// and reaches nothing, neither the new screen's button nor the window.
TEST_F(WindowInput, TapsDuringASlideReachNothing)
{
    ManualClock clock;
    auto* second = new ButtonScreen;
    first->view();
    first->onTap = [&] { nav->push(second); };
    click(first->button);
    ASSERT_EQ(nav->topViewController(), second);
    ASSERT_TRUE(ui::Transition::isPlayingIn(window.get()));
    EXPECT_FALSE(window->takesTaps());

    click(second->button);
    QTest::mouseDClick(second->button, Qt::LeftButton);
    EXPECT_EQ(second->taps, 0);
    click(nav->navigationBar()->backButton());
    EXPECT_EQ(nav->topViewController(), second);

    clock.advance(ui::Transition::duration + 0.01);
    EXPECT_TRUE(window->takesTaps());
    click(second->button);
    EXPECT_EQ(second->taps, 1);
}

// The second half of a double-click on a button that raises an action sheet must not land on
// the sheet's backdrop, which would cancel it.
TEST_F(WindowInput, TapsWhileASheetRisesReachNothing)
{
    ManualClock clock;
    QPointer<ui::AlertController> sheet;
    bool cancelled = false;
    first->view();
    first->onTap = [&] {
        sheet = new ui::AlertController({}, {}, ui::AlertController::Style::ActionSheet);
        sheet->addAction(QStringLiteral("拍照"));
        sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel,
                         [&] { cancelled = true; });
        first->present(sheet);
    };
    click(first->button);
    ASSERT_TRUE(sheet);
    click(sheet->view(), QPoint(20, 40));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(probes::presentedAlert(), sheet.data());

    clock.advance(ui::Transition::duration + 0.01);
    click(sheet->view(), QPoint(20, 40));
    EXPECT_TRUE(cancelled);
}

// A sheet shown without a rise (the picker sheets) holds taps as long as one that rises: a tap
// 0.3 s after it appears reaches nothing, one after 0.35 s reaches it. It appears when it is
// drawn: a slow first drawing does not eat into the time.
TEST_F(WindowInput, TapsJustAfterAnUnanimatedSheetAppearsReachNothing)
{
    for (const double drawing : {0.0, 0.3}) {
        SCOPED_TRACE(drawing);
        ManualClock clock;
        auto* sheet = new ButtonScreen;
        sheet->setModalPresentationStyle(ui::PresentationStyle::OverCurrentContext);
        ASSERT_TRUE(first->present(sheet, false));
        clock.advance(drawing);
        probes::flushEvents();   // drawn
        clock.advance(0.3);
        click(sheet->button);
        EXPECT_EQ(sheet->taps, 0);
        clock.advance(0.06);
        click(sheet->button);
        EXPECT_EQ(sheet->taps, 1);
        sheet->dismiss(false);
        probes::flushEvents();
    }

    // A picker sheet's backdrop cancels on the release of a tap: a held tap's release goes too.
    ManualClock clock;
    QPointer<ui::StringPickerSheet> picker = new ui::StringPickerSheet(QStringLiteral("选择请假类型"));
    picker->setColumns({QStringList{"公休", "婚假"}});
    ASSERT_TRUE(picker->show(first));
    probes::flushEvents();
    clock.advance(0.3);
    click(picker->view(), QPoint(187, 100));
    probes::flushEvents();
    ASSERT_EQ(first->presentedViewController(), picker.data());
    clock.advance(0.7);
    click(picker->view(), QPoint(187, 100));
    probes::flushEvents();
    EXPECT_EQ(first->presentedViewController(), nullptr);
}

// Escape: the cancel action of the alert on top, else the back button, else nothing.
TEST_F(WindowInput, EscapeCancelsTheAlertOnTopElseGoesBack)
{
    auto* second = new ButtonScreen;
    nav->push(second, false);

    QStringList ran;
    auto* alert = new ui::AlertController(QStringLiteral("提示"));
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default, [&] { ran << "确定"; });
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel, [&] { ran << "取消"; });
    ASSERT_TRUE(second->present(alert, false));
    escape();
    EXPECT_EQ(ran, QStringList{"取消"});
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_EQ(nav->topViewController(), second);   // the alert took the key, not the screen

    // An alert without a cancel action stays.
    auto* notice = new ui::AlertController(QStringLiteral("提示"));
    notice->addAction(QStringLiteral("确定"));
    ASSERT_TRUE(second->present(notice, false));
    escape();
    EXPECT_EQ(probes::presentedAlert(), notice);
    EXPECT_EQ(nav->topViewController(), second);
    probes::tapAlertAction(QStringLiteral("确定"));

    escape();
    EXPECT_EQ(nav->topViewController(), first);
    escape();   // the root screen has no back button
    EXPECT_EQ(nav->topViewController(), first);
}

// Escape goes to what is drawn over the window before the form beneath: the keyboard's panel
// (the simulated keys, or an input view in their place) ends editing, a picker sheet cancels,
// the window lock takes it and stays. None of them lets it press the form's back button; with
// nothing over the form, Escape goes back.
TEST_F(WindowInput, EscapeGoesToWhatIsOverTheFormBeforeItsBackButton)
{
    auto& keyboard = ui::KeyboardNotifications::shared();
    auto* form = new FormScreen;
    nav->push(form, false);
    probes::flushEvents();
    probe::type(form->field, QStringLiteral("C100"));
    ASSERT_EQ(form->field->text(), QStringLiteral("C100"));
    const auto formStays = [&] {
        EXPECT_EQ(nav->topViewController(), form);
        EXPECT_EQ(form->field->text(), QStringLiteral("C100"));
    };

    {
        SCOPED_TRACE("the simulated keys");
        ASSERT_TRUE(form->field->isFirstResponder());
        ASSERT_TRUE(keyboard.panel() && keyboard.panel()->isVisible());
        escape();
        formStays();
        EXPECT_FALSE(form->field->isFirstResponder());
        EXPECT_FALSE(keyboard.panel()->isVisible());
    }
    {
        SCOPED_TRACE("an input view in the keyboard's place");
        keyboard.setSimulationEnabled(false);
        auto* wheel = new QWidget;
        wheel->setFixedHeight(216);
        form->field->setInputView(wheel);
        ASSERT_TRUE(form->field->becomeFirstResponder());
        ASSERT_TRUE(keyboard.panel() && keyboard.panel()->isVisible());
        escape();
        keyboard.setSimulationEnabled(true);
        formStays();
        EXPECT_FALSE(form->field->isFirstResponder());
        EXPECT_FALSE(keyboard.panel()->isVisible());
        form->field->setInputView(nullptr);
    }
    {
        SCOPED_TRACE("a picker sheet");
        auto* sheet = new ui::StringPickerSheet(QStringLiteral("类型"));
        sheet->setColumns({{QStringLiteral("甲"), QStringLiteral("乙")}});
        int cancelled = 0;
        sheet->onCancel = [&] { ++cancelled; };
        ASSERT_TRUE(sheet->show(form));
        probes::flushEvents();
        escape();
        probes::flushEvents();
        formStays();
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(form->presentedViewController(), nullptr);
    }
    {
        SCOPED_TRACE("the window lock");
        auto* lock = new ui::WindowLock(form);
        lock->setHidden(false);
        escape();
        formStays();
        EXPECT_TRUE(ui::WindowLock::isLocked(window.get()));
        delete lock;
    }
    {
        SCOPED_TRACE("an overlay of its own, and a screen presented over it");
        auto* overlay = new QWidget(window.get());
        overlay->setGeometry(window->rect());
        overlay->show();
        int cancelled = 0;
        ui::Window::setEscapeAction(overlay, [&] { ++cancelled; });
        escape();
        formStays();
        EXPECT_EQ(cancelled, 1);

        // A full-screen screen presented after it covers it: Escape is that screen's.
        auto* cover = new ButtonScreen;
        cover->view();
        cover->setBackButton(cover->button);
        cover->onTap = [&] { cover->dismiss(false); };
        ASSERT_TRUE(form->present(cover, false));
        escape();
        EXPECT_EQ(cover->taps, 1);
        EXPECT_EQ(cancelled, 1);
        escape();
        EXPECT_EQ(cancelled, 2);
        formStays();
        delete overlay;
    }

    escape();
    EXPECT_EQ(nav->topViewController(), first);
}

// Escape pressed while typing puts the keyboard away, hardware or drawn, in a text field, a text
// area or an alert's field: the screen stays with what was typed. The next Escape, with nothing
// edited, goes back (or cancels the alert). While an input method composes, Escape is its own.
TEST_F(WindowInput, EscapeEndsTypingBeforeItGoesBack)
{
    auto& keyboard = ui::KeyboardNotifications::shared();
    const auto inputText = [](QWidget* input) {
        if (auto* field = qobject_cast<ui::TextField*>(input))
            return field->text();
        return static_cast<ui::TextView*>(input)->text();
    };
    struct Case {
        const char* name;
        bool simulatedKeys;
        std::function<QWidget*(FormScreen*)> input;
    };
    const Case cases[] = {
        {"text field, hardware keyboard", false, [](FormScreen* form) -> QWidget* { return form->field; }},
        {"text area, hardware keyboard", false, [](FormScreen* form) -> QWidget* { return form->area; }},
        {"text field, drawn keys", true, [](FormScreen* form) -> QWidget* { return form->field; }},
        {"text area, drawn keys", true, [](FormScreen* form) -> QWidget* { return form->area; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.setSimulationEnabled(c.simulatedKeys);
        auto* form = new FormScreen;
        nav->push(form, false);
        probes::flushEvents();
        QWidget* input = c.input(form);
        probe::type(input, QStringLiteral("C100 中"));
        auto* responder = dynamic_cast<ui::TextInputCore*>(input);
        ASSERT_TRUE(responder->isFirstResponder());

        escape();
        EXPECT_EQ(nav->topViewController(), form);
        EXPECT_EQ(inputText(input), QStringLiteral("C100 中"));
        EXPECT_FALSE(responder->isFirstResponder());
        EXPECT_FALSE(keyboard.isVisible());

        escape();
        EXPECT_EQ(nav->topViewController(), first);
    }
    keyboard.setSimulationEnabled(true);

    {
        SCOPED_TRACE("a composition in progress");
        keyboard.setSimulationEnabled(false);
        auto* form = new FormScreen;
        nav->push(form, false);
        probes::flushEvents();
        probe::type(form->field, QStringLiteral("C1"));
        probe::setPreedit(form->field, QStringLiteral("zhong"));
        escape();
        EXPECT_EQ(nav->topViewController(), form);
        EXPECT_TRUE(form->field->isFirstResponder());
        EXPECT_EQ(form->field->markedText(), QStringLiteral("zhong"));
        probe::commit(form->field, QStringLiteral("中"));
        escape();
        EXPECT_EQ(form->field->text(), QStringLiteral("C1中"));
        EXPECT_FALSE(form->field->isFirstResponder());
        EXPECT_EQ(nav->topViewController(), form);
        escape();
        EXPECT_EQ(nav->topViewController(), first);
        keyboard.setSimulationEnabled(true);
    }
    {
        SCOPED_TRACE("an alert's field");
        keyboard.setSimulationEnabled(false);
        auto* alert = new ui::AlertController(QStringLiteral("客户代码"));
        alert->addTextField();
        bool cancelled = false;
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel, [&] { cancelled = true; });
        ASSERT_TRUE(first->present(alert, false));
        ui::TextField* field = alert->textFields().front();
        probe::type(field, QStringLiteral("C001"));
        escape();
        EXPECT_EQ(probes::presentedAlert(), alert);
        EXPECT_EQ(field->text(), QStringLiteral("C001"));
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_FALSE(cancelled);
        escape();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(probes::presentedAlert(), nullptr);
        keyboard.setSimulationEnabled(true);
    }
}

// A screen's own back button, a bar item in place of the bar's or the "返回" of a full-screen
// screen, is what Escape presses while it shows and is enabled.
TEST_F(WindowInput, EscapePressesTheScreensOwnBackButton)
{
    auto* second = new ButtonScreen;
    auto* own = new ui::Button;
    own->setTitle(QStringLiteral("返回"));
    own->addTarget(second, QStringLiteral("back"), [&](ui::Button*) { nav->pop(false); });
    second->navigationItem().setLeftItem(own);
    second->setBackButton(own);
    nav->push(second, false);
    ASSERT_FALSE(nav->navigationBar()->backButton()->isVisible());
    escape();
    EXPECT_EQ(nav->topViewController(), first);

    auto* repair = new ButtonScreen;
    repair->view();
    repair->setBackButton(repair->button);
    repair->onTap = [&] { repair->dismiss(false); };
    ASSERT_TRUE(first->present(repair, false));
    repair->button->setEnabled(false);
    escape();
    EXPECT_EQ(repair->taps, 0);
    repair->button->setEnabled(true);
    escape();
    EXPECT_EQ(repair->taps, 1);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(nav->topViewController(), first);   // one Escape, one step back
}

// A view that edits out of sight is asked first while it holds the keys; its answer decides,
// however late: an editing ended keeps the screen, none lets the key go back one step. Escape
// pressed before the answer is dropped; a view that does not answer within the wait may still be
// holding what was typed, so the key is spent and the next Escape asks again; the key goes on
// only to the screen it was pressed over. What is on top (an
// alert) comes first, and the view never sees the key.
TEST_F(WindowInput, EscapeAsksTheFocusedViewThatEditsOutOfSight)
{
    ManualClock clock;
    const double wait = ui::Window::escapeAnswerWait();
    struct Case {
        const char* name;
        std::function<void(PageScreen*, EscapeAsks&)> act;
        std::size_t asked;
        bool stays;   // the page's screen is still on top; else the one under it is
    };
    const Case cases[] = {
        {"an editing ended", [&](PageScreen*, EscapeAsks& asks) {
             escape();
             asks.answer(0, true);
         }, 1, true},
        {"nothing being edited", [&](PageScreen* screen, EscapeAsks& asks) {
             escape();
             probes::flushEvents();
             EXPECT_EQ(nav->topViewController(), screen);   // until the answer comes
             asks.answer(0, false);
         }, 1, false},
        {"answered at once", [&](PageScreen*, EscapeAsks& asks) {
             asks.answerAtOnce = false;
             escape();
         }, 0, false},
        {"ended, then nothing: one step back", [&](PageScreen*, EscapeAsks& asks) {
             escape();
             asks.answer(0, true);
             escape();
             asks.answer(1, false);
             asks.answer(1, false);   // an answer given twice acts once
             asks.answer(0, false);
         }, 2, false},
        {"a second Escape before the answer is dropped", [&](PageScreen*, EscapeAsks& asks) {
             escape();
             escape();
             asks.answer(0, false);
         }, 1, false},
        {"no answer within the wait: the key is spent", [&](PageScreen* screen, EscapeAsks& asks) {
             escape();
             clock.advance(wait * 1.1);
             probes::flushEvents();
             EXPECT_EQ(nav->topViewController(), screen);
             asks.answer(0, false);   // too late: it acts on nothing
         }, 1, true},
        {"no answer within the wait, then the next Escape is asked", [&](PageScreen*, EscapeAsks& asks) {
             escape();
             clock.advance(wait * 1.1);
             probes::flushEvents();
             escape();
             asks.answer(1, false);
         }, 2, false},
        {"the focus elsewhere", [&](PageScreen* screen, EscapeAsks&) {
             screen->page->clearFocus();
             escape();
         }, 0, false},
        {"an alert on top", [&](PageScreen* screen, EscapeAsks&) {
             auto* alert = new ui::AlertController(QStringLiteral("提示"));
             alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
             ASSERT_TRUE(screen->present(alert, false));
             escape();
             EXPECT_EQ(probes::presentedAlert(), nullptr);
         }, 0, true},
        {"another screen came on top before the answer", [&](PageScreen* screen, EscapeAsks& asks) {
             escape();
             auto* cover = new ButtonScreen;
             ASSERT_TRUE(screen->present(cover, false));
             asks.answer(0, false);
             EXPECT_EQ(screen->presentedViewController(), cover);
             cover->dismiss(false);
             probes::flushEvents();
         }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EscapeAsks asks;
        auto* middle = new ButtonScreen;
        nav->push(middle, false);
        auto* screen = new PageScreen(&asks);
        nav->push(screen, false);
        probes::flushEvents();
        screen->page->setFocus();
        ASSERT_TRUE(screen->page->hasFocus());

        c.act(screen, asks);
        probes::flushEvents();
        EXPECT_EQ(nav->topViewController(), c.stays ? static_cast<ui::ViewController*>(screen) : middle);
        EXPECT_EQ(asks.answers.size(), c.asked);
        EXPECT_EQ(asks.keysSeen, QStringList());
        nav->popToRoot(false);
        probes::flushEvents();
        ASSERT_EQ(nav->topViewController(), first);
    }
}

// The text field of an alert takes the keyboard when the alert appears: what is typed goes in.
TEST_F(WindowInput, AnAlertsTextFieldHasTheFocusWhenItAppears)
{
    auto* alert = new ui::AlertController(QStringLiteral("客户代码"));
    alert->addTextField();
    alert->addAction(QStringLiteral("确定"));
    ASSERT_TRUE(first->present(alert, false));
    ui::TextField* field = alert->textFields().front();
    EXPECT_TRUE(field->isFirstResponder());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C001"));
    EXPECT_EQ(field->text(), QStringLiteral("C001"));
}

} // namespace
