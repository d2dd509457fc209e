#include "platform/ui/StringPickerSheet.h"

#include <QMouseEvent>

namespace ui {

namespace {

const QColor kSystemBlue(0, 122, 255);
constexpr int kBarHeight = 44;
constexpr int kWheelHeight = 216;
constexpr int kRowHeight = 44;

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

QFont boldFont(int pixels)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

Button* barButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(boldFont(17));
    return button;
}

QStringList titlesOf(const std::vector<StringPickerRow>& rows)
{
    QStringList titles;
    for (const StringPickerRow& row : rows)
        titles << row.value.value_or(QString());
    return titles;
}

} // namespace

StringPickerSheet::StringPickerSheet(const QString& title, QObject* parent)
    : ViewController(parent), m_title(title)
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

void StringPickerSheet::setColumns(const QList<QStringList>& columns)
{
    m_linked = false;
    m_columns = columns;
    rebuild();
}

void StringPickerSheet::setLinkedRows(const std::vector<StringPickerRow>& rows, int columnCount)
{
    m_linked = true;
    m_linkedRows = rows;
    m_linkedColumns = std::max(1, columnCount);
    rebuild();
}

void StringPickerSheet::setSelectedValues(const QStringList& values)
{
    m_selectedValues = values;
    rebuild();
}

void StringPickerSheet::setFirstIndex(int index)
{
    m_firstIndex = index;
    rebuild();
}

QWidget* StringPickerSheet::loadView()
{
    auto* root = new Backdrop([this] { cancel(); });
    m_panel = new QWidget(root);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("background: white;"));
    m_bar = new QWidget(m_panel);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("background: %1;").arg(kSystemBlue.name()));
    m_titleLabel = new Label(m_title, m_bar);
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setFont(boldFont(17));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_cancel = barButton(QStringLiteral("取消"), m_bar);
    m_confirm = barButton(QStringLiteral("确认"), m_bar);
    m_cancel->addTarget(this, QStringLiteral("cancel"), [this](Button*) { cancel(); });
    m_confirm->addTarget(this, QStringLiteral("confirm"), [this](Button*) { confirm(); });
    return root;
}

void StringPickerSheet::rebuild()
{
    view();
    const int count = m_linked ? m_linkedColumns : int(m_columns.size());
    m_shown.assign(std::size_t(count), {});
    if (!m_linked) {
        for (int c = 0; c < count; ++c) {
            for (const QString& text : m_columns[c])
                m_shown[std::size_t(c)].push_back(StringPickerRow{{}, text, {}, {}});
        }
    }
    while (m_wheels.size() > count)
        delete m_wheels.takeLast();
    while (m_wheels.size() < count) {
        const int column = int(m_wheels.size());
        auto* wheel = new WheelView(m_panel);
        wheel->setRowHeight(kRowHeight);
        wheel->setSelectedTextColor(kSystemBlue);
        wheel->setSelectedFont(boldFont(20));
        wheel->setTag(column);
        wheel->onSelect = [this, column](int) { userSelected(column); };
        wheel->show();
        m_wheels << wheel;
    }
    fillFrom(0);
    layoutSheet();
}

// Fills the wheels from `column` on, each starting on its preselected value or the first index;
// in linked mode a column's rows follow the row chosen in the column before.
void StringPickerSheet::fillFrom(int column)
{
    for (int c = column; c < int(m_shown.size()); ++c) {
        std::vector<StringPickerRow>& shown = m_shown[std::size_t(c)];
        if (m_linked) {
            std::optional<QString> parent = rootParentKey;
            if (c > 0) {
                const WheelView* before = m_wheels[c - 1];
                const auto& above = m_shown[std::size_t(c - 1)];
                parent = above.empty() ? std::nullopt : above[std::size_t(before->selectedRow())].key;
            }
            shown.clear();
            if (parent) {
                for (const StringPickerRow& row : m_linkedRows) {
                    if (row.parentKey == parent)
                        shown.push_back(row);
                }
            }
        }
        WheelView* wheel = m_wheels[c];
        const QStringList titles = titlesOf(shown);
        wheel->setTitles(titles);
        const QString wanted = m_selectedValues.value(c);
        int start = wanted.isNull() ? -1 : int(titles.indexOf(wanted));
        if (start < 0)
            start = (m_firstIndex >= 0 && m_firstIndex < titles.size()) ? m_firstIndex : 0;
        wheel->selectRow(start);
    }
}

std::vector<StringPickerRow> StringPickerSheet::rows(int column) const
{
    if (column < 0 || column >= int(m_shown.size()))
        return {};
    return m_shown[std::size_t(column)];
}

StringPickerSheet::Selection StringPickerSheet::selection() const
{
    Selection result;
    for (int c = 0; c < int(m_shown.size()); ++c) {
        const auto& shown = m_shown[std::size_t(c)];
        if (shown.empty() || c >= m_wheels.size())
            result.push_back(std::nullopt);
        else
            result.push_back(shown[std::size_t(m_wheels[c]->selectedRow())]);
    }
    return result;
}

void StringPickerSheet::selectRow(int column, int row)
{
    view();
    if (column < 0 || column >= m_wheels.size() || m_shown[std::size_t(column)].empty())
        return;
    m_wheels[column]->selectRow(row);
    userSelected(column);
}

void StringPickerSheet::userSelected(int column)
{
    // The columns after a changed one start over on their own first rows.
    if (m_linked)
        fillFrom(column + 1);
    if (m_autoSelect && !m_finished && onResult)
        onResult(selection());
}

bool StringPickerSheet::show(ViewController* host)
{
    view();
    return host != nullptr && host->present(this, false);
}

void StringPickerSheet::viewDidLayoutSubviews()
{
    layoutSheet();
}

void StringPickerSheet::layoutSheet()
{
    if (!m_panel)
        return;
    const int w = view()->width();
    const int h = kBarHeight + kWheelHeight;
    m_panel->setGeometry(0, view()->height() - h, w, h);
    m_bar->setGeometry(0, 0, w, kBarHeight);
    m_cancel->setGeometry(8, 0, 64, kBarHeight);
    m_confirm->setGeometry(w - 72, 0, 64, kBarHeight);
    m_titleLabel->setGeometry(80, 0, std::max(0, w - 160), kBarHeight);
    const int count = int(m_wheels.size());
    for (int c = 0; c < count; ++c) {
        const int left = w * c / count;
        const int right = w * (c + 1) / count;
        m_wheels[c]->setGeometry(left, kBarHeight, right - left, kWheelHeight);
    }
}

void StringPickerSheet::confirm() { finish(true); }
void StringPickerSheet::cancel() { finish(false); }

void StringPickerSheet::finish(bool confirmed)
{
    if (m_finished)
        return;
    m_finished = true;
    const Selection chosen = selection();
    auto result = onResult;
    auto cancelled = onCancel;
    dismiss(false, [confirmed, chosen, result, cancelled] {
        if (confirmed && result)
            result(chosen);
        else if (!confirmed && cancelled)
            cancelled();
    });
}

} // namespace ui
