#pragma once

#include "app/widgets/FixOrientation.h"
#include "app/widgets/PhotoUploadReply.h"

#include "platform/media/ImagePicker.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace ui {
class ViewController;
}

namespace app {

// The app's own documents folder: "Documents" in the application's private data folder, made
// owner-only on first use. Never the user's own documents, where "image.png" could be theirs.
QString documentsFolder();

// The one photo of a photo-taking form: the stored file, the picture shown, and the address its
// upload gave. A screen owns one. Each attachment keeps its photo in a file of its own, so two
// screens with photos never send each other's picture; the file goes with the attachment.
//
// Photo states: none -> stored (filepath set) -> uploaded (imageurl set). Storing a new photo
// always returns to "stored": the address of the earlier photo is forgotten, so a form can never
// send it with the new picture.
class PhotoAttachment : public QObject {
    Q_OBJECT
public:
    // The name the photo is uploaded under.
    static inline const QString fileName = QStringLiteral("image.png");
    static inline const QString saveFailedMessage = QStringLiteral("保存照片失败");

    // What an upload sends: the photo file alone, or the file and then the session's mobile
    // ("mobile", only when the session has a non-empty one). Each form kind says which.
    enum class UploadParts { file, fileAndMobile };

    // The photo sheet "拍照记录" ("取消" first) a form offers: "拍照" alone, where a missing
    // camera and a cancelled one are only written to the console; or "拍照" and "从相册选取",
    // where a missing camera is told in a toast. Each form kind says which.
    enum class Sheet { cameraOnly, cameraAndAlbum };

    explicit PhotoAttachment(QObject* parent = nullptr);
    ~PhotoAttachment() override;

    QString filepath() const { return m_filepath; }
    QString imageurl() const { return m_imageurl; }
    QImage picture() const { return m_picture; }
    bool hasPhoto() const { return !m_filepath.isEmpty(); }

    // Where photos are written; documentsFolder() unless a test points elsewhere.
    QString folder() const;
    void setFolder(const QString& folder) { m_folder = folder; }

    // Straightens the picture, encodes it as JPEG at quality 0.5 and replaces this attachment's
    // file ("image-….png": JPEG bytes, whatever the name says) in one checked write. On success the
    // photo becomes the current one and its address is cleared; on failure (no JPEG data, no
    // folder, a failed write) nothing changes and false comes back.
    bool store(const OrientedImage& image);

    // The parts of every upload from here on; the file alone unless set.
    void setUploadParts(UploadParts parts) { m_uploadParts = parts; }
    UploadParts uploadParts() const { return m_uploadParts; }

    // The sheet of every showSheet() from here on; the camera alone unless set.
    void setSheet(Sheet sheet) { m_sheet = sheet; }
    Sheet sheet() const { return m_sheet; }
    // Whether opening the camera forgets the last upload's address, so that only a photo uploaded
    // after it is sent, even when the camera is then cancelled. Off unless set.
    void setCameraForgetsAddress(bool forgets) { m_cameraForgetsAddress = forgets; }
    // Runs after each picture stored from a picker (or storePicked), for the screen to show it.
    void setOnStored(std::function<void()> onStored) { m_onStored = std::move(onStored); }

    // The photo sheet over `screen`, with the choices sheet() holds; "拍照" runs openCamera() and
    // "从相册选取" openAlbum(). The sheet and its pickers go with the screen.
    void showSheet(ui::ViewController* screen);
    // The camera over `screen`, its picture stored. Without a camera nothing opens: the toast
    // "模拟器无法打开照相机,请在真机中使用" on a sheet with the album, a console line otherwise.
    void openCamera(ui::ViewController* screen);
    // The album over `screen`, its picture stored.
    void openAlbum(ui::ViewController* screen);
    // A picture from a picker (pickers hand them over upright): stored, then the onStored hook;
    // a failed store is told on `screen` and changes nothing.
    void storePicked(ui::ViewController* screen, const QImage& picked);

    // Posts the stored file to baseURL() + "/main/upload" as the multipart part "file"
    // ("image.png", "image/*"), followed by what uploadParts() adds. `done` gets the result,
    // after imageurl has taken the reply's address (uploaded, or emptied by an empty one). A
    // reply for a photo that has been replaced since changes nothing and comes back as
    // superseded. A stored file that cannot be read sends nothing: `done` gets notSent, and then
    // the console the file's error.
    void upload(std::function<void(const PhotoUploadResult&)> done);
    // The "上传照片" button of a photo form on `screen`: without a stored photo on show
    // (`shown`), the toast "请先拍照，再点击上传" and nothing is sent; otherwise upload() under the
    // screen's loading indicator, its outcome told as a toast, then `done` with it. A superseded
    // reply is neither told nor handed on.
    void uploadFrom(ui::ViewController* screen, bool shown, std::function<void(const PhotoUploadResult&)> done = {});

private:
    QString m_folder;
    QString m_ownName;        // this attachment's file name in the folder
    QString m_filepath;
    QString m_imageurl;
    QImage m_picture;
    UploadParts m_uploadParts = UploadParts::file;
    Sheet m_sheet = Sheet::cameraOnly;
    bool m_cameraForgetsAddress = false;
    std::function<void()> m_onStored;
    std::uint64_t m_generation = 0;   // which photo is current
};

// Shows the camera or the album over the screen and hands a picked picture to `picked`, or calls
// `cancelled` when the user closes it without one. The picker goes with the screen.
void pickPhoto(ui::ViewController* screen, media::ImageSource source, std::function<void(QImage)> picked,
               std::function<void()> cancelled = {});

} // namespace app
