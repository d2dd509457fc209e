/*
 * Tests PickNumberViewController, a plate-entry screen with eight single-character boxes and its
 * own keyboard whose keys come from PlateKeyboardLayout. The fixture pushes the screen onto a
 * navigation controller in a fresh window, records every PlateNumberSelected notification, and
 * reads back box texts and focus. Tests tap keys by their text on whichever page is shown, a
 * province page for the first box and a number-letter page for the others. They cover focus
 * stepping, delete and hide, filling from an initial plate, refusal of malformed plates, and the
 * keyboard's key sizes and row insets, both computed and as laid out on screen.
 */
#include "app/widgets/PickNumberViewController.h"
#include "app/widgets/PlateKeyboardLayout.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using app::PickNumberViewController;
using app::PlateKeyboardLayout;

namespace {

class PlateKeyboardTest : public ::testing::Test {
protected:
    // Builds a new window each call, so a test that opens twice resets the old window first; the
    // observer is added only after the screen is pushed and events are flushed.
    void open(const QString& initial)
    {
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        auto* root = new ui::ViewController;
        nav = new ui::NavigationController(root);
        window->setRootViewController(nav);
        screen = new PickNumberViewController;
        screen->setInitialPlateNumber(initial);
        nav->push(screen);
        probes::flushEvents();
        // Each posted notification's object is kept as a string in posted.
        platform::NotificationCenter::defaultCenter().addObserver(
            &observer, QStringLiteral("PlateNumberSelected"),
            [this](const platform::Notification& n) { posted << n.object.toString(); });
    }
    // The observer goes before the window so no notification reaches the fixture's lambda during
    // teardown.
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(&observer);
        window.reset();
        probes::flushEvents();
    }

    // An empty box shows as "_": "冀B12345_" means seven boxes filled and the eighth empty.
    QString boxes() const
    {
        QString all;
        for (int i = 0; i < PickNumberViewController::boxCount; ++i)
            all += screen->textField(i)->text().isEmpty() ? QStringLiteral("_") : screen->textField(i)->text();
        return all;
    }
    // Gives the index of the box holding first responder, or -1 when none does, which the tests
    // read as the keyboard being closed.
    int focused() const
    {
        for (int i = 0; i < PickNumberViewController::boxCount; ++i)
            if (screen->textField(i)->isFirstResponder())
                return i;
        return -1;
    }
    // Taps the key with this text on the page shown.
    void key(const QString& text)
    {
        // Searches only the page now shown, since a key text may exist on one page alone, and taps
        // by row and position within that row.
        const auto& rows = PlateKeyboardLayout::rows(screen->isProvince() ? PlateKeyboardLayout::Page::Province
                                                                          : PlateKeyboardLayout::Page::NumberLetter);
        for (int r = 0; r < int(rows.size()); ++r) {
            const int i = rows[std::size_t(r)].indexOf(text);
            if (i >= 0)
                return screen->tapKey(r, i);
        }
        // Records a failure without stopping, so the test goes on with its remaining checks.
        ADD_FAILURE() << "no key " << text.toStdString();
    }

    std::unique_ptr<ui::Window> window;
    ui::NavigationController* nav = nullptr;
    PickNumberViewController* screen = nullptr;
    // Serves only as the identity the observer is added and removed under.
    QObject observer;
    QStringList posted;
};

} // namespace

TEST_F(PlateKeyboardTest, KeysMoveTheFocusBoxByBoxAndSubmitPostsThePlate)
{
    open({});
    EXPECT_EQ(boxes(), QStringLiteral("________"));
    // The bar is opaque while the screen is shown and turns translucent again once it is popped.
    EXPECT_FALSE(nav->isNavigationBarTranslucent());
    ASSERT_TRUE(screen->textField(0)->becomeFirstResponder());
    EXPECT_TRUE(screen->isProvince());
    EXPECT_EQ(screen->borderColor(0), PickNumberViewController::editingBorder);
    // On the province page the second row holds ten keys.
    EXPECT_EQ(screen->keyboardView()->numberOfItems(1), 10);

    key(QStringLiteral("冀"));
    EXPECT_EQ(focused(), 1);
    // A province key fills box 0, moves focus to box 1 and switches to the number-letter page,
    // which clears box 0's editing border.
    EXPECT_FALSE(screen->isProvince());
    EXPECT_EQ(screen->borderColor(0), PickNumberViewController::idleBorder);
    for (const char* k : {"B", "1", "2", "3", "4"})
        key(QString::fromLatin1(k));
    EXPECT_EQ(focused(), 6);
    key(QStringLiteral("5"));
    // Filling the seventh box closes the keyboard; the eighth box is left empty.
    EXPECT_EQ(focused(), -1) << "the keyboard closes after the seventh box";
    EXPECT_EQ(boxes(), QStringLiteral("冀B12345_"));

    // Submitting posts the seven characters without the empty eighth box, copies them into
    // carNumTextField and pops back to the root.
    probe::tap(screen->buttonSubmitNumber());
    EXPECT_EQ(posted, QStringList{"冀B12345"});
    EXPECT_EQ(screen->carNumTextField()->text(), QStringLiteral("冀B12345"));
    probes::flushEvents();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(nav->isNavigationBarTranslucent());
}

TEST_F(PlateKeyboardTest, DeleteEmptiesTheBoxAndStepsBack)
{
    open(QStringLiteral("京A12345"));
    ASSERT_TRUE(screen->textField(2)->becomeFirstResponder());
    // Delete on box 2 empties it (the "1") and steps focus and index() back to box 1.
    key(QStringLiteral("删除"));
    EXPECT_EQ(boxes(), QStringLiteral("京A_2345_"));
    EXPECT_EQ(focused(), 1);
    EXPECT_EQ(screen->index(), 1);

    ASSERT_TRUE(screen->textField(0)->becomeFirstResponder());
    // At box 0 there is no box before it, so delete empties that box and closes the keyboard.
    key(QStringLiteral("删除"));
    EXPECT_EQ(boxes(), QStringLiteral("_A_2345_"));
    EXPECT_EQ(focused(), -1);

    ASSERT_TRUE(screen->textField(4)->becomeFirstResponder());
    // The hide key closes the keyboard and changes no box.
    key(QStringLiteral("隐藏"));
    EXPECT_EQ(focused(), -1);
    EXPECT_EQ(boxes(), QStringLiteral("_A_2345_"));
}

TEST_F(PlateKeyboardTest, InitialPlateFillsBoxesAndEightHidesTheAddButton)
{
    open(QStringLiteral("沪A12345"));
    EXPECT_EQ(boxes(), QStringLiteral("沪A12345_"));
    // A seven-character plate leaves the add button visible.
    EXPECT_FALSE(screen->buttonHideAddButton()->isHidden());
    window.reset();

    // A longer plate fills all eight boxes, drops the rest ("6789"), and hides the add button.
    open(QStringLiteral("沪AD123456789"));
    EXPECT_EQ(boxes(), QStringLiteral("沪AD12345"));
    EXPECT_TRUE(screen->buttonHideAddButton()->isHidden());
}

TEST_F(PlateKeyboardTest, TypedTextGoesToTheBoxAndFocusMovesToTheNextEmpty)
{
    open(QStringLiteral("苏E"));
    ASSERT_TRUE(screen->textField(1)->becomeFirstResponder());
    // Typing into a filled box replaces its character (E becomes Z) and moves focus to the next
    // empty box.
    probe::type(screen->textField(1), QStringLiteral("Z"));
    EXPECT_EQ(boxes(), QStringLiteral("苏Z______"));
    EXPECT_EQ(focused(), 2);

    // Every box full: typing closes the keyboard and moves no focus.
    window.reset();
    open(QStringLiteral("苏E123456"));
    ASSERT_TRUE(screen->textField(7)->becomeFirstResponder());
    probe::type(screen->textField(7), QStringLiteral("9"));
    EXPECT_EQ(boxes(), QStringLiteral("苏E123459"));
    EXPECT_EQ(focused(), -1);
    // After typing into the last box, index() stays at 6 rather than 7.
    EXPECT_EQ(screen->index(), 6);
}

TEST_F(PlateKeyboardTest, MalformedPlatesAreRefusedWithTheAlert)
{
    // In order: a digit as second character, a lower-case letter, only six characters, and no
    // province character.
    for (const QString& plate : {QStringLiteral("京112345"), QStringLiteral("京a12345"), QStringLiteral("京A1234"),
                                 QStringLiteral("AA12345")}) {
        open(plate);
        screen->submitNumber();
        EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示")) << plate.toStdString();
        EXPECT_EQ(probes::alertMessage(), QStringLiteral("请输入正确格式的车牌号码"));
        EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        // A refused plate keeps the screen on top and posts nothing.
        EXPECT_EQ(probes::topScreen(), screen);
        EXPECT_TRUE(posted.isEmpty());
        // Each round removes the observer and resets the window because open registers again and
        // builds a new window.
        platform::NotificationCenter::defaultCenter().removeObserver(&observer);
        window.reset();
        probes::flushEvents();
    }
}

TEST(PlateKeyboardLayout, KeySizesAndRowInsetsCentreEachRow)
{
    const double W = 375, H = 243.6;
    // k = 375 / 10 - 6 = 31.5, and a key is H / 5 - 6 = 42.72 high.
    const double k = W / 10 - 6;
    using P = PlateKeyboardLayout::Page;
    EXPECT_EQ(PlateKeyboardLayout::keySize(P::Province, 0, 3, W, H), QSizeF(k, H / 5 - 6));
    // Province row 3 has double-width keys at positions 0 and 7; number-letter row 3 has one at
    // position 8, while position 7 stays single.
    EXPECT_EQ(PlateKeyboardLayout::keySize(P::Province, 3, 0, W, H).width(), 2 * k);
    EXPECT_EQ(PlateKeyboardLayout::keySize(P::Province, 3, 7, W, H).width(), 2 * k);
    EXPECT_EQ(PlateKeyboardLayout::keySize(P::NumberLetter, 3, 8, W, H).width(), 2 * k);
    EXPECT_EQ(PlateKeyboardLayout::keySize(P::NumberLetter, 3, 7, W, H).width(), k);

    struct Case { P page; int row; double side; };
    // Worked numbers: province row 2 gives (375 - 252 - 28) / 2 = 47.5, province row 3 gives 16,
    // number-letter row 1 gives 45.5, and row 2 gives 29.75.
    for (const Case& c : {Case{P::Province, 0, 15}, Case{P::Province, 1, 15},
                          Case{P::Province, 2, (W - 8 * k - 28) / 2}, Case{P::Province, 3, (W - 10 * k - 28) / 2},
                          Case{P::NumberLetter, 0, 15}, Case{P::NumberLetter, 1, (W - 8 * k - 32) / 2},
                          Case{P::NumberLetter, 2, (W - 9 * k - 32) / 2},
                          // the table's (W - 11k - 32) / 2 is negative here: centred to fit
                          Case{P::NumberLetter, 3, (W - 11 * k - 8 * 3) / 2}}) {
        const QMarginsF inset = PlateKeyboardLayout::rowInset(c.page, c.row, W);
        EXPECT_NEAR(inset.left(), c.side, 1e-4) << int(c.page) << "/" << c.row;
        EXPECT_EQ(inset.left(), inset.right());
        // Left equals right, and the top inset is 3 on every row.
        EXPECT_EQ(inset.top(), 3);
    }
    // Each row, keys and spacing included, fits the grid's width.
    for (P page : {P::Province, P::NumberLetter}) {
        const auto& rows = PlateKeyboardLayout::rows(page);
        for (int r = 0; r < 4; ++r) {
            double width = 0;
            for (int i = 0; i < rows[std::size_t(r)].size(); ++i)
                width += PlateKeyboardLayout::keySize(page, r, i, W, H).width() + (i ? 3 : 0);
            const QMarginsF inset = PlateKeyboardLayout::rowInset(page, r, W);
            EXPECT_LE(width + inset.left() + inset.right(), W + 1e-3) << int(page) << "/" << r;
        }
    }
}

// On the phone-sized grid every row sits with equal margins, wholly on screen (the hide key of
// the letter page's last row included), and the keys are rounded.
TEST_F(PlateKeyboardTest, EveryRowIsCentredOnScreenWithRoundedKeys)
{
    open(QString());
    ui::CollectionView* grid = screen->keyboardView();
    ASSERT_TRUE(grid);
    const double width = grid->width();
    for (const bool province : {true, false}) {
        // Focusing box 0 shows the province page and box 1 the number-letter page; the flush lets
        // the page switch finish.
        screen->textField(province ? 0 : 1)->becomeFirstResponder();
        probes::flushEvents();
        ASSERT_EQ(screen->isProvince(), province);
        // Lays the grid out before its item frames are read.
        grid->layoutIfNeeded();
        const auto& rows = PlateKeyboardLayout::rows(province ? PlateKeyboardLayout::Page::Province
                                                              : PlateKeyboardLayout::Page::NumberLetter);
        for (int r = 0; r < int(rows.size()); ++r) {
            SCOPED_TRACE((province ? "province row " : "letter row ") + std::to_string(r));
            const int last = int(rows[std::size_t(r)].size()) - 1;
            const QRectF first = grid->layout().frameForItem({r, 0});
            const QRectF end = grid->layout().frameForItem({r, last});
            EXPECT_GE(first.left(), 0);
            EXPECT_LE(end.right(), width);
            // The left and right margins may differ by at most 0.01.
            EXPECT_NEAR(first.left(), width - end.right(), 0.01) << "equal margins";
            for (int i = 1; i <= last; ++i) // keys never overlap
                EXPECT_GE(grid->layout().frameForItem({r, i}).left(),
                          grid->layout().frameForItem({r, i - 1}).right() + PlateKeyboardLayout::spacing - 0.01);
        }
        // Item (3, 0) of the current page is checked for a corner radius of 8.
        ui::CollectionViewCell* hide = grid->cellForItem({3, 0});
        ASSERT_TRUE(hide);
        EXPECT_EQ(hide->cornerRadius(), 8);
    }
}
