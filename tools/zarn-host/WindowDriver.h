#pragma once
// The script commands that drive windows as a person would, for builds with the window system:
// click, dblclick, drag, type, key, answer, query and snapshot, and the window-system clock for
// advance. A window is addressed by {"class": window class, "title": caption} of its top-level
// window (either may be left out; "index" picks among several matches, 0 first) and, inside
// it, "control": the control id; points are client coordinates of that window.
//
//     {"cmd": "click", "window": {"title": "闪电下单", "control": 1001}, "point": [10, 8]}
//     {"cmd": "answer", "result": 6}       // the next modal dialog or message box ends with 6
//     {"cmd": "answer", "result": 1, "account": "880001", "password": "888888"}   // the next login
#include <deque>
#include <string>

#include <json/value.h>

#include <ZarnHost/Host.h>

#include "ScriptRunner.h"

namespace Zarn::Host {

class WindowDriver {
public:
    WindowDriver(Host& host, ScriptRunner& runner);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

private:
    void Settle();
    bool RecordModals(std::string& error);
    void AnswerLogin(const Json::Value& params);

    Host& m_host;
    std::deque<Json::Value> m_answers;
    std::size_t m_modalsSeen = 0;
    int m_unanswered = 0;
};

} // namespace Zarn::Host
