/*
 * Exercises the media layer. It covers ImagePicker with a scripted fake, without a camera and
 * through the demo camera setting, and the in-window album that browses folders and reads a picked
 * picture in the background. It also covers the album's start folder and the JPEG helpers that
 * encode, turn a picture upright from its EXIF orientation and refuse oversized headers. Pickers
 * answer through onPicked or onCancelled on a later event-loop turn, so tests present, wait with
 * qWaitFor, then pause briefly to catch any second answer. The fixture clears the fake after each
 * picker test.
 */
#include "platform/foundation/Settings.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toast.h"
#include "platform/media/AlbumPickerView.h"
#include "platform/media/CameraCaptureView.h"
#include "platform/media/ImageData.h"
#include "platform/media/ImagePicker.h"
#include "support/WaitProbes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>
#include <QPushButton>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using media::ImagePicker;
using media::ImageSource;

// Records how a picker ended.
struct Outcome {
    int picked = 0;
    int cancelled = 0;
    QImage image;

    // Counting both callbacks, rather than keeping one flag, lets a test catch a picker that
    // answers twice or that both picks and cancels.
    void watch(ImagePicker& picker)
    {
        picker.onPicked = [this](QImage i) {
            ++picked;
            image = i;
        };
        picker.onCancelled = [this] { ++cancelled; };
    }
    bool ended() const { return picked + cancelled > 0; }
};

class ImagePickerTest : public ::testing::Test {
protected:
    void TearDown() override { ImagePicker::setFake({}); }
};

TEST_F(ImagePickerTest, FakeAnswersWithAPictureOrACancelOnALaterTurn)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    std::vector<ImageSource> asked;
    ImagePicker::setFake([&](ImageSource source) -> std::optional<QImage> {
        asked.push_back(source);
        if (source == ImageSource::Camera)
            return photo;
        return std::nullopt;
    });
    // With a fake installed, the camera counts as available whatever the hardware.
    EXPECT_TRUE(ImagePicker::isSourceAvailable(ImageSource::Camera));

    ImagePicker camera(ImageSource::Camera);
    Outcome took;
    took.watch(camera);
    camera.present(nullptr);
    EXPECT_TRUE(camera.isPresented());
    EXPECT_FALSE(took.ended()); // never answers inside present()
    ASSERT_TRUE(QTest::qWaitFor([&] { return took.ended(); }, probes::kWaitCeilingMs));
    // A short wait after the first answer, so that a stray second callback would change the counts
    // checked next.
    QTest::qWait(20);
    EXPECT_EQ(took.picked, 1);
    EXPECT_EQ(took.cancelled, 0);
    EXPECT_EQ(took.image, photo);
    EXPECT_FALSE(camera.isPresented());

    ImagePicker library(ImageSource::PhotoLibrary);
    Outcome chose;
    chose.watch(library);
    library.present(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chose.ended(); }, probes::kWaitCeilingMs));
    QTest::qWait(20);
    EXPECT_EQ(chose.picked, 0);
    EXPECT_EQ(chose.cancelled, 1);

    // The fake records the source of each call, which shows it was asked once per picker, camera
    // first.
    EXPECT_EQ(asked, (std::vector<ImageSource>{ImageSource::Camera, ImageSource::PhotoLibrary}));
}

TEST_F(ImagePickerTest, PickerGoneBeforeTheAnswerCallsNobody)
{
    ImagePicker::setFake([](ImageSource) { return std::optional<QImage>(QImage(4, 4, QImage::Format_RGB32)); });
    Outcome outcome;
    auto picker = std::make_unique<ImagePicker>(ImageSource::Camera);
    outcome.watch(*picker);
    picker->present(nullptr);
    // The picker is destroyed while its answer is still pending; the wait lets that answer's turn
    // pass.
    picker.reset();
    QTest::qWait(50);
    EXPECT_FALSE(outcome.ended());
}

TEST_F(ImagePickerTest, CameraWithoutADeviceCancels)
{
    // Skipped when a camera is present, because the test needs the no-device case.
    if (ImagePicker::isSourceAvailable(ImageSource::Camera))
        GTEST_SKIP() << "this machine has a camera";
    ImagePicker picker(ImageSource::Camera);
    Outcome outcome;
    outcome.watch(picker);
    picker.present(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcome.cancelled, 1);
}

TEST_F(ImagePickerTest, DemoCameraStandsInForAMissingDeviceAndItsShutterTakesThePicture)
{
    if (ImagePicker::isSourceAvailable(ImageSource::Camera))
        GTEST_SKIP() << "this machine has a camera";
    QTemporaryDir dir;
    QImage still(48, 32, QImage::Format_RGB32);
    still.fill(Qt::darkGreen);
    const QString stillPath = dir.filePath("still.png");
    ASSERT_TRUE(still.save(stillPath));
    const QString notAPicture = dir.filePath("note.txt");
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    auto& settings = platform::Settings::shared();
    // A path to a file that is not a picture does not make a demo camera; only a readable picture
    // makes the camera source available.
    settings.set(QStringLiteral("media.demoCamera"), notAPicture);
    EXPECT_FALSE(ImagePicker::isSourceAvailable(ImageSource::Camera));
    settings.set(QStringLiteral("media.demoCamera"), stillPath);
    EXPECT_TRUE(ImagePicker::isSourceAvailable(ImageSource::Camera));

    QWidget host;
    host.resize(375, 812);
    host.show();
    ImagePicker picker(ImageSource::Camera);
    Outcome outcome;
    outcome.watch(picker);
    // Given a host, presenting puts a CameraCaptureView inside it, which is looked up below among
    // the host's children.
    picker.present(&host);
    auto* view = host.findChild<media::CameraCaptureView*>();
    ASSERT_NE(view, nullptr);
    QPushButton* shutter = nullptr;
    // The shutter is taken to be a button with no text; if several match, the last one found is
    // used.
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->text().isEmpty())
            shutter = button;
    ASSERT_NE(shutter, nullptr);
    EXPECT_TRUE(shutter->isEnabled());
    shutter->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcome.picked, 1);
    EXPECT_EQ(outcome.image.size(), still.size());
    EXPECT_EQ(outcome.image.pixelColor(10, 10), QColor(Qt::darkGreen));
    // Cleared so the demo camera does not stand in for a device in later tests.
    settings.set(QStringLiteral("media.demoCamera"), QString());
}

media::AlbumPickerView* openAlbum(QWidget& host)
{
    // Only a visible album counts, so a hidden album view among the host's children reads as no
    // album open; nullptr when none is visible.
    for (auto* album : host.findChildren<media::AlbumPickerView*>())
        if (album->isVisible())
            return album;
    return nullptr;
}

QListWidgetItem* albumItem(media::AlbumPickerView* album, const QString& name)
{
    auto* list = album->findChild<QListWidget*>();
    // When the list is missing the loop does not run and nullptr is returned; names must match the
    // item text exactly.
    for (int row = 0; list && row < list->count(); ++row)
        if (list->item(row)->text() == name)
            return list->item(row);
    return nullptr;
}

void tapItem(media::AlbumPickerView* album, QListWidgetItem* item)
{
    auto* list = album->findChild<QListWidget*>();
    // Clicks the centre of the item's rectangle on the viewport, so the tap goes through the
    // list's own mouse handling.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

ui::Button* albumButton(media::AlbumPickerView* album, const QString& title)
{
    // Matches the title exactly; nullptr when the album has no button by that name.
    for (auto* button : album->findChildren<ui::Button*>())
        if (button->title() == title)
            return button;
    return nullptr;
}

TEST_F(ImagePickerTest, LibraryOpensAnAlbumInsideTheWindow)
{
    QTemporaryDir dir;
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    // A subfolder with a non-ASCII name checks that the album's paths and item texts cope with it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("旅行")));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("旅行/photo.png"))));
    {
        // notes.png holds text and readme.txt is left empty: one file is named like a picture but
        // cannot be read, and the other is not named like a picture at all.
        QFile file(dir.filePath(QStringLiteral("notes.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not an image");
        QFile text(dir.filePath(QStringLiteral("readme.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    }

    QWidget host;
    host.resize(375, 812);
    host.show();
    ImagePicker picker(ImageSource::PhotoLibrary);
    Outcome outcome;
    outcome.watch(picker);
    picker.present(&host);   // returns at once: the album is open, nothing answered yet
    media::AlbumPickerView* album = openAlbum(host);
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(outcome.ended());
    EXPECT_EQ(album->geometry(), host.rect());   // a sheet of the phone window, not a desktop dialog
    // Any visible top-level widget other than the host fails the check and names its class.
    for (auto* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && widget != &host) << widget->metaObject()->className();
    // Before any openFolder call the album shows startFolder(), whose choice is covered by the
    // AlbumStartFolder test.
    EXPECT_EQ(album->folder(), media::AlbumPickerView::startFolder());
    EXPECT_NE(albumButton(album, QStringLiteral("取消")), nullptr);
    EXPECT_NE(albumButton(album, QStringLiteral("上一级")), nullptr);

    // Pictures and folders only; a file that is no picture at all is not offered.
    album->openFolder(dir.path());
    EXPECT_NE(albumItem(album, QStringLiteral("旅行")), nullptr);
    // notes.png is listed even though it holds no picture; the test expects it to be caught only
    // when tapped, below.
    EXPECT_NE(albumItem(album, QStringLiteral("notes.png")), nullptr);
    EXPECT_EQ(albumItem(album, QStringLiteral("readme.txt")), nullptr);

    // A picture that cannot be read is said so, and the album stays for another choice.
    ui::Toast::clearRecord();
    tapItem(album, albumItem(album, QStringLiteral("notes.png")));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ui::Toast::messages().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("无法读取这张图片")});
    QTest::qWait(20);
    EXPECT_FALSE(outcome.ended());
    EXPECT_TRUE(album->isVisible());

    // Into a folder and back up, then a picture.
    tapItem(album, albumItem(album, QStringLiteral("旅行")));
    // folder() is compared as an absolute path.
    EXPECT_EQ(album->folder(), QDir(dir.filePath(QStringLiteral("旅行"))).absolutePath());
    // Going up from the subfolder lands back on the temporary folder itself.
    albumButton(album, QStringLiteral("上一级"))->sendActions();
    EXPECT_EQ(album->folder(), QDir(dir.path()).absolutePath());
    tapItem(album, albumItem(album, QStringLiteral("旅行")));
    tapItem(album, albumItem(album, QStringLiteral("photo.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcome.picked, 1);
    EXPECT_EQ(outcome.image.size(), picture.size());
    QTest::qWait(20);
    EXPECT_EQ(openAlbum(host), nullptr);   // closed before the answer

    // "取消" cancels.
    ImagePicker second(ImageSource::PhotoLibrary);
    Outcome cancelled;
    cancelled.watch(second);
    second.present(&host);
    ASSERT_NE(openAlbum(host), nullptr);
    // openAlbum is asked again because the second picker shows its own album view.
    albumButton(openAlbum(host), QStringLiteral("取消"))->sendActions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled.ended(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(cancelled.cancelled, 1);
    QTest::qWait(20);
    EXPECT_EQ(openAlbum(host), nullptr);
}

// A picked picture is read off the main thread: the album is busy and takes no other choice
// meanwhile, and one cancelled (or closed) before the picture is read hears nothing of it.
TEST_F(ImagePickerTest, AlbumReadsThePickedPictureInTheBackgroundAndDropsALateOne)
{
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("a.png"))));
    QImage other(32, 32, QImage::Format_RGB32);
    other.fill(Qt::cyan);
    ASSERT_TRUE(other.save(dir.filePath(QStringLiteral("b.png"))));
    QWidget host;
    host.resize(375, 812);
    host.show();

    // Picked, then a second tap while the first is read: the first is the pick.
    {
        media::AlbumPickerView album(dir.path(), &host);
        album.setGeometry(host.rect());
        album.show();
        int picked = 0;
        QImage image;
        album.onPicked = [&](QImage i) {
            ++picked;
            image = i;
        };
        tapItem(&album, albumItem(&album, QStringLiteral("a.png")));
        EXPECT_EQ(picked, 0);   // not read on the tap itself
        EXPECT_TRUE(ui::ActivityIndicator::isShown(&album));
        // This second tap comes while a.png is still being read and must be ignored; the waits
        // then show one pick only, with a.png's 64x48 size.
        tapItem(&album, albumItem(&album, QStringLiteral("b.png")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picked > 0; }, probes::kWaitCeilingMs));
        QTest::qWait(50);
        EXPECT_EQ(picked, 1);
        EXPECT_EQ(image.size(), picture.size());
        EXPECT_FALSE(ui::ActivityIndicator::isShown(&album));
    }

    // Cancelled while the picture is read: only the cancel is heard.
    {
        media::AlbumPickerView album(dir.path(), &host);
        album.setGeometry(host.rect());
        album.show();
        int picked = 0, cancelled = 0;
        album.onPicked = [&](QImage) { ++picked; };
        album.onCancelled = [&] { ++cancelled; };
        tapItem(&album, albumItem(&album, QStringLiteral("a.png")));
        // Cancel is pressed right after the tap, before the background read can finish.
        albumButton(&album, QStringLiteral("取消"))->sendActions();
        ASSERT_TRUE(probes::waitForBackgroundWork());   // the picture has been read
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(picked, 0);
    }

    // Closed while the picture is read: nobody is called.
    {
        auto album = std::make_unique<media::AlbumPickerView>(dir.path(), &host);
        album->setGeometry(host.rect());
        album->show();
        int picked = 0;
        album->onPicked = [&](QImage) { ++picked; };
        tapItem(album.get(), albumItem(album.get(), QStringLiteral("a.png")));
        // The album is destroyed while a.png is being read; the wait then lets the read end, so a
        // late pick would have shown in the count.
        album.reset();
        ASSERT_TRUE(probes::waitForBackgroundWork());
        EXPECT_EQ(picked, 0);
    }
}

TEST(AlbumStartFolder, IsThePicturesFolderOrElseHomeNeverTheWorkingFolder)
{
    QTemporaryDir home;
    // HOME and XDG_CONFIG_HOME point at an empty temporary folder, so the answer depends only on
    // whether Pictures exists there and not on the user's own folders or config.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    const QString withoutPictures = media::AlbumPickerView::startFolder();
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    const QString withPictures = media::AlbumPickerView::startFolder();
    // Both answers are taken before the environment is restored, and the checks run after it, so a
    // failing check still leaves HOME as it was.
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    EXPECT_EQ(withoutPictures, home.path());
    EXPECT_EQ(withPictures, home.filePath(QStringLiteral("Pictures")));
}

TEST(ImageDataTest, JpegOfANullImageIsNothing)
{
    EXPECT_FALSE(media::jpegData(QImage()).has_value());

    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const auto bytes = media::jpegData(image);
    ASSERT_TRUE(bytes.has_value());
    // Every JPEG starts with the FF D8 start-of-image marker; decoding the bytes again must give
    // back the 64x48 size.
    EXPECT_TRUE(bytes->startsWith("\xFF\xD8"));
    EXPECT_EQ(media::orientedImage(*bytes).size(), image.size());
}

TEST(ImageDataTest, UnreadableBytesGiveANullImage)
{
    EXPECT_TRUE(media::orientedImage({}).isNull());
    // Empty bytes and plain text both come back as a null image.
    EXPECT_TRUE(media::orientedImage("definitely not an image").isNull());
}

// A JPEG of four coloured quarters with an EXIF block that names its orientation.
QByteArray jpegWithOrientation(int orientation)
{
    // 64x32 with a different colour in each 32x16 quarter, so any turn or mirror moves the colours
    // to recognisably different corners.
    QImage image(64, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 16, Qt::red);      // A: top left
    painter.fillRect(32, 0, 32, 16, Qt::green);   // B: top right
    painter.fillRect(0, 16, 32, 16, Qt::blue);    // C: bottom left
    painter.fillRect(32, 16, 32, 16, Qt::yellow); // D: bottom right
    painter.end();
    // High quality keeps the flat colours close to their painted values after compression.
    QByteArray jpeg = *media::jpegData(image, 0.95);

    // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation tag (0x0112).
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8);
    exif += QByteArray("\x00\x01", 2);
    exif += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray("\x00\x00", 2);
    exif += QByteArray("\x00\x00\x00\x00", 4);
    QByteArray segment("\xFF\xE1", 2);
    // A JPEG segment length counts its own two length bytes but not the FF E1 marker, hence the
    // +2; it is written high byte first.
    const int length = exif.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += exif;
    // Inserted at offset 2, straight after the start-of-image marker, where an APP1 segment
    // normally sits.
    jpeg.insert(2, segment);
    return jpeg;
}

struct OrientationCase {
    int orientation;
    QSize size;
    // Colours seen upright at top left, top right, bottom left, bottom right.
    Qt::GlobalColor topLeft, topRight, bottomLeft, bottomRight;
};

class OrientationTest : public ::testing::TestWithParam<OrientationCase> {};

bool near(QColor seen, QColor expected)
{
    // A tolerance of 60 per channel absorbs JPEG colour drift while still keeping red, green, blue
    // and yellow apart.
    return std::abs(seen.red() - expected.red()) < 60 && std::abs(seen.green() - expected.green()) < 60
           && std::abs(seen.blue() - expected.blue()) < 60;
}

TEST_P(OrientationTest, PictureIsTurnedUpright)
{
    const OrientationCase& c = GetParam();
    const QImage upright = media::orientedImage(jpegWithOrientation(c.orientation));
    ASSERT_FALSE(upright.isNull());
    // Orientations 5 to 8 swap width and height, so their expected size is 32x64.
    ASSERT_EQ(upright.size(), c.size);
    const int w = upright.width();
    const int h = upright.height();
    // Each probe is the centre of a quarter, well away from the blurred borders between colours.
    const std::pair<QPoint, Qt::GlobalColor> probes[] = {
        {{w / 4, h / 4}, c.topLeft},
        {{3 * w / 4, h / 4}, c.topRight},
        {{w / 4, 3 * h / 4}, c.bottomLeft},
        {{3 * w / 4, 3 * h / 4}, c.bottomRight},
    };
    for (const auto& [point, colour] : probes)
        EXPECT_TRUE(near(upright.pixelColor(point), QColor(colour)))
            << "at " << point.x() << "," << point.y() << " saw " << upright.pixelColor(point).name().toStdString()
            << " expected " << QColor(colour).name().toStdString();
}

TEST(ImageDataTest, PhotosBeyondTheReaderLimitAreReadSmallerAndBombsAreRefused)
{
    // 48 megapixels, as today's phones take them: more than the reader decodes whole.
    QByteArray jpeg;
    {
        QImage photo(8000, 6000, QImage::Format_RGB888);
        photo.fill(Qt::blue);
        QPainter painter(&photo);
        painter.fillRect(0, 0, 4000, 3000, Qt::yellow);   // the top left quarter
        painter.end();
        // Low quality keeps the encoded file small; value_or turns a failed encode into the empty
        // check below.
        jpeg = media::jpegData(photo, 0.3).value_or(QByteArray());
    }
    ASSERT_FALSE(jpeg.isEmpty());
    const QImage read = media::orientedImage(jpeg);
    // The 8000x6000 photo is read at half size each way, 4000x3000, with the yellow quarter still
    // at top left: (1000, 750) lies inside it and (3000, 2250) in the blue.
    ASSERT_EQ(read.size(), QSize(4000, 3000));
    EXPECT_TRUE(near(read.pixelColor(1000, 750), QColor(Qt::yellow)));
    EXPECT_TRUE(near(read.pixelColor(3000, 2250), QColor(Qt::blue)));

    // From a file, as the album reads it, and its thumbnail.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    EXPECT_EQ(media::orientedImageFromFile(path).size(), QSize(4000, 3000));
    // The 4000x3000 picture scaled to fit 80x80 keeps its 4:3 shape, so it comes out 80x60.
    EXPECT_EQ(media::thumbnailFromFile(path, QSize(80, 80)).size(), QSize(80, 60));

    // A header that claims 20000 x 20000 is refused without being decoded.
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray bomb = media::jpegData(small).value_or(QByteArray());
    // FF C0 marks the baseline frame header; after the marker come a two-byte length and one
    // precision byte, so the height sits at offset 5 and the width at offset 7.
    const qsizetype frame = bomb.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (int offset : {5, 7}) {   // height, then width, big-endian
        bomb[frame + offset] = char(20000 >> 8);
        bomb[frame + offset + 1] = char(20000 & 0xFF);
    }
    // 20000x20000 would be 400 megapixels, and the reader must give a null image instead of
    // decoding it.
    EXPECT_TRUE(media::orientedImage(bomb).isNull());
}

// Short names for the quarter colours, matching the A to D labels in jpegWithOrientation.
constexpr auto A = Qt::red, B = Qt::green, C = Qt::blue, D = Qt::yellow;

// Worked case 6, turned a quarter right: the stored left column, A above C, becomes the top row
// with C on the left, and the right column becomes the bottom row, D then B, in a 32x64 picture.
INSTANTIATE_TEST_SUITE_P(
    AllEight, OrientationTest,
    ::testing::Values(OrientationCase{1, {64, 32}, A, B, C, D},  // as stored
                      OrientationCase{2, {64, 32}, B, A, D, C},  // mirrored
                      OrientationCase{3, {64, 32}, D, C, B, A},  // upside down
                      OrientationCase{4, {64, 32}, C, D, A, B},  // flipped
                      OrientationCase{5, {32, 64}, A, C, B, D},  // transposed
                      OrientationCase{6, {32, 64}, C, A, D, B},  // turned a quarter right
                      OrientationCase{7, {32, 64}, D, B, C, A},  // transversed
                      OrientationCase{8, {32, 64}, B, D, A, C}), // turned a quarter left
    [](const ::testing::TestParamInfo<OrientationCase>& info) {
        // Names each instance by its orientation number, such as Orientation6.
        return "Orientation" + std::to_string(info.param.orientation);
    });

} // namespace
