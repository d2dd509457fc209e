#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace app {

// One tile of a workbench card: "name", "pic" (icon image) and "vcstring" (the tile's code).
using Tile = QMap<QString, QString>;

// A workbench card: the title over a grid of tiles, four to a line, that grows to show every
// tile; a one-pixel grey rule closes it at the bottom.
class MyTableViewCell : public ui::TableViewCell,
                        public ui::CollectionViewDataSource,
                        public ui::CollectionViewDelegate {
    Q_OBJECT
public:
    explicit MyTableViewCell(const QString& reuseIdentifier = QStringLiteral("myCell"), QWidget* parent = nullptr);

    // Shows the title, takes the tiles and sizes the grid to its content.
    void configure(const QString& title, const std::vector<Tile>& tiles);
    // Runs with a tapped tile's code.
    std::function<void(const QString& code)> gotoViewControllerCardClosure;

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::CollectionView* collectionView() const { return m_collectionView; }
    double collectionViewHeight() const { return m_collectionViewHeight; }
    const std::vector<Tile>& images() const { return m_images; }

    int numberOfItems(ui::CollectionView&, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
    void didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The rule along the bottom edge, above the grid.
    QWidget* bottomRule() const { return m_bottomRule; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeViews();

    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::CollectionView> m_collectionView;
    QPointer<QWidget> m_bottomRule;
    double m_collectionViewHeight = 0;
    std::vector<Tile> m_images;
};

} // namespace app
