#pragma once

#include "app/widgets/ScanBarViewController.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

// A seal-number scan: the first text of a delivery goes to scanResultCallback, then the screen
// closes. The two steps that read a seal each have their own.
class SealScanViewController : public ScanBarViewController {
    Q_OBJECT
public:
    using ScanBarViewController::ScanBarViewController;

    std::function<void(const QString&)> scanResultCallback;

protected:
    void handleScannedText(const QString& text) override;
};

// The sampling step's seal scan.
class ScanQuYangViewController : public SealScanViewController {
    Q_OBJECT
public:
    explicit ScanQuYangViewController(QObject* parent = nullptr);
};

// The receipt step's seal scan.
class ScanJieShouViewController : public SealScanViewController {
    Q_OBJECT
public:
    explicit ScanJieShouViewController(QObject* parent = nullptr);
};

// The record-code scan of a batch-number screen: the first text of a delivery is looked up as
// the record's form number for the step `keys`; further deliveries wait until its reply. A
// record found replaces this screen with the step screen; a failure shows its message and scans
// on.
class ScanSampelViewController : public ScanBarViewController {
    Q_OBJECT
public:
    explicit ScanSampelViewController(QObject* parent = nullptr);

    QString keys;
    std::optional<QString> scanresult;

protected:
    void handleScannedText(const QString& text) override;

private:
    void openSampleStep();
    void showCodeLookupFailure(const QString& message);
};

} // namespace app
