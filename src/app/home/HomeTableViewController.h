#pragma once

#include "app/info/NoticeRecords.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QMap>
#include <QPointer>

#include <vector>

namespace app {

// The grid heading of the older home screen: icon and title on a white band.
class CollectionHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit CollectionHeaderView(QWidget* parent = nullptr);
    QWidget* view() const { return m_view; }
    ui::ImageView* image() const { return m_image; }
    ui::Label* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_view;
    QPointer<ui::ImageView> m_image;
    QPointer<ui::Label> m_label;
};

// The grid footer of the older home screen (zero high, so never seen).
class CollectionFootView : public QWidget {
    Q_OBJECT
public:
    explicit CollectionFootView(QWidget* parent = nullptr);
    QWidget* view() const { return m_view; }
    ui::Label* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_view;
    QPointer<ui::Label> m_label;
};

// A row of the older home screen's lists: icon and title on a white ground.
class HLableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit HLableViewCell(QWidget* parent = nullptr);
    QWidget* bgVIew() const { return m_bgVIew; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::ImageView* imageicon() const { return m_imageicon; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_bgVIew;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::ImageView> m_imageicon;
};

// The earlier design of the home page: a header image, eight shortcut tiles and two lists of
// placeholder rows. It asks for the headquarters notices but shows none of them. Registered in
// the storyboard; nothing opens it.
class HomeTableViewController : public ui::ViewController,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegate,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit HomeTableViewController(QObject* parent = nullptr);

    ui::CollectionView* collectionView() const { return m_collectionView; }
    ui::TableView* tableViewb() const { return m_tableViewb; }
    ui::TableView* tableViewa() const { return m_tableViewa; }
    const std::vector<Gongao>& gongao() const { return m_gongao; }

    void openTile(int item);
    void openRow(ui::TableView& table, int row);

    int numberOfItems(ui::CollectionView&, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
    QWidget* viewForSupplementary(ui::CollectionView& view, ui::SupplementaryKind kind, int section) override;
    void didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    void didSelect(ui::TableView& table, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QPointer<ui::ScrollView> m_scrollView;
    QPointer<ui::ImageView> m_image1;
    QPointer<ui::CollectionView> m_collectionView;
    QPointer<ui::TableView> m_tableViewb;
    QPointer<ui::TableView> m_tableViewa;
    std::vector<QMap<QString, QString>> m_courses;
    std::vector<Gongao> m_gongao;
};

// Cells of the same era that no screen uses.
class HomeModuleViewCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeModuleViewCell(QWidget* parent = nullptr);
    QWidget* bgView() const { return m_bgView; }
    ui::Label* titleLabel() const { return m_titleLabel; }

private:
    QPointer<QWidget> m_bgView;
    QPointer<ui::Label> m_titleLabel;
};

class CollectionViewCellLable : public ui::CollectionViewCell {
    Q_OBJECT
public:
    explicit CollectionViewCellLable(QWidget* parent = nullptr);
    ui::Label* textlabel() const { return m_textlabel; }

private:
    QPointer<ui::Label> m_textlabel;
};

} // namespace app
