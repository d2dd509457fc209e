/*
 * Builds a plate-entry screen of eight single-character boxes that share one keyboard grid, which
 * this controller feeds as both data source and delegate from PlateKeyboardLayout's current page.
 * Focus on a box sets m_index and picks the page (provinces for box 0, digits and letters
 * otherwise), so the grid reloads after each change of box. Keys and typed characters write into
 * the box at m_index and move focus on through forinArr or to a neighbouring box. Submitting joins
 * the boxes, checks the pattern, then posts the plate and pops the screen, or shows an alert.
 */
#include "app/widgets/PickNumberViewController.h"

#include "app/core/Colors.h"
#include "app/widgets/ProvinceCollectionViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

#include <QRegularExpression>

namespace app {

namespace {

// The one identifier both registerCell and dequeueReusableCell use.
const QString kCellId = QStringLiteral("ProvinceCollectionViewCell");

} // namespace

PickNumberViewController::PickNumberViewController(QObject* parent) : ui::ViewController(parent)
{
    // Every box starts with the idle colour, so borderColor answers before the view loads.
    m_borderColors.fill(idleBorder);
}

PlateKeyboardLayout::Page PickNumberViewController::page() const
{
    // All four grid callbacks read this, so they agree on the page within one reload.
    return m_isProvince ? PlateKeyboardLayout::Page::Province : PlateKeyboardLayout::Page::NumberLetter;
}

void PickNumberViewController::viewDidLoad()
{
    QWidget* root = view();
    const int W = ui::Screen::width();
    const int H = ui::Screen::height();
    // The grid starts on the province page, as box 0 is the first to be filled.
    m_isProvince = true;

    m_inputView = new ui::CollectionView;
    // The keyboard takes the bottom 30% of the screen: with H = 800 it spans y 560 to 800.
    m_inputView->setGeometry(0, int(0.7 * H), W, int(0.3 * H));
    m_inputView->setMinimumHeight(int(0.3 * H));
    // A palette, not a style sheet: a sheet's background rule would also paint every plain
    // widget inside the grid, covering the key labels.
    QPalette keyboardPalette = m_inputView->palette();
    keyboardPalette.setColor(QPalette::Window, colors::white);
    keyboardPalette.setColor(QPalette::Base, colors::white);
    m_inputView->setPalette(keyboardPalette);
    m_inputView->setAutoFillBackground(true);
    m_inputView->layout().setMinimumInteritemSpacing(PlateKeyboardLayout::spacing);
    m_inputView->layout().setMinimumLineSpacing(PlateKeyboardLayout::spacing);
    m_inputView->registerCell(kCellId, [] { return new ProvinceCollectionViewCell; });
    m_inputView->setDataSource(this);
    m_inputView->setDelegate(this);

    // The boxes, the add and submit buttons and the result field, top to bottom.
    const int top = ui::Screen::topBarsHeight() + 30;
    const int gap = 6;
    // Eight boxes and seven gaps fill the width less 15 on each side: with W = 375, (375 - 30 -
    // 42) / 8 = 37, so boxes sit at x = 15, 58, 101 and so on.
    const int box = (W - 30 - gap * (boxCount - 1)) / boxCount;
    for (int i = 0; i < boxCount; ++i) {
        auto* field = new ui::TextField(root);
        field->setGeometry(15 + i * (box + gap), top, box, box + 8);
        field->setAlignment(Qt::AlignCenter);
        m_textFieldArray.push_back(field);
    }
    // One grid serves all eight boxes; the keyboard panel hands it to the box being edited.
    for (ui::TextField* field : m_textFieldArray)
        field->setInputView(m_inputView);

    m_buttonHideAddButton = new ui::Button(root);
    m_buttonHideAddButton->setTitle(QStringLiteral("+ 新能源"));
    m_buttonHideAddButton->setTitleColor(editingBorder);
    m_buttonHideAddButton->setGeometry(W - 115, top + box + 20, 100, 30);
    m_buttonHideAddButton->addTarget(this, &PickNumberViewController::hideAddButton);

    m_carNumTextField = new ui::TextField(root);
    m_carNumTextField->setGeometry(15, top + box + 60, W - 30, 36);
    m_carNumTextField->setUserInteractionEnabled(false);

    m_buttonSubmitNumber = new ui::Button(root);
    m_buttonSubmitNumber->setTitle(QStringLiteral("确定"));
    m_buttonSubmitNumber->setTitleColor(colors::white);
    m_buttonSubmitNumber->setBackgroundColor(editingBorder);
    m_buttonSubmitNumber->setCornerRadius(6);
    m_buttonSubmitNumber->setGeometry(15, top + box + 110, W - 30, 44);
    m_buttonSubmitNumber->addTarget(this, &PickNumberViewController::submitNumber);

    m_index = 0;
    // At most eight characters are prefilled, one per box; a full eight-character plate hides the
    // add button at once.
    const QString plate = m_initialPlateNumber.left(boxCount);
    for (int i = 0; i < plate.size(); ++i)
        m_textFieldArray[std::size_t(i)]->setText(plate.mid(i, 1));
    if (plate.size() == boxCount)
        hideAddButton();

    for (int i = 0; i < boxCount; ++i) {
        ui::TextField* field = m_textFieldArray[std::size_t(i)];
        // Each handler captures its box's index, so beginning to edit box i makes it current and
        // ending restores its idle border.
        field->didBeginEditing = [this, i](ui::TextField*) { boxBegan(i); };
        field->didEndEditing = [this, i](ui::TextField*) { settextFieldBorder(i, idleBorder); };
        field->shouldChangeCharacters = [this](ui::TextField*, ui::TextRange, const QString& replacement) {
            return boxChange(replacement);
        };
        settextFieldBorder(i, idleBorder);
    }
}

void PickNumberViewController::viewWillAppear()
{
    // The bar is opaque while this screen shows and is made translucent again when it goes.
    if (ui::NavigationController* nav = navigationController())
        nav->setNavigationBarTranslucent(false);
}

void PickNumberViewController::viewWillDisappear()
{
    if (ui::NavigationController* nav = navigationController())
        nav->setNavigationBarTranslucent(true);
}

void PickNumberViewController::settextFieldBorder(int i, const QColor& color)
{
    // Recorded so borderColor can report the colour without reading the style sheet back.
    m_borderColors[std::size_t(i)] = color;
    m_textFieldArray[std::size_t(i)]->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1.5px solid %1; border-radius: 8px; background: %2; }")
            .arg(color.name(), colors::css(colors::white)));
}

void PickNumberViewController::boxBegan(int i)
{
    m_index = i;
    settextFieldBorder(i, editingBorder);
    m_isProvince = m_index == 0;
    // Reload so the grid redraws with the page that suits the new box.
    m_inputView->reloadData();
}

bool PickNumberViewController::boxChange(const QString& replacement)
{
    // An empty replacement, such as a deletion, or an index outside the boxes lets the field apply
    // the edit itself.
    if (replacement.isEmpty() || m_index < 0 || m_index >= boxCount)
        return true;
    // The box takes the replacement as its whole text, and returning false stops the field from
    // also inserting it, so a box holds one character. Focus then moves to the first empty box
    // from the current one on; from box 7 the search starts at 6.
    m_textFieldArray[std::size_t(m_index)]->setText(replacement);
    m_index = forinArr(m_index == 7 ? 6 : m_index);
    return false;
}

int PickNumberViewController::forinArr(int start)
{
    // The first pass looks from start to the end, the second wraps to box 0; only when all eight
    // are filled does the keyboard close and 6 come back.
    for (int i = start; i < boxCount; ++i) {
        if (m_textFieldArray[std::size_t(i)]->text().isEmpty()) {
            m_textFieldArray[std::size_t(i)]->becomeFirstResponder();
            return i;
        }
    }
    for (int i = 0; i < boxCount; ++i) {
        if (m_textFieldArray[std::size_t(i)]->text().isEmpty()) {
            m_textFieldArray[std::size_t(i)]->becomeFirstResponder();
            return i;
        }
    }
    ui::Responder::endEditing(view());
    return 6;
}

void PickNumberViewController::tapKey(int row, int item)
{
    const std::vector<QStringList>& rows = PlateKeyboardLayout::rows(page());
    if (row < 0 || row >= int(rows.size()) || item < 0 || item >= rows[std::size_t(row)].size())
        return;
    const QStringList& keys = rows[std::size_t(row)];
    const bool lastRow = row == int(rows.size()) - 1;
    // In the last row, the first key closes the keyboard and the last key clears the current box
    // and steps back one box (none from box 0).
    if (lastRow && item == 0) {
        ui::Responder::endEditing(view());
        return;
    }
    ui::TextField* current = m_textFieldArray[std::size_t(m_index)];
    if (lastRow && item == keys.size() - 1) {
        current->setText({});
        current->resignFirstResponder();
        if (m_index >= 1)
            m_textFieldArray[std::size_t(m_index - 1)]->becomeFirstResponder();
        return;
    }
    // Any other key fills the current box; focus moves to the next box only from boxes 0 to 5.
    current->setText(keys[item]);
    current->resignFirstResponder();
    if (m_index <= 5)
        m_textFieldArray[std::size_t(m_index + 1)]->becomeFirstResponder();
}

void PickNumberViewController::submitNumber()
{
    QString plate;
    for (ui::TextField* field : m_textFieldArray)
        plate += field->text();
    // Accepts one character from U+0391 to U+FFE5, one capital, then five or six capitals or
    // digits: seven or eight characters in all. Empty boxes add nothing, so gaps close up before
    // the match.
    static const QRegularExpression pattern(
        QStringLiteral("^([\\x{0391}-\\x{FFE5}]{1}[A-Z]{1}[A-Z0-9]{5,6}$)"));
    if (pattern.match(plate).hasMatch()) {
        m_carNumTextField->setText(plate);
        // The plate goes out as the notification's object before the screen pops itself.
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("PlateNumberSelected"), plate);
        ui::NavigationController::popSelf(this, true);
        return;
    }
    auto* alert = new ui::AlertController(QStringLiteral("提示"), QStringLiteral("请输入正确格式的车牌号码"));
    alert->addAction(QStringLiteral("确定"));
    present(alert, true);
}

void PickNumberViewController::hideAddButton()
{
    // The guarded pointer makes this do nothing before the view loads or after the button is gone.
    if (m_buttonHideAddButton)
        m_buttonHideAddButton->hide();
}

int PickNumberViewController::numberOfSections(ui::CollectionView&)
{
    return int(PlateKeyboardLayout::rows(page()).size());
}

int PickNumberViewController::numberOfItems(ui::CollectionView&, int section)
{
    return int(PlateKeyboardLayout::rows(page())[std::size_t(section)].size());
}

ui::CollectionViewCell* PickNumberViewController::cellForItem(ui::CollectionView& view, const ui::IndexPath& path)
{
    // The cast holds because kCellId is registered with a ProvinceCollectionViewCell factory.
    auto* cell = static_cast<ProvinceCollectionViewCell*>(view.dequeueReusableCell(kCellId));
    cell->label()->setText(PlateKeyboardLayout::rows(page())[std::size_t(path.section)][path.row]);
    return cell;
}

std::optional<QSizeF> PickNumberViewController::sizeForItem(ui::CollectionView& view, ui::FlowLayout&,
                                                            const ui::IndexPath& path)
{
    // Key sizes and row insets come from PlateKeyboardLayout, given the grid's current size and
    // the same page as the rows.
    return PlateKeyboardLayout::keySize(page(), path.section, path.row, view.width(), view.height());
}

std::optional<QMarginsF> PickNumberViewController::insetForSection(ui::CollectionView& view, ui::FlowLayout&,
                                                                   int section)
{
    return PlateKeyboardLayout::rowInset(page(), section, view.width());
}

void PickNumberViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& path)
{
    // Sections are keyboard rows and rows within them are keys, so a selection becomes tapKey(row,
    // key).
    tapKey(path.section, path.row);
}

} // namespace app
