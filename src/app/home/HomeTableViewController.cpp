/*
 * Drives the older home screen: a fixed scroll view holding a banner, a 4-column grid of eight
 * shortcut tiles with a header, and two 4-row lists told apart by their "tag" property. Both
 * collection and table callbacks come back to this controller, which opens features through
 * openFeature or answers with a toast. The supporting header, footer and row views build their
 * children in the constructor and lay them out in resizeEvent; the controller only sets their
 * content.
 */
#include "app/home/HomeTableViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/home/CollectionViewCell.h"
#include "app/home/FeatureScreens.h"
#include "app/home/HomeFonts.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"

namespace app {

namespace {

const QString kTileId = QStringLiteral("CollectionViewCell");
const QString kHeaderId = QStringLiteral("CollectionHeaderView");
const QString kFootId = QStringLiteral("CollectionFootView");
const QString kRowId = QStringLiteral("HLableViewCell");
// The headquarters list carries this tag; the questionnaire list carries 2, and both data source
// and delegate use it to tell the lists apart.
constexpr int kNoticeListTag = 1;

void paintWhite(QWidget* view)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colors::white);
    view->setPalette(palette);
}

// A tile is a map with "name" and "pic" keys; the position in m_courses decides what a tap opens.
QMap<QString, QString> course(const char* name, const char* pic)
{
    return {{QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("pic"), QString::fromLatin1(pic)}};
}

} // namespace

CollectionHeaderView::CollectionHeaderView(QWidget* parent)
    : QWidget(parent)
{
    m_view = new QWidget(this);
    m_image = new ui::ImageView(this);
    m_image->setImage(appImage(QStringLiteral("notice_a"), 16).toImage());
    m_label = new ui::Label(this);
}

void CollectionHeaderView::resizeEvent(QResizeEvent*)
{
    m_view->setGeometry(rect());
    // Fixed frames: a 16-pixel icon 10 pixels from the left, and the label starting at 31, just
    // past it.
    m_image->setGeometry(10, 12, 16, 16);
    m_label->setGeometry(31, 0, 200, height());
}

CollectionFootView::CollectionFootView(QWidget* parent)
    : QWidget(parent)
{
    m_view = new QWidget(this);
    m_label = new ui::Label(this);
}

void CollectionFootView::resizeEvent(QResizeEvent*)
{
    m_view->setGeometry(rect());
    m_label->setGeometry(10, 0, 200, height());
}

HLableViewCell::HLableViewCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, kRowId, parent)
{
    m_bgVIew = new QWidget(contentView());
    m_imageicon = new ui::ImageView(m_bgVIew);
    m_imageicon->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_titleLabel = new ui::Label(m_bgVIew);
}

void HLableViewCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    m_bgVIew->setGeometry(0, 0, width(), height());
    m_imageicon->setGeometry(10, (height() - 16) / 2, 16, 16);
    // The label width is clamped at 0, so a cell narrower than 41 pixels gets no negative frame.
    m_titleLabel->setGeometry(31, 0, qMax(0, width() - 41), height());
}

HomeModuleViewCell::HomeModuleViewCell(QWidget* parent)
    : ui::CollectionViewCell(parent)
{
    m_bgView = new QWidget(contentView());
    m_titleLabel = new ui::Label(m_bgView);
}

CollectionViewCellLable::CollectionViewCellLable(QWidget* parent)
    : ui::CollectionViewCell(parent)
{
    m_textlabel = new ui::Label(contentView());
}

// Eight tiles, filling two rows of four in the grid.
HomeTableViewController::HomeTableViewController(QObject* parent)
    : ui::ViewController(parent),
      m_courses({course("薪资查询", "address_book_a.png"), course("总部公告", "notice_a.png"),
                 course("请假", "check_amend_a.png"), course("问卷调查", "check_a.png"),
                 course("加班申请", "leave_apply_a.png"), course("出差", "check_report_a.png"),
                 course("排班", "check_query_a.png"), course("我的考勤", "intelligent_schedule_a.png")})
{
}

void HomeTableViewController::viewDidLoad()
{
    if (const auto& company = User::shared().ou1())
        setTitle(*company);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    const double w = screenWidth();

    // Everything sits on one scroll view with a fixed content height of 1200, not measured from
    // its contents.
    m_scrollView = new ui::ScrollView(view());
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setContentSize(QSizeF(w, 1200));
    QWidget* content = m_scrollView->contentView();

    m_image1 = new ui::ImageView(content);
    m_image1->setGeometry(0, 0, int(w), 180);
    m_image1->setBackgroundColor(colors::theme);
    m_image1->setImage(appImage(QStringLiteral("topimage1"), 180).toImage());

    m_collectionView = new ui::CollectionView(content);
    // Height is the 40-pixel header plus two rows of w/4 tiles; for w = 375 the grid spans y 180
    // to 407.5.
    m_collectionView->setGeometry(QRectF(0, 180, w, w / 2 + 40).toRect());
    m_collectionView->setBackgroundColor(colors::white);
    ui::FlowLayout& layout = m_collectionView->layout();
    layout.setItemSize(QSizeF(w / 4, w / 4));
    layout.setMinimumLineSpacing(0);
    layout.setMinimumInteritemSpacing(0);
    layout.setScrollDirection(ui::FlowLayout::ScrollDirection::Vertical);
    layout.setSectionInset({});
    layout.setHeaderReferenceSize(QSizeF(w, 40));
    layout.setFooterReferenceSize(QSizeF(w, 0));
    m_collectionView->registerCell(kTileId, [] { return new CollectionViewCell; });
    m_collectionView->registerSupplementaryView(ui::SupplementaryKind::Header, kHeaderId,
                                                [] { return new CollectionHeaderView; });
    m_collectionView->registerSupplementaryView(ui::SupplementaryKind::Footer, kFootId,
                                                [] { return new CollectionFootView; });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    const auto makeList = [&](double top) {
        auto* table = new ui::TableView(ui::TableView::Style::Plain, content);
        table->setGeometry(QRectF(0, top, w, 120).toRect());
        table->setRowHeight(30);
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        table->registerCell(kRowId, [] { return new HLableViewCell; });
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    };
    // Each list sits 10 pixels below the one above: for w = 375 the headquarters list starts at
    // 417.5 (grid end 407.5 + 10), the questionnaire list at 547.5 (417.5 + 120 + 10).
    m_tableViewb = makeList(w / 2 + 230);
    m_tableViewb->setProperty("tag", kNoticeListTag);
    m_tableViewa = makeList(w / 2 + 360);
    m_tableViewa->setProperty("tag", 2);

    // Both callbacks are bound to this controller; a failure goes to the remote-login alert with
    // its code and message.
    fetchHeadquartersNotices(
        documentServerHost(), platform::bound(this, [this](const std::vector<Gongao>& list) { m_gongao = list; }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
        }));
}

void HomeTableViewController::viewDidLayoutSubviews()
{
    const QMargins safe = safeAreaInsets();
    m_scrollView->setGeometry(view()->rect().adjusted(0, safe.top(), 0, -safe.bottom()));
}

int HomeTableViewController::numberOfItems(ui::CollectionView&, int)
{
    return int(m_courses.size());
}

ui::CollectionViewCell* HomeTableViewController::cellForItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<CollectionViewCell*>(view.dequeueReusableCell(kTileId));
    // Border, font, caption and icon are set on every dequeue, since a reused cell keeps the
    // previous tile's values.
    cell->setBorder(1, colors::lightGray);
    const auto& tile = m_courses.at(size_t(indexPath.item()));
    cell->titleLabel()->setFont(pingFangLight(14));
    cell->titleLabel()->setText(tile.value(QStringLiteral("name")));
    cell->imageicon()->setImage(appImage(tile.value(QStringLiteral("pic")), 48).toImage());
    return cell;
}

QWidget* HomeTableViewController::viewForSupplementary(ui::CollectionView& view, ui::SupplementaryKind kind, int)
{
    if (kind == ui::SupplementaryKind::Header) {
        // Header and footer are dequeued under their own identifiers, so each cast matches the
        // factory registered for that kind.
        auto* header = static_cast<CollectionHeaderView*>(view.dequeueReusableSupplementaryView(kind, kHeaderId));
        paintWhite(header->view());
        header->image()->setImage(appImage(QStringLiteral("changyong2"), 16).toImage());
        header->label()->setText(QStringLiteral("常用功能"));
        header->label()->setFont(systemFont16());
        return header;
    }
    auto* footer = static_cast<CollectionFootView*>(view.dequeueReusableSupplementaryView(kind, kFootId));
    paintWhite(footer->view());
    footer->label()->setText(QStringLiteral("This is Foot"));
    return footer;
}

void HomeTableViewController::didSelectItem(ui::CollectionView& view, const ui::IndexPath& indexPath)
{
    view.deselectItem(indexPath);
    // Tiles open by position; see openTile.
    openTile(indexPath.item());
}

void HomeTableViewController::openTile(int item)
{
    platform::log::info(QString::number(item));
    // Only items 0, 1 and 3 open a screen; the rest show a not-open toast.
    switch (item) {
    case 0:
        openFeature(this, featureScreen(QStringLiteral("SalaryViewController")));
        break;
    case 1: {
        FeatureScreen notices = featureScreen(QStringLiteral("GongaoViewController"));
        // Only the title is set; unlike noticeListScreen, no configure step hands the list a flag.
        notices.name = QStringLiteral("总部公告");
        openFeature(this, notices);
        break;
    }
    case 3:
        openFeature(this, featureScreen(QStringLiteral("QuestionViewController")));
        break;
    default:
        showToast(this, QStringLiteral("此功能暂未开通"));
        break;
    }
}

int HomeTableViewController::numberOfRows(ui::TableView&, int)
{
    // Both lists always show four rows: a heading and three sample titles.
    return 4;
}

ui::TableViewCell* HomeTableViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<HLableViewCell*>(table.dequeueReusableCell(kRowId));
    paintWhite(cell->bgVIew());
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const bool notices = table.property("tag").toInt() == kNoticeListTag;
    if (indexPath.row == 0) {
        // Row 0 shows the icon and every other row hides it, because cells are reused between
        // heading and title rows.
        cell->imageicon()->show();
        cell->imageicon()->setImage(
            appImage(notices ? QStringLiteral("notice_a") : QStringLiteral("check_a.png"), 16).toImage());
        cell->titleLabel()->setText(notices ? QStringLiteral("总部公告") : QStringLiteral("问卷调查"));
        cell->titleLabel()->setFont(systemFont16());
    } else {
        cell->imageicon()->hide();
        cell->titleLabel()->setFont(pingFangLight(14));
        cell->titleLabel()->setText(notices ? QStringLiteral("这里是公告标题。。。。。。")
                                            : QStringLiteral("这里是问卷调查标题。。。。。。"));
    }
    return cell;
}

void HomeTableViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath)
{
    openRow(table, indexPath.row);
}

void HomeTableViewController::openRow(ui::TableView& table, int row)
{
    platform::log::info(QString::number(row));
    // Only the heading row opens a list, chosen by the table's tag; other rows show a toast with
    // the row counted from 1, for example row 2 reads as the third.
    const bool notices = table.property("tag").toInt() == kNoticeListTag;
    if (row == 0) {
        FeatureScreen list = featureScreen(notices ? QStringLiteral("GongaoViewController")
                                                   : QStringLiteral("QuestionViewController"));
        if (notices)
            list.name = QStringLiteral("总部公告");
        openFeature(this, list);
        return;
    }
    showToast(this, QStringLiteral("点击了第") + QString::number(row + 1) + QStringLiteral("行"));
}

} // namespace app
