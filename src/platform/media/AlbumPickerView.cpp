/*
 * Shows a folder's subfolders, then its picture files, as an icon grid. A tapped folder opens in
 * place; a tapped picture is decoded on a background thread and handed to `onPicked`. Thumbnails
 * fill in lazily: a show, resize, scroll or folder change queues one pass, which starts reading at
 * most one visible picture not yet loaded, and that read's completion queues the next pass.
 * `m_done` latches after a pick or cancel, so later taps and late reads do nothing.
 */
#include "platform/media/AlbumPickerView.h"

#include "platform/foundation/Background.h"
#include "platform/media/ImageData.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace media {

namespace {

constexpr int kIconSide = 80;
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 112;
// Item data roles: the absolute path, whether the item is a folder, and whether a thumbnail read
// has started for it. The last is set before the read, so a failed read is not retried.
constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;

const QStringList& pictureFilters()
{
    static const QStringList filters{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                     QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.webp")};
    return filters;
}

// The grey square a picture shows until its thumbnail is read (and keeps if it cannot be).
QIcon placeholderIcon()
{
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(QColor(0xE5, 0xE5, 0xEA));
    return QIcon(pixmap);
}

// A thumbnail centred on a square, so that the grid stays even.
QIcon squareIcon(const QImage& thumbnail)
{
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(QColor(0xF2, 0xF2, 0xF7));
    QPainter painter(&pixmap);
    const QImage fitted = thumbnail.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centres the scaled image: a 160x80 thumbnail fits as 80x40 and is drawn at (0, 20).
    painter.drawImage((kIconSide - fitted.width()) / 2, (kIconSide - fitted.height()) / 2, fitted);
    return QIcon(pixmap);
}

ui::Button* barButton(const QString& title, QWidget* parent)
{
    auto* button = new ui::Button(parent, ui::Button::Type::System);
    button->setTitle(title);
    button->setTitleFont(ui::Theme::systemFont(17));
    // The title turns grey when disabled, so "上一级" looks inactive at a root folder.
    button->setTitleColor(QColor(0x99, 0x99, 0x99), ui::ControlState::Disabled);
    button->setContentInsets(QMargins(12, 0, 12, 0));
    button->sizeToFit();
    button->setFixedHeight(44);
    return button;
}

} // namespace

QString AlbumPickerView::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

AlbumPickerView::AlbumPickerView(const QString& folder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("albumPicker"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#albumPicker { background: white; }"
                                 "QWidget#albumBar { background: %1; border-bottom: 1px solid %2; }")
                      .arg(ui::Theme::barColor().name(), ui::Theme::separatorColor().name()));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("albumBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The bar reaches up under the status bar, as a navigation bar does; the grid ends above
    // the home indicator.
    const QMargins safe = ui::Screen::safeAreaInsets();
    bar->setFixedHeight(safe.top() + 44);
    auto* cancel = barButton(QStringLiteral("取消"), bar);
    m_up = barButton(QStringLiteral("上一级"), bar);
    m_title = new QLabel(bar);
    m_title->setFont(ui::Theme::systemFont(17, ui::FontWeight::Semibold));
    m_title->setAlignment(Qt::AlignCenter);
    // Lets a long folder name shrink instead of widening the bar and pushing the buttons out.
    m_title->setMinimumWidth(1);
    auto* barLayout = new QHBoxLayout(bar);
    // The top margin keeps the buttons below the status bar inset, while the bar's background
    // still fills that inset.
    barLayout->setContentsMargins(0, safe.top(), 0, 0);
    barLayout->addWidget(cancel);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_up);

    m_list = new QListWidget(this);
    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setIconSize(QSize(kIconSide, kIconSide));
    m_list->setGridSize(QSize(kCellWidth, kCellHeight));
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFont(ui::Theme::systemFont(12));
    m_list->setFocusPolicy(Qt::NoFocus);

    m_empty = new QLabel(QStringLiteral("这里没有照片"), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(ui::Theme::systemFont(15));
    m_empty->setStyleSheet(QStringLiteral("color: #8E8E93;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, safe.bottom());
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_list, 1);
    // Both the grid and the empty label sit in the layout; `openFolder` shows exactly one of them.
    layout->addWidget(m_empty, 1);

    cancel->addTarget(this, QStringLiteral("cancel"), [this](ui::Button*) {
        if (m_done)
            return;
        // Latched before the callback, so `onCancelled` fires at most once and never after a pick.
        m_done = true;
        if (onCancelled)
            onCancelled();
    });
    // Raised over a window, the album takes Escape as its "取消", not the screen beneath it.
    ui::Window::setEscapeAction(this, [cancel] { cancel->sendActions(); });
    m_up->addTarget(this, &AlbumPickerView::goUp);
    connect(m_list, &QListWidget::itemClicked, this, &AlbumPickerView::choose);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scheduleThumbnails(); });

    openFolder(folder);
}

AlbumPickerView::~AlbumPickerView() = default;

void AlbumPickerView::openFolder(const QString& path)
{
    const QFileInfo info(path);
    // A path that is not a folder opens the home folder rather than an empty grid.
    m_folder = info.isDir() ? info.absoluteFilePath() : QDir::homePath();
    // The first folder opened becomes the start and is titled "相册" whenever the user comes back to
    // it.
    if (m_start.isEmpty())
        m_start = m_folder;
    const QDir dir(m_folder);
    // Elsewhere the title is the folder's own name, or the full path at a root such as "/", whose
    // dirName is empty.
    m_title->setText(m_folder == m_start ? QStringLiteral("相册") : dir.isRoot() ? m_folder : dir.dirName());
    m_up->setEnabled(!dir.isRoot());

    // A thumbnail read still in flight finishes after this and finds its item by row, hence the
    // path check in its completion.
    m_list->clear();
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QFileInfo& entry : folders) {
        auto* item = new QListWidgetItem(folderIcon, entry.fileName(), m_list);
        item->setData(kPathRole, entry.absoluteFilePath());
        item->setData(kFolderRole, true);
        item->setToolTip(entry.fileName());
    }
    // Newest first, as an album shows them.
    const QFileInfoList pictures = dir.entryInfoList(pictureFilters(), QDir::Files | QDir::Readable, QDir::Time);
    const QIcon placeholder = placeholderIcon();
    for (const QFileInfo& entry : pictures) {
        auto* item = new QListWidgetItem(placeholder, entry.fileName(), m_list);
        item->setData(kPathRole, entry.absoluteFilePath());
        item->setData(kFolderRole, false);
        item->setToolTip(entry.fileName());
    }
    const bool empty = m_list->count() == 0;
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    m_list->scrollToTop();
    scheduleThumbnails();
}

void AlbumPickerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleThumbnails();
}

void AlbumPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduleThumbnails();
}

void AlbumPickerView::goUp()
{
    QDir dir(m_folder);
    // cdUp fails at a root and the folder stays as it is; the button is disabled there anyway.
    if (dir.cdUp())
        openFolder(dir.absolutePath());
}

void AlbumPickerView::choose(QListWidgetItem* item)
{
    if (!item || m_done)
        return;
    const QString path = item->data(kPathRole).toString();
    // Folders still open while a picture is being read; only picture taps are refused then.
    if (item->data(kFolderRole).toBool()) {
        openFolder(path);
        return;
    }
    if (m_reading)
        return;
    // A photo of tens of megapixels takes a good part of a second to decode: off the main
    // thread, the album showing that it is busy meanwhile and taking no other choice.
    m_reading = true;
    ui::ActivityIndicator::show(this, rect().center());
    // `m_reading` and the indicator are cleared before the `m_done` check, so they are reset even
    // when the album was cancelled during the read.
    platform::inBackground(this, [path] { return orientedImageFromFile(path); }, [this](QImage image) {
        m_reading = false;
        ui::ActivityIndicator::hide(this);
        if (m_done)
            return;   // cancelled meanwhile
        if (image.isNull()) {
            ui::Toast::show(this, unreadableMessage);
            return;
        }
        // Latched before `onPicked` runs, so a tap or cancel during the callback is ignored.
        m_done = true;
        if (onPicked)
            onPicked(image);
    });
}

void AlbumPickerView::scheduleThumbnails()
{
    // Coalesces calls: any number of scroll, resize and show events before the queued task runs
    // produce one pass.
    if (m_thumbnailsScheduled)
        return;
    m_thumbnailsScheduled = true;
    platform::MainQueue::main().runAfter(0, [this] {
        m_thumbnailsScheduled = false;
        loadVisibleThumbnails();
    }, this);
}

// One thumbnail at a time, read off the main thread, only for what can be seen: a folder of
// large photos never freezes the window, and one scrolled past costs nothing.
void AlbumPickerView::loadVisibleThumbnails()
{
    if (!isVisible() || m_thumbnailReading)
        return;   // shown later: the show schedules them again; one being read schedules the next
    // `visualItemRect` uses the same viewport coordinates, so the intersection below picks the
    // cells on screen at the current scroll position.
    const QRect visible = m_list->viewport()->rect();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(kFolderRole).toBool() || item->data(kLoadedRole).toBool())
            continue;
        if (!m_list->visualItemRect(item).intersects(visible))
            continue;
        // Marked before the read, so later passes skip this item even if decoding fails and it
        // keeps the placeholder.
        item->setData(kLoadedRole, true);
        const QString path = item->data(kPathRole).toString();
        m_thumbnailReading = true;
        // Only one read starts per pass: the return below ends the loop, and the completion's
        // `scheduleThumbnails` goes on to the next visible cell.
        platform::inBackground(this, [path] { return thumbnailFromFile(path, QSize(kIconSide, kIconSide)); },
                     [this, row, path](QImage thumbnail) {
                         m_thumbnailReading = false;
                         // The folder may have changed meanwhile.
                         QListWidgetItem* shown = m_list->item(row);
                         // Row and path together identify the item: after a folder change the same
                         // row may hold another file, whose icon must not change.
                         if (!thumbnail.isNull() && shown && shown->data(kPathRole).toString() == path)
                             shown->setIcon(squareIcon(thumbnail));
                         scheduleThumbnails();
                     });
        return;
    }
}

} // namespace media
