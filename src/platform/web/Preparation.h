#pragma once

class QWidget;

namespace web {

// Call before the QApplication is made. It only sets process attributes and the environment;
// the web engine itself is a module loaded later, with the first page a WebView loads. Without
// this call a WebView loads no engine and shows it unavailable.
//  - Pages are drawn in software: Chromium composites them in software and Qt Quick's software
//    renderer paints them with the widget, so no OpenGL context is made at start, and a window
//    needs nothing of OpenGL for a page to open in it. On X the program then makes no use of
//    OpenGL at all, and its connection to the display is made without it: otherwise the
//    engine's start would load the GL driver on the main thread to learn what it offers (a
//    camera's preview, the one other user, then converts its frames on the processor).
//  - With OA_WEB_DRAWING=opengl in the environment, pages are drawn through OpenGL instead
//    (Chromium may then use the GPU, where it trusts the driver): OpenGL contexts shared with
//    the widgets are allowed, which makes one, loading the GL driver, as the application is made.
//  - Chromium refuses to run as root with its sandbox on, so a root process turns it off.
void prepareBeforeApplication();

// Call on the program's top-level window before it is first shown. Nothing is done unless pages
// are drawn through OpenGL: a page drawn so needs the window's native surface composited by the
// GPU, and a window created without that has its native window destroyed and made again when the
// first page opens (it blinks, and the window manager may move it). A hidden OpenGL widget made up
// front gives the window that surface from the start without loading the engine or Qt Quick.
// Nothing is done on the offscreen and minimal platforms either, which composite in software.
void prepareWindow(QWidget* window);

// Whether the process was prepared for the web engine (prepareBeforeApplication), one way or
// the other; the engine must not be started otherwise.
bool enginePrepared();

} // namespace web
