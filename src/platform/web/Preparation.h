#pragma once

class QWidget;

namespace web {

// Call before the QApplication is made. It only sets process attributes and the environment;
// the web engine itself is a module loaded later, with the first page a WebView loads. Without
// this call a WebView loads no engine and shows it unavailable.
//  - Qt's web engine shares OpenGL contexts with the widgets, which must be allowed before the
//    application object exists.
//  - Chromium refuses to run as root with its sandbox on, so a root process turns it off.
void prepareBeforeApplication();

// Call on the program's top-level window before it is first shown. A web page draws through a
// texture, which needs the window's native surface composited by the GPU; a window created
// without that has its native window destroyed and made again when the first page opens (it
// blinks, and the window manager may move it). A hidden texture-drawn child made up front gives
// the window that surface from the start; an OpenGL widget does it without loading the web
// engine or Qt Quick. Nothing is done on the offscreen and minimal platforms, which composite in
// software.
void prepareWindow(QWidget* window);

} // namespace web
