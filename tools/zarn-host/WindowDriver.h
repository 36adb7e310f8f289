#pragma once
// The script commands that drive windows as a person would, for builds with the window system:
// click, dblclick, drag, press, move, release, wheel, type, key, pick, answer, query, snapshot,
// send and callback, and the window-system clock for advance. A window is addressed by
// {"class": window class, "title": caption} of its top-level window (either may be left out;
// "index" picks among several matches, 0 first) and, inside it, "control": the control id;
// points are client coordinates of that window.
//
//     {"cmd": "click", "window": {"title": "闪电下单", "control": 1001}, "point": [10, 8]}
//     {"cmd": "answer", "result": 6}       // the next modal dialog or message box ends with 6
//     {"cmd": "answer", "result": 1, "account": "880001", "password": "888888"}   // the next login
//     {"cmd": "answer", "inside": true}    // the lines after the one that opens it work in it
//
// A modal dialog answered "inside", and a drag held open by "press", wait in their own loops;
// each time such a loop would wait, the driver runs the script's next line in it.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Host.h>
#include <ZarnPlatform/Testing.h>

#include "ScriptRunner.h"

namespace Zarn::Host {

class WindowDriver {
public:
    WindowDriver(Host& host, ScriptRunner& runner);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

private:
    struct Answer {
        Json::Value command;
        int line = 0;
    };
    // A modal dialog the script works in, from the line that opened it.
    struct Inside {
        HWND window = nullptr;
        int line = 0;
        std::string name;
    };

    void AddMouseCommands(ScriptRunner& runner);
    void AddOtherCommands(ScriptRunner& runner);
    void Settle();
    bool SettleStep(bool first);
    bool RecordModals(std::string& error);
    void AnswerLogin(const Json::Value& params);
    std::optional<INT_PTR> Offered(const Zarn::Platform::Testing::ModalInfo& info);
    bool OnIdle();
    bool Unwind();
    void Prune();

    Host& m_host;
    ScriptRunner& m_runner;
    std::deque<Answer> m_answers;
    std::vector<bool> m_recorded;
    std::vector<Inside> m_inside;
    int m_pressLine = 0; // the line of a press not yet released
    int m_settleRounds = 0;
    bool m_quitPosted = false;
    // Scripts read what windows drew ("query" with "texts"), so the record runs with them.
    Zarn::Platform::Testing::DrawnTextRecord m_texts;
};

} // namespace Zarn::Host
