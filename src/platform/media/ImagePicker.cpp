#include "platform/media/ImagePicker.h"

#include "platform/media/CameraCaptureView.h"
#include "platform/media/ImageData.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

#include <QFile>
#include <QFileDialog>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QStandardPaths>

namespace media {

namespace {

ImagePicker::FakeAnswer& fakeAnswer()
{
    static ImagePicker::FakeAnswer answer;
    return answer;
}

} // namespace

ImagePicker::ImagePicker(ImageSource source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
}

ImagePicker::~ImagePicker()
{
    // Gone without an answer: close what is open, call nobody.
    onPicked = nullptr;
    onCancelled = nullptr;
    if (m_dialog)
        m_dialog->deleteLater();
    if (m_camera)
        m_camera->deleteLater();
}

void ImagePicker::setFake(FakeAnswer answer)
{
    fakeAnswer() = std::move(answer);
}

bool ImagePicker::isSourceAvailable(ImageSource source)
{
    if (fakeAnswer())
        return true;
    switch (source) {
    case ImageSource::Camera:
        return !QMediaDevices::videoInputs().isEmpty() || !demoCameraPicture().isNull();
    case ImageSource::PhotoLibrary:
        return true;
    }
    return false;
}

QImage ImagePicker::demoCameraPicture()
{
    const QString path = platform::Settings::shared().value(QStringLiteral("media.demoCamera"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return orientedImage(file.readAll());
}

void ImagePicker::present(QWidget* host)
{
    if (m_presented)
        return;
    m_presented = true;
    if (const FakeAnswer& fake = fakeAnswer()) {
        finishLater(fake(m_source));
        return;
    }
    if (!isSourceAvailable(m_source)) {
        finishLater(std::nullopt);
        return;
    }
    if (m_source == ImageSource::Camera)
        presentCamera(host);
    else
        presentLibrary(host);
}

void ImagePicker::presentLibrary(QWidget* host)
{
    auto* dialog = new QFileDialog(host);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QFile file(path);
        const QImage image = file.open(QIODevice::ReadOnly) ? orientedImage(file.readAll()) : QImage();
        if (image.isNull()) {
            // Not a picture after all: the user got nothing, which is a cancel, not a pick.
            platform::log::warning(QStringLiteral("picked file holds no readable image"));
            finish(std::nullopt);
            return;
        }
        finish(image);
    });
    connect(dialog, &QDialog::rejected, this, [this] { finish(std::nullopt); });
    m_dialog = dialog;
    dialog->open();
}

void ImagePicker::presentCamera(QWidget* host)
{
    QWidget* window = host ? host->window() : nullptr;
    // A real camera first; the demo picture only stands in for a missing one.
    const QImage demo = QMediaDevices::videoInputs().isEmpty() ? demoCameraPicture() : QImage();
    auto* view = demo.isNull() ? new CameraCaptureView(window) : new CameraCaptureView(demo, window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->onCaptured = [this](QImage image) { finish(std::move(image)); };
    view->onCancelled = [this] { finish(std::nullopt); };
    if (window)
        view->setGeometry(window->rect());
    else
        view->resize(375, 812);
    m_camera = view;
    view->show();
    view->raise();
}

void ImagePicker::cancel()
{
    if (m_presented)
        finish(std::nullopt);
}

void ImagePicker::finishLater(std::optional<QImage> image)
{
    QMetaObject::invokeMethod(
        this, [this, image = std::move(image)]() mutable { finish(std::move(image)); },
        Qt::QueuedConnection);
}

void ImagePicker::finish(std::optional<QImage> image)
{
    if (!m_presented)
        return;
    m_presented = false;
    // Closed first, then the answer, as a dismissal with a completion.
    if (m_dialog) {
        m_dialog->disconnect(this);
        m_dialog->close();
    }
    // The camera view answers once by itself; its callbacks may be running right now.
    if (m_camera)
        m_camera->close();
    if (image) {
        if (onPicked)
            onPicked(std::move(*image));
    } else if (onCancelled) {
        onCancelled();
    }
}

} // namespace media
