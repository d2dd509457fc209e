// The record's cells on the real screen: which fields take input in each mode, the marital
// wheel, and the contact texts as the user types them.

#include "EmployeeFixture.h"

#include "app/employee/ReadOnlyInfoCells.h"

#include "platform/ui/PickerToolbar.h"
#include "platform/ui/WheelView.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using app::BasicInfoCell;
using app::ContactInfoCell;

// Adds wheel and toolbar helpers to the screen fixture for the tests of the record's cells.
class EmployeeCellsTest : public EmployeeScreenTest {
protected:
    // What a wheel reports once the user has turned it to a row and let go.
    static void turnWheel(ui::WheelView* wheel, int row)
    {
        // The row the wheel shows and the row its select handler is given are the same, as after a
        // real turn.
        wheel->selectRow(row);
        wheel->onSelect(row);
    }

    static ui::PickerToolbar* barOf(ui::TextField* field)
    {
        // Null when the field has no accessory or one of another type; tests check for that before
        // tapping.
        return dynamic_cast<ui::PickerToolbar*>(field->inputAccessoryView());
    }

    BasicInfoCell* openMaritalWheel()
    {
        // The basic data is section 0, row 0 of every record these tests open.
        auto* basic = cellAt<BasicInfoCell>({0, 0});
        // Focus on the field brings up the wheel and its toolbar; the flush lets that happen
        // before the caller looks.
        basic->maritalStatusTextField->becomeFirstResponder();
        probes::flushEvents();
        return basic;
    }
};

TEST_F(EmployeeCellsTest, OnlyTheMaritalStatusAndTheContactTextsTakeInputWhileEditing)
{
    open();
    // One screen in both modes: first as opened, then after the edit button, so the second pass
    // checks the same cells after the switch.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "viewing");
        if (editing) {
            tapEditButton();
            ASSERT_TRUE(screen->isEditable());
        }
        auto* basic = showRow<BasicInfoCell>({0, 0});
        ASSERT_TRUE(basic);
        // Of the basic data, only the marital status follows the mode.
        EXPECT_EQ(basic->maritalStatusTextField->isUserInteractionEnabled(), editing);
        for (ui::TextField* field : {basic->nameTextField, basic->genderTextField, basic->birthDateTextField,
                                     basic->nationalityTextField, basic->hometownTextField, basic->educationTextField})
            EXPECT_FALSE(field->isUserInteractionEnabled());
        auto* identity = showRow<app::IdentityInfoCell>({1, 0});
        ASSERT_TRUE(identity);
        EXPECT_FALSE(identity->idNumberTextField->isUserInteractionEnabled());
        auto* contact = showRow<ContactInfoCell>({2, 0});
        ASSERT_TRUE(contact);
        // All five contact texts follow the mode.
        for (ui::TextView* view : {contact->cityTextView, contact->addressTextView, contact->phoneTextView,
                                   contact->emailTextView, contact->sosnameTextView})
            EXPECT_EQ(view->isEditable(), editing);
        auto* family = showRow<app::FamilyInfoCell>({3, 0});
        ASSERT_TRUE(family);
        EXPECT_FALSE(family->namexLabelTextField->isUserInteractionEnabled());
        // The family cell shows the first member's family name from the record.
        EXPECT_EQ(family->namexLabelTextField->text(), QStringLiteral("李"));
        auto* education = showRow<app::EducationInfoCell>({4, 0});
        ASSERT_TRUE(education);
        EXPECT_FALSE(education->slartTextField->isUserInteractionEnabled());
    }
}

TEST_F(EmployeeCellsTest, TheMaritalWheelOpensOnTheFieldsValueAndDoneKeepsIt)
{
    struct Case {
        const char* loaded;
        const char* afterDone;
    };
    // A value that is not one of the five leaves the wheel where it was: on its first row.
    const Case cases[] = {{"初婚", "初婚"}, {"丧偶", "丧偶"}, {"已婚", "未婚"}};
    // Each case opens a fresh record with only the basic and contact sections, so the basic cell
    // is at {0, 0}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        open(recordWith(Json::array({basicSection(c.loaded), contactSection()})));
        tapEditButton();
        BasicInfoCell* basic = openMaritalWheel();
        ASSERT_TRUE(barOf(basic->maritalStatusTextField));
        // Done without turning the wheel keeps whatever row the wheel opened on.
        probe::tap(barOf(basic->maritalStatusTextField)->doneButton());
        probes::flushEvents();
        EXPECT_EQ(basic->maritalStatusTextField->text(), QString::fromUtf8(c.afterDone));
        EXPECT_FALSE(basic->maritalStatusTextField->isEditing());
        // Done records the basic row's edit under its index path, with the chosen value in zfamst.
        ASSERT_TRUE(screen->editedData().count({0, 0}));
        EXPECT_EQ(screen->editedData().at({0, 0}).zfamst, QString::fromUtf8(c.afterDone));
    }
}

TEST_F(EmployeeCellsTest, CancelKeepsTheTurnedValueAndRecordsNothing)
{
    open();
    tapEditButton();
    BasicInfoCell* basic = openMaritalWheel();
    // Turning the wheel puts its value in the field at once.
    turnWheel(basic->maritalStatusPicker, 3);
    EXPECT_EQ(basic->maritalStatusTextField->text(), QStringLiteral("离异"));
    // Cancel closes the wheel but leaves the turned text; only Done records an edit, so the edited
    // data stays empty.
    probe::tap(barOf(basic->maritalStatusTextField)->cancelButton());
    probes::flushEvents();
    EXPECT_EQ(basic->maritalStatusTextField->text(), QStringLiteral("离异"));
    EXPECT_FALSE(basic->maritalStatusTextField->isEditing());
    EXPECT_TRUE(screen->editedData().empty());
}

TEST_F(EmployeeCellsTest, TypingKeepsEachTextUnderItsOwnKeyAcrossScrollingAndRedraws)
{
    open();
    tapEditButton();
    // Entering edit mode redraws every row: that alone records nothing.
    EXPECT_TRUE(screen->editedData().empty());

    auto* contact = showRow<ContactInfoCell>({2, 0});
    // The typed text goes after the loaded text, so the email becomes the loaded one plus ".cn".
    probe::type(contact->emailTextView, QStringLiteral(".cn"));
    // The emoji lies outside the Basic Multilingual Plane, so a QString holds it as a surrogate
    // pair; two more characters follow it.
    probe::type(contact->sosnameTextView, QStringLiteral("😀电话"));
    ASSERT_TRUE(screen->editedData().count({2, 0}));
    // Fields left untyped keep their loaded values in the edited record.
    const app::Subproject& edited = screen->editedData().at({2, 0});
    EXPECT_EQ(edited.city, QStringLiteral("苏州"));
    EXPECT_EQ(edited.locat, QStringLiteral("园区"));
    EXPECT_EQ(edited.telephone, QStringLiteral("13800001234"));
    EXPECT_EQ(edited.email, QStringLiteral("zw@example.com.cn"));
    EXPECT_EQ(edited.zecontact, QStringLiteral("李娜 配偶😀电话"));

    // Away (the cell goes back to the pool and may serve another row) and back.
    showRow<app::EducationInfoCell>({4, 0});
    // Off screen the row has no cell, so the cell that comes back must be filled again from the
    // edited data rather than from the loaded record.
    EXPECT_EQ(table()->cellForRow({2, 0}), nullptr);
    contact = showRow<ContactInfoCell>({2, 0});
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->emailTextView->text(), QStringLiteral("zw@example.com.cn"));
    EXPECT_EQ(contact->sosnameTextView->text(), QStringLiteral("李娜 配偶😀电话"));
}

TEST_F(EmployeeCellsTest, ThePlaceholderShowsExactlyWhileTheEmergencyContactIsEmpty)
{
    // The record has only the basic and contact sections, so the contact cell is in section 1; its
    // emergency contact is empty.
    open(recordWith(Json::array({basicSection(), contactSection("a@b.cn", "c", "l", "t", "")})));
    tapEditButton();
    auto* contact = showRow<ContactInfoCell>({1, 0});
    ASSERT_TRUE(contact);
    EXPECT_FALSE(contact->sosnamePlaceholderLabel->isHidden());
    probe::type(contact->sosnameTextView, QStringLiteral("王"));
    EXPECT_TRUE(contact->sosnamePlaceholderLabel->isHidden());
    // Deleting the one typed character empties the text again.
    probe::pressBackspace(contact->sosnameTextView);
    EXPECT_FALSE(contact->sosnamePlaceholderLabel->isHidden());
}

TEST_F(EmployeeCellsTest, TheContactRowGrowsAsItsTextWraps)
{
    open();
    tapEditButton();
    auto* contact = showRow<ContactInfoCell>({2, 0});
    const double before = table()->rectForRow({2, 0}).height();
    // A long address is added so that the text must wrap onto more lines.
    probe::type(contact->addressTextView, QStringLiteral(" 星湖街三百二十八号国际科技园五期B区十二楼一二零三室"));
    // Laid out again first, so the row's rect reflects the new text.
    table()->layoutIfNeeded();
    EXPECT_GT(table()->rectForRow({2, 0}).height(), before + 15);
}

} // namespace
