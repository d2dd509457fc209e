#pragma once

#include <QPixmap>
#include <QString>

namespace app {

// The images of the radio and check group buttons ("checked.png", "unchecked.png",
// "checkedfilled.png", "uncheckedfilled.png"): the bundled image when the app ships one,
// otherwise a drawn 20-point mark that fits the 25 points the layout adds to each text.
QPixmap groupButtonImage(const QString& name);

} // namespace app
