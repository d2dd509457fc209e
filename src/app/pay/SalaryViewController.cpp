/*
 * Builds the older salary query page in code and drives it. The chosen radio sets m_bytype, which
 * decides both how a picked month is written into the period field and which bonus request submit
 * sends. Switching type blanks the period, so a period in the other format is not carried over.
 * Replies come back through callbacks bound to the screen, and both paths hide the loading toast
 * that submit shows.
 */
#include "app/pay/SalaryViewController.h"

#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/pay/PeriodQueryViewController.h"
#include "app/widgets/DateViewController.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app::pay {

namespace {

struct OlderType {
    const char* caption;
    const char* code;
    const char* toast;
};

// Each entry holds the radio's caption, the BType it selects and the toast shown when it is
// picked. The codes are the same as kYearEndBonusType, kRewardBonusType and kProductionBonusType.
// Plain salary has an empty code, which makes submit use the request without a type.
const OlderType kOlderTypes[] = {
    {"薪资", "", "选择了薪资"},
    {"年终奖金", "7003", "选择了年终奖金"},
    {"奖励金", "7004", "选择了奖励"},
    {"投产奖金", "7005", "选择了投产奖金"},
};

} // namespace

SalaryViewController::SalaryViewController(QObject* parent) : ui::ViewController(parent) {}

// Puts a caption on the left and a right-aligned value label across the rest of the row, appends
// the row to parent's layout (parent must already have one) and returns the value label. The value
// starts as one space, the same text clearTotals writes back.
QLabel* SalaryViewController::addResultRow(QWidget* parent, const QString& caption)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 4, 16, 4);
    auto* title = new QLabel(caption, row);
    title->setFont(ui::systemFont(15));
    auto* value = new QLabel(QStringLiteral(" "), row);
    value->setFont(ui::systemFont(15));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(title);
    layout->addWidget(value, 1);
    parent->layout()->addWidget(row);
    return value;
}

void SalaryViewController::viewDidLoad()
{
    setTitle(QStringLiteral("薪资查询"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    auto* page = new QWidget(view());
    page->setGeometry(0, ui::Screen::statusBarHeight() + 44, ui::Screen::size().width(),
                      ui::Screen::size().height() - ui::Screen::statusBarHeight() - 44);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(2);

    // Makes a row with a 70-wide caption and a rounded text field that takes the remaining width,
    // adds it to the column and returns the field.
    const auto field = [&](const QString& caption) {
        auto* row = new QWidget(page);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(16, 4, 16, 4);
        auto* title = new QLabel(caption, row);
        title->setFont(ui::systemFont(15));
        title->setFixedWidth(70);
        auto* text = new ui::TextField(row);
        text->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
        layout->addWidget(title);
        layout->addWidget(text, 1);
        column->addWidget(row);
        return text;
    };
    m_empnotext = field(QStringLiteral("工号："));
    // The session's own number, never typed.
    m_empnotext->setText(User::shared().jobnumber().value_or(QString()));
    m_empnotext->shouldBeginEditing = [](ui::TextField*) { return false; };
    m_selectdateym = field(QStringLiteral("年月："));
    m_selectdateym->setPlaceholder(QStringLiteral("请选择年/月"));
    QPointer<SalaryViewController> screen = this;
    // This field never edits either: a tap dismisses the keyboard and opens the year-month sheet,
    // and returning false in every case keeps the field from starting an edit. The screen is held
    // through a QPointer, so a tap after the screen is gone does nothing.
    m_selectdateym->shouldBeginEditing = [screen](ui::TextField* asking) {
        if (!screen)
            return false;
        screen->dismissKeyboard();
        if (asking == screen->m_selectdateym) {
            auto* sheet = new DateViewController(
                asking->text(), platform::bound(screen, [screen](const QString& text) {
                    screen->applyPickedMonth(text);
                }));
            // If the sheet cannot be presented nothing else owns it, so it is deleted here.
            if (!screen->present(sheet, true))
                delete sheet;
        }
        return false;
    };

    auto* radioRow = new QWidget(page);
    auto* radios = new QHBoxLayout(radioRow);
    radios->setContentsMargins(12, 4, 12, 4);
    // Adds one radio per entry of kOlderTypes, in table order. m_radios keeps them for radioButton
    // and for the one-at-a-time selection in onRadioButton.
    for (const OlderType& type : kOlderTypes) {
        auto* radio = new QueryRadioButton(QString::fromUtf8(type.caption), radioRow);
        radio->addTarget(this, &SalaryViewController::onRadioButton);
        radios->addWidget(radio);
        m_radios << radio;
    }
    radios->addStretch(1);
    column->addWidget(radioRow);

    m_salaryQuery = new ui::Button(page);
    m_salaryQuery->setTitle(QStringLiteral("查询"));
    m_salaryQuery->setTitleColor(colors::white);
    m_salaryQuery->setBackgroundColor(colors::systemBlue);
    m_salaryQuery->setCornerRadius(5);
    m_salaryQuery->setFixedHeight(40);
    m_salaryQuery->addTarget(this, &SalaryViewController::submit);
    auto* buttonRow = new QWidget(page);
    auto* buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(16, 8, 16, 8);
    buttonLayout->addWidget(m_salaryQuery);
    column->addWidget(buttonRow);

    m_company = addResultRow(page, QStringLiteral("公司"));
    m_username = addResultRow(page, QStringLiteral("姓名"));
    m_yfhjlabel = addResultRow(page, QStringLiteral("应发合计"));
    m_ykhjlabel = addResultRow(page, QStringLiteral("应扣合计"));
    m_zxkchjlabel = addResultRow(page, QStringLiteral("专项扣除合计"));
    m_sfhjlabel = addResultRow(page, QStringLiteral("实发合计"));
    m_jjjelabel = addResultRow(page, QStringLiteral("奖金金额"));
    column->addStretch(1);
}

// Returns the first radio whose title equals caption, skipping any already destroyed, or nullptr
// when none matches.
ui::Button* SalaryViewController::radioButton(const QString& caption) const
{
    for (const auto& radio : m_radios)
        if (radio && radio->title() == caption)
            return radio;
    return nullptr;
}

QList<QLabel*> SalaryViewController::totalsLabels() const
{
    return {m_yfhjlabel, m_ykhjlabel, m_zxkchjlabel, m_sfhjlabel, m_jjjelabel};
}

void SalaryViewController::dismissKeyboard()
{
    if (m_empnotext)
        m_empnotext->resignFirstResponder();
    if (m_selectdateym)
        m_selectdateym->resignFirstResponder();
}

void SalaryViewController::touchesBegan(const ui::Touch& touch)
{
    ui::ViewController::touchesBegan(touch);
    dismissKeyboard();
}

void SalaryViewController::applyPickedMonth(const QString& text)
{
    // Plain salary keeps the full "yyyyMM", and any bonus type keeps just the year, so "202403"
    // becomes "2024". A cancelled sheet passes empty text, which clears the field either way.
    m_selectdateym->setText(m_bytype.isEmpty() ? text : text.left(4));
}

void SalaryViewController::onRadioButton(ui::Button* sender)
{
    dismissKeyboard();
    const QString caption = sender ? sender->title() : QString();
    // An empty caption, or no sender, clears the remembered choice and changes nothing else.
    m_RText = caption.isEmpty() ? std::nullopt : std::optional<QString>(caption);
    if (!m_RText)
        return;
    // Only a caption found in kOlderTypes changes the selection. Then only the sender is marked,
    // the period is blanked because its format depends on the type, and m_bytype takes that type's
    // code. An unknown caption leaves everything but m_RText as it was.
    for (const OlderType& type : kOlderTypes) {
        if (caption != QString::fromUtf8(type.caption))
            continue;
        for (const auto& radio : m_radios)
            if (radio)
                radio->setSelected(radio == sender);
        m_selectdateym->setText(QString());
        m_bytype = QString::fromUtf8(type.code);
        showToast(this, QString::fromUtf8(type.toast));
    }
}

void SalaryViewController::submit()
{
    dismissKeyboard();
    const QString empno = m_empnotext->text();
    // The number comes from the session and cannot be typed, so this toast shows only when the
    // session has none.
    if (empno.isEmpty())
        return showToast(this, QStringLiteral("请输入工号"));
    const QString period = m_selectdateym->text();
    if (period.isEmpty())
        return showToast(this, QStringLiteral("请选择年/月"));
    showLoadingToast(this);
    auto success = platform::bound(this, [this](const QuerySalary& record) {
        hideLoadingToast(this);
        // A successful reply replaces whatever was kept with this single record.
        m_querySalary = {record};
    });
    // The error code is ignored: the message is shown, and the company and totals labels are
    // blanked.
    auto failure = platform::bound(this, [this](qint64, const QString& message) {
        hideLoadingToast(this);
        showToast(this, message);
        clearTotals();
    });
    // An empty m_bytype (plain salary, or no radio chosen yet) sends the full period without a
    // type. Otherwise the four-digit year goes with the type code.
    if (m_bytype.isEmpty())
        fetchBonusWithoutType(empno, period, std::move(success), std::move(failure));
    else
        fetchBonus(empno, period, m_bytype, std::move(success), std::move(failure));
}

void SalaryViewController::clearTotals()
{
    for (QLabel* label : {m_company.data(), m_yfhjlabel.data(), m_ykhjlabel.data(), m_sfhjlabel.data(),
                          m_jjjelabel.data(), m_zxkchjlabel.data()})
        if (label)
            label->setText(QStringLiteral(" "));
}

} // namespace app::pay
