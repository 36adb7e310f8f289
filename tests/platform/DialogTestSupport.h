#pragma once
// What the dialog and control tests share: a dialog procedure that records the commands and
// notifications its dialog receives, a pump that runs messages through IsDialogMessage as a
// modeless dialog's loop does, and small template builders.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <functional>
#include <vector>

namespace Zarn::Platform::TestSupport {

struct Notice {
    UINT message; // WM_COMMAND or WM_NOTIFY
    int id;
    UINT code;
    HWND from;
};

// Receives every message of the dialogs using RecordingDialogProc; `handler` may answer one
// (return true with the dialog procedure's result in *result).
struct DialogRecorder {
    std::vector<Notice> notices;
    std::function<bool(HWND, UINT, WPARAM, LPARAM, INT_PTR*)> handler;

    static DialogRecorder*& Current()
    {
        static DialogRecorder* current = nullptr;
        return current;
    }
    DialogRecorder() { Current() = this; }
    ~DialogRecorder() { Current() = nullptr; }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    std::vector<UINT> CodesFrom(int id) const
    {
        std::vector<UINT> codes;
        for (const Notice& n : notices) {
            if (n.id == id)
                codes.push_back(n.code);
        }
        return codes;
    }
    // Ids of the clicks (and Enter / Esc commands) the dialog received.
    std::vector<int> CommandIds() const
    {
        std::vector<int> ids;
        for (const Notice& n : notices) {
            if (n.message == WM_COMMAND && n.code == BN_CLICKED)
                ids.push_back(n.id);
        }
        return ids;
    }
    std::vector<Notice> Clicks() const
    {
        std::vector<Notice> clicks;
        for (const Notice& n : notices) {
            if (n.message == WM_COMMAND && n.code == BN_CLICKED)
                clicks.push_back(n);
        }
        return clicks;
    }
    void Clear() { notices.clear(); }
};

inline INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecorder* recorder = DialogRecorder::Current();
    if (recorder == nullptr)
        return message == WM_INITDIALOG;
    if (message == WM_COMMAND)
        recorder->notices.push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    if (message == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        recorder->notices.push_back({WM_NOTIFY, static_cast<int>(hdr->idFrom), hdr->code, hdr->hwndFrom});
    }
    INT_PTR result = 0;
    if (recorder->handler && recorder->handler(dialog, message, wParam, lParam, &result))
        return result;
    return message == WM_INITDIALOG;
}

// Runs the thread's waiting messages through IsDialogMessage(dialog) first; stops after
// `guard` messages so a message that keeps coming back fails the test instead of hanging it.
inline std::size_t PumpDialog(HWND dialog, std::size_t guard = 10000)
{
    std::size_t count = 0;
    MSG msg{};
    while (count < guard && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++count;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return count;
}

// Each step is pumped, so the shift state is what the key's handling reads.
inline void Press(HWND dialog, UINT key, bool shift = false)
{
    if (shift) {
        Testing::KeyDown(VK_SHIFT);
        PumpDialog(dialog);
    }
    Testing::PressKey(key);
    PumpDialog(dialog);
    if (shift) {
        Testing::KeyUp(VK_SHIFT);
        PumpDialog(dialog);
    }
}

// Client-coordinate centre of a control, for clicks.
inline POINT CentreOf(HWND control)
{
    RECT r{};
    GetClientRect(control, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The standard test set-up: manual clock, clean input, pumped queue; undone afterwards.
struct ControlTestEnvironment {
    ControlTestEnvironment()
    {
        Testing::UseManualClock(50000);
        Testing::ResetInput();
        Testing::SetMessageWaitGuard(2000);
        RegisterStandardControls();
    }
    ~ControlTestEnvironment()
    {
        Testing::PumpUntilIdle();
        Testing::SetMessageWaitGuard(0);
        Testing::ResetInput();
        Testing::UseRealClock();
    }
};

} // namespace Zarn::Platform::TestSupport
