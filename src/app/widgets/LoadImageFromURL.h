#pragma once

#include <QString>

namespace ui {
class ImageView;
}

namespace app {

// Fetches the picture at `url` through the shared session (its cache, a 60-second time-out) and
// shows it in `imageView` when the reply arrives. A reply that is not an image leaves the view
// without an image; a transport error is only logged and leaves the view as it was. Only http
// and https addresses are fetched. A view gone before the reply is left alone.
void loadImageFromURL(const QString& url, ui::ImageView* imageView);

} // namespace app
