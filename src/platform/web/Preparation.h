#pragma once

namespace web {

// Call before the QApplication is made. It only sets process attributes and the environment;
// the web engine itself starts later, with the first WebView.
//  - Qt's web engine shares OpenGL contexts with the widgets, which must be allowed before the
//    application object exists.
//  - Chromium refuses to run as root with its sandbox on, so a root process turns it off.
void prepareBeforeApplication();

} // namespace web
