#pragma once

#include "app/core/Colors.h"
#include "app/widgets/PlateKeyboardLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPointer>

#include <array>
#include <vector>

namespace app {

// Entry of a vehicle licence plate, one character per box, with its own keyboard: province
// abbreviations for the first box, digits and capitals for the others. An accepted plate is
// posted as "PlateNumberSelected" (the plate as the object) and the screen pops itself.
class PickNumberViewController : public ui::ViewController,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr int boxCount = 8;
    static inline const QColor idleBorder = colors::lightBorder;
    static inline const QColor editingBorder = colors::link;

    explicit PickNumberViewController(QObject* parent = nullptr);

    // Set before the view loads; only the first eight characters are used.
    QString initialPlateNumber() const { return m_initialPlateNumber; }
    void setInitialPlateNumber(const QString& plate) { m_initialPlateNumber = plate; }

    ui::TextField* textField(int i) const { return m_textFieldArray.at(std::size_t(i)); }
    ui::Button* buttonHideAddButton() const { return m_buttonHideAddButton; }
    ui::Button* buttonSubmitNumber() const { return m_buttonSubmitNumber; }
    ui::TextField* carNumTextField() const { return m_carNumTextField; }
    ui::CollectionView* keyboardView() const { return m_inputView; }
    int index() const { return m_index; }
    bool isProvince() const { return m_isProvince; }
    QColor borderColor(int i) const { return m_borderColors.at(std::size_t(i)); }

    void submitNumber();
    void hideAddButton();
    // Focuses the first empty box from `start` on, else from the first; all full: the keyboard
    // closes and the result is 6.
    int forinArr(int start);
    // A key of the current page, as a tap on it.
    void tapKey(int row, int item);

    // Grid.
    int numberOfSections(ui::CollectionView&) override;
    int numberOfItems(ui::CollectionView&, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItem(ui::CollectionView&, ui::FlowLayout&, const ui::IndexPath&) override;
    std::optional<QMarginsF> insetForSection(ui::CollectionView&, ui::FlowLayout&, int section) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    PlateKeyboardLayout::Page page() const;
    void settextFieldBorder(int i, const QColor& color);
    void boxBegan(int i);
    bool boxChange(const QString& replacement);

    QString m_initialPlateNumber;
    std::vector<ui::TextField*> m_textFieldArray;
    std::array<QColor, boxCount> m_borderColors;
    QPointer<ui::Button> m_buttonHideAddButton;
    QPointer<ui::Button> m_buttonSubmitNumber;
    QPointer<ui::TextField> m_carNumTextField;
    QPointer<ui::CollectionView> m_inputView;
    int m_index = 0;
    bool m_isProvince = true;
};

} // namespace app
