#pragma once

#include <QPixmap>
#include <QString>

namespace app {

// The images of the radio and check group buttons ("checked.png", "unchecked.png",
// "checkedfilled.png", "uncheckedfilled.png"): a 20-point mark from the app's icon table, which
// fits the 25 points the layout adds to each text; a bundled or drawn mark when the icon set is
// missing.
QPixmap groupButtonImage(const QString& name);

} // namespace app
