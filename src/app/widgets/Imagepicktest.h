#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

namespace app {

// A demonstration of the image zoom: one 150-point picture in the middle of the screen, loaded
// from an address, that opens full screen over an opaque backdrop when tapped. The address
// comes from the setting "zoomtest.image.url" unless one is given; none loads nothing.
class Imagepicktest : public ui::ViewController {
    Q_OBJECT
public:
    explicit Imagepicktest(QObject* parent = nullptr);
    Imagepicktest(const QString& imageAddress, QObject* parent = nullptr);

    static constexpr int imageSide = 150;

    QString imageAddress() const { return m_imageAddress; }
    ui::ImageView* imageView() const { return m_imageView; }
    void tapOnImageView();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QString m_imageAddress;
    QPointer<ui::ImageView> m_imageView;
};

} // namespace app
