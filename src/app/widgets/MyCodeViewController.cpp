/*
 * Builds two shadowed white cards on the screen's root view and fills them with a generated QR
 * code and a Code 128 bar code. The cards exist from construction but are parented to the root
 * only in viewDidLoad(). When the code module is unavailable, the cards stay empty and a toast
 * says why.
 */
#include "app/widgets/MyCodeViewController.h"

#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/widgets/ScanImages.h"
#include "platform/foundation/Log.h"
#include "platform/scan/CodeGenerator.h"
#include "platform/scan/CodesModule.h"
#include "platform/ui/ImageView.h"

#include <QGraphicsDropShadowEffect>

namespace app {

namespace {

void addCardShadow(QWidget* card)
{
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(4);
    shadow->setColor(colors::dim);
    card->setGraphicsEffect(shadow);
}

const QString kDemoText = QStringLiteral("oa-demo@example.com");

} // namespace

MyCodeViewController::MyCodeViewController(QObject* parent) : ui::ViewController(parent)
{
    m_qrView = new QWidget;
    m_qrImgView = new ui::ImageView(m_qrView);
    m_tView = new QWidget;
    m_tImgView = new ui::ImageView(m_tView);
}

MyCodeViewController::~MyCodeViewController()
{
    for (QWidget* card : {m_qrView.data(), m_tView.data()}) {
        // A card that was never given a parent, because the view never loaded, belongs to nothing
        // else and is freed here.
        if (card != nullptr && card->parent() == nullptr)
            delete card;
    }
    platform::log::info(QStringLiteral("MyCodeViewController deinit"));
}

void MyCodeViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setStyleSheet(QStringLiteral("background: %1;").arg(colors::css(colors::white)));
    const double width = root->width();
    // Example: a 360-wide root gives 300-wide cards at x 30, and the 6-point insets leave a 288
    // square for the QR image.
    const int side = int(width * 5 / 6);
    const int x = int((width - side) / 2);

    m_qrView->setParent(root);
    m_qrView->setGeometry(x, 100, side, side);
    m_qrView->setAutoFillBackground(true);
    m_qrView->setStyleSheet(QStringLiteral("background: %1;").arg(colors::css(colors::white)));
    addCardShadow(m_qrView);
    m_qrImgView->setGeometry(6, 6, side - 12, side - 12);
    m_qrView->show();

    m_tView->setParent(root);
    // QRect::bottom() is top plus height minus one, so this places the second card 20 below the
    // first.
    m_tView->setGeometry(x, m_qrView->geometry().bottom() + 1 + 20, side, int(side * 0.5));
    addCardShadow(m_tView);
    m_tImgView->setGeometry(6, 6, side - 12, int(side * 0.5) - 12);
    m_tView->show();

    if (!scan::CodesModule::isAvailable()) {
        showToast(this, scan::CodesModule::unavailableMessage);
        return;
    }
    m_qrImgView->setImage(scan::CodeGenerator::qr(kDemoText, m_qrImgView->size(), ScanImages::logo()));
    // Made at the QR view's size, as the card scales it to fit.
    m_tImgView->setImage(scan::CodeGenerator::code128(QStringLiteral("005103906002"), m_qrImgView->size()));
}

} // namespace app
