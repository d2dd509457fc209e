/*
 * Presents a year-month wheel on a white card over a tinted veil, preset from the given "yyyy/MM"
 * text. Confirm, the cancel button and Escape all end in finish, which hands the result to the
 * completion at most once and then dismisses the sheet.
 */
#include "app/widgets/DateViewController.h"

#include "app/core/Colors.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Window.h"

#include <QDate>

namespace app {

DateViewController::DateViewController(const QString& selectDate, std::function<void(QString)> complateBlock,
                                       QObject* parent)
    : ui::ViewController(parent), m_complateBlock(std::move(complateBlock)), m_selectDate(selectDate)
{
    setModalPresentationStyle(ui::PresentationStyle::OverCurrentContext);
}

void DateViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("background: %1;").arg(colors::css(colors::dateVeil)));
    m_card = new QWidget(root);
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(colors::css(colors::white)));
    m_datePicker = new ui::PickerDateWheel(m_card);

    m_cancelButton = new ui::Button(m_card);
    m_cancelButton->setTitle(QStringLiteral("取消"));
    m_cancelButton->setTitleColor(colors::white);
    m_cancelButton->setBackgroundColor(colors::secondaryText);
    m_cancelButton->addTarget(this, &DateViewController::qxDate);
    ui::Window::setEscapeAction(root, platform::bound(this, [this] { qxDate(); }));   // its "取消"
    m_confirmButton = new ui::Button(m_card);
    m_confirmButton->setTitle(QStringLiteral("确定"));
    m_confirmButton->setTitleColor(colors::white);
    m_confirmButton->setBackgroundColor(colors::systemBlue);
    m_confirmButton->addTarget(this, &DateViewController::onConfirm);
    for (ui::Button* button : {m_cancelButton.data(), m_confirmButton.data()})
        button->setCornerRadius(5);

    // Fixed patterns in the Gregorian calendar, whatever the device's locale.
    const QDate selected = QDate::fromString(m_selectDate, QStringLiteral("yyyy/MM"));
    // Text that does not parse leaves the wheel at its own initial date.
    if (selected.isValid())
        m_datePicker->setDate(selected);
    // Places the widgets just created, since no layout pass may have run yet.
    viewDidLayoutSubviews();
}

void DateViewController::viewDidLayoutSubviews()
{
    // Layout can run before viewDidLoad has built the card.
    if (!m_card)
        return;
    const int w = view()->width();
    const int cardHeight = 300;
    // A 300-high card inset 20 on each side and centred vertically: a 375 by 667 view gives the
    // card (20, 183, 335, 300).
    m_card->setGeometry(20, (view()->height() - cardHeight) / 2, w - 40, cardHeight);
    m_datePicker->setGeometry(0, 10, m_card->width(), 220);
    // Two equal buttons with 15-point margins and a 15-point gap: a 335-wide card gives half 145,
    // cancel at 15 and confirm at 175.
    const int half = (m_card->width() - 45) / 2;
    m_cancelButton->setGeometry(15, 245, half, 40);
    m_confirmButton->setGeometry(30 + half, 245, half, 40);
}

void DateViewController::onConfirm()
{
    finish(m_datePicker->date().toString(QStringLiteral("yyyyMM")));
}

void DateViewController::qxDate()
{
    finish(QString());
}

void DateViewController::finish(const QString& value)
{
    // A second tap or Escape after the first close must not call the completion again.
    if (m_finished)
        return;
    m_finished = true;
    if (m_complateBlock)
        m_complateBlock(value);
    dismiss(true);
}

} // namespace app
