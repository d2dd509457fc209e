/*
 * Shows one scanned code. viewDidLoad stacks the picture, type and text views at the top of a
 * vertical layout with blank labels. viewDidAppear fills them from the result set beforehand.
 */
#include "app/widgets/ScanResultController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QVBoxLayout>

namespace app {

ScanResultController::ScanResultController(QObject* parent) : ui::ViewController(parent) {}

void ScanResultController::viewDidLoad()
{
    QWidget* root = view();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(20, 100, 20, 20);
    m_codeImg = new ui::ImageView(root);
    m_codeImg->setMinimumHeight(200);
    m_codeTypeLabel = new ui::Label(root);
    m_codeStringLabel = new ui::Label(root);
    layout->addWidget(m_codeImg);
    layout->addWidget(m_codeTypeLabel);
    layout->addWidget(m_codeStringLabel);
    // The trailing stretch keeps the three views packed at the top.
    layout->addStretch();
    m_codeTypeLabel->setText({});
    m_codeStringLabel->setText({});
}

void ScanResultController::viewDidAppear()
{
    // The picture is set, or cleared, even when the labels stay unfilled.
    m_codeImg->setImage(m_codeResult ? m_codeResult->codeImage : QImage());
    // A result lacking a format or text leaves both labels as they were, blank on a first
    // appearance.
    if (!m_codeResult || m_codeResult->format.isNull() || m_codeResult->text.isNull())
        return;
    m_codeTypeLabel->setText(QStringLiteral("码的类型:") + m_codeResult->format);
    m_codeStringLabel->setText(QStringLiteral("码的内容:") + m_codeResult->text);
}

} // namespace app
