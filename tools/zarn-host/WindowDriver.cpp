#include "WindowDriver.h"

#include <filesystem>
#include <map>
#include <vector>

#include <ZarnHost/HostWindows.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace Testing = Zarn::Platform::Testing;

namespace {

constexpr INT_PTR kCancel = 2; // IDCANCEL

std::string WindowClass(HWND hwnd)
{
    char name[256] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

std::string WindowTitle(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CollectTopLevel(HWND hwnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

BOOL CollectChild(HWND hwnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

bool Matches(HWND hwnd, const Json::Value& address)
{
    if (address.isMember("class") && WindowClass(hwnd) != address["class"].asString())
        return false;
    if (address.isMember("title") && WindowTitle(hwnd) != address["title"].asString())
        return false;
    if (address.isMember("control") && GetDlgCtrlID(hwnd) != address["control"].asInt())
        return false;
    return true;
}

// The index-th window among `candidates` that matches, then, when the address names a
// "child", that child among the match's descendants (nested as deep as the address goes).
HWND Pick(const std::vector<HWND>& candidates, const Json::Value& address, std::string& error)
{
    std::vector<HWND> matches;
    for (HWND hwnd : candidates)
        if (Matches(hwnd, address))
            matches.push_back(hwnd);
    const int index = address["index"].isInt() ? address["index"].asInt() : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= matches.size()) {
        error = "no window matches " + Transcript::ToLine(address);
        return nullptr;
    }
    HWND found = matches[static_cast<std::size_t>(index)];
    if (!address.isMember("child"))
        return found;
    std::vector<HWND> descendants;
    EnumChildWindows(found, CollectChild, reinterpret_cast<LPARAM>(&descendants));
    return Pick(descendants, address["child"], error);
}

HWND FindTarget(const Json::Value& address, std::string& error)
{
    if (!address.isObject()) {
        error = "\"window\" must be an object with \"class\", \"title\", \"index\", \"control\" or \"child\"";
        return nullptr;
    }
    std::vector<HWND> tops;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&tops));
    // A top-level window is found by class and title; its controls by id among its descendants.
    Json::Value top = address;
    top.removeMember("control");
    top.removeMember("child");
    HWND window = Pick(tops, top, error);
    if (window == nullptr || (!address.isMember("control") && !address.isMember("child")))
        return window;
    Json::Value inner = address.isMember("child") ? address["child"] : Json::Value(Json::objectValue);
    if (address.isMember("control"))
        inner["control"] = address["control"];
    std::vector<HWND> descendants;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&descendants));
    return Pick(descendants, inner, error);
}

bool ReadPoint(const Json::Value& value, POINT& point, const char* name, std::string& error)
{
    if (!value.isArray() || value.size() != 2 || !value[0].isInt() || !value[1].isInt()) {
        error = std::string("\"") + name + "\" must be [x, y]";
        return false;
    }
    point = POINT{value[0].asInt(), value[1].asInt()};
    return true;
}

bool ReadKey(const Json::Value& value, UINT& key, std::string& error)
{
    static const std::map<std::string, UINT> names = {
        {"RETURN", VK_RETURN}, {"ESCAPE", 0x1B}, {"TAB", 0x09}, {"BACK", 0x08}, {"DELETE", 0x2E},
        {"LEFT", 0x25},        {"UP", 0x26},     {"RIGHT", 0x27}, {"DOWN", 0x28}, {"SPACE", 0x20},
        {"HOME", 0x24},        {"END", 0x23},    {"PRIOR", 0x21}, {"NEXT", 0x22}, {"F1", 0x70},
    };
    if (value.isUInt()) {
        key = value.asUInt();
        return true;
    }
    if (value.isString()) {
        std::string name = value.asString();
        if (name.rfind("VK_", 0) == 0)
            name = name.substr(3);
        if (auto it = names.find(name); it != names.end()) {
            key = it->second;
            return true;
        }
    }
    error = "\"key\" must be a virtual-key number or a name such as \"VK_RETURN\"";
    return false;
}

Testing::MouseButton ReadButton(const Json::Value& command)
{
    const std::string button = command["button"].isString() ? command["button"].asString() : "left";
    return button == "right" ? Testing::MouseButton::Right
           : button == "middle" ? Testing::MouseButton::Middle
                                : Testing::MouseButton::Left;
}

} // namespace

WindowDriver::WindowDriver(Host& host, ScriptRunner& runner) : m_host(host)
{
    Testing::ClearModalRecords();
    Testing::SetModalAnswerer([this](const Testing::ModalInfo& info) -> std::optional<INT_PTR> {
        if (m_answers.empty()) {
            ++m_unanswered;
            return kCancel;
        }
        Json::Value answer = m_answers.front();
        m_answers.pop_front();
        (void)info;
        return static_cast<INT_PTR>(answer["result"].asInt());
    });

    // The host's login dialog, in a script: the next answer logs in with the account and
    // password it carries when its result is 1 (OK); any other result gives up.
    m_host.SetLoginPrompt([this](const Json::Value& params) { AnswerLogin(params); });

    runner.SetSettler([this] { Settle(); });
    runner.SetAfterCommand([this](std::string& error) { return RecordModals(error); });

    runner.AddCommand("click", [](const Json::Value& c, std::string& error) {
        POINT point;
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr || !ReadPoint(c["point"], point, "point", error))
            return false;
        Testing::Click(target, point, ReadButton(c));
        return true;
    });
    runner.AddCommand("dblclick", [](const Json::Value& c, std::string& error) {
        POINT point;
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr || !ReadPoint(c["point"], point, "point", error))
            return false;
        Testing::DoubleClick(target, point, ReadButton(c));
        return true;
    });
    runner.AddCommand("drag", [](const Json::Value& c, std::string& error) {
        POINT from, to;
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr || !ReadPoint(c["from"], from, "from", error) || !ReadPoint(c["to"], to, "to", error))
            return false;
        const auto button = ReadButton(c);
        // The whole gesture is queued before anything is pumped: a window that runs its own
        // capture loop on the press finds the moves and the release already waiting, as it
        // would under a hand, instead of waiting for input that only comes after it returns.
        Testing::MouseMove(target, from);
        Testing::MouseDown(target, from, button);
        // Through the middle, so a drag threshold is crossed as a hand would cross it.
        Testing::MouseMove(target, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Testing::MouseMove(target, to);
        Testing::MouseUp(target, to, button);
        return true;
    });
    runner.AddCommand("type", [](const Json::Value& c, std::string& error) {
        if (!c["text"].isString()) {
            error = "\"text\" must be a text";
            return false;
        }
        Testing::TypeText(c["text"].asString());
        return true;
    });
    runner.AddCommand("key", [](const Json::Value& c, std::string& error) {
        UINT key = 0;
        if (!ReadKey(c["key"], key, error))
            return false;
        Testing::PressKey(key);
        return true;
    });
    runner.AddCommand("pick", [](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        const std::string kind = WindowClass(target);
        const bool combo = kind == WC_COMBOBOX;
        if (!combo && kind != WC_LISTBOX) {
            error = "\"pick\" chooses in a combo box or a list box, not a " + kind;
            return false;
        }
        LRESULT index = -1;
        if (c["index"].isInt())
            index = c["index"].asInt();
        else if (c["text"].isString())
            index = SendMessage(target, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(c["text"].asCString()));
        const LRESULT count = SendMessage(target, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        if (index < 0 || index >= count) {
            error = "no such item (the control holds " + std::to_string(count) + ")";
            return false;
        }
        // As a person's choice: the selection moves and the parent hears of it.
        SendMessage(target, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        const WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
        SendMessage(GetParent(target), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(target), code),
                    reinterpret_cast<LPARAM>(target));
        return true;
    });
    runner.AddCommand("answer", [this](const Json::Value& c, std::string& error) {
        if (!c["result"].isInt()) {
            error = "\"result\" must be the button number the next modal ends with (1 OK, 2 Cancel, 6 Yes, 7 No)";
            return false;
        }
        for (const char* key : {"account", "password"})
            if (c.isMember(key) && !c[key].isString()) {
                error = std::string("\"") + key + "\" must be a text (what the login dialog is given)";
                return false;
            }
        m_answers.push_back(c);
        return true;
    });
    runner.AddCommand("query", [this](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        Json::Value event;
        event["kind"] = "query";
        event["window"] = c["window"];
        event["text"] = WindowTitle(target);
        event["visible"] = IsWindowVisible(target) != FALSE;
        event["enabled"] = IsWindowEnabled(target) != FALSE;
        const std::string kind = WindowClass(target);
        event["class"] = kind;
        if (kind == WC_BUTTON)
            event["checked"] = static_cast<Json::Int64>(SendMessage(target, BM_GETCHECK, 0, 0));
        else if (kind == WC_COMBOBOX)
            event["selected"] = static_cast<Json::Int64>(SendMessage(target, CB_GETCURSEL, 0, 0));
        else if (kind == WC_LISTBOX)
            event["selected"] = static_cast<Json::Int64>(SendMessage(target, LB_GETCURSEL, 0, 0));
        m_host.GetTranscript().Record(std::move(event));
        return true;
    });
    runner.AddCommand("snapshot", [](const Json::Value& c, std::string& error) {
        if (!c["file"].isString() || c["file"].asString().empty()) {
            error = "\"file\" must name the PNG to write";
            return false;
        }
        HWND target = FindTarget(c.isMember("window") ? c["window"] : Json::Value(Json::objectValue), error);
        if (target == nullptr)
            return false;
        if (!Testing::WriteWindowPng(target, c["file"].asString())) {
            error = "cannot write " + c["file"].asString();
            return false;
        }
        return true;
    });
    ScriptRunner::Command advanceMarket = runner.FindCommand("advance");
    runner.AddCommand("advance", [advanceMarket](const Json::Value& c, std::string& error) {
        if (!c["ms"].isUInt()) {
            error = "\"ms\" must be a number of milliseconds, 0 or more";
            return false;
        }
        Testing::AdvanceClock(c["ms"].asUInt());
        return advanceMarket ? advanceMarket(c, error) : true;
    });
}

WindowDriver::~WindowDriver()
{
    m_host.SetLoginPrompt({});
    Testing::ClearModalAnswerer();
}

void WindowDriver::AnswerLogin(const Json::Value& params)
{
    Json::Value event;
    event["kind"] = "modal";
    event["modal"] = "Login";
    event["params"] = params;
    if (m_answers.empty()) {
        ++m_unanswered;
        event["answered"] = false;
        m_host.GetTranscript().Record(std::move(event));
        return;
    }
    const Json::Value answer = m_answers.front();
    m_answers.pop_front();
    event["answered"] = true;
    event["result"] = answer["result"];
    m_host.GetTranscript().Record(std::move(event));
    if (answer["result"].asInt() != 1)
        return;
    // A refused login leaves nobody logged in; the engine's answer is in the transcript.
    std::string text;
    m_host.Login(answer["account"].asString(), answer["password"].asString(), &text);
}

void WindowDriver::Settle()
{
    // Centres one at a time while this thread answers what their handlers send it; then this
    // thread's own messages with the centres held; until neither has anything left.
    for (int round = 0; round < 100; ++round) {
        m_host.Settle(ServeSentCalls);
        m_host.HoldDeliveries();
        const std::size_t pumped = m_host.Pump().DeliverWaiting();
        if (pumped == 0 && m_host.Normal().Pending() == 0 && m_host.HighPerformance().Pending() == 0)
            break;
    }
    m_host.Settle(ServeSentCalls);
}

bool WindowDriver::RecordModals(std::string& error)
{
    const auto records = Testing::ModalRecords();
    for (; m_modalsSeen < records.size(); ++m_modalsSeen) {
        const Testing::ModalRecord& record = records[m_modalsSeen];
        Json::Value event;
        event["kind"] = "modal";
        event["modal"] = record.info.kind == Testing::ModalKind::MessageBox ? "MessageBox" : "Dialog";
        event["template"] = record.info.templateId;
        event["title"] = record.info.title;
        event["text"] = record.info.text;
        event["buttons"] = record.info.buttons;
        event["answered"] = record.answeredByHook;
        if (record.result)
            event["result"] = static_cast<Json::Int64>(*record.result);
        m_host.GetTranscript().Record(std::move(event));
    }
    if (m_unanswered > 0) {
        m_unanswered = 0;
        error = "a modal dialog or message box appeared with no answer queued (it was cancelled)";
        return false;
    }
    return true;
}

} // namespace Zarn::Host
