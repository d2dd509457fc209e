/*
 * Checks that the cut form's equipment photo upload posts the picked picture as a single multipart
 * part. A fake image picker hands back a small red picture, and the form stores it in the test's
 * folder. Tapping the upload button then posts to /main/upload, and the test compares the recorded
 * request with the stored file. TearDown clears the fake so no later test receives the picture.
 */
#include "PowerFixture.h"

#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/QiesongdianSendViewController.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/media/ImagePicker.h"
#include "platform/ui/Button.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The equipment form of a cut piece, its photo stored in the test's folder.
class PowerPhotoUpload : public PowerTest {
protected:
    void TearDown() override
    {
        // Replacing the fake with an empty one keeps a test's picture lambda from outliving it,
        // and this is done before the base teardown runs.
        media::ImagePicker::setFake({});
        PowerTest::TearDown();
    }

    app::QiesongdianSendViewController* openCutForm()
    {
        // Builds one piece with every field filled and frmno QD1 on its detail model, so the form
        // has a complete piece to show.
        app::EquipmentHandover piece;
        piece.formmain = QStringLiteral("1");
        piece.number = QStringLiteral("1");
        piece.sbname = QStringLiteral("进线柜");
        piece.sbno = QStringLiteral("S1");
        piece.lockout = QStringLiteral("1");
        piece.dutyman = QStringLiteral("张三");
        piece.scanresult = QStringLiteral("A");
        piece.qiesongdiandetailmodel.frmno = QStringLiteral("QD1");
        auto* form = new app::QiesongdianSendViewController;
        form->setEquipment(piece);
        // Pointing the photo folder at the test's directory keeps the stored file there, where the
        // test later reads it back to compare bytes.
        form->photo().setFolder(m_dir.path());
        return push(form);
    }
};

// The photo goes up alone: one part "file" named "image.png", whatever the session holds (the
// pallet's upload adds the mobile; this one does not), and no session values in the address.
TEST_F(PowerPhotoUpload, ThePhotoGoesUpAsTheOnlyPart)
{
    app::User::shared().setMobile(QStringLiteral("13800000000"));
    app::User::shared().setToken(QStringLiteral("secret-token"));
    // The form's name lookup is answered before the form opens, so its load is not left waiting on
    // an unanswered request.
    server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "某电力公司"}, {"frmname", "切送电单"}});
    media::ImagePicker::setFake([](media::ImageSource) -> std::optional<QImage> {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture;
    });
    auto* form = openCutForm();
    form->startPhotoCapture();
    ASSERT_TRUE(waitForAlert(QStringLiteral("拍照记录")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
    // Capture finishes asynchronously, so the upload is only tapped once the form reports it holds
    // a photo.
    ASSERT_TRUE(probes::waitUntil([&] { return form->photo().hasPhoto(); }, probes::kWaitCeilingMs));

    server.replyJson(path("/main/upload"), {{"code", "1"}, {"httpurl", "http://files/1.jpg"}});
    probe::tap(form->uploadButton());
    ASSERT_TRUE(waitForRequest("/main/upload"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->imageurl() == QStringLiteral("http://files/1.jpg"); }, probes::kWaitCeilingMs));

    const support::RecordedRequest request = server.requestsTo(path("/main/upload")).back();
    EXPECT_EQ(request.method, "POST");
    // The mobile and token put in the session above must not leak into the query string.
    EXPECT_TRUE(request.query.isEmpty()) << request.query.toString().toStdString();
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    const auto parts = request.parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, QStringLiteral("image.png"));
    EXPECT_EQ(parts[0].contentType, "image/*");
    QFile stored(form->filepath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The part's bytes must equal the file the form stored, so the upload sends exactly what was
    // saved.
    EXPECT_EQ(parts[0].data, stored.readAll());
}

} // namespace
