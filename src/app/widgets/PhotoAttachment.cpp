/*
 * Keeps one form photo as a JPEG file of its own, uploads it, and remembers the address the server
 * returns. Pictures arrive through pickPhoto() and storePicked() and go into store(), which bumps
 * a generation counter. upload() tags each request with that counter, so a reply for a replaced
 * photo is reported as superseded and leaves imageurl alone. uploadFrom() wraps upload() with the
 * screen's toasts, and the file is removed together with the attachment.
 */
#include "app/widgets/PhotoAttachment.h"

#include "app/core/Server.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/media/ImageData.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"

#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace app {

namespace {

// Makes the folder (owner-only when new); false when it is not there afterwards.
bool makeFolder(const QString& path)
{
    // An empty path, which documentsFolder() returns when there is no private data folder, means
    // nothing is stored.
    if (path.isEmpty())
        return false;
    if (!platform::AtomicFile::makeFolder(path)) {
        platform::log::warning(QStringLiteral("SAVE FAULT= cannot create ") + path);
        return false;
    }
    return true;
}

} // namespace

QString documentsFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return {};  // no private folder: nothing is stored (never a folder at the root)
    const QString folder = data + QStringLiteral("/Documents");
    // The path is returned even if creating the folder failed; store() tries again and fails at
    // that point.
    makeFolder(folder);
    return folder;
}

PhotoAttachment::PhotoAttachment(QObject* parent)
    : QObject(parent)
    , m_ownName(QStringLiteral("image-%1.png").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
}

PhotoAttachment::~PhotoAttachment()
{
    if (!m_filepath.isEmpty())
        QFile::remove(m_filepath);
}

QString PhotoAttachment::folder() const
{
    return m_folder.isEmpty() ? documentsFolder() : m_folder;
}

bool PhotoAttachment::store(const OrientedImage& image)
{
    const QImage upright = fixOrientation(image);
    const auto jpeg = media::jpegData(upright, 0.5);
    if (!jpeg) {
        platform::log::warning(QStringLiteral("SAVE FAULT= the photo gave no JPEG data"));
        return false;
    }
    const QString dir = folder();
    if (!makeFolder(dir))
        return false;
    const QString path = dir + u'/' + m_ownName;
    // Nothing below changes until the write has succeeded, so a failed store keeps the earlier
    // photo, file and address.
    platform::AtomicFile file(path);
    if (!file.write(*jpeg)) {
        platform::log::warning(QStringLiteral("SAVE FAULT= ") + file.errorString());
        return false;
    }
    // A photo stored before in another folder (a test's) is this attachment's no more.
    if (!m_filepath.isEmpty() && m_filepath != path)
        QFile::remove(m_filepath);
    m_filepath = path;
    m_picture = upright;
    m_imageurl.clear();
    // Any upload still in flight now carries an older generation and comes back superseded.
    ++m_generation;
    return true;
}

void PhotoAttachment::showSheet(ui::ViewController* screen)
{
    if (!screen)
        return;
    auto* sheet = new ui::AlertController(QStringLiteral("拍照记录"), QString(), ui::AlertController::Style::ActionSheet);
    // The sheet's actions run later, and the guard reads null if the screen has gone by then.
    QPointer<ui::ViewController> guard(screen);
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    sheet->addAction(QStringLiteral("拍照"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, guard] { openCamera(guard); }));
    if (m_sheet == Sheet::cameraAndAlbum)
        sheet->addAction(QStringLiteral("从相册选取"), ui::AlertController::ActionStyle::Default,
                         platform::bound(this, [this, guard] { openAlbum(guard); }));
    screen->present(sheet);
}

void PhotoAttachment::openCamera(ui::ViewController* screen)
{
    if (!screen)
        return;
    if (!media::ImagePicker::isSourceAvailable(media::ImageSource::Camera)) {
        // Which notice a missing camera gets depends on the sheet kind, not on the caller.
        if (m_sheet == Sheet::cameraAndAlbum)
            showToast(screen, QStringLiteral("模拟器无法打开照相机,请在真机中使用"));
        else
            platform::log::info(QStringLiteral("模拟其中无法打开照相机,请在真机中使用"));
        return;
    }
    std::function<void()> cancelled;
    // Only the camera-only sheet logs a cancel; the other sheet passes no cancel hook.
    if (m_sheet == Sheet::cameraOnly)
        cancelled = [] { platform::log::info(QStringLiteral("我取消了")); };
    QPointer<ui::ViewController> guard(screen);
    pickPhoto(screen, media::ImageSource::Camera,
              platform::bound(this, [this, guard](QImage picked) { storePicked(guard, picked); }),
              std::move(cancelled));
    // This runs once the picker has been asked to present, not when a picture comes back.
    if (m_cameraForgetsAddress)
        m_imageurl.clear();
}

void PhotoAttachment::openAlbum(ui::ViewController* screen)
{
    QPointer<ui::ViewController> guard(screen);
    pickPhoto(screen, media::ImageSource::PhotoLibrary,
              platform::bound(this, [this, guard](QImage picked) { storePicked(guard, picked); }));
}

void PhotoAttachment::storePicked(ui::ViewController* screen, const QImage& picked)
{
    // Pickers hand pictures over upright, so no rotation is requested.
    if (!store(OrientedImage{picked, ImageOrientation::up})) {
        showToast(screen, saveFailedMessage);
        return;
    }
    if (m_onStored)
        m_onStored();
}

void PhotoAttachment::upload(std::function<void(const PhotoUploadResult&)> done)
{
    using Kind = PhotoUploadResult::Kind;
    QFile file(m_filepath);
    if (m_filepath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // The request body cannot be made: the caller tells the user first, then the console
        // gets the error as it came.
        const QString error = file.errorString();
        done({Kind::notSent, {}});
        platform::log::warning(error);
        return;
    }
    std::vector<net::MultipartPart> parts;
    // The file is always sent under the fixed name image.png, whatever m_ownName is.
    parts.push_back({"file", file.readAll(), fileName, "image/*"});
    if (m_uploadParts == UploadParts::fileAndMobile) {
        const auto& mobile = User::shared().mobile();
        if (mobile && !mobile->isEmpty())
            parts.push_back({"mobile", mobile->toUtf8(), {}, {}});
    }

    // Captured by value and compared with m_generation when the reply arrives.
    const std::uint64_t sentFor = m_generation;
    net::HttpSession::shared().postMultipart(
        QUrl(baseURL() + QStringLiteral("/main/upload")), parts,
        platform::bound(this, [this, sentFor, done = std::move(done)](const net::HttpResponse& response) {
            std::optional<Json> reply;
            if (!response.transportError)
                reply = std::move(response.json);
            platform::log::info(QStringLiteral("=== 上传图片返回原始数据: ") + uploadReplySummary(reply));
            if (sentFor != m_generation) {
                done({Kind::superseded, {}});
                return;
            }
            PhotoUploadResult result = readPhotoUploadReply(reply);
            // A reply with an empty address also overwrites imageurl, so an earlier address never
            // outlives it.
            if (result.kind == Kind::uploaded || result.kind == Kind::emptyAddress) {
                m_imageurl = result.httpurl;
                // Only the address without its query part goes to the log.
                platform::log::info(QStringLiteral("=== 上传图片返回地址: ") + withoutQuery(m_imageurl));
            }
            done(result);
        }),
        {}, net::BodyAs::Json, kUploadReplyMaxBytes);
}

void PhotoAttachment::uploadFrom(ui::ViewController* screen, bool shown,
                                 std::function<void(const PhotoUploadResult&)> done)
{
    // `shown` lets the screen refuse an upload when it displays no photo, even though one is
    // stored.
    if (!hasPhoto() || !shown) {
        showToast(screen, QStringLiteral("请先拍照，再点击上传"));
        return;
    }
    showLoadingToast(screen);
    QPointer<ui::ViewController> guard(screen);
    upload([guard, done = std::move(done)](const PhotoUploadResult& result) {
        // If the screen is gone before the reply arrives, no toast is shown and `done` is never
        // called.
        if (!guard)
            return;
        hideLoadingToast(guard);
        if (result.kind == PhotoUploadResult::Kind::superseded)
            return;
        showToast(guard, result.message());
        if (done)
            done(result);
    });
}

void pickPhoto(ui::ViewController* screen, media::ImageSource source, std::function<void(QImage)> picked,
               std::function<void()> cancelled)
{
    if (!screen)
        return;
    // The picker is parented to the screen, so an unanswered picker goes with it.
    auto* picker = new media::ImagePicker(source, screen);
    QPointer<media::ImagePicker> guard(picker);
    // Either outcome schedules the picker's deletion, and the guard skips that step if the picker
    // has already gone.
    picker->onPicked = [guard, picked = std::move(picked)](QImage image) {
        if (guard)
            guard->deleteLater();
        if (picked)
            picked(std::move(image));
    };
    picker->onCancelled = [guard, cancelled = std::move(cancelled)] {
        if (guard)
            guard->deleteLater();
        if (cancelled)
            cancelled();
    };
    picker->present(screen->view());
}

} // namespace app
