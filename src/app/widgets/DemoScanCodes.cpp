/*
 * Collects the demo's sample codes from one JSON file per subfolder and draws each as a Code 128
 * barcode or a QR code.
 */
#include "app/widgets/DemoScanCodes.h"

#include "app/core/DecodeModel.h"
#include "platform/foundation/Settings.h"
#include "platform/scan/CodeGenerator.h"

#include <QDir>
#include <QFile>

namespace app {

std::vector<DemoScanCode> readDemoScanCodes(const QString& folder)
{
    std::vector<DemoScanCode> codes;
    if (folder.isEmpty())
        return codes;
    const QDir root(folder);
    // Subfolders come in name order, so their codes come in that order; one without a readable
    // file is skipped.
    for (const QString& subsystem : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(root.filePath(subsystem + QStringLiteral("/scancodes.json")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Json list = Json::parse(file.readAll().toStdString(), nullptr, false);
        // Content that is not a JSON array adds nothing.
        if (!list.is_array())
            continue;
        for (const Json& entry : list) {
            if (!entry.is_object())
                continue;
            // A missing or non-string key gives an empty text.
            const auto text = [&entry](const char* key) {
                const auto it = entry.find(key);
                return it != entry.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
            };
            // Any type but "code128", including none, makes a QR code.
            DemoScanCode code{text("title"), text("text"), text("type") == QLatin1String("code128")};
            // Entries without text are dropped.
            if (!code.text.isEmpty())
                codes.push_back(code);
        }
    }
    return codes;
}

std::vector<DemoScanCode> demoScanCodes()
{
    return readDemoScanCodes(platform::Settings::shared().value(QStringLiteral("scan.demoCodes")));
}

QImage demoCodePicture(const DemoScanCode& code)
{
    // Barcodes are drawn 240 by 100, QR codes 200 by 200.
    return code.barcode ? scan::CodeGenerator::code128(code.text, QSize(240, 100))
                        : scan::CodeGenerator::qr(code.text, QSize(200, 200));
}

} // namespace app
