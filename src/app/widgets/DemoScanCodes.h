#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace app {

// A sample code the scan screens offer to tap when there is no camera (under the demo).
struct DemoScanCode {
    QString title;
    QString text;
    bool barcode = false;   // a one-dimensional code; a QR code otherwise
};

// The demo's sample codes: every "<subsystem>/scancodes.json" in the folder that the setting
// "scan.demoCodes" names (the stand-in server's samples), each an array of
// {"title": ..., "text": ..., "type": "qr" | "code128"}, in folder order. A subsystem adds its
// payloads with a file of its own. None without the setting; a broken file adds none.
std::vector<DemoScanCode> demoScanCodes();
std::vector<DemoScanCode> readDemoScanCodes(const QString& folder);

// The code's picture, as a printed label would show it.
QImage demoCodePicture(const DemoScanCode& code);

} // namespace app
