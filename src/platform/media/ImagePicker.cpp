/*
 * Runs one pick: present() chooses between a test fake, an immediate cancel, the camera screen and
 * the album, and shows the chosen view over the host's window. finish() closes whatever view is
 * open, then calls onPicked or onCancelled. m_presented makes this happen once: present sets it
 * and returns if already set, finish clears it and returns if already clear. Answers that do not
 * come from a view go through finishLater, so they arrive on a later event-loop turn and never
 * inside present(). The views delete themselves on close, and the QPointers go null with them.
 */
#include "platform/media/ImagePicker.h"

#include "platform/media/AlbumPickerView.h"
#include "platform/media/CameraCaptureView.h"
#include "platform/media/CameraModule.h"
#include "platform/media/ImageData.h"

#include "platform/foundation/Settings.h"
#include "platform/ui/Toast.h"

namespace media {

namespace {

ImagePicker::FakeAnswer& fakeAnswer()
{
    // One answer for every picker; an empty function tests false, so the real pickers are used
    // again.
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
    // Null once the view has already closed and deleted itself.
    if (m_album)
        m_album->deleteLater();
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
    case ImageSource::Camera: {
        // Without the module the camera cannot be asked about; presenting it tells the user why.
        CameraApi* camera = CameraModule::api();
        // True in three cases: the module is missing (presentCamera then tells the user), a device
        // exists, or the demo picture reads. A loaded module with no device and no demo setting
        // gives false.
        return !camera || !camera->cameras().isEmpty() || !demoCameraPicture().isNull();
    }
    case ImageSource::PhotoLibrary:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

QImage ImagePicker::demoCameraPicture()
{
    // The setting and the file are read again on every call.
    const QString path = platform::Settings::shared().value(QStringLiteral("media.demoCamera"));
    if (path.isEmpty())
        return {};
    return orientedImageFromFile(path);
}

void ImagePicker::present(QWidget* host)
{
    // A second present while a pick is open is ignored.
    if (m_presented)
        return;
    m_presented = true;
    if (const FakeAnswer& fake = fakeAnswer()) {
        // A fake that returns nothing cancels.
        finishLater(fake(m_source));
        return;
    }
    if (!isSourceAvailable(m_source)) {
        // Nothing is shown; the caller gets onCancelled on a later turn.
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
    // The view is made a child of the top-level window so that the window's rect covers all of it;
    // without a host it is its own 375×812 window.
    QWidget* window = host ? host->window() : nullptr;
    auto* album = new AlbumPickerView(AlbumPickerView::startFolder(), window);
    album->setAttribute(Qt::WA_DeleteOnClose);
    album->onPicked = [this](QImage image) { finish(std::move(image)); };
    album->onCancelled = [this] { finish(std::nullopt); };
    if (window)
        album->setGeometry(window->rect());
    else
        album->resize(375, 812);
    m_album = album;
    album->show();
    album->raise();
}

void ImagePicker::presentCamera(QWidget* host)
{
    QWidget* window = host ? host->window() : nullptr;
    // A real camera first; the demo picture only stands in for a missing one.
    CameraApi* camera = CameraModule::api();
    // The demo file is only read when there is no device.
    const QImage demo = camera && !camera->cameras().isEmpty() ? QImage() : demoCameraPicture();
    if (!camera && demo.isNull()) {
        // The toast takes the place of a screen, then the pick cancels.
        ui::Toast::show(window, CameraModule::unavailableMessage);
        finishLater(std::nullopt);
        return;
    }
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
    // Before present or after an answer this does nothing.
    if (m_presented)
        finish(std::nullopt);
}

void ImagePicker::finishLater(std::optional<QImage> image)
{
    // With this as the context object, the queued call is dropped if the picker is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this, image = std::move(image)]() mutable { finish(std::move(image)); },
        Qt::QueuedConnection);
}

void ImagePicker::finish(std::optional<QImage> image)
{
    if (!m_presented)
        return;
    // Cleared before the views close and before the callbacks run, so a callback that reaches
    // finish again, or presents again, finds the picker closed.
    m_presented = false;
    // Closed first, then the answer, as a dismissal with a completion.
    // The album and the camera view answer once by themselves; their callbacks may be running
    // right now.
    if (m_album)
        m_album->close();
    if (m_camera)
        m_camera->close();
    // An image goes to onPicked and nothing to onCancelled; one or the other, never both.
    if (image) {
        if (onPicked)
            onPicked(std::move(*image));
    } else if (onCancelled) {
        onCancelled();
    }
}

} // namespace media
