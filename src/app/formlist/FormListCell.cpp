/*
 * Builds and lays out one row of a form list: a left-aligned label for each layout line, a state
 * label and a form-number label pinned to the right edge, an optional void button and a one-pixel
 * bottom rule. The constructor creates every child from the Layout and keeps a copy of it, because
 * layoutLabels reads each line's LineWidth and the formNumberLine on every pass. showText only
 * swaps texts, and resizeEvent only passes the new size on; both then call layoutLabels, so the
 * geometry always follows the current width and texts.
 */
#include "app/formlist/FormListCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QFont>
#include <QPalette>

#include <algorithm>

namespace app {

namespace {

constexpr int kLeft = 16;
constexpr int kTop = 8;
// Each line slot is 22 high with a 5 gap, so consecutive lines start 27 apart.
constexpr int kLineHeight = 22;
constexpr int kLineGap = 5;
// Room kept to the right of a besideRight line for the state and form-number labels.
constexpr int kRightBlock = 120;
constexpr int kRightEdge = 16;

ui::Label* makeLabel(QWidget* parent, const QString& text, double size, const QColor& color)
{
    auto* label = new ui::Label(text, parent);
    label->setFont(listCellFont(size));
    label->setTextColor(color);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

int lineTop(int index)
{
    return kTop + index * (kLineHeight + kLineGap);
}

} // namespace

QFont listCellFont(double points)
{
    QFont font(QStringLiteral("PingFangSC-Light"));
    ui::setFontPoints(font, points);
    return font;
}

FormListCellText FormListCellText::blank(int lineCount)
{
    FormListCellText text;
    for (int i = 0; i < lineCount; ++i)
        text.lines.append(QString());
    return text;
}

FormListCell::FormListCell(const Layout& layout, const QString& reuseIdentifier, QWidget* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_layout(layout)
{
    // Only the first layout line gets the title size in black; every later line uses the detail
    // size in grey.
    for (size_t i = 0; i < layout.lines.size(); ++i)
        m_lines.push_back(makeLabel(this, layout.lines[i].initialText, i == 0 ? titleFontSize : detailFontSize,
                                    i == 0 ? colors::black : colors::plainGray));
    m_state = makeLabel(this, QString(), detailFontSize, colors::plainGray);
    m_formNumber = makeLabel(this, layout.formNumberInitialText, detailFontSize, colors::plainGray);
    if (layout.voidButton) {
        m_voidButton = new ui::Button(this);
        m_voidButton->setTitle(QStringLiteral("作废"));
        m_voidButton->setTitleColor(colors::plainGray);
        m_voidButton->setTitleColor(colors::systemBlue, ui::ControlState::Highlighted);
        m_voidButton->setTitleFont(listCellFont(detailFontSize));
        m_voidButton->setBorder(0.5, colors::plainGray);
        m_voidButton->setCornerRadius(5);
        m_voidButton->resize(60, 30);
    }
    m_bottomLine = new QWidget(this);
    // Without auto-fill the palette's Window colour is not painted, and the rule stays invisible.
    m_bottomLine->setAutoFillBackground(true);
    QPalette palette = m_bottomLine->palette();
    palette.setColor(QPalette::Window, colors::plainGray);
    m_bottomLine->setPalette(palette);
    layoutLabels();
}

FormListCell::~FormListCell() = default;

void FormListCell::showText(const FormListCellText& text)
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(qsizetype(i) < text.lines.size() ? text.lines[qsizetype(i)] : QString());
    m_state->setText(text.state);
    m_formNumber->setText(text.formNumber);
    // The layout is redone because the right-hand labels and atLeast150 lines are sized to their
    // text.
    layoutLabels();
}

void FormListCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutLabels();
}

void FormListCell::layoutLabels()
{
    const int w = width();
    const int h = height();
    const auto fitted = [](ui::Label* label) { return label->sizeThatFits(QSize(0, kLineHeight)).width(); };
    for (size_t i = 0; i < m_lines.size(); ++i) {
        ui::Label* label = m_lines[i];
        // With the besideRight default and a width of 375, right is 255 and the label is 239 wide.
        int right = w - kRightBlock;
        switch (m_layout.lines[i].width) {
        case LineWidth::besideRight:
            break;
        case LineWidth::atLeast150:
            // A text that fits in 90 still gets 150 points; one needing 200 gets 200 and may reach
            // under the state label.
            right = kLeft + std::max(150, fitted(label));
            break;
        case LineWidth::full:
            right = w - kRightEdge;
            break;
        }
        // The max(0, …) keeps the width non-negative when the cell is narrower than the line's
        // right bound allows, for example below 136 for besideRight.
        label->setGeometry(kLeft, lineTop(int(i)), std::max(0, right - kLeft), kLineHeight);
    }
    const int stateWidth = fitted(m_state);
    m_state->setGeometry(w - kRightEdge - stateWidth, lineTop(0), stateWidth, kLineHeight);
    const int numberWidth = fitted(m_formNumber);
    m_formNumber->setGeometry(w - kRightEdge - numberWidth, lineTop(m_layout.formNumberLine), numberWidth,
                              kLineHeight);
    if (m_voidButton)
        m_voidButton->setGeometry(w - kRightEdge - 60, h - 5 - 30, 60, 30);
    m_bottomLine->setGeometry(0, h - 1, w, 1);
    // raise keeps the rule drawn over any sibling that overlaps the bottom pixel.
    m_bottomLine->raise();
}

} // namespace app
