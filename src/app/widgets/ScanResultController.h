/*
 * Declares the result screen. Only viewDidAppear reads the result, so the owner sets it before the
 * screen appears. The view accessors return null until the view has loaded.
 */
#pragma once

#include "platform/scan/ScanResult.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <optional>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace app {

// One scanned code: its picture, its type and its text.
class ScanResultController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ScanResultController(QObject* parent = nullptr);

    const std::optional<scan::ScanResult>& codeResult() const { return m_codeResult; }
    // A result set after the screen has appeared shows only on the next appearance.
    void setCodeResult(const scan::ScanResult& result) { m_codeResult = result; }

    ui::ImageView* codeImg() const { return m_codeImg; }
    ui::Label* codeTypeLabel() const { return m_codeTypeLabel; }
    ui::Label* codeStringLabel() const { return m_codeStringLabel; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    QPointer<ui::ImageView> m_codeImg;
    QPointer<ui::Label> m_codeTypeLabel;
    QPointer<ui::Label> m_codeStringLabel;
    // Empty until set; the screen then shows no picture and no text.
    std::optional<scan::ScanResult> m_codeResult;
};

} // namespace app
