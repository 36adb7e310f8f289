#pragma once
// The window system's display: where its top-level windows are shown and where a person's
// input comes from. Without one (the default) everything runs headless: each window lives in
// its own picture and input comes from scripts and tests only.
//
//     std::string why;
//     if (auto display = Zarn::Platform::OpenGtkDisplay(why))   // <ZarnPlatform/GtkDisplay.h>
//         Zarn::Platform::AttachDisplay(std::move(display));   // the UI thread, before its windows
//     ... GetMessage now also serves the display, in every loop ...
//     Zarn::Platform::DetachDisplay();
//
// A display belongs to the thread that attached it. The window system calls it on that thread
// only, from inside its message retrieval; a display in turn feeds that thread's input in
// through the functions below, the same path scripted input takes.
#include <ZarnPlatform/WinWindow.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;

namespace Zarn::Platform {

class Display {
public:
    virtual ~Display() = default;
    // Handles what the display has waiting, without blocking; true when it handled anything.
    virtual bool Serve() = 0;
    // Blocks until the display has something, `wakeFd` is readable (another thread gave the
    // queue work) or `deadline` passes, and handles what came. Leaves `wakeFd` drained.
    virtual void Wait(int wakeFd, std::chrono::steady_clock::time_point deadline) = 0;
    // Brings the shown windows up to the window system's state: which are shown, where, their
    // captions, stacking, activation and capture, and the parts of their pictures drawn since.
    virtual void Present() = 0;
};

// Makes `display` serve the calling thread's message waits; replaces one attached before.
void AttachDisplay(std::unique_ptr<Display> display);
// Back to headless on the calling thread; the display is destroyed.
void DetachDisplay();
// Whether the calling thread's waits are served by a display (its input comes from a person).
bool HasDisplay();

namespace DisplayLink {

// What a display needs to know of a top-level window of its thread.
struct TopLevel {
    HWND hwnd = nullptr;
    RECT rect{};             // screen pixels
    bool visible = false;
    bool enabled = true;
    bool activates = true;   // false for WS_EX_NOACTIVATE windows (menus, drop-down lists)
    bool topmost = false;
    bool toolWindow = false;
    HWND owner = nullptr;
    std::string caption;
};

// The calling thread's top-level windows, top of the stack first.
std::vector<TopLevel> TopLevels();

// The window's picture (referenced: the caller destroys it) and the region of it drawn since
// the last TakePicture of that window, in picture pixels (null when nothing was drawn).
struct Picture {
    cairo_surface_t* surface = nullptr;
    cairo_region_t* damage = nullptr;
};
Picture TakePicture(HWND topLevel);
// The picture alone (referenced), or null for a window that is gone.
cairo_surface_t* PictureOf(HWND topLevel);

// Makes the pictures of top-level windows from now on (null, the default: ordinary image
// surfaces): a display whose server can read a picture's memory directly gives it that memory.
// The maker runs on any thread, inside the window system's lock, and makes a 32-bit RGB image
// surface of the size asked, or returns null for an ordinary one.
using PictureMaker = cairo_surface_t* (*)(int width, int height);
void SetPictureMaker(PictureMaker maker);

// A person's input, in screen pixels; it queues on the calling thread as scripted input does.
enum class Pointer { Move, Down, Up, Wheel };
// `button`: 0 left, 1 right, 2 middle. `wheelDelta`: WHEEL_DELTA a notch, positive away.
void PointerInput(Pointer event, POINT screen, int button = 0, int wheelDelta = 0);
// `character`: what the key types on the person's keyboard layout (0: the key's own).
void KeyInput(UINT virtualKey, bool down, char32_t character = 0);
// Text an input method committed: each character reaches the focus as typed (VK_PACKET).
void TextInput(std::string_view utf8);
// Lets go of every key still held down (the keyboard went to another program meanwhile).
void ReleaseKeys();

// Where text typed now would go: the focus window's caret as a screen rectangle (the caret
// of an edit; the top left of the focus window otherwise). False without a focus.
bool CaretRect(RECT* screen);

} // namespace DisplayLink
} // namespace Zarn::Platform
