/*
 * Builds a list cell of sixteen labels and a one-point bottom line, all children of the cell. The
 * constructor creates them, setupViews styles them and sets the captions, and setModel fills the
 * value labels from a record. layoutLabels places each label by its measured text width, in four
 * lines of a left and a right column, so it runs again after each text change and on every resize.
 */
#include "app/zhanbanguanli/ZhanbanCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "platform/ui/Label.h"

#include <QResizeEvent>

#include <algorithm>

namespace app {

namespace {

// Each line is 22 high with 5 between, so lines start at 8, 35, 62 and 89, and the last ends at
// 111.
constexpr int kLabelHeight = 22;
constexpr int kLineGap = 5;

} // namespace

ZhanbanCell::ZhanbanCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, QString(), parent)
{
    // Every label gets the cell as its Qt parent, which deletes them with the cell.
    const auto label = [this] { return new ui::Label(this); };
    formnoLabel = label();
    formnoValueLabel = label();
    usageTitleLabel = label();
    statesLabel = label();
    entryDateLabel = label();
    entryDateValueLabel = label();
    customerNameLabel = label();
    customerNameValueLabel = label();
    plateNumberLabel = label();
    plateNumberValueLabel = label();
    usageLabel = label();
    usageValueLabel = label();
    damagedLabel = label();
    damagedValueLabel = label();
    placeholder1Label = label();
    placeholder2Label = label();
    bottomLine = new QWidget(this);
    // Runs last, since it uses every pointer assigned above.
    setupViews();
}

void ZhanbanCell::setupViews()
{
    for (ui::Label* title : {formnoLabel, formnoValueLabel}) {
        title->setFont(listCellFont(titleFontSize));
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (ui::Label* detail : {usageTitleLabel, statesLabel, entryDateLabel, entryDateValueLabel,
                              customerNameLabel, customerNameValueLabel, plateNumberLabel,
                              plateNumberValueLabel, usageLabel, usageValueLabel, damagedLabel,
                              damagedValueLabel, placeholder1Label, placeholder2Label}) {
        detail->setFont(listCellFont(detailFontSize));
        detail->setTextColor(colors::secondaryText);
        detail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Set after the loop so they override its left alignment; the other right-column labels stay
    // left-aligned.
    usageTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A plain QWidget paints a style-sheet background only with this attribute.
    bottomLine->setAttribute(Qt::WA_StyledBackground);
    bottomLine->setStyleSheet(QStringLiteral("background: %1;").arg(colors::grayLine.name()));
    setCaptions();
    layoutLabels();
}

void ZhanbanCell::setCaptions()
{
    formnoLabel->setText(QStringLiteral("单号:"));
    usageTitleLabel->setText(QStringLiteral("使用数量:"));
    entryDateLabel->setText(QStringLiteral("录入日期:"));
    plateNumberLabel->setText(QStringLiteral("车牌号码:"));
    customerNameLabel->setText(QStringLiteral("客户名称:"));
    usageLabel->setText(QStringLiteral("合格数量:"));
    damagedLabel->setText(QStringLiteral("破损数量:"));
}

void ZhanbanCell::setModel(const std::optional<ZhanbanData>& record)
{
    // An empty optional returns at once, keeping the previous model and label texts.
    if (!record)
        return;
    m_model = record;
    setCaptions();
    // The values show only for a record with a form number.
    const bool numbered = record->frmno.has_value();
    // Example: a record with no frmno but a customername shows an empty customer value; with frmno
    // set, an absent field shows as empty text.
    const auto value = [numbered](const std::optional<QString>& field) {
        return numbered ? field.value_or(QString()) : QString();
    };
    formnoValueLabel->setText(value(record->frmno));
    statesLabel->setText(value(record->customerusageqty));
    entryDateValueLabel->setText(value(record->inspectdate));
    plateNumberValueLabel->setText(value(record->vehiclenumber));
    customerNameValueLabel->setText(value(record->customername));
    usageValueLabel->setText(value(record->qualifiedqty));
    damagedValueLabel->setText(value(record->damagedqty));
    placeholder1Label->setText(QString());
    placeholder2Label->setText(QString());
    // Widths come from the new texts, so the layout must follow the setText calls.
    layoutLabels();
}

void ZhanbanCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // The base handler runs first; the geometry then follows the new width and height.
    layoutLabels();
}

void ZhanbanCell::layoutLabels()
{
    const int w = width();
    const auto fit = [](ui::Label* label) { return label->sizeThatFits().width(); };
    // Left column: a caption and its value right after it, one line under another.
    const auto leftPair = [&](ui::Label* caption, ui::Label* value, int top) {
        caption->setGeometry(16, top, fit(caption), kLabelHeight);
        // QRect::right() is left + width - 1, so the value starts right after its caption: a
        // 40-point caption at 16 puts the value at 56.
        value->setGeometry(caption->geometry().right() + 1, top, fit(value), kLabelHeight);
    };
    // Right column: the value against the right edge, its caption ending 34 points in -- or
    // further left, where a wider value would run under it.
    const auto rightPair = [&](ui::Label* caption, ui::Label* value, int top) {
        const int valueWidth = fit(value);
        value->setGeometry(w - 16 - valueWidth, top, valueWidth, kLabelHeight);
        const int captionWidth = fit(caption);
        // Example, width 375: a 40-point value sits at 319 and its caption ends at min(341, 317) =
        // 317; a 10-point value sits at 349 and its caption ends at 341.
        const int captionRight = std::min(w - 34, value->x() - 2);
        caption->setGeometry(captionRight - captionWidth, top, captionWidth, kLabelHeight);
    };
    int top = 8;
    leftPair(formnoLabel, formnoValueLabel, top);
    rightPair(usageTitleLabel, statesLabel, top);
    top += kLabelHeight + kLineGap;
    leftPair(entryDateLabel, entryDateValueLabel, top);
    rightPair(usageLabel, usageValueLabel, top);
    top += kLabelHeight + kLineGap;
    leftPair(plateNumberLabel, plateNumberValueLabel, top);
    rightPair(damagedLabel, damagedValueLabel, top);
    top += kLabelHeight + kLineGap;
    leftPair(customerNameLabel, customerNameValueLabel, top);
    const int p1 = fit(placeholder1Label);
    placeholder1Label->setGeometry(w - 16 - p1, top, p1, kLabelHeight);
    const int p2 = fit(placeholder2Label);
    // The second placeholder ends 20 points left of the first, which sits against the right edge
    // on the customer line.
    placeholder2Label->setGeometry(placeholder1Label->x() - 20 - p2, top, p2, kLabelHeight);
    bottomLine->setGeometry(0, height() - 1, w, 1);
}

} // namespace app
