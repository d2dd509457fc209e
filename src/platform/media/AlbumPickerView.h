#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace ui {
class Button;
}

namespace media {

// The album of the image picker: a sheet covering the window it is shown in, with the folders
// and pictures of one folder as a grid of thumbnails. Tapping a folder opens it, "上一级" goes
// to the folder above, tapping a picture picks it, "取消" cancels. The picture is read off the
// main thread, the album busy meanwhile; one that cannot be read is said so in a toast and the
// album stays open for another choice.
class AlbumPickerView : public QWidget {
    Q_OBJECT
public:
    explicit AlbumPickerView(const QString& folder, QWidget* parent = nullptr);
    ~AlbumPickerView() override;

    // Where the album opens: the user's Pictures folder, else the home folder.
    static QString startFolder();
    static inline const QString unreadableMessage = QStringLiteral("无法读取这张图片");

    QString folder() const { return m_folder; }
    void openFolder(const QString& path);
    void goUp();

    std::function<void(QImage image)> onPicked;
    std::function<void()> onCancelled;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(QListWidgetItem* item);
    void loadVisibleThumbnails();
    void scheduleThumbnails();

    QString m_folder;
    QString m_start;                 // the folder the album opened at, titled "相册"
    QLabel* m_title = nullptr;
    ui::Button* m_up = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    bool m_thumbnailsScheduled = false;
    bool m_thumbnailReading = false;
    bool m_reading = false;          // a picked picture is being read
    bool m_done = false;
};

} // namespace media
