#pragma once
// What tests and the host's script driver use to drive the window system as a person would:
// the process clock, input injection, pumping, pixel probes and PNG snapshots, and the
// automation hook offered every modal dialog and message box.
//
//     using namespace Zarn::Platform::Testing;
//     ManualClock clock;                       // the process clock stands still until advanced
//     Click(button, {5, 5});                   // press and release, through the normal queue
//     PumpUntilIdle();
//     clock.Advance(500);                      // due timers fire in order, each pumped
//
//     ModalAnswerer answer([](const ModalInfo& m) -> std::optional<INT_PTR> {
//         return m.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDOK) : std::nullopt;
//     });
#include <ZarnPlatform/MsgBox.h>
#include <ZarnPlatform/WinWindow.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zarn::Platform::Testing {

// ---- The process clock -------------------------------------------------------------------

// Switches the process clock to manual time starting at `startMs`, or back to real time.
void UseManualClock(DWORD startMs = 0);
void UseRealClock();
bool IsManualClock();
// Manual clock only: moves time forward by `ms`, stopping at each due timer of the calling
// thread in time order and pumping the calling thread's queue until idle at each stop, so the
// timers fire in order and deterministically. Other threads' queues are woken.
void AdvanceClock(DWORD ms);

// RAII form: manual clock for the scope, real clock after it.
class ManualClock {
public:
    explicit ManualClock(DWORD startMs = 0) { UseManualClock(startMs); }
    ~ManualClock() { UseRealClock(); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void Advance(DWORD ms) { AdvanceClock(ms); }
};

// ---- Pumping -----------------------------------------------------------------------------

// Retrieves, translates and dispatches the calling thread's messages (paint and timer
// messages included) until none is waiting. Stops after `guard` messages, which a test treats
// as a failure (a message that keeps coming back). Returns the number dispatched; a WM_QUIT
// met on the way is put back with PostQuitMessage and ends the pump.
std::size_t PumpUntilIdle(std::size_t guard = 10000);
// The same, each message handed to `deliver` instead of being translated and dispatched here
// (a host's pump step that offers it to its guests first).
std::size_t PumpUntilIdle(const std::function<void(MSG&)>& deliver, std::size_t guard = 10000);
// True when the last PumpUntilIdle on this thread stopped at its guard.
bool PumpHitGuard();

// Called on this thread whenever one of its loops (a modal dialog's, a drag's) is about to wait
// for a message: the hook may produce one (inject input, run the next step of a script) and
// answers true when the loop should look again before it sleeps. Per thread; empty removes it.
void SetIdleHook(std::function<bool()> hook);

// Makes GetMessage give up with -1 when it has waited `realMs` milliseconds of real time
// without a message, so a loop waiting for a message that never comes fails instead of
// hanging. 0 (the default) waits for ever. Per thread.
void SetMessageWaitGuard(DWORD realMs);
bool MessageWaitGuardFired();

// ---- Input, as a person produces it --------------------------------------------------------

enum class MouseButton { Left, Right, Middle };

// Points are in the client coordinates of `hwnd`; the input goes to whatever window a person's
// pointer would reach there (the capture window, or the window under the point).
void MouseMove(HWND hwnd, POINT point, UINT keys = 0);
void MouseDown(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, UINT keys = 0);
void MouseUp(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, UINT keys = 0);
// Move, press and release.
void Click(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, UINT keys = 0);
// Two clicks at once by the clock: a double-click for classes with CS_DBLCLKS.
void DoubleClick(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, UINT keys = 0);
// One notch is WHEEL_DELTA; positive turns away from the user.
void Wheel(HWND hwnd, POINT point, int delta, UINT keys = 0);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void PressKey(UINT virtualKey);
// WM_KEYDOWN, WM_KEYUP for each character (with Shift for upper case and shifted symbols;
// characters without a key come as VK_PACKET); TranslateMessage makes the WM_CHAR.
void TypeText(const std::string& utf8);
// Chooses item `index` of a combo box (opened by a click on its button, the item clicked in its
// list, scrolled to it first) or of a list box, with the mouse as a person chooses, and
// pumps the calling thread. Nothing happens in a control a person cannot reach (hidden, disabled,
// or under a modal dialog).
enum class PickResult { Picked, Unreachable, NoSuchItem, NotAList };
PickResult Pick(HWND control, int index);
// Releases every key and button held down by injection and forgets the last click.
void ResetInput();
HCURSOR CurrentCursor();

// ---- Pictures ------------------------------------------------------------------------------

// Repaints the window's whole tree (erase and paint of every visible window, children at their
// offsets) into its top-level surface. Owner thread only.
void RepaintTree(HWND hwnd);
// The colour (0x00BBGGRR) at a client point of `hwnd` on its top-level surface, as last painted.
std::optional<COLORREF> ProbePixel(HWND hwnd, POINT clientPoint);
// Repaints the window's tree and writes its area of the surface as PNG.
bool WriteWindowPng(HWND hwnd, const std::string& path);

// ---- Drawn text -----------------------------------------------------------------------------

// A text a window drew, where it lies in the window's client area and in which colour.
struct DrawnText {
    std::string text;
    RECT rect{};
    COLORREF colour = 0;
};

// While one lives, the window system records the text each window draws (DrawText, TextOut,
// ExtTextOut, also through memory contexts copied onto it), so a check can read what a window
// shows without probing pixels. Nothing is recorded, and nothing costs, while none lives.
class DrawnTextRecord {
public:
    DrawnTextRecord();
    ~DrawnTextRecord();
    DrawnTextRecord(const DrawnTextRecord&) = delete;
    DrawnTextRecord& operator=(const DrawnTextRecord&) = delete;
};

// The texts `hwnd` and the windows inside it drew in their last paints that are still shown,
// in the order they were drawn, each rectangle in `hwnd`'s client coordinates; empty while no
// DrawnTextRecord lives.
std::vector<DrawnText> DrawnTexts(HWND hwnd);

// ---- Operations a window offers to automation ------------------------------------------------

// A window names an operation of its own that a person reaches only through a part of it the
// product keeps hidden (the ladder's condition columns), so a script can still drive it. The
// entry checks its arguments and answers false with a reason when they do not fit. Entries go
// with their window.
using Entry = std::function<bool(const std::vector<double>& args, std::string& error)>;
void OfferEntry(HWND hwnd, const std::string& name, Entry entry);
// False with `error` when the window offers no entry of that name or the entry refuses.
bool CallEntry(HWND hwnd, const std::string& name, const std::vector<double>& args, std::string& error);
std::vector<std::string> EntryNames(HWND hwnd);

// ---- Modal dialogs and message boxes -----------------------------------------------------

// Menu: a TrackPopupMenu menu; its text lists the items ("id<TAB>text" lines), the answer is the
// command id to pick (0 picks nothing).
enum class ModalKind { Dialog, MessageBox, Menu };

struct ModalInfo {
    ModalKind kind = ModalKind::Dialog;
    int templateId = 0;   // dialog template id; 0 for message boxes
    std::string title;
    std::string text;     // message-box text; empty for dialogs
    std::vector<MessageBoxPart> parts; // a box of parts (MessageBoxParts): each with its font and colour
    UINT buttons = 0;     // message-box type flags (MB_*); 0 for dialogs
    HWND owner = nullptr;
    HWND window = nullptr; // the dialog's window once it exists, for injecting input into it
};

struct ModalRecord {
    ModalInfo info;
    bool answeredByHook = false;
    std::optional<INT_PTR> result; // set when the dialog or box ended
};

// Returns the result to end the modal with at once, or nothing to let its loop run (the
// answerer may have injected input into `info.window` for that loop).
using Answerer = std::function<std::optional<INT_PTR>(const ModalInfo& info)>;

void SetModalAnswerer(Answerer answerer);
void ClearModalAnswerer();
bool HasModalAnswerer();
std::vector<ModalRecord> ModalRecords();
void ClearModalRecords();

// RAII form of SetModalAnswerer; restores the previous answerer.
class ModalAnswerer {
public:
    explicit ModalAnswerer(Answerer answerer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

private:
    Answerer m_previous;
};

// Called by the platform's modal dialogs and message boxes, never by application code:
// records the modal and offers it to the answerer. `ticket` identifies the record for
// FinishModal, which every modal calls with its result when it ends.
struct ModalOffer {
    std::size_t ticket = 0;
    std::optional<INT_PTR> answer;
};
ModalOffer OfferModal(const ModalInfo& info);
void FinishModal(std::size_t ticket, INT_PTR result);

// ---- Shell ---------------------------------------------------------------------------------

// Replaces the program launcher of ShellExecute (argument vector, argv[0] = "xdg-open") so a
// test records what would run; returns whether the launch succeeded. Empty restores spawning.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void SetLauncher(Launcher launcher);

} // namespace Zarn::Platform::Testing
