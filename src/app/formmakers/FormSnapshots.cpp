/*
 * Registers snapshot screens that each build one sample form with every row, header and footer
 * kind. SampleFormScreen builds its table and FormMaker in viewDidLoad, appends four sections and
 * reloads. viewDidLayoutSubviews sizes the table and, for the End variant, scrolls it to the
 * bottom. viewDidAppear, only in the keyboard variant, scrolls down and focuses a remark field
 * whose input view is a drawn keyboard. The sample photo, button glyphs and keyboard are all
 * painted in code.
 */
#include "app/formmakers/FormSnapshots.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/LabelPerRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SwitchRow.h"
#include "app/formmakers/TextFieldButtonRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/formmakers/headerfooters/LabelHeaderFooter.h"

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/ViewController.h"

#include <QPainter>

namespace app {

namespace {

// A 120 x 120 square in the link colour with a 60-point disc whose centre is 30 + 60/2 = 60, the
// middle of the square.
QImage samplePhoto()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(colors::link);
    QPainter p(&image);
    p.setBrush(colors::samplePhotoSun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(30, 30, 60, 60);
    return image;
}

// A 30 x 30 transparent pixmap with a 20-point rounded outline, a 5-point margin on each side and
// a 2-point pen, used as the image on the rows' buttons.
QPixmap glyph(const QColor& color)
{
    QPixmap pixmap(30, 30);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.drawRoundedRect(QRectF(5, 5, 20, 20), 4, 4);
    return pixmap;
}

// What the keyboard covers, drawn: a desktop has no soft keyboard to show in a picture.
class KeyboardPicture : public QWidget {
public:
    // The height comes from KeyboardNotifications::keyboardHeight; 375 is only the starting width,
    // and the painting scales keys to whatever width the widget gets.
    KeyboardPicture() { resize(375, ui::KeyboardNotifications::keyboardHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), colors::keyboard);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors::white);
        // Ten keys share the width with 11 gaps of 6 points; at width 375, (375 - 66) / 10 = 30.9
        // points per key. Rows start at 10 and repeat every 54 points with keys 42 high, leaving
        // 12 points between rows.
        const double key = (width() - 11 * 6.0) / 10;
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 10; ++i)
                p.drawRoundedRect(QRectF(6 + i * (key + 6), 10 + row * 54, key, 42), 5, 5);
    }
};

// A form screen as the feature screens build theirs: shown from the top, scrolled to the end,
// or editing a row near the bottom with the keyboard up.
class SampleFormScreen : public ui::ViewController {
public:
    // Top is shown as loaded, End is scrolled to the maximum offset on each layout, and
    // EditingLowRow adds the remark row and focuses it when the screen appears.
    enum class Shown { Top, End, EditingLowRow };
    explicit SampleFormScreen(Shown shown)
        : m_shown(shown)
    {
    }

protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("表单示例"));
        // The table is a child of view() without a layout; viewDidLayoutSubviews sets its
        // geometry.
        m_table = new ui::TableView(ui::TableView::Style::Grouped, view());
        m_form = std::make_unique<FormMaker>(m_table);

        auto company = std::make_shared<LabelTitleRow>();
        company->title = QStringLiteral("示例有限公司");
        auto formName = std::make_shared<LabelTitleRow>();
        formName->title = QStringLiteral("加班申请单");
        auto applicant = std::make_shared<LabelRow>();
        applicant->title = QStringLiteral("申请人");
        applicant->subTitle = QStringLiteral("张三");
        auto agent = std::make_shared<LabelPerRow>();
        agent->title = QStringLiteral("代理人");
        // LabelPerRow never writes its subtitle, so the text goes straight into the cell's label.
        agent->cell()->subTitleLabel()->setText(QStringLiteral("李四"));
        auto disabled = std::make_shared<LabelRow>();
        disabled->title = QStringLiteral("部门");
        disabled->subTitle = QStringLiteral("信息部");
        // Disabling the row shows its labels in the disabled colours.
        disabled->setEnabled(false);

        auto count = std::make_shared<TextFieldRow>();
        count->title = QStringLiteral("数量");
        count->placeholder = QStringLiteral("请输入数量");
        auto reviewer = std::make_shared<TextFieldButtonRow>();
        reviewer->title = QStringLiteral("审核人");
        reviewer->text = QStringLiteral("王五");
        reviewer->cell()->leftButton()->setImage(glyph(colors::pureRed));
        reviewer->cell()->rightButton()->setImage(glyph(colors::link));
        auto reason = std::make_shared<TextViewRow>();
        reason->title = QStringLiteral("事由");
        reason->placeholder = QStringLiteral("请输入加班事由");
        reason->subTitle = QStringLiteral("0/45");
        auto number = std::make_shared<TextViewScanRow>();
        number->title = QStringLiteral("编号");
        number->text = QStringLiteral("SN-2026-0042");
        number->cell()->rightButton()->setImage(glyph(colors::link));

        auto check = std::make_shared<CheckButtonRow>();
        check->title = QStringLiteral("用餐");
        // The second list names the options that start checked; here only the second of the two.
        check->cell()->checkGroupView()->setupCheckButtons({QStringLiteral("午餐"), QStringLiteral("晚餐")},
                                                           {QStringLiteral("晚餐")});
        auto radio = std::make_shared<RadioButtonRow>();
        radio->title = QStringLiteral("类型");
        radio->cell()->radioGroupView()->setupRadioButtons({QStringLiteral("机票"), QStringLiteral("火车票")});
        auto toggle = std::make_shared<SwitchRow>();
        toggle->title = QStringLiteral("代理审批");
        toggle->cell()->switchButton()->setOn(true);
        auto photo = std::make_shared<ImageRow>();
        photo->title = QStringLiteral("照片");
        photo->coverImage = samplePhoto();
        photo->cell()->rightButton()->setImage(glyph(colors::link));
        auto phone = std::make_shared<LabelButtonRow>();
        phone->title = QStringLiteral("电话");
        phone->subTitle = QStringLiteral("13800000000");
        phone->cell()->rightButton()->setImage(glyph(colors::link));
        auto lock = std::make_shared<LabelButtonMoreRow>();
        lock->title = QStringLiteral("锁");
        lock->subTitle = QStringLiteral("A-01");
        // Both middle buttons get the same dressing; each pair ties a button to its title.
        for (auto [button, text] : {std::pair{lock->cell()->midnoeButton(), QStringLiteral("开锁")},
                                    std::pair{lock->cell()->midtwoButton(), QStringLiteral("关锁")}}) {
            button->setTitle(text);
            button->setBackgroundColor(colors::link);
        }
        lock->cell()->rightButton()->setImage(glyph(colors::link));

        auto header = std::make_shared<LabelHeader>();
        header->title = QStringLiteral("带 * 的项目必须填写");
        auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{company, formName, applicant, agent, disabled});
        auto second = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{count, reviewer, reason, number});
        second->setHeaderViewMaker(header);
        std::vector<RowMakerPtr> thirdRows{check, radio, toggle, photo, phone, lock};
        // Only the keyboard variant gets the remark row, so the other snapshots end with the lock
        // row. Its input view is KeyboardPicture, so focusing the field shows the drawing instead
        // of a system keyboard.
        if (m_shown == Shown::EditingLowRow) {
            m_remark = std::make_shared<TextFieldRow>();
            m_remark->title = QStringLiteral("备注");
            m_remark->placeholder = QStringLiteral("请输入备注");
            m_remark->cell()->textField()->setInputView(new KeyboardPicture);
            thirdRows.push_back(m_remark);
        }
        auto third = std::make_shared<SectionMaker>(thirdRows);
        auto footerNote = std::make_shared<LabelFooter>();
        footerNote->title = QStringLiteral("提交后不可修改");
        third->setFooterViewMaker(footerNote);
        auto submit = std::make_shared<ButtonFooter>();
        submit->view()->setBackColor(backgroundGray);
        submit->view()->button()->setBackgroundColor(colors::link);
        submit->view()->button()->setTitle(QStringLiteral("提交"));
        // A section with no rows carries the submit button as its footer, below the third
        // section's footer note.
        auto last = std::make_shared<SectionMaker>();
        last->setFooterViewMaker(submit);
        m_form->append({first, second, third, last});
        // m_rows keeps the screen's own strong reference to each row built above; the remark row
        // is held by m_remark instead.
        m_rows = {company, formName, applicant, agent, disabled, count, reviewer, reason, number,
                  check, radio, toggle, photo, phone, lock};
        m_form->reload();
    }

    void viewDidLayoutSubviews() override
    {
        // Layout can run before viewDidLoad has made the table; then there is nothing to size.
        if (!m_table)
            return;
        m_table->setGeometry(view()->rect());
        if (m_shown == Shown::End) {
            // Laying out first lets the content size include every row, so maximumContentOffset is
            // the true bottom. This runs on every layout pass, which keeps End at the bottom.
            m_table->layoutIfNeeded();
            m_table->setContentOffset(m_table->maximumContentOffset());
        }
    }

    void viewDidAppear() override
    {
        // The user scrolled down to the last row and taps it: the keyboard rises over it.
        if (m_remark && !m_remark->cell()->textField()->isFirstResponder()) {
            m_table->layoutIfNeeded();
            m_table->setContentOffset(m_table->maximumContentOffset());
            // A second layout after scrolling places the low row's cell before it is focused.
            m_table->layoutIfNeeded();
            m_remark->cell()->textField()->becomeFirstResponder();
        }
    }

private:
    Shown m_shown;
    std::shared_ptr<TextFieldRow> m_remark;
    ui::TableView* m_table = nullptr;
    std::unique_ptr<FormMaker> m_form;
    std::vector<RowMakerPtr> m_rows;
};

} // namespace

void registerFormSnapshots()
{
    using Shown = SampleFormScreen::Shown;
    // Each factory builds a fresh screen on every call.
    ui::SnapshotRegistry::add(QStringLiteral("form-rows"), [] { return new SampleFormScreen(Shown::Top); });
    ui::SnapshotRegistry::add(QStringLiteral("form-rows-end"), [] { return new SampleFormScreen(Shown::End); });
    ui::SnapshotRegistry::add(QStringLiteral("form-keyboard"),
                              [] { return new SampleFormScreen(Shown::EditingLowRow); });
}

} // namespace app
