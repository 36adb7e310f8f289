/*
 * Gives tests a window whose messages can be inspected and overridden. The class is registered
 * with one static procedure, which finds the current RecordingClass through Instance(), appends
 * the message to `seen`, and then calls a handler set with On or falls back to DefWindowProc. One
 * recorder is current at a time: the constructor takes the place and the destructor empties it,
 * after which messages get default handling without being recorded.
 */
#pragma once
// A window class for tests: every message reaching a window of it is recorded, and a test can
// give any message its own handler.
#include <ZarnPlatform/Windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Zarn::Platform::TestSupport {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingClass {
public:
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    explicit RecordingClass(const char* name = "ZarnTestRecorder", UINT style = CS_DBLCLKS) : m_name(name)
    {
        Instance() = this;
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = &RecordingClass::Proc;
        wc.lpszClassName = m_name.c_str();
        RegisterClass(&wc);
    }
    ~RecordingClass()
    {
        Instance() = nullptr;
    }

    // The rectangle holds edges, not a size: {10, 20, 60, 50} gives a window of 50 by 30 at (10,
    // 20). For a child, the menu argument carries the control id.
    HWND Create(HWND parent, RECT r, DWORD style = WS_VISIBLE, DWORD exStyle = 0, int id = 0, const char* text = "")
    {
        if (parent)
            style |= WS_CHILD;
        return CreateWindowEx(exStyle, m_name.c_str(), text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }

    // A handler for `message` on every window of the class (hwnd null) or on one window.
    void On(UINT message, Handler handler, HWND hwnd = nullptr) { m_handlers[{hwnd, message}] = std::move(handler); }

    std::vector<Seen> seen;

    std::vector<Seen> Of(UINT message) const
    {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            if (s.message == message)
                out.push_back(s);
        }
        return out;
    }
    void Clear() { seen.clear(); }

private:
    static RecordingClass*& Instance()
    {
        static RecordingClass* instance = nullptr;
        return instance;
    }

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        RecordingClass* self = Instance();
        if (!self)
            return DefWindowProc(hwnd, message, wParam, lParam);
        // Recording comes before the handler, so a message whose handler throws is still listed,
        // and messages sent from within a handler appear after the one that caused them.
        self->seen.push_back({hwnd, message, wParam, lParam});
        // A handler for this very window wins; the null key, which stands for every window of the
        // class, is tried second.
        auto it = self->m_handlers.find({hwnd, message});
        if (it == self->m_handlers.end())
            it = self->m_handlers.find({nullptr, message});
        if (it != self->m_handlers.end())
            return it->second(hwnd, wParam, lParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    std::string m_name;
    std::map<std::pair<HWND, UINT>, Handler> m_handlers;
};

} // namespace Zarn::Platform::TestSupport
