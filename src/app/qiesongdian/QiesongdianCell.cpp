/*
 * Lays out one list cell for a power form: four visible text lines, the form number pinned to the
 * right of the first line, and a one-pixel gray rule along the bottom. setModel clears the labels
 * and refills them from the record. layoutLabels places the labels again after every fill and
 * every resize, because the number label's width follows its text.
 */
#include "app/qiesongdian/QiesongdianCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "platform/ui/Label.h"

#include <QResizeEvent>

#include <algorithm>

namespace app {

namespace {

constexpr int kCellLabelHeight = 22;
constexpr int kCellLineGap = 5;

} // namespace

QiesongdianCell::QiesongdianCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, QString(), parent)
{
    const auto label = [this] { return new ui::Label(this); };
    h11 = label();
    h12 = label();
    h21 = label();
    h31 = label();
    h41 = label();
    h22 = new ui::Label;   // kept out of the cell, as it only ever holds empty text
    h22->setParent(this);
    h22->hide();
    h32 = new ui::Label;
    h32->setParent(this);
    h32->hide();
    view1 = new QWidget(this);
    h11->setFont(listCellFont(titleFontSize));
    h11->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (ui::Label* detail : {h12, h21, h22, h31, h32, h41}) {
        detail->setFont(listCellFont(detailFontSize));
        detail->setTextColor(colors::secondaryText);
        detail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    view1->setAttribute(Qt::WA_StyledBackground);
    view1->setStyleSheet(QStringLiteral("background: %1;").arg(colors::grayLine.name()));
    layoutLabels();
}

void QiesongdianCell::setModel(const std::optional<QiesongdianData>& record)
{
    // An absent record leaves the previous model and labels as they were, so a reused cell keeps
    // showing its former form.
    if (!record)
        return;
    m_model = record;
    // Clearing first stops a reused cell from keeping an old line when the new record lacks it,
    // for example h31 when the listed count is 0.
    for (ui::Label* label : {h11, h12, h21, h22, h31, h32, h41})
        label->setText(QString());
    if (!record->frmno) {
        layoutLabels();
        return;
    }
    h11->setText(QStringLiteral("系统名称:") + record->system.value_or(QString()));
    h12->setText(*record->frmno);
    // equipmentList never returns an empty list, so constFirst always has an entry; an absent
    // pdsname shows only the prefix.
    h21->setText(QStringLiteral("配电室:") + equipmentList(record->pdsname).constFirst());
    QString note = record->description.value_or(QString());
    h41->setText(QStringLiteral("处理说明:") + note.replace(QStringLiteral("&#"), QStringLiteral(",")));
    if (listedEquipmentCount(*record) > 0)
        h31->setText(QStringLiteral("设备盘号:") + equipmentPairs(*record));
    layoutLabels();
}

void QiesongdianCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutLabels();
}

void QiesongdianCell::layoutLabels()
{
    const int w = width();
    // The number keeps its own width against the right edge; the system line ends 120 in.
    const int numberWidth = h12->sizeThatFits().width();
    int top = 8;
    h11->setGeometry(16, top, std::max(0, w - 120 - 16), kCellLabelHeight);
    h12->setGeometry(w - 16 - numberWidth, top, numberWidth, kCellLabelHeight);
    // Each further line sits 27 below the one before, at tops 35, 62 and 89; the last ends at 111,
    // inside the 120 row height.
    for (ui::Label* line : {h21, h31, h41}) {
        top += kCellLabelHeight + kCellLineGap;
        line->setGeometry(16, top, std::max(0, w - 32), kCellLabelHeight);
    }
    view1->setGeometry(0, height() - 1, w, 1);
}

} // namespace app
