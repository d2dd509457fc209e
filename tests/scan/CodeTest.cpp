/*
 * Checks CodeGenerator and CodeReader against each other: a generated QR or Code128 image is read
 * back to the same text and format. Text a code cannot hold, and pictures with no code in them,
 * give nothing. The QR cases are parameterised over text, image size and an optional logo. The
 * reader's optional cut-out of the code is checked by reading it again.
 */
#include "platform/scan/CodeGenerator.h"
#include "platform/scan/CodeReader.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using scan::CodeGenerator;
using scan::CodeImage;
using scan::CodeReader;

QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

struct QrCase {
    const char* name;
    QString text;
    QSize size;
    bool withLogo;
};

class QrRoundTrip : public ::testing::TestWithParam<QrCase> {};

TEST_P(QrRoundTrip, ReadsBackWhatWasWritten)
{
    const QrCase& c = GetParam();
    // A plain red 30x30 logo, so its presence can be checked by the colour at the exact centre of
    // the code.
    const QImage logo = c.withLogo ? solid({30, 30}, Qt::red) : QImage();
    const QImage code = CodeGenerator::qr(c.text, c.size, logo);
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.size(), c.size);
    if (c.withLogo) {
        EXPECT_EQ(code.pixelColor(c.size.width() / 2, c.size.height() / 2), QColor(Qt::red));
    }

    const auto results = CodeReader::read(code);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, c.text);
    EXPECT_EQ(results[0].format, "QRCode");
    // The reader must give exactly four corners, each inside the generated image.
    ASSERT_EQ(results[0].corners.size(), 4);
    for (const QPointF& corner : results[0].corners)
        EXPECT_TRUE(QRectF(code.rect()).contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(results[0].codeImage.isNull()); // not asked for
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QrRoundTrip,
    ::testing::Values(
        QrCase{"Address", "http://127.0.0.1/db/form?key=1&dyYN=Y", {240, 240}, false},
        QrCase{"Chinese", QString::fromUtf8("请假单：张三，事由：家中有事"), {240, 240}, false},
        QrCase{"ChineseWithLogo", QString::fromUtf8("扫码测试 ✓ 你好"), {240, 240}, true},
        QrCase{"JsonWithLogo",
               R"({"server":"oa.example","db":"a.nsf","form":"F","key":"k1","dyYN":"Y"})",
               {300, 300}, true},
        QrCase{"NotSquare", "005103906002", {320, 200}, false}),
    [](const ::testing::TestParamInfo<QrCase>& info) { return std::string(info.param.name); });

TEST(CodeGeneratorTest, Code128RoundTrip)
{
    const QImage code = CodeGenerator::code128("005103906002", {400, 120});
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.size(), QSize(400, 120));
    const auto results = CodeReader::read(code);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, "005103906002");
    EXPECT_EQ(results[0].format, "Code128");
}

TEST(CodeGeneratorTest, TextTheCodeCannotHoldGivesNoImage)
{
    // Code128 takes neither Chinese characters nor empty text, so both give a null image, as do an
    // empty QR text, a zero size and 5000 characters, more than one QR code can carry.
    EXPECT_TRUE(CodeGenerator::code128(QString::fromUtf8("编号123"), {400, 120}).isNull());
    EXPECT_TRUE(CodeGenerator::code128("", {400, 120}).isNull());
    EXPECT_TRUE(CodeGenerator::qr("", {200, 200}).isNull());
    EXPECT_TRUE(CodeGenerator::qr("text", {0, 0}).isNull());
    EXPECT_TRUE(CodeGenerator::qr(QString(5000, QLatin1Char('x')), {200, 200}).isNull()); // too long
}

TEST(CodeReaderTest, PictureWithoutACodeGivesNothing)
{
    EXPECT_TRUE(CodeReader::read(QImage()).empty());
    EXPECT_TRUE(CodeReader::read(solid({320, 240}, Qt::white)).empty());

    QImage noise(320, 240, QImage::Format_RGB32);
    QPainter painter(&noise);
    painter.fillRect(noise.rect(), Qt::white);
    // Forty black blocks 7 to 11 pixels wide, placed at (i*37)%300 and (i*53)%220, make a busy
    // picture that must still not be read as a code.
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 37) % 300, (i * 53) % 220, 7 + i % 5, 9, Qt::black);
    painter.end();
    EXPECT_TRUE(CodeReader::read(noise).empty());
}

TEST(CodeReaderTest, KeptCodeImageHoldsTheCode)
{
    // A code in a corner of a larger frame: the kept picture is the code, not the frame.
    QImage frame = solid({640, 480}, Qt::white);
    QPainter painter(&frame);
    // The 200x200 code covers x 380..580 and y 40..240 of a 640x480 frame; a cut-out under 300
    // pixels each way shows the frame was cropped rather than copied whole, and reading the
    // cut-out again shows the code survived the crop.
    painter.drawImage(QPoint(380, 40), CodeGenerator::qr(QString::fromUtf8("设备A-01"), {200, 200}));
    painter.end();

    const auto results = CodeReader::read(frame, CodeImage::Keep);
    ASSERT_EQ(results.size(), 1u);
    const QImage& cut = results[0].codeImage;
    ASSERT_FALSE(cut.isNull());
    EXPECT_LT(cut.width(), 300);
    EXPECT_LT(cut.height(), 300);
    const auto again = CodeReader::read(cut);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].text, QString::fromUtf8("设备A-01"));
}

} // namespace
