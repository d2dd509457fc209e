#pragma once

#include <QString>

namespace ui {
class ImageView;
}

namespace app {

// Shows the picture at `url` in `imageView` once it has arrived, through the one picture loader
// (ui::ImageView::setImageUrl: its memory and disk caches, decoded off the main thread). A
// reply that is not a picture, or a failed transfer (written to the log), leaves the view as it
// was. Only http and https addresses are fetched. A view gone before the reply is left alone.
void loadImageFromURL(const QString& url, ui::ImageView* imageView);

} // namespace app
