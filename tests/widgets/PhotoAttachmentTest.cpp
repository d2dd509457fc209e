/*
 * Tests how a photo attachment stores, turns and uploads a picture against a local test server,
 * along with the image orientation helper and the app's documents folder. The Photos fixture sends
 * user defaults to a temporary file and secrets to memory, resets the shared user, points the API
 * base URL at the test server and gives the attachment a temporary folder, so every test starts
 * with no session and an empty folder. store() writes a picture, and upload() waits for the
 * asynchronous callback after each test has scripted the server's reply. Cases cover reply
 * parsing, superseded uploads, the reply size cap, unreadable files, log redaction and the picker
 * sheets.
 */
#include "WidgetsTestSupport.h"

#include "app/core/Server.h"
#include "app/core/User.h"
#include "app/widgets/FixOrientation.h"
#include "app/widgets/PhotoAttachment.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImageData.h"
#include "platform/media/ImagePicker.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using app::ImageOrientation;
using app::Json;
using app::PhotoAttachment;
using app::PhotoUploadResult;
using Kind = PhotoUploadResult::Kind;

namespace {

// A 3 x 2 bitmap whose six pixels are told apart by their red value:
//   a b c
//   d e f
enum Pixel { a = 10, b = 50, c = 90, d = 130, e = 170, f = 210 };

// Builds the 3 by 2 image row by row, with red set to the Pixel value and green and blue at zero,
// so rows() can read positions back.
QImage sixPixels()
{
    QImage image(3, 2, QImage::Format_RGB32);
    // values[y][x] follows the a to f diagram above.
    const int values[2][3] = {{a, b, c}, {d, e, f}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(values[y][x], 0, 0));
    return image;
}

// Returns each row's red values, top to bottom and left to right, so a turned or mirrored image
// compares as a plain grid.
QList<QList<int>> rows(const QImage& image)
{
    QList<QList<int>> out;
    for (int y = 0; y < image.height(); ++y) {
        QList<int> row;
        for (int x = 0; x < image.width(); ++x)
            row << qRed(image.pixel(x, y));
        out << row;
    }
    return out;
}

TEST(FixOrientation, EveryExifOrientationComesOutUpright)
{
    struct Case {
        int exif;
        QList<QList<int>> upright;
    };
    // Each grid is the picture as it should be seen. For exif 6 the first upright row is d then a:
    // the stored left column read bottom to top, because a quarter turn right brings that column
    // to the top.
    const Case cases[] = {
        {1, {{a, b, c}, {d, e, f}}},
        {2, {{c, b, a}, {f, e, d}}},       // mirrored
        {3, {{f, e, d}, {c, b, a}}},       // upside down
        {4, {{d, e, f}, {a, b, c}}},       // flipped
        {5, {{a, d}, {b, e}, {c, f}}},     // transposed
        {6, {{d, a}, {e, b}, {f, c}}},     // a quarter turn right
        {7, {{f, c}, {e, b}, {d, a}}},     // transversed
        {8, {{c, f}, {b, e}, {a, d}}},     // a quarter turn left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exif);
        const app::OrientedImage image{sixPixels(), app::orientationFromExif(k.exif)};
        const QImage upright = app::fixOrientation(image);
        // The result is compared with OrientedImage's size, so for exif 5 to 8 that size must
        // already be the turned one, 2 by 3.
        EXPECT_EQ(upright.size(), image.size());
        EXPECT_EQ(rows(upright), k.upright);
    }
    // Upright is returned as it is, not redrawn: a picked picture is never turned twice.
    const QImage picked = sixPixels();
    // An equal cacheKey means the same QImage came back, with no copy of its pixels.
    EXPECT_EQ(app::fixOrientation({picked, ImageOrientation::up}).cacheKey(), picked.cacheKey());
    // A null picture stays null under any orientation.
    EXPECT_TRUE(app::fixOrientation({QImage(), ImageOrientation::right}).isNull());
}

TEST(DocumentsFolder, IsTheAppsOwnAndOwnerOnly)
{
    // The folder lies under the app data location, not the user's shared documents location.
    const QString folder = app::documentsFolder();
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(appData.isEmpty());
    EXPECT_EQ(folder, appData + QStringLiteral("/Documents"));
    EXPECT_NE(folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    ASSERT_TRUE(QFileInfo(folder).isDir());
    // These are all the group and other permission bits; the folder must have none of them, which
    // leaves access to the owner alone.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
}

class Photos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults file sits in the temporary directory and secrets are kept in memory, so no
        // test touches real settings.
        platform::UserDefaults::setStandardFilePath(dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        // The shared user is cleared so that no mobile or token carries over between tests.
        app::User::resetShared();
        ASSERT_TRUE(server.isListening());
        // All API calls go to the test server under /NotesAPI, which matches uploadPath().
        app::setBaseURL(server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
        photo.setFolder(dir.path() + QStringLiteral("/Documents"));
    }
    void TearDown() override
    {
        platform::log::setSink({});
        app::User::resetShared();
    }

    static QImage picture(QColor colour, QSize size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // Always stored upright, so the file keeps the picture's 40 by 30 shape.
    bool store(QColor colour) { return photo.store({picture(colour), ImageOrientation::up}); }
    PhotoUploadResult upload()
    {
        std::optional<PhotoUploadResult> result;
        photo.upload([&](const PhotoUploadResult& r) { result = r; });
        // qWaitFor runs the event loop until the callback fires or the ceiling passes; on a
        // timeout the expectation fails and a default result is returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, probes::kWaitCeilingMs));
        return result.value_or(PhotoUploadResult{});
    }
    static QString uploadPath() { return QStringLiteral("/NotesAPI/main/upload"); }

    QTemporaryDir dir;
    support::TestServer server;
    PhotoAttachment photo;
};

TEST_F(Photos, StoreWritesUprightJpegIntoItsPngFileAndForgetsTheOldAddress)
{
    // The right orientation turns the 40 by 30 picture to 30 by 40 before it is written.
    ASSERT_TRUE(photo.store({picture(Qt::red, {40, 30}), ImageOrientation::right}));
    const QFileInfo stored(photo.filepath());
    EXPECT_EQ(stored.absolutePath(), dir.path() + QStringLiteral("/Documents"));
    // The name starts with "image" and the file sits in the attachment's own folder.
    EXPECT_TRUE(stored.fileName().startsWith(QStringLiteral("image")));
    EXPECT_EQ(stored.suffix(), QStringLiteral("png"));
    QFile file(photo.filepath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8")); // JPEG, whatever the name says
    // Reading the bytes back gives 30 by 40, so the turn was applied to the pixels themselves.
    EXPECT_EQ(media::orientedImage(bytes).size(), QSize(30, 40));

    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/1.jpg"}});
    ASSERT_EQ(upload().kind, Kind::uploaded);
    EXPECT_EQ(photo.imageurl(), QStringLiteral("http://files/1.jpg"));
    // Storing a new picture clears the previous address, because that address belonged to the old
    // file.
    ASSERT_TRUE(store(Qt::blue));
    EXPECT_TRUE(photo.imageurl().isEmpty());
}

TEST_F(Photos, TwoAttachmentsKeepAndUploadTheirOwnPictures)
{
    auto other = std::make_unique<PhotoAttachment>();
    // Both attachments share one folder, so their file names must differ to keep the pictures
    // apart.
    other->setFolder(photo.folder());
    ASSERT_TRUE(store(Qt::red));
    ASSERT_TRUE(other->store({picture(Qt::blue), ImageOrientation::up}));   // another screen's photo
    ASSERT_NE(photo.filepath(), other->filepath());

    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/red.jpg"}});
    ASSERT_EQ(upload().kind, Kind::uploaded);
    const auto parts = server.lastRequest().parts();
    ASSERT_FALSE(parts.empty());
    // The part is sent as image.png whatever the file on disk is called.
    EXPECT_EQ(parts[0].fileName, QStringLiteral("image.png"));
    const QImage sent = media::orientedImage(parts[0].data);
    ASSERT_FALSE(sent.isNull());
    // JPEG is lossy, so the colour is checked against thresholds: high red and low blue show the
    // red picture was sent and not the blue one.
    EXPECT_GT(qRed(sent.pixel(5, 5)), 200);
    EXPECT_LT(qBlue(sent.pixel(5, 5)), 60);

    // The file goes with its attachment; the other one's stays.
    const QString otherFile = other->filepath();
    // Destroying an attachment deletes its file and leaves the other attachment's file alone.
    other.reset();
    EXPECT_FALSE(QFileInfo::exists(otherFile));
    EXPECT_TRUE(QFileInfo::exists(photo.filepath()));
}

TEST_F(Photos, AFailedStoreKeepsThePreviousPhoto)
{
    ASSERT_TRUE(store(Qt::green));
    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/green.jpg"}});
    ASSERT_EQ(upload().kind, Kind::uploaded);
    const QString path = photo.filepath();
    // Kept to show that the failed stores below leave the shown picture unchanged.
    const QImage shown = photo.picture();

    // No JPEG data at all.
    EXPECT_FALSE(photo.store({QImage(), ImageOrientation::up}));
    // A folder that cannot be made: a file stands in its way.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    photo.setFolder(blocker.fileName() + QStringLiteral("/Documents"));
    EXPECT_FALSE(store(Qt::red));
    // A folder that takes no writes.
    const QString locked = dir.path() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // The owner may read and enter the folder but not write to it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    photo.setFolder(locked);
    if (!QFileInfo(locked).isWritable()) { // not as root, who writes anywhere
        EXPECT_FALSE(store(Qt::red));
    }

    // After all the failures, the path, picture and address are still those of the green photo.
    EXPECT_EQ(photo.filepath(), path);
    EXPECT_EQ(photo.picture(), shown);
    EXPECT_EQ(photo.imageurl(), QStringLiteral("http://files/green.jpg"));
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Photos, UploadSendsTheFileThenTheMobileWhereTheFormAsksForIt)
{
    // Both a mobile and a token are set, but at most the mobile is ever sent, and only with
    // fileAndMobile.
    app::User::shared().setMobile(QStringLiteral("13800000000"));
    app::User::shared().setToken(QStringLiteral("secret-token"));
    ASSERT_TRUE(store(Qt::red));
    // By default the file goes alone, whatever the session holds.
    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/1.jpg"}});
    upload();
    ASSERT_EQ(server.lastRequest().parts().size(), 1u);
    EXPECT_EQ(server.lastRequest().parts()[0].name, "file");

    // fileAndMobile adds a second part holding the user's mobile.
    photo.setUploadParts(PhotoAttachment::UploadParts::fileAndMobile);
    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/1.jpg"}});
    upload();
    const auto request = server.lastRequest();
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    const auto parts = request.parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, QStringLiteral("image.png"));
    EXPECT_EQ(parts[0].contentType, "image/*");
    QFile file(photo.filepath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(parts[0].data, file.readAll());
    EXPECT_EQ(parts[1].name, "mobile");
    EXPECT_EQ(parts[1].data, QByteArray("13800000000"));
    // The token never appears anywhere in the request body.
    EXPECT_FALSE(request.body.contains("secret-token"));

    // Without a mobile, only the file.
    app::User::shared().setMobile(std::nullopt);
    upload();
    EXPECT_EQ(server.lastRequest().parts().size(), 1u);
}

TEST_F(Photos, UploadRepliesAreReadInOrderAndCodeIsNeverCompared)
{
    // imageurl is the expected address after the case's reply, and toast is the expected
    // result.message().
    struct Case {
        const char* name;
        std::function<void()> script;
        Kind kind;
        QString imageurl;   // after the reply, starting from "http://old"
        QString toast;
    };
    // Wraps a JSON body in a script that sets the server's reply when the case runs.
    auto json = [this](Json body) { return [this, body] { server.replyJson(uploadPath(), body); }; };
    // The kind follows the reply's shape, not the value of code: a string code of "0" still counts
    // as uploaded. An absent or empty address is emptyAddress and clears imageurl. A numeric code
    // or a success that is not a boolean fails decoding. A missing code or a body that is not an
    // object is a reply error. An HTTP error, a truncated body or a dropped connection is a
    // network error. None of these error kinds touch the old address.
    const Case cases[] = {
        {"code 1 with address", json({{"code", "1"}, {"httpurl", "http://files/a.jpg"}}), Kind::uploaded,
         QStringLiteral("http://files/a.jpg"), QStringLiteral("图片上传成功!")},
        {"code 0 with address", json({{"code", "0"}, {"httpurl", "http://files/b.jpg"}}), Kind::uploaded,
         QStringLiteral("http://files/b.jpg"), QStringLiteral("图片上传成功!")},
        {"no address", json({{"code", "1"}}), Kind::emptyAddress, QString(), QStringLiteral("上传失败!")},
        {"empty address", json({{"code", "1"}, {"httpurl", ""}}), Kind::emptyAddress, QString(),
         QStringLiteral("上传失败!")},
        {"numeric code", json({{"code", 1}, {"httpurl", "http://files/c.jpg"}}), Kind::decodeError,
         QStringLiteral("http://old"), QStringLiteral("数据错误!")},
        {"success not a boolean", json({{"code", "1"}, {"success", "yes"}}), Kind::decodeError,
         QStringLiteral("http://old"), QStringLiteral("数据错误!")},
        {"no code", json({{"httpurl", "http://files/d.jpg"}}), Kind::replyError, QStringLiteral("http://old"),
         QStringLiteral("返回数据错误!")},
        {"an array", json(Json::array({1, 2})), Kind::replyError, QStringLiteral("http://old"),
         QStringLiteral("返回数据错误!")},
        {"a bare text", [this] { server.reply(uploadPath(), "\"ok\""); }, Kind::replyError,
         QStringLiteral("http://old"), QStringLiteral("返回数据错误!")},
        {"HTML", [this] { server.reply(uploadPath(), "<html>502</html>", 502); }, Kind::networkError,
         QStringLiteral("http://old"), QStringLiteral("网络错误!")},
        {"truncated", [this] { server.reply(uploadPath(), "{\"code\":\"1\",\"httpurl\":\"http://x"); },
         Kind::networkError, QStringLiteral("http://old"), QStringLiteral("网络错误!")},
        {"hang-up", [this] { server.hangUp(uploadPath()); }, Kind::networkError, QStringLiteral("http://old"),
         QStringLiteral("网络错误!")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(store(Qt::red));
        server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://old"}});
        ASSERT_EQ(upload().kind, Kind::uploaded);
        // The server is reset before the case scripts its own reply.
        server.reset();
        k.script();
        const PhotoUploadResult result = upload();
        EXPECT_EQ(result.kind, k.kind);
        EXPECT_EQ(result.message(), k.toast);
        EXPECT_EQ(photo.imageurl(), k.imageurl);
        EXPECT_FALSE(photo.filepath().isEmpty()); // the photo itself is never lost
    }
}

// An upload reply has a cap of its own, far below the one of other replies.
TEST_F(Photos, AReplyOverTheSizeLimitIsANetworkError)
{
    ASSERT_TRUE(store(Qt::red));
    // An httpurl of 100 KiB pushes the body past the upload cap, even though it is well-formed
    // JSON.
    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", std::string(100 * 1024, 'x')}});
    const PhotoUploadResult result = upload();
    EXPECT_EQ(result.kind, Kind::networkError);
    EXPECT_EQ(result.message(), QStringLiteral("网络错误!"));
}

TEST_F(Photos, AReplyForAReplacedPhotoChangesNothing)
{
    ASSERT_TRUE(store(Qt::red));
    server.replyJson(uploadPath(), {{"code", "1"}, {"httpurl", "http://files/red.jpg"}});
    // A delay of 300 ms keeps the reply in flight while the photo is replaced.
    server.setDelay(uploadPath(), 300);
    std::optional<PhotoUploadResult> late;
    photo.upload([&](const PhotoUploadResult& r) { late = r; });
    // Waits until the request has reached the server, so the replacement really happens while the
    // upload is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, probes::kWaitCeilingMs));
    ASSERT_TRUE(store(Qt::blue));  // a new photo while the red one is on its way
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.has_value(); }, probes::kWaitCeilingMs));
    // The late reply is reported as superseded, with no message, and the new photo's address stays
    // empty.
    EXPECT_EQ(late->kind, Kind::superseded);
    EXPECT_TRUE(late->message().isEmpty());
    EXPECT_TRUE(photo.imageurl().isEmpty());
}

// A stored file that can no longer be read: nothing is sent, the user is told "上传失败!", and
// only then the console gets the file's error as it came.
TEST_F(Photos, AnUnreadablePhotoIsToldThenItsErrorWritten)
{
    ui::ViewController screen;
    ASSERT_TRUE(store(Qt::red));
    // The file is deleted after the store, so the attachment still has a path but nothing to read.
    ASSERT_TRUE(QFile::remove(photo.filepath()));
    QStringList lines;
    QStringList toastsAtLine;
    // The sink records which toasts exist at the moment each line is written, to prove the toast
    // came before the log line.
    platform::log::setSink([&](const QString& line) {
        lines << line;
        toastsAtLine = ui::Toast::messages();
    });
    ui::Toast::clearRecord();
    std::optional<PhotoUploadResult> told;
    // The result is checked with no wait, so uploadFrom must call back before it returns when the
    // file cannot be read.
    photo.uploadFrom(&screen, true, [&](const PhotoUploadResult& r) { told = r; });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->kind, Kind::notSent);
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("上传失败!")});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(toastsAtLine, QStringList{QStringLiteral("上传失败!")});
    // Opening the missing file gives the same error string the attachment wrote to the log.
    QFile missing(photo.filepath());
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(lines[0], missing.errorString());
    // No request reached the server, and no activity indicator is left on the screen.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(ui::ActivityIndicator::isShown(screen.view()));
}

TEST_F(Photos, ConsoleLinesShowTheReplysCodeAndKeysAndTheAddressWithoutItsQuery)
{
    QStringList lines;
    platform::log::setSink([&](const QString& line) { lines << line; });
    ASSERT_TRUE(store(Qt::red));
    // Values marked SECRET sit in a top-level token, a nested token and the address's query.
    server.replyJson(uploadPath(), {{"code", "1"},
                                    {"token", "tok-SECRET"},
                                    {"data", {{"token", "inner-SECRET"}}},
                                    {"httpurl", "https://files/1.jpg?sig=q-SECRET"}});
    ASSERT_EQ(upload().kind, Kind::uploaded);
    // The stored address keeps its query; only the log hides it.
    EXPECT_EQ(photo.imageurl(), QStringLiteral("https://files/1.jpg?sig=q-SECRET")); // kept whole
    ASSERT_GE(lines.size(), 2);
    // The raw-reply line shows the code and the sorted top-level keys, never their values.
    EXPECT_EQ(lines.filter(QStringLiteral("上传图片返回原始数据: code 1 keys [code,data,httpurl,token]")).size(), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("files/1.jpg")).size() == 1);   // only in the address line
    EXPECT_TRUE(lines.filter(QStringLiteral("上传图片返回地址: https://files/1.jpg?***")).size() == 1);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("SECRET"))) << line.toStdString();
}

} // namespace

// The photo forms' two sheets: what each offers, and how each meets a picture, a cancelled
// camera and a missing one.
TEST_F(Photos, EachSheetOffersItsChoicesAndTellsACancelledOrMissingCameraItsWay)
{
    // A key window with a root view controller, so the sheet and the picker have a screen to
    // present on.
    ui::Window window;
    window.makeKeyAndVisible();
    auto* screen = new ui::ViewController;
    window.setRootViewController(screen);
    probes::flushEvents();
    QStringList console;
    platform::log::setSink([&console](const QString& line) { console << line; });
    // While the picker is open it is a child of the screen; when none is left, it has closed.
    const auto pickerGone = [screen] { return screen->findChildren<media::ImagePicker*>().isEmpty(); };

    struct Case {
        PhotoAttachment::Sheet sheet;
        QStringList actions;
        QString noCameraToast;   // empty: only the console is told
        bool cancelWritten;
    } cases[] = {
        {PhotoAttachment::Sheet::cameraOnly, {QStringLiteral("取消"), QStringLiteral("拍照")}, QString(), true},
        {PhotoAttachment::Sheet::cameraAndAlbum,
         {QStringLiteral("取消"), QStringLiteral("拍照"), QStringLiteral("从相册选取")},
         QStringLiteral("模拟器无法打开照相机,请在真机中使用"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sheet));
        PhotoAttachment sheetPhoto;
        sheetPhoto.setFolder(dir.path() + QStringLiteral("/sheet"));
        sheetPhoto.setSheet(c.sheet);
        int stored = 0;
        // Counts the stored callbacks, so the test can wait until the picked picture has been
        // written.
        sheetPhoto.setOnStored([&stored] { ++stored; });
        std::optional<QImage> answer = picture(Qt::red);
        // The fake picker answers any source with answer: a picture is a pick, and an empty value
        // is a cancel.
        media::ImagePicker::setFake([&answer](media::ImageSource) { return answer; });

        sheetPhoto.showSheet(screen);
        EXPECT_EQ(probes::alertTitle(), QStringLiteral("拍照记录"));
        EXPECT_EQ(probes::alertActions(), c.actions);
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
        ASSERT_TRUE(probes::waitUntil([&stored] { return stored == 1; }, probes::kWaitCeilingMs));
        EXPECT_FALSE(sheetPhoto.filepath().isEmpty());
        // The stored picture is the red one the fake picker returned.
        EXPECT_EQ(sheetPhoto.picture().pixel(0, 0), QColor(Qt::red).rgb());

        // An empty answer makes the next picker session a cancel.
        answer.reset();
        console.clear();
        sheetPhoto.openCamera(screen);
        ASSERT_TRUE(probes::waitUntil(pickerGone, probes::kWaitCeilingMs));
        // Only the camera-only sheet writes a cancel line to the console.
        EXPECT_EQ(console.contains(QStringLiteral("我取消了")), c.cancelWritten);
        // A cancelled pick stores nothing, so the count stays at 1.
        EXPECT_EQ(stored, 1);

        // Removing the fake brings back the real camera availability check.
        media::ImagePicker::setFake({});
        if (media::ImagePicker::isSourceAvailable(media::ImageSource::Camera))
            continue;   // a machine with a camera
        ui::Toast::clearRecord();
        console.clear();
        sheetPhoto.openCamera(screen);
        probes::flushEvents();
        EXPECT_TRUE(pickerGone());
        // With no camera, no picker opens; the camera-and-album sheet shows a toast, while the
        // camera-only sheet writes only to the console.
        EXPECT_EQ(ui::Toast::lastMessage(), c.noCameraToast);
        EXPECT_EQ(console.contains(QStringLiteral("模拟其中无法打开照相机,请在真机中使用")), c.noCameraToast.isEmpty());
    }
}
