#include "platform/ui/DatePickerSheet.h"

#include <QMouseEvent>

namespace ui {

namespace {

const QColor kSystemBlue(0, 122, 255);
constexpr int kBarHeight = 44;
constexpr int kWheelHeight = 220;

// The dim backdrop; a tap outside the panel cancels.
class Backdrop : public QWidget {
public:
    explicit Backdrop(std::function<void()> tapped) : m_tapped(std::move(tapped))
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: rgba(0,0,0,77);"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (childAt(event->position().toPoint()) == nullptr && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

Button* barButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    QFont font;
    font.setBold(true);
    font.setPixelSize(17);
    button->setTitleFont(font);
    return button;
}

} // namespace

DatePickerSheet::DatePickerSheet(QObject* parent) : ViewController(parent)
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

QWidget* DatePickerSheet::loadView()
{
    auto* root = new Backdrop([this] { cancel(); });
    m_panel = new QWidget(root);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("background: white;"));
    m_bar = new QWidget(m_panel);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("background: %1;").arg(kSystemBlue.name()));
    m_cancel = barButton(QStringLiteral("取消"), m_bar);
    m_confirm = barButton(QStringLiteral("确认"), m_bar);
    m_cancel->addTarget(this, QStringLiteral("cancel"), [this](Button*) { cancel(); });
    m_confirm->addTarget(this, QStringLiteral("confirm"), [this](Button*) { confirm(); });
    m_wheel = new PickerDateWheel(m_panel);
    for (WheelView* w : {m_wheel->yearWheel(), m_wheel->monthWheel(), m_wheel->dayWheel()}) {
        w->setRowHeight(44);
        w->setSelectedTextColor(kSystemBlue);
    }
    return root;
}

void DatePickerSheet::setBounds(const QDate& minimum, const QDate& maximum)
{
    view();
    m_wheel->setBounds(minimum, maximum);
}

void DatePickerSheet::setSelectedText(const QString& text)
{
    view();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return m_wheel->setDate(date);
    }
}

bool DatePickerSheet::show(ViewController* host)
{
    return host != nullptr && host->present(this, false);
}

void DatePickerSheet::viewDidLayoutSubviews()
{
    layoutSheet();
}

void DatePickerSheet::layoutSheet()
{
    if (!m_panel)
        return;
    const int w = view()->width();
    const int h = kBarHeight + kWheelHeight;
    m_panel->setGeometry(0, view()->height() - h, w, h);
    m_bar->setGeometry(0, 0, w, kBarHeight);
    m_cancel->setGeometry(8, 0, 64, kBarHeight);
    m_confirm->setGeometry(w - 72, 0, 64, kBarHeight);
    m_wheel->setGeometry(0, kBarHeight, w, kWheelHeight);
}

void DatePickerSheet::confirm() { finish(true); }
void DatePickerSheet::cancel() { finish(false); }

void DatePickerSheet::finish(bool confirmed)
{
    if (m_finished)
        return;
    m_finished = true;
    const QDate date = m_wheel->date();
    auto result = onResult;
    auto cancelled = onCancel;
    dismiss(false, [confirmed, date, result, cancelled] {
        if (confirmed && result)
            result(date, date.toString(QStringLiteral("yyyy-MM-dd")));
        else if (!confirmed && cancelled)
            cancelled();
    });
}

} // namespace ui
