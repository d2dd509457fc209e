/*
 * Drives the sampling menu's batch screens and code scanners against the loopback server. The menu
 * opens one batch screen per step, with step keys "1" to "3". A typed batch number is looked up at
 * kBatch and a scanned record code at kCode, and any found list, even an empty one, pushes the
 * step screen and posts "CloseOpen". The tests cover checks on the batch field, locking the
 * confirm button during a lookup, and how failures surface: a toast, or a re-login alert on code
 * 9, for batch lookups only. They also cover dropping scans while a lookup runs, ignoring a reply
 * that lands after the user left, and seal scanners that return the first non-empty text and
 * close.
 */
#include "app/formmakers/TextFieldRow.h"
#include "app/sample/SampleBatchViewController.h"
#include "app/sample/SampleRequests.h"
#include "app/sample/SampleScanViewControllers.h"
#include "app/sample/SampleViewController.h"
#include "app/sample/centerViewController.h"
#include "app/sample/jieshouViewController.h"
#include "app/sample/quyangViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "sample/SampleFixture.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Lookup by batch number, sent as pcno with the step key.
const char* kBatch = "/notesdyrlqy/checkQYJLForDutyManpcno";
// Lookup by scanned record code, sent as frmnob with the step key.
const char* kCode = "/notesdyrlqy/checkQYJLForDutyMan";

class SampleLookupTest : public SampleTest {
protected:
    // Pushes a fresh menu and opens the Batch screen through it; returns null if that screen did
    // not end up on top.
    template <class Batch>
    Batch* openBatch()
    {
        auto* menu = showInStack(new SampleViewController);
        menu->openBatchScreen<Batch>();
        probes::flushEvents();
        return probes::topScreenAs<Batch>();
    }
    // Sets both the field and the row's text, because the lookup reads the row while the screen
    // shows the field.
    void typeBatch(SampleBatchViewController* batch, const QString& text)
    {
        batch->pcnoRow().cell()->textField()->setText(text);
        batch->pcnoRow().text = text;
    }
};

} // namespace

TEST_F(SampleLookupTest, MenuOpensTheThreeBatchScreens)
{
    auto* menu = showInStack(new SampleViewController);
    EXPECT_EQ(menu->title(), QStringLiteral("取样记录"));
    // Each button's title also becomes the title of the batch screen it opens.
    const std::pair<ui::Button*, QString> buttons[] = {
        {menu->quyangButton(), QStringLiteral("取样记录")},
        {menu->centerButton(), QStringLiteral("样品确认")},
        {menu->jieshouButton(), QStringLiteral("样品接收")},
    };
    QStringList keys;
    for (const auto& [button, title] : buttons) {
        EXPECT_EQ(button->title(), title);
        probe::tap(button);
        probes::flushEvents();
        auto* batch = probes::topScreenAs<SampleBatchViewController>();
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->title(), title);
        keys << batch->stepKey();
        // Popping back to the menu lets the next button be tapped from the same state.
        navigation->pop(false);
        probes::flushEvents();
    }
    // The step keys follow the button order.
    EXPECT_EQ(keys, (QStringList{"1", "2", "3"}));
}

TEST_F(SampleLookupTest, EmptyFieldAsksAndSpacesAreSentAsTyped)
{
    auto* batch = openBatch<centerSanViewController>();
    ASSERT_NE(batch, nullptr);
    // With an empty field the tap only toasts, and no request goes out.
    probe::tap(batch->confirmButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("批次编号不可为空"));
    EXPECT_EQ(countTo(kBatch), 0);

    // hang keeps the request open, so the button can be seen locked below.
    server.hang(path(kBatch));
    typeBatch(batch, QStringLiteral("  PC 1 "));
    probe::tap(batch->confirmButton());
    ASSERT_TRUE(waitForRequest(kBatch));
    // The batch number is sent untrimmed, leading and trailing spaces included.
    EXPECT_EQ(server.lastRequest().form().value("pcno"), QStringLiteral("  PC 1 "));
    // centerSanViewController looks up under key "2".
    EXPECT_EQ(server.lastRequest().form().value("key"), "2");
    // Locked while the lookup runs.
    EXPECT_FALSE(batch->confirmButton()->isEnabled());
}

TEST_F(SampleLookupTest, AFoundListOpensItsStepAnEmptyOneToo)
{
    int posted = 0;
    QObject context;
    // Counts "CloseOpen" posts; each of the two found lists posts once.
    platform::NotificationCenter::defaultCenter().addObserver(&context, QStringLiteral("CloseOpen"),
                                                              [&](const platform::Notification&) { ++posted; });
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        auto* batch = openBatch<jieshouSanViewController>();
        // The second pass replies with an empty array, which still counts as found and opens the
        // step with no records.
        server.replyJson(path(kBatch), listReply(empty ? nlohmann::json::array() : nlohmann::json::array({record("QY1")})));
        typeBatch(batch, QStringLiteral("PC-1"));
        probe::tap(batch->confirmButton());
        ASSERT_TRUE(probes::waitUntil([] { return probes::topScreenAs<jieshouViewController>() != nullptr; }, probes::kWaitCeilingMs));
        auto* step = probes::topScreenAs<jieshouViewController>();
        ASSERT_TRUE(step->detailmodel());
        EXPECT_EQ(step->detailmodel()->size(), empty ? 0u : 1u);
        EXPECT_TRUE(step->hidesBottomBarWhenPushed());
        // The confirm button unlocks once the reply has been handled, whether or not anything was
        // found.
        EXPECT_TRUE(batch->confirmButton()->isEnabled());
        // The found list also becomes the current sample list.
        EXPECT_EQ(currentSampleList()->size(), empty ? 0u : 1u);
    }
    EXPECT_EQ(posted, 2);
    // Removing the observer keeps later posts from reaching the lambda's captured locals after the
    // test returns.
    platform::NotificationCenter::defaultCenter().removeObserver(&context);
}

TEST_F(SampleLookupTest, BatchFailuresAlertOnCodeNineAndToastOtherwise)
{
    auto* batch = openBatch<quyangSanViewController>();
    typeBatch(batch, QStringLiteral("PC-1"));
    // A code other than 1 or 9 shows the server's msg as a toast and leaves the batch screen in
    // place.
    server.replyJson(path(kBatch), {{"code", 3}, {"msg", "没有此批次"}});
    probe::tap(batch->confirmButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("没有此批次")));
    EXPECT_TRUE(batch->confirmButton()->isEnabled());
    EXPECT_EQ(probes::topScreen(), batch);

    // A non-JSON 502 body becomes the network-error toast rather than a decode error.
    server.reply(path(kBatch), "<html>502</html>", 502);
    probe::tap(batch->confirmButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("网络错误!")));

    // Code 9 replaces the server's message with a fixed re-login alert that has one action, and
    // the typed batch number stays in the row.
    server.replyJson(path(kBatch), {{"code", 9}, {"msg", "已在别处登录"}});
    probe::tap(batch->confirmButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList{"确认"});
    EXPECT_EQ(batch->pcnoRow().text, QStringLiteral("PC-1"));
}

TEST_F(SampleLookupTest, ScannedCodeReplacesTheScannerWithTheStep)
{
    auto* batch = openBatch<centerSanViewController>();
    probe::tap(batch->scanButton());
    probes::flushEvents();
    auto* scanner = probes::topScreenAs<ScanSampelViewController>();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->keys, "2");

    // The delay keeps the lookup open, so the later delivery arrives while it runs.
    server.setDelay(path(kCode), 300);
    server.replyJson(path(kCode), listReply(nlohmann::json::array({record("QY7")})));
    // The delivery holds an empty text, then two codes: only the first non-empty text, "QY7", is
    // looked up.
    ASSERT_TRUE(scanTexts({QString(), QStringLiteral("QY7"), QStringLiteral("QY8")}));
    // A second delivery while the lookup runs is dropped.
    scanner->handleScanResults({scan::ScanResult{QStringLiteral("QY9")}});
    // countTo being 1 below shows that neither "QY8" nor the second delivery reached the server.
    ASSERT_TRUE(probes::waitUntil([] { return probes::topScreenAs<centerViewController>() != nullptr; }, probes::kWaitCeilingMs));
    ASSERT_EQ(countTo(kCode), 1);
    // The step screen's own loads may have come in since.
    const auto lookup = server.requestsTo(path(kCode)).constLast();
    EXPECT_EQ(lookup.form().value("frmnob"), "QY7");
    EXPECT_EQ(lookup.form().value("key"), "2");
    probes::flushEvents();
    const auto stack = probes::navigationStack();
    ASSERT_GE(stack.size(), 2u);
    // The step sits right above the batch screen, so the scanner was replaced rather than left
    // under it.
    EXPECT_EQ(stack[stack.size() - 2], batch);
}

TEST_F(SampleLookupTest, CodeFailuresOnlyToastAndScanningGoesOn)
{
    auto* batch = openBatch<quyangSanViewController>();
    // openRecordCodeScan opens the same code scanner as the batch screen's scan button.
    batch->openRecordCodeScan();
    probes::flushEvents();
    auto* scanner = probes::topScreenAs<ScanSampelViewController>();
    ASSERT_NE(scanner, nullptr);
    // On a code lookup, code 9 only shows msg as a toast: there is no re-login alert here, unlike
    // the batch lookup.
    server.replyJson(path(kCode), {{"code", 9}, {"msg", "已在别处登录"}});
    ASSERT_TRUE(scanTexts({QStringLiteral("QY1")}));
    ASSERT_TRUE(waitForToast(QStringLiteral("已在别处登录")));
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_EQ(probes::topScreen(), scanner);
    // The failed lookup is finished, yet scans are not taken at once; the wait below lets the
    // toast run out.
    EXPECT_FALSE(scanner->isLookupInFlight());
    // Scanning resumes once the message has been read.
    probes::waitUntil([] { return false; }, int(ui::Toast::defaultDuration() * 1000) + 300);
    ASSERT_TRUE(scanTexts({QStringLiteral("QY2")}));
    // The second scan makes the second request, so scanning resumed on the same scanner.
    ASSERT_TRUE(waitForRequest(kCode, 2));
    EXPECT_EQ(server.lastRequest().form().value("frmnob"), "QY2");
    ASSERT_TRUE(probes::waitUntil([&] { return !scanner->isLookupInFlight(); }, probes::kWaitCeilingMs));

    // A scanned text of a megabyte is logged and looked up like any other code, at once.
    QStringList console;
    platform::log::setSink([&console](const QString& line) { console << line; });
    const QString megabyte(1 << 20, QLatin1Char('Q'));
    // Code 0 with a msg toasts that msg, like any other failure code.
    server.replyJson(path(kCode), {{"code", 0}, {"msg", "查无此单"}});
    // Delivered directly, so the scanner's lookup starts without going through the fake source.
    scanner->handleScanResults({scan::ScanResult{megabyte}});
    ASSERT_TRUE(waitForRequest(kCode, 3));
    EXPECT_EQ(server.lastRequest().form().value("frmnob"), megabyte);
    ASSERT_TRUE(waitForToast(QStringLiteral("查无此单")));
    platform::log::setSink({});
    // The logged line is the label followed by the whole megabyte text, uncut.
    EXPECT_TRUE(console.contains(QStringLiteral("二维码内容") + megabyte));
}

TEST_F(SampleLookupTest, AReplyAfterTheUserLeftChangesNoScreen)
{
    auto* batch = openBatch<quyangSanViewController>();
    batch->openRecordCodeScan();
    probes::flushEvents();
    // The delay lets the scanner be popped before the reply comes in.
    server.setDelay(path(kCode), 300);
    server.replyJson(path(kCode), listReply(nlohmann::json::array({record("QY1")})));
    ASSERT_TRUE(scanTexts({QStringLiteral("QY1")}));
    navigation->pop(false);
    probes::flushEvents();
    ASSERT_TRUE(waitForRequest(kCode));
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    EXPECT_EQ(probes::topScreen(), batch);
    // Only the menu and the batch screen remain: the late list pushed no step.
    EXPECT_EQ(probes::navigationStack().size(), 2u);
}

TEST_F(SampleLookupTest, SealScansHandTheFirstTextBackAndClose)
{
    // A plain root gives each scanner a screen to return to.
    auto* root = showInStack(new ui::ViewController);
    (void)root;
    for (const bool withCallback : {true, false}) {
        auto* scanner = new ScanJieShouViewController;
        QStringList got;
        if (withCallback)
            scanner->scanResultCallback = [&](const QString& text) { got << text; };
        navigation->push(scanner, false);
        probes::flushEvents();
        // A delivery holding only an empty text is ignored, and the scanner stays open.
        ASSERT_TRUE(scanTexts({QString()}));
        EXPECT_EQ(probes::topScreen(), scanner);
        // Empty texts are skipped, so "FQ-1" is returned, "FQ-2" is dropped, and the scanner
        // closes with or without a callback.
        scanner->handleScanResults({scan::ScanResult{QString()}, scan::ScanResult{QStringLiteral("FQ-1")},
                                    scan::ScanResult{QStringLiteral("FQ-2")}});
        probes::flushEvents();
        EXPECT_EQ(got, withCallback ? QStringList{"FQ-1"} : QStringList{});
        EXPECT_NE(probes::topScreen(), scanner);
    }
}
