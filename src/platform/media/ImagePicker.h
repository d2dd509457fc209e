#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace media {

class AlbumPickerView;
class CameraCaptureView;

enum class ImageSource { Camera, PhotoLibrary };

// Lets the user take one photo or pick one picture. It never blocks: present() shows the
// camera or the album over the host's window, and the picker ends with exactly one of
// onPicked or onCancelled, called after it has closed.
class ImagePicker : public QObject {
    Q_OBJECT
public:
    explicit ImagePicker(ImageSource source, QObject* parent = nullptr);
    ~ImagePicker() override;

    // The camera is available with a camera device, or with a demo camera: the setting
    // "media.demoCamera" naming a readable picture, which the shutter then takes. It also counts
    // as available when the camera module cannot be loaded: presenting the camera then shows
    // CameraModule::unavailableMessage in a toast over the host's window and cancels.
    static bool isSourceAvailable(ImageSource source);
    // The demo camera's picture (null when the setting names none, or no readable picture).
    static QImage demoCameraPicture();
    ImageSource source() const { return m_source; }

    void present(QWidget* host);
    bool isPresented() const { return m_presented; }
    // Closes the picker as the user's cancel would.
    void cancel();

    std::function<void(QImage image)> onPicked;
    std::function<void()> onCancelled;

    // Tests script the user: every picker presented while a fake is set answers with the
    // returned picture, or cancels on nothing, on a later turn of the event loop; both sources
    // count as available. An empty function restores the real pickers.
    using FakeAnswer = std::function<std::optional<QImage>(ImageSource source)>;
    static void setFake(FakeAnswer answer);

private:
    void presentLibrary(QWidget* host);
    void presentCamera(QWidget* host);
    void finishLater(std::optional<QImage> image);
    void finish(std::optional<QImage> image);

    ImageSource m_source;
    bool m_presented = false;
    QPointer<AlbumPickerView> m_album;
    QPointer<CameraCaptureView> m_camera;
};

} // namespace media
