/*
 * Checks the text-view, scan, choice, switch and image rows, and the section header and footer
 * makers. Most tests put each row on a shown FormFixture form and drive its cell the way a user
 * would: taps, probe typing, paste and input-method composition. Some call the text view's
 * didChange by hand to stand in for an edit. The results are read back from the row's own fields
 * (text, isOn, placeholderLabel) and from the cell's labels, buttons and views. Each test checks
 * which changes flow from the cell into the row, and which only reach the cell when it is made or
 * refreshed.
 */
#include "FormFixture.h"
#include "support/InputProbes.h"

#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/SwitchRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/formmakers/headerfooters/LabelHeaderFooter.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace app;

namespace {

// Makes a default Row, appends it alone in a new section to the fixture's form and shows the form.
// The shared pointer is returned so the test can reach the row and its cell.
template <class Row>
std::shared_ptr<Row> shownRow(FormFixture& f)
{
    auto row = std::make_shared<Row>();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    return row;
}

} // namespace

// A TextViewRow is 80 high and has no placeholder label until its cell is built by showing the
// form.
TEST(TextViewRow, PlaceholderFollowsTheText)
{
    FormFixture f;
    auto row = std::make_shared<TextViewRow>();
    EXPECT_EQ(row->rowHeight(), 80);
    EXPECT_FALSE(row->placeholderLabel);
    row->placeholder = QStringLiteral("请输入事由");
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    ASSERT_TRUE(row->placeholderLabel);
    EXPECT_EQ(row->placeholderLabel->textColor(), textViewPlaceholderColor());
    f.tapRow({0, 0});
    ui::TextView* view = row->cell()->textView();
    ASSERT_TRUE(view->isEditing());
    probe::type(view, QStringLiteral("a"));
    // Any text hides the placeholder by turning it transparent, and deleting back to empty
    // restores the placeholder colour.
    EXPECT_EQ(row->placeholderLabel->textColor(), QColor(Qt::transparent));
    probe::pressBackspace(view);
    EXPECT_EQ(row->placeholderLabel->textColor(), textViewPlaceholderColor());

    // This row is never put on a form. update() builds its cell, and didChange is called by hand
    // in place of typing.
    auto attributed = std::make_shared<TextViewRow>();
    attributed->attributedPlaceholder = ui::AttributedText{{QStringLiteral("提示"), Qt::red, {}, 0}};
    attributed->update();
    attributed->cell()->textView()->setText(QStringLiteral("x"));
    attributed->cell()->textView()->didChange(attributed->cell()->textView());
    // With text present, the row holds an attributed string and the placeholder label is plain.
    // Clearing the text reverses both.
    EXPECT_TRUE(attributed->attributedString);
    EXPECT_FALSE(attributed->placeholderLabel->isAttributed());
    attributed->cell()->textView()->setText(QString());
    attributed->cell()->textView()->didChange(attributed->cell()->textView());
    EXPECT_FALSE(attributed->attributedString);
    EXPECT_TRUE(attributed->placeholderLabel->isAttributed());
}

// A 50-character paste into a 45-character limit is cut to 45 in both the view and the row. The
// alert gets the limit (45), and it comes before the change, which gets the stored length.
TEST(TextViewRow, LimitAndComposition)
{
    FormFixture f;
    auto row = std::make_shared<TextViewRow>();
    row->textLimit = 45;
    QStringList log;
    row->onLimitAlert = [&](std::int64_t n) { log << QStringLiteral("alert %1").arg(n); };
    row->onTextChanged = [&](const QString& t) { log << QStringLiteral("changed %1").arg(t.size()); };
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    f.tapRow({0, 0});
    ui::TextView* view = row->cell()->textView();
    probe::paste(view, QString(50, QLatin1Char('x')));
    EXPECT_EQ(view->text(), QString(45, QLatin1Char('x')));
    EXPECT_EQ(row->text, QString(45, QLatin1Char('x')));
    EXPECT_EQ(log, (QStringList{QStringLiteral("alert 45"), QStringLiteral("changed 45")}));

    // The limit is lowered to 3 and the row's text emptied, and update pushes both to the cell.
    // Tapping again resumes editing in the same view.
    row->textLimit = 3;
    row->text = QString();
    row->update();
    f.tapRow({0, 0});
    log.clear();
    probe::setPreedit(view, QStringLiteral("shenqing"));
    EXPECT_EQ(row->text, QString()) << "composition stores nothing";
    EXPECT_TRUE(log.isEmpty());
    // The four committed characters are cut to the first three. That gives one alert with the
    // limit 3 and one change of length 3, and nothing was logged during the preedit.
    probe::commit(view, QStringLiteral("申请单子"));
    EXPECT_EQ(row->text, QStringLiteral("申请单"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("alert 3"), QStringLiteral("changed 3")}));
}

// The scan row's titleEditingColor shows while the row is editing and survives a refresh. Ending
// editing on the form returns the title to blue.
TEST(TextViewRow, EditingColourSurvivesRefreshAndDisabledRowIgnoresText)
{
    FormFixture f;
    auto row = std::make_shared<TextViewScanRow>();
    row->title = QStringLiteral("编号");
    row->titleEditingColor = QColor(Qt::red);
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    ui::Label* title = row->cell()->titleLabel();
    f.tapRow({0, 0});
    EXPECT_TRUE(row->isEditing());
    row->update();
    EXPECT_EQ(title->textColor(), QColor(Qt::red));
    f.form->endEditing();
    EXPECT_FALSE(row->isEditing());
    EXPECT_EQ(title->textColor(), QColor(Qt::blue));

    row->title = QStringLiteral("changed later");
    row->update();
    EXPECT_EQ(title->text(), QStringLiteral("编号")) << "the title reaches the cell only when it is made";

    int scans = 0;
    row->onRightButtonClick = [&] { ++scans; };
    FormFixture::tapAt(row->cell()->rightButton(), row->cell()->rightButton()->rect().center());
    EXPECT_EQ(scans, 1);

    // Disabling greys both the title and the text view's text. An edit reported while disabled is
    // not stored, so the row's text stays empty.
    row->setEnabled(false);
    EXPECT_EQ(title->textColor(), QColor(Qt::lightGray));
    EXPECT_EQ(row->cell()->textView()->textColor(), QColor(Qt::lightGray));
    row->cell()->textView()->setText(QStringLiteral("zzz"));
    row->cell()->textView()->didChange(row->cell()->textView());
    EXPECT_FALSE(row->text);
    row->setEnabled(true);
    EXPECT_EQ(title->textColor(), QColor(Qt::blue));
}

// Check and radio rows are 40 high with a grey disabled subtitle. Their groups are set up after
// the rows are appended but before the form is shown.
TEST(ChoiceRows, GroupsTakeNoTapsWhileDisabledAndRowsDeselect)
{
    FormFixture f;
    auto check = std::make_shared<CheckButtonRow>();
    auto radio = std::make_shared<RadioButtonRow>();
    EXPECT_EQ(check->rowHeight(), 40);
    EXPECT_EQ(radio->subTitleDisabledColor, QColor(Qt::lightGray));
    check->title = QStringLiteral("加班");
    radio->title = QStringLiteral("类型");
    radio->subTitle = QStringLiteral("说明");
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{check, radio}));
    check->cell()->checkGroupView()->setupCheckButtons({QStringLiteral("是")}, {});
    radio->cell()->radioGroupView()->setupRadioButtons({QStringLiteral("机票"), QStringLiteral("火车票")});
    f.show();
    EXPECT_EQ(check->cellInstance()->selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    check->setEnabled(false);
    ASSERT_FALSE(check->cell()->checkGroupView()->butAry.empty());
    ui::Button* box = check->cell()->checkGroupView()->butAry[0];
    // The box's centre is mapped into cell coordinates so that the tap goes through the disabled
    // cell. The flags still read back as the single "0" entry, so the group took no tap.
    const QPoint inCell = box->mapTo(check->cellInstance(), box->rect().center());
    FormFixture::tapAt(check->cellInstance(), inCell);
    EXPECT_EQ(check->cell()->checkGroupView()->selectedFlags(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(check->cell()->titleLabel()->textColor(), QColor(Qt::lightGray));

    radio->setEnabled(false);
    EXPECT_EQ(radio->cell()->subTitleLabel()->textColor(), QColor(Qt::lightGray));
    int handled = 0;
    radio->onSelected = [&](RowMaker&) { ++handled; };
    radio->cellInstance()->setSelected(true);
    // The row is selected in the form as well as on the cell. cellSelected on the disabled row
    // then skips the handler yet leaves the cell deselected.
    f.form->select(ui::IndexPath{0, 1}, false, FormMaker::ScrollPosition::None);
    radio->cellSelected({0, 1});
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(radio->cellInstance()->isSelected());
    radio->setEnabled(true);
    EXPECT_EQ(radio->cell()->subTitleLabel()->textColor(), QColor(Qt::black));
    EXPECT_EQ(radio->cell()->titleLabel()->textColor(), QColor(Qt::blue));
}

// The row only follows the switch. A change made in code on the switch is not copied into isOn, a
// tap is, and a refresh does not push isOn back to the switch.
TEST(SwitchRow, FollowsTheSwitchButNeverSetsIt)
{
    FormFixture f;
    auto row = shownRow<SwitchRow>(f);
    EXPECT_EQ(row->rowHeight(), 40);
    ui::Switch* sw = row->cell()->switchButton();
    sw->setOn(true); // the screen sets it; the row is not told
    EXPECT_FALSE(row->isOn);
    FormFixture::tapAt(sw, sw->rect().center());
    EXPECT_EQ(row->isOn, sw->isOn());
    const bool shown = sw->isOn();
    row->isOn = !shown;
    row->update();
    EXPECT_EQ(sw->isOn(), shown);

    // With both a plain and an attributed title set, the label's text after a refresh is the plain
    // title, not the attributed "styled" text.
    row->title = QStringLiteral("代理");
    row->attributedTitle = ui::AttributedText{{QStringLiteral("styled"), {}, {}, 0}};
    row->update();
    EXPECT_EQ(row->cell()->titleLabel()->text(), QStringLiteral("代理"));

    // Disabling also disables the switch itself and greys the title.
    row->setEnabled(false);
    EXPECT_FALSE(sw->isEnabled());
    EXPECT_EQ(row->cell()->titleLabel()->textColor(), QColor(Qt::lightGray));
    row->setEnabled(true);
    EXPECT_TRUE(sw->isEnabled());
    EXPECT_EQ(row->cell()->titleLabel()->textColor(), QColor(Qt::lightGray)) << "no titleColor: stays grey";
}

// An ImageRow is 100 high. An unparsable imageUrl leaves the image view's URL empty, and the cover
// image is shown.
TEST(ImageRow, ImageAndButton)
{
    FormFixture f;
    auto row = std::make_shared<ImageRow>();
    EXPECT_EQ(row->rowHeight(), 100);
    row->imageUrl = QStringLiteral("not a url at all ::");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    row->coverImage = red;
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    EXPECT_EQ(row->cell()->coverImageView()->image(), red);
    EXPECT_TRUE(row->cell()->coverImageView()->imageUrl().isEmpty());

    // A well-formed URL set later reaches the image view on update. The test checks only the
    // stored URL.
    row->imageUrl = QStringLiteral("http://127.0.0.1:9/photo.png");
    row->update();
    EXPECT_EQ(row->cell()->coverImageView()->imageUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/photo.png")));

    // Before a closure is set, tapping the right button does nothing. Afterwards the button's
    // actions reach the closure once, and disabling the row disables the button and greys the
    // title.
    ui::Button* button = row->cell()->rightButton();
    FormFixture::tapAt(button, button->rect().center()); // no closure: nothing
    int taps = 0;
    row->onRightButtonClick = [&] { ++taps; };
    button->sendActions();
    EXPECT_EQ(taps, 1);
    row->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(row->cell()->titleLabel()->textColor(), QColor(Qt::lightGray));
}

// The button footer is 60 high and the label header 30. The second section has no rows and exists
// only to carry the label footer, whose image is set before its view is made.
TEST(HeaderFooters, ButtonFooterAndLabelViews)
{
    FormFixture f;
    auto footer = std::make_shared<ButtonFooter>();
    EXPECT_EQ(footer->viewHeight(), 60);
    auto header = std::make_shared<LabelHeader>();
    auto labelFooter = std::make_shared<LabelFooter>();
    EXPECT_EQ(header->viewHeight(), 30);
    QImage icon(10, 10, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    labelFooter->titleImage = icon;
    auto section = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{std::make_shared<TextViewRow>()});
    section->setHeaderViewMaker(header).setFooterViewMaker(footer);
    auto second = std::make_shared<SectionMaker>();
    second->setFooterViewMaker(labelFooter);
    f.form->append({section, second});
    f.show();

    ButtonFooterView* view = footer->view();
    view->button()->setTitle(QStringLiteral("提交"));
    view->setBackColor(QColor(240, 241, 244));
    EXPECT_EQ(view->backgroundView()->palette().color(QPalette::Window), QColor(240, 241, 244));
    EXPECT_EQ(view->height(), 60);
    // The button is inset 16 on each side and 5 from the top. Its height of 50 fills the 60-high
    // footer less 5 above and 5 below.
    EXPECT_EQ(view->button()->geometry(), QRect(16, 5, view->width() - 32, 50));
    FormFixture::tapAt(view->button(), view->button()->rect().center()); // nothing set: nothing
    QStringList taps;
    // Only the closure assigned to buttonClick runs. The one given through onButtonClick before it
    // never does.
    footer->onButtonClick([&] { taps << QStringLiteral("old"); });
    footer->buttonClick = [&] { taps << QStringLiteral("new"); };
    view->button()->sendActions();
    EXPECT_EQ(taps, QStringList{QStringLiteral("new")});

    EXPECT_EQ(header->view()->titleLabel()->text(), QString());
    header->title = QStringLiteral("说明");
    header->update();
    EXPECT_EQ(header->view()->titleLabel()->text(), QStringLiteral("说明"));
    header->titleImage = icon; // after the view exists: no effect
    header->update();
    EXPECT_TRUE(header->view()->titleImageView()->image().isNull());
    // The header, with no image, places its title at x 20. The footer, given an image before its
    // view existed, places its title at x 50.
    EXPECT_EQ(header->view()->titleLabel()->geometry().left(), 20);
    EXPECT_EQ(labelFooter->view()->titleLabel()->geometry().left(), 50);
}
