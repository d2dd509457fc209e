/*
 * Builds the shared fixture for the sample-screen tests on a signed-in loopback server. SetUp
 * registers the account, widget and sample screens and installs a scanner frame-source factory
 * that remembers each fake source it hands out. It also answers the form-name lookup with a
 * company and form name that the step screens show. TearDown runs the base teardown first, then
 * removes the factory and the fake image picker. scanTexts feeds one scan to whichever scanner is
 * open, and record and listReply shape the list replies that the lookups decode.
 */
#pragma once

#include "app/account/AccountScreens.h"
#include "app/sample/SampleScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "platform/media/ImagePicker.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/FakeFrameSource.h"
#include "support/SignedInScreenTest.h"

#include <QUrlQuery>

#include <memory>

// The sampling screens over a loopback server, with a signed-in duty person, a scripted
// scanner and camera, and the form names answered.
class SampleTest : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so the server and session exist before screens are registered
        // and replies scripted.
        SignedInScreenTest::SetUp();
        app::registerAccountScreens();
        app::registerWidgetScreens();
        app::registerSampleScreens();
        // The scanner owns the returned unique_ptr while source keeps only the raw pointer, so
        // source is valid while that scanner lives and stays null until a scanner opens.
        scan::CodeScanner::setFrameSourceFactory([this] {
            auto fake = std::make_unique<scan::FakeFrameSource>();
            source = fake.get();
            return fake;
        });
        server.replyJson(path("/common/getfromName"),
                         {{"code", 1}, {"companyname", "示例集团总部"}, {"frmname", "原料取样记录单"}});
    }
    void TearDown() override
    {
        SignedInScreenTest::TearDown();
        // An empty factory and an empty fake leave nothing scripted for the next test.
        scan::CodeScanner::setFrameSourceFactory({});
        media::ImagePicker::setFake({});
    }

    // Delivers one scan with these texts (an empty text is a code without text).
    bool scanTexts(const QStringList& texts)
    {
        // All texts form one delivery, so a scanner that takes the first usable text sees them
        // together.
        std::vector<scan::ScanResult> results;
        for (const QString& text : texts) {
            scan::ScanResult result;
            result.text = text;
            result.format = QStringLiteral("QRCode");
            results.push_back(result);
        }
        // Returns false when no scanner has asked for a source yet or the source refuses the
        // results; events are flushed only after a delivery, so screens have reacted before the
        // caller checks.
        if (!source || !source->pushResults(results))
            return false;
        probes::flushEvents();
        return true;
    }

    // Gives a list item with fixed fields and zero confirmations; the seal defaults to "FQ-0001",
    // and nullptr leaves plasticbinderid out of the item.
    static nlohmann::json record(const char* frmnob, const char* seal = "FQ-0001")
    {
        nlohmann::json r = {{"frmnob", frmnob}, {"itemname", "聚丙烯颗粒"}, {"samplinglocation", "二号仓库"},
                            {"samplingdate", "2026/12/01 09:30:00"}, {"samplingoperator", "李四"},
                            {"accompanyflow", "王五"}, {"bccount", 3}, {"confirmcount", 0}};
        if (seal)
            r["plasticbinderid"] = seal;
        return r;
    }
    // Wraps items in a code-1 reply under checkitems, the key the list decoders read.
    static nlohmann::json listReply(const nlohmann::json& items)
    {
        return {{"code", 1}, {"msg", "ok"}, {"checkitems", items}};
    }

    // Points into the scanner's own frame source and is not owned here.
    scan::FakeFrameSource* source = nullptr;
};
