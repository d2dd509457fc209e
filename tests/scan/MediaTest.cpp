#include "platform/foundation/Settings.h"
#include "platform/media/CameraCaptureView.h"
#include "platform/media/ImageData.h"
#include "platform/media/ImagePicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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
    EXPECT_TRUE(ImagePicker::isSourceAvailable(ImageSource::Camera));

    ImagePicker camera(ImageSource::Camera);
    Outcome took;
    took.watch(camera);
    camera.present(nullptr);
    EXPECT_TRUE(camera.isPresented());
    EXPECT_FALSE(took.ended()); // never answers inside present()
    ASSERT_TRUE(QTest::qWaitFor([&] { return took.ended(); }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(took.picked, 1);
    EXPECT_EQ(took.cancelled, 0);
    EXPECT_EQ(took.image, photo);
    EXPECT_FALSE(camera.isPresented());

    ImagePicker library(ImageSource::PhotoLibrary);
    Outcome chose;
    chose.watch(library);
    library.present(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chose.ended(); }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(chose.picked, 0);
    EXPECT_EQ(chose.cancelled, 1);

    EXPECT_EQ(asked, (std::vector<ImageSource>{ImageSource::Camera, ImageSource::PhotoLibrary}));
}

TEST_F(ImagePickerTest, PickerGoneBeforeTheAnswerCallsNobody)
{
    ImagePicker::setFake([](ImageSource) { return std::optional<QImage>(QImage(4, 4, QImage::Format_RGB32)); });
    Outcome outcome;
    auto picker = std::make_unique<ImagePicker>(ImageSource::Camera);
    outcome.watch(*picker);
    picker->present(nullptr);
    picker.reset();
    QTest::qWait(50);
    EXPECT_FALSE(outcome.ended());
}

TEST_F(ImagePickerTest, CameraWithoutADeviceCancels)
{
    if (ImagePicker::isSourceAvailable(ImageSource::Camera))
        GTEST_SKIP() << "this machine has a camera";
    ImagePicker picker(ImageSource::Camera);
    Outcome outcome;
    outcome.watch(picker);
    picker.present(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, 2000));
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
    picker.present(&host);
    auto* view = host.findChild<media::CameraCaptureView*>();
    ASSERT_NE(view, nullptr);
    QPushButton* shutter = nullptr;
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->text().isEmpty())
            shutter = button;
    ASSERT_NE(shutter, nullptr);
    EXPECT_TRUE(shutter->isEnabled());
    shutter->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, 2000));
    EXPECT_EQ(outcome.picked, 1);
    EXPECT_EQ(outcome.image.size(), still.size());
    EXPECT_EQ(outcome.image.pixelColor(10, 10), QColor(Qt::darkGreen));
    settings.set(QStringLiteral("media.demoCamera"), QString());
}

QFileDialog* openFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST_F(ImagePickerTest, LibraryUsesANonBlockingFileDialog)
{
    QTemporaryDir dir;
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    const QString picturePath = dir.filePath("photo.png");
    ASSERT_TRUE(picture.save(picturePath));
    const QString notAPicture = dir.filePath("notes.png");
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not an image");
    }

    struct Case {
        QString file; // empty: the user cancels
        int picked;
        int cancelled;
    };
    for (const Case& c : {Case{picturePath, 1, 0}, Case{QString(), 0, 1}, Case{notAPicture, 0, 1}}) {
        SCOPED_TRACE(c.file.toStdString());
        ImagePicker picker(ImageSource::PhotoLibrary);
        Outcome outcome;
        outcome.watch(picker);
        picker.present(nullptr); // returns at once: the dialog is open, nothing answered yet
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openFileDialog()) != nullptr; }, 2000));
        EXPECT_FALSE(outcome.ended());
        if (c.file.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setDirectory(dir.path());
            dialog->selectFile(c.file);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.ended(); }, 2000));
        QTest::qWait(20);
        EXPECT_EQ(outcome.picked, c.picked);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        if (c.picked) {
            EXPECT_EQ(outcome.image.size(), picture.size());
        }
        EXPECT_EQ(openFileDialog(), nullptr); // closed before the answer
    }
}

TEST(ImageDataTest, JpegOfANullImageIsNothing)
{
    EXPECT_FALSE(media::jpegData(QImage()).has_value());

    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const auto bytes = media::jpegData(image);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith("\xFF\xD8"));
    EXPECT_EQ(media::orientedImage(*bytes).size(), image.size());
}

TEST(ImageDataTest, UnreadableBytesGiveANullImage)
{
    EXPECT_TRUE(media::orientedImage({}).isNull());
    EXPECT_TRUE(media::orientedImage("definitely not an image").isNull());
}

// A JPEG of four coloured quarters with an EXIF block that names its orientation.
QByteArray jpegWithOrientation(int orientation)
{
    QImage image(64, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 16, Qt::red);      // A: top left
    painter.fillRect(32, 0, 32, 16, Qt::green);   // B: top right
    painter.fillRect(0, 16, 32, 16, Qt::blue);    // C: bottom left
    painter.fillRect(32, 16, 32, 16, Qt::yellow); // D: bottom right
    painter.end();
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
    const int length = exif.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += exif;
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
    return std::abs(seen.red() - expected.red()) < 60 && std::abs(seen.green() - expected.green()) < 60
           && std::abs(seen.blue() - expected.blue()) < 60;
}

TEST_P(OrientationTest, PictureIsTurnedUpright)
{
    const OrientationCase& c = GetParam();
    const QImage upright = media::orientedImage(jpegWithOrientation(c.orientation));
    ASSERT_FALSE(upright.isNull());
    ASSERT_EQ(upright.size(), c.size);
    const int w = upright.width();
    const int h = upright.height();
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

constexpr auto A = Qt::red, B = Qt::green, C = Qt::blue, D = Qt::yellow;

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
        return "Orientation" + std::to_string(info.param.orientation);
    });

} // namespace
