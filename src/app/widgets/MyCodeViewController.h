#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

#include "platform/ui/ImageView.h"

namespace app {

// A demonstration QR code (with the app's emblem in its centre) and a Code 128 bar code, each
// on a shadowed card.
class MyCodeViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit MyCodeViewController(QObject* parent = nullptr);
    ~MyCodeViewController() override;

    QWidget* qrView() const { return m_qrView; }
    ui::ImageView* qrImgView() const { return m_qrImgView; }
    QWidget* tView() const { return m_tView; }
    ui::ImageView* tImgView() const { return m_tImgView; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QWidget> m_qrView;
    QPointer<ui::ImageView> m_qrImgView;
    QPointer<QWidget> m_tView;
    QPointer<ui::ImageView> m_tImgView;
};

} // namespace app
