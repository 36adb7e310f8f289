#pragma once
// The display on GTK 3, in libzarn-display-gtk (link it only where a display is wanted).
// GTK serves as the display only: each shown top-level window of the window system becomes an
// undecorated GTK window painted from the window system's picture, and GTK's input becomes the
// window system's input. GTK's X11 backend is used (XWayland on a Wayland desktop), because
// windows are placed by screen coordinates.
#include <ZarnPlatform/Display.h>

#include <functional>
#include <memory>
#include <string>

typedef struct _GtkIMContext GtkIMContext;

namespace Zarn::Platform {

// Opens the display named by DISPLAY on the calling thread and sets the process DPI from its
// scale factor (96 per unit). Null, with `error` saying why, when there is none to open.
std::unique_ptr<Display> OpenGtkDisplay(std::string& error);

// Called after each redraw of a shown window from its picture has gone to the display server,
// with the redrawn part's extents and its area (picture pixels). For measuring; empty to stop.
using RedrawObserver = std::function<void(HWND topLevel, const RECT& extents, long pixels)>;
void SetRedrawObserver(RedrawObserver observer);

// The input-method context of a GTK display (the one OpenGtkDisplay made), for tests that
// feed it as an input method would; null for any other display.
GtkIMContext* InputMethodOf(Display& display);
// The text an input method is composing now (its preedit), and the top-level window showing
// it at the caret; empty when nothing is being composed.
std::string PreeditOf(Display& display, HWND* shownIn = nullptr);

} // namespace Zarn::Platform
