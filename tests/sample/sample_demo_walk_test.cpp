#include "app/core/Server.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/widgets/PhotoAttachment.h"
#include "app/sample/SampleBatchViewController.h"
#include "app/sample/SampleScanViewControllers.h"
#include "app/sample/SampleViewController.h"
#include "app/sample/centerViewController.h"
#include "app/sample/jieshouViewController.h"
#include "app/sample/quyangViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "sample/SampleFixture.h"
#include "support/DemoServerProcess.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// The try-it walk of the README, through the screens, against the demo's stand-in server run as
// it is: one record found by its batch number, sampled with a scanned seal, confirmed with a
// photo, then found by its scanned code and received.
class SampleDemoWalk : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        ASSERT_TRUE(demo.ready());
        app::setBaseURL(demo.base());
        menu = showInStack(new SampleViewController);
    }
    // The step screen the batch number opens, from the menu button of that step.
    template <class Step>
    Step* findByBatch(ui::Button* menuButton, const QString& batchNumber)
    {
        probe::tap(menuButton);
        probes::flushEvents();
        auto* batch = probes::topScreenAs<SampleBatchViewController>();
        if (!batch)
            return nullptr;
        batch->pcnoRow().cell()->textField()->setText(batchNumber);
        batch->pcnoRow().text = batchNumber;
        probe::tap(batch->confirmButton());
        probes::waitUntil([] { return probes::topScreenAs<Step>() != nullptr; }, probes::kWaitCeilingMs);
        return probes::topScreenAs<Step>();
    }
    // "确认", "确定", then the success alert of the form's name, which closes the step.
    void saveAndClose(SampleStepViewController* step)
    {
        probe::tap(step->confirmButton());
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        ASSERT_TRUE(waitForAlert(QStringLiteral("原料取样记录单")));
        EXPECT_EQ(probes::alertMessage(), QStringLiteral("保存成功"));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        EXPECT_NE(probes::topScreen(), step);
    }
    void backToMenu()
    {
        navigation->popToRoot(false);
        probes::flushEvents();
    }

    support::DemoServerProcess demo{OA_DEMO_SERVER};
    SampleViewController* menu = nullptr;
};

} // namespace

TEST_F(SampleDemoWalk, OneRecordThroughSamplingConfirmationAndReceipt)
{
    const QString batchNumber = QStringLiteral("PC2026-002");
    const QString code = QStringLiteral("QY20261202001");

    // Sampling: found by batch number, the seal scanned.
    auto* sampling = findByBatch<quyangViewController>(menu->quyangButton(), batchNumber);
    ASSERT_NE(sampling, nullptr);
    ASSERT_TRUE(sampling->detailmodel());
    ASSERT_EQ(sampling->detailmodel()->size(), 1u);
    EXPECT_EQ(sampling->detailmodel()->front().frmnob, code);
    ASSERT_TRUE(probes::waitUntil([&] { return sampling->companyNameRow().title == QStringLiteral("示例集团总部"); }, probes::kWaitCeilingMs));
    probe::tap(sampling->plasticBinderIDviewRow().cell()->rightButton());
    probes::flushEvents();
    ASSERT_NE(probes::topScreenAs<ScanQuYangViewController>(), nullptr);
    ASSERT_TRUE(scanTexts({QStringLiteral("FQ-0004")}));
    EXPECT_EQ(sampling->plasticBinderIDviewRow().text, QStringLiteral("FQ-0004"));
    saveAndClose(sampling);
    backToMenu();

    // Confirmation: the same batch, a photo taken and uploaded.
    auto* confirmation = findByBatch<centerViewController>(menu->centerButton(), batchNumber);
    ASSERT_NE(confirmation, nullptr);
    ASSERT_EQ(confirmation->detailmodel()->size(), 1u);
    EXPECT_EQ(confirmation->detailmodel()->front().plasticbinderid, QStringLiteral("FQ-0004"));
    confirmation->photo().setFolder(m_dir.path() + QStringLiteral("/photos"));
    media::ImagePicker::setFake([](media::ImageSource) -> std::optional<QImage> {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    });
    confirmation->showPhotoSheet();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
    ASSERT_TRUE(probes::waitUntil([&] { return !confirmation->filepath().isEmpty(); }, probes::kWaitCeilingMs));
    probe::tap(confirmation->uploadButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("图片上传成功!")));
    const QString uploaded = confirmation->imageurl();
    EXPECT_TRUE(uploaded.startsWith(QStringLiteral("http")));
    saveAndClose(confirmation);
    backToMenu();

    // Receipt: found by its scanned code; its sampling photo is the one uploaded.
    probe::tap(menu->jieshouButton());
    probes::flushEvents();
    auto* batch = probes::topScreenAs<SampleBatchViewController>();
    ASSERT_NE(batch, nullptr);
    probe::tap(batch->scanButton());
    probes::flushEvents();
    ASSERT_NE(probes::topScreenAs<ScanSampelViewController>(), nullptr);
    ASSERT_TRUE(scanTexts({code}));
    ASSERT_TRUE(probes::waitUntil([] { return probes::topScreenAs<jieshouViewController>() != nullptr; }, probes::kWaitCeilingMs));
    auto* receipt = probes::topScreenAs<jieshouViewController>();
    ASSERT_EQ(receipt->detailmodel()->size(), 1u);
    EXPECT_EQ(receipt->detailmodel()->front().mage, uploaded);
    receipt->applySealScan(QStringLiteral("FQ-0004"));
    saveAndClose(receipt);
    backToMenu();

    // Done: the record waits in no step any more.
    for (ui::Button* button : {menu->quyangButton(), menu->centerButton(), menu->jieshouButton()}) {
        auto* step = findByBatch<SampleStepViewController>(button, batchNumber);
        ASSERT_NE(step, nullptr);
        EXPECT_TRUE(step->detailmodel()->empty());
        backToMenu();
    }
}

// A scanned text of a megabyte goes to the stand-in server too, and finds nothing.
TEST_F(SampleDemoWalk, AMegabyteCodeIsLookedUp)
{
    platform::log::setSink([](const QString&) {});
    probe::tap(menu->quyangButton());
    probes::flushEvents();
    auto* batch = probes::topScreenAs<SampleBatchViewController>();
    ASSERT_NE(batch, nullptr);
    probe::tap(batch->scanButton());
    probes::flushEvents();
    ASSERT_NE(probes::topScreenAs<ScanSampelViewController>(), nullptr);
    ASSERT_TRUE(scanTexts({QString(1 << 20, QLatin1Char('Q'))}));
    ASSERT_TRUE(probes::waitUntil([] { return probes::topScreenAs<quyangViewController>() != nullptr; }, probes::kWaitCeilingMs));
    EXPECT_TRUE(probes::topScreenAs<quyangViewController>()->detailmodel()->empty());
    platform::log::setSink({});
}
