/*
 * Binds the script runner to the window system: it registers commands that act on windows found by
 * FindTarget, and installs hooks through which modal dialogs, the login prompt and waiting message
 * loops call back. Answers queued by the script are taken from the front by the modal hook or the
 * login prompt. While a dialog or a drag waits in its own loop, the idle hook runs further script
 * lines inside it, and when the script ends or fails there it closes what still waits. Settling
 * alternates centre deliveries with window messages until neither has work or a round limit is
 * reached.
 */
#include "WindowDriver.h"

#include <map>

#include <ZarnHost/HostWindows.h>
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/Windows.h>

#include "ScriptSchema.h"
#include "WindowQuery.h"

namespace Zarn::Host {

namespace Testing = Zarn::Platform::Testing;

namespace {

constexpr INT_PTR kCancel = 2; // IDCANCEL

// The window messages a host sends its panels, each with what its lParam carries.
struct HostMessage {
    const char* name;
    bool text; // lParam: the NUL-terminated "text"
};
// The ids "send" accepts; the flag decides whether lParam is a pointer or 0, so it must agree with
// what the receiving panel reads. The refusal in "send" spells these ids out, so a new entry has
// to be added to that text too.
const std::map<std::uint32_t, HostMessage>& HostMessages()
{
    static const std::map<std::uint32_t, HostMessage> messages = {
        {40012, {"WM_PANEL_SET_LOCK", false}},
        {40124, {"WM_PANEL_SET_PRICE", true}},
    };
    return messages;
}

// Expects a two-element array, which the schema check ensures before a command runs; [10, 8] gives
// x = 10 and y = 8.
POINT PointOf(const Json::Value& value)
{
    return POINT{value[0].asInt(), value[1].asInt()};
}

// Left is the fallback, both for an absent "button" and for a text other than "right" or "middle".
Testing::MouseButton ButtonOf(const Json::Value& command)
{
    const std::string button = command.isMember("button") ? command["button"].asString() : "left";
    return button == "right" ? Testing::MouseButton::Right
           : button == "middle" ? Testing::MouseButton::Middle
                                : Testing::MouseButton::Left;
}

// An absent "keys" reads as a null value here, for which ModifierFlags gives 0.
UINT KeysOf(const Json::Value& command)
{
    return Script::ModifierFlags(command["keys"]);
}

} // namespace

// The modal records are cleared first so that their indices start together with the empty
// m_recorded, which RecordModals keeps parallel to them. The hooks and commands hold this object's
// address, so the driver has to outlive the runner's use of them. A command named "advance" must
// be registered before construction if it is to be wrapped.
WindowDriver::WindowDriver(Host& host, ScriptRunner& runner) : m_host(host), m_runner(runner)
{
    Testing::ClearModalRecords();
    Testing::SetModalAnswerer([this](const Testing::ModalInfo& info) { return Offered(info); });
    Testing::SetIdleHook([this] { return OnIdle(); });
    // The host's login dialog, in a script: the next answer logs in with the account and
    // password it carries when its result is 1 (OK); any other result gives up.
    m_host.SetLoginPrompt([this](const Json::Value& params) { AnswerLogin(params); });
    runner.SetSettler([this] { Settle(); });
    runner.SetSettleStep([this](bool first) { return SettleStep(first); });
    runner.SetAfterCommand([this](std::string& error) { return RecordModals(error); });
    AddMouseCommands(runner);
    AddOtherCommands(runner);
}

// The login prompt, the idle hook and the modal answerer are taken back because the host and the
// window layer can outlive this object and would otherwise call into it.
WindowDriver::~WindowDriver()
{
    m_host.SetLoginPrompt({});
    Testing::SetIdleHook(nullptr);
    Testing::ClearModalAnswerer();
}

void WindowDriver::AddMouseCommands(ScriptRunner& runner)
{
    using Action = void (*)(HWND, POINT, Testing::MouseButton, UINT);
    // The stored lambda takes the function pointer by value because it is called long after this
    // method has returned; the outer lambda may capture by reference since it is used only here.
    auto add = [&](const char* name, Action action) {
        runner.AddCommand(name, [action](const Json::Value& c, std::string& error) {
            HWND target = FindTarget(c["window"], error);
            if (target == nullptr)
                return false;
            action(target, PointOf(c["point"]), ButtonOf(c), KeysOf(c));
            return true;
        });
    };
    add("click", Testing::Click);
    add("dblclick", Testing::DoubleClick);
    // MouseMove takes no button, so a lambda without captures, which converts to Action, drops it.
    add("move", [](HWND hwnd, POINT point, Testing::MouseButton, UINT keys) { Testing::MouseMove(hwnd, point, keys); });
    // A press that starts a drag leaves the window in its own loop: the lines that follow, up
    // to the release, run in it.
    runner.AddCommand("press", [this](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        // Kept so that OnIdle can blame this line if the script ends while the drag still waits;
        // "release" sets it back to 0, which means no press is open.
        m_pressLine = m_runner.CurrentLine();
        Testing::MouseMove(target, PointOf(c["point"]), KeysOf(c));
        Testing::MouseDown(target, PointOf(c["point"]), ButtonOf(c), KeysOf(c));
        return true;
    });
    runner.AddCommand("release", [this](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        m_pressLine = 0;
        Testing::MouseMove(target, PointOf(c["point"]), KeysOf(c));
        Testing::MouseUp(target, PointOf(c["point"]), ButtonOf(c), KeysOf(c));
        return true;
    });
    runner.AddCommand("drag", [](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        // A drag from [10, 20] to [30, 60] goes by way of [20, 40]. The halves use integer
        // division, so the middle of 1 and 4 is 2.
        const POINT from = PointOf(c["from"]), to = PointOf(c["to"]);
        const auto button = ButtonOf(c);
        const UINT keys = KeysOf(c);
        // The whole gesture is queued before anything is pumped: a window that runs its own
        // capture loop on the press finds the moves and the release already waiting, as it
        // would under a hand.
        Testing::MouseMove(target, from, keys);
        Testing::MouseDown(target, from, button, keys);
        // Through the middle, so a drag threshold is crossed as a hand would cross it.
        Testing::MouseMove(target, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, keys);
        Testing::MouseMove(target, to, keys);
        Testing::MouseUp(target, to, button, keys);
        return true;
    });
    runner.AddCommand("wheel", [](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        Testing::Wheel(target, PointOf(c["point"]), c["delta"].asInt(), KeysOf(c));
        return true;
    });
}

void WindowDriver::AddOtherCommands(ScriptRunner& runner)
{
    runner.AddCommand("type", [](const Json::Value& c, std::string&) {
        Testing::TypeText(c["text"].asString());
        return true;
    });
    runner.AddCommand("key", [](const Json::Value& c, std::string&) {
        // The optional is dereferenced untested: this relies on the schema check having accepted
        // the key before the command runs.
        Testing::PressKey(*Script::KeyCode(c["key"]));
        return true;
    });
    runner.AddCommand("pick", [](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        const std::string kind = WindowClass(target);
        const bool combo = kind == WC_COMBOBOX;
        // A "text" takes precedence over an "index". The search starts at -1, which means from the
        // first item, and a text that no item equals gives -1 as well, so Pick sees the same index
        // as when neither was given.
        int index = c.isMember("index") ? c["index"].asInt() : -1;
        if (c.isMember("text"))
            index = static_cast<int>(SendMessage(target, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c["text"].asCString())));
        switch (Testing::Pick(target, index)) {
        case Testing::PickResult::NotAList:
            error = "\"pick\" chooses in a combo box or a list box, not a " + kind;
            return false;
        case Testing::PickResult::NoSuchItem:
            error = "no such item (the control holds " +
                    std::to_string(SendMessage(target, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0)) + ")";
            return false;
        default:
            // Picked, or nothing happened in a control a person cannot reach.
            return true;
        }
    });
    // Only queues: nothing is compared with a window until a dialog or login takes the answer.
    // With results 6 and 2 queued, the first modal ends with 6 and the next with 2. The line
    // number is kept for failure messages, as the answer is used while a later line runs.
    runner.AddCommand("answer", [this](const Json::Value& c, std::string&) {
        m_answers.push_back(Answer{c, m_runner.CurrentLine()});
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
        else if (kind == WC_LISTVIEW)
            ReadListView(target, event);
        // On a combo box WS_VSCROLL belongs to the drop-down list, not to the control itself, so
        // its scroll position would say nothing.
        if (kind != WC_COMBOBOX && (GetWindowLong(target, GWL_STYLE) & WS_VSCROLL))
            event["scroll"] = GetScrollPos(target, SB_VERT);
        if (c.isMember("texts") && c["texts"].asBool()) {
            // What is waiting to be painted is painted first, so the texts are those shown now.
            RedrawWindow(GetAncestor(target, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            event["texts"] = Json::Value(Json::arrayValue);
            for (const Testing::DrawnText& t : Testing::DrawnTexts(target)) {
                Json::Value text;
                text["text"] = t.text;
                Json::Value rect(Json::arrayValue);
                for (LONG edge : {t.rect.left, t.rect.top, t.rect.right, t.rect.bottom})
                    rect.append(static_cast<Json::Int>(edge));
                text["rect"] = rect;
                text["colour"] = Colour(t.colour);
                event["texts"].append(text);
            }
        }
        m_host.GetTranscript().Record(std::move(event));
        return true;
    });
    runner.AddCommand("snapshot", [](const Json::Value& c, std::string& error) {
        // Without a "window" the address is an empty object, which matches every top-level window,
        // so the first one enumerated is written.
        HWND target = FindTarget(c.isMember("window") ? c["window"] : Json::Value(Json::objectValue), error);
        if (target == nullptr)
            return false;
        if (!Testing::WriteWindowPng(target, c["file"].asString())) {
            error = "cannot write " + c["file"].asString();
            return false;
        }
        return true;
    });
    runner.AddCommand("send", [this](const Json::Value& c, std::string& error) {
        const auto id = static_cast<std::uint32_t>(c["message"].asUInt());
        auto message = HostMessages().find(id);
        if (message == HostMessages().end()) {
            error = "a host sends its panels no window message " + std::to_string(id) + " (it sends 40012 and 40124)";
            return false;
        }
        // The two flags differ in both wrong cases: 40124 without a text and 40012 with one.
        // Checking this before the send keeps a null lParam from reaching a receiver that reads
        // text.
        if (message->second.text != c.isMember("text")) {
            error = std::string(message->second.name) + (message->second.text ? " needs \"text\"" : " takes no \"text\"");
            return false;
        }
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        // SendMessage returns only after the receiver has handled the message, so this local
        // string lives long enough for the pointer in lParam. A receiver that wants the text later
        // has to copy it.
        const std::string text = c.isMember("text") ? c["text"].asString() : "";
        const WPARAM wParam = static_cast<WPARAM>(c.isMember("wParam") ? c["wParam"].asInt() : 0);
        const LPARAM lParam = message->second.text ? reinterpret_cast<LPARAM>(text.c_str()) : 0;
        const LRESULT result = SendMessage(target, id, wParam, lParam);
        Json::Value event;
        event["kind"] = "windowMessage";
        event["message"] = id;
        event["name"] = message->second.name;
        event["wParam"] = c.isMember("wParam") ? c["wParam"].asInt() : 0;
        if (message->second.text)
            event["text"] = text;
        event["result"] = static_cast<Json::Int64>(result);
        m_host.GetTranscript().Record(std::move(event));
        return true;
    });
    runner.AddCommand("callback", [](const Json::Value& c, std::string& error) {
        HWND target = FindTarget(c["window"], error);
        if (target == nullptr)
            return false;
        std::vector<double> args;
        for (const Json::Value& a : c["args"])
            args.push_back(a.asDouble());
        const std::string name = c["name"].asString();
        // On failure the names the window does offer are appended to whatever reason CallEntry
        // left in the error, so a misspelt name can be corrected from the message alone.
        if (Testing::CallEntry(target, name, args, error))
            return true;
        std::string offered;
        for (const std::string& n : Testing::EntryNames(target))
            offered += (offered.empty() ? "" : ", ") + n;
        error += offered.empty() ? " (it offers none)" : " (it offers " + offered + ")";
        return false;
    });
    // The command registered so far is fetched before its name is taken over, since the wrapper
    // has to call it. The window clock moves first, then the earlier command runs with the same
    // line; if there was none, moving the clock is the whole command.
    ScriptRunner::Command advanceMarket = runner.FindCommand("advance");
    runner.AddCommand("advance", [advanceMarket](const Json::Value& c, std::string& error) {
        Testing::AdvanceClock(static_cast<DWORD>(c["ms"].asUInt()));
        return advanceMarket ? advanceMarket(c, error) : true;
    });
}

// Takes the front answer only if it carries a result; one meant for "inside" stays queued and
// fails the script. Of the answer, just the result is written to the transcript, not its account
// or password. Returning without calling Login is how the login is given up.
void WindowDriver::AnswerLogin(const Json::Value& params)
{
    Json::Value event;
    event["kind"] = "modal";
    event["modal"] = "Login";
    event["params"] = params;
    if (m_runner.Failed())
        return; // the script is winding down: nobody logs in now
    if (m_answers.empty() || m_answers.front().command.isMember("inside")) {
        m_runner.Fail(m_answers.empty() ? "the login dialog appeared with no answer queued; it was cancelled"
                                        : "the login dialog is answered with \"result\" (and \"account\", "
                                          "\"password\"), not from inside; it was cancelled");
        event["answered"] = false;
        m_host.GetTranscript().Record(std::move(event));
        return;
    }
    // Copied before the pop, which destroys the queued element.
    const Json::Value answer = m_answers.front().command;
    m_answers.pop_front();
    event["answered"] = true;
    event["result"] = answer["result"];
    // Recorded before Login runs, so the dialog stands in the transcript ahead of whatever the
    // login itself records.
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
        // The pending counts are read after pumping because a window message may have given the
        // centres new work. The limit of 100 rounds keeps windows and handlers that go on feeding
        // each other from holding the script forever.
        if (pumped == 0 && m_host.Normal().Pending() == 0 && m_host.HighPerformance().Pending() == 0)
            break;
    }
    m_host.Settle(ServeSentCalls);
}

// True means a round was run and the caller has to pump its messages before it calls again; false
// means settled or given up. The first call runs a round even when nothing is pending, since
// window messages may still be waiting.
bool WindowDriver::SettleStep(bool first)
{
    // The same rounds as Settle, but the waiting loop pumps this thread's messages itself
    // (through the dialog's own navigation) between them.
    if (first)
        m_settleRounds = 0;
    if (!first && m_host.Normal().Pending() == 0 && m_host.HighPerformance().Pending() == 0)
        return false;
    // Calls 1 to 100 of one settling can do work; the 101st returns false whatever is still
    // pending.
    if (++m_settleRounds > 100)
        return false;
    m_host.Settle(ServeSentCalls);
    m_host.HoldDeliveries();
    return true;
}

// Writes each closed modal to the transcript once, using m_recorded as a flag per record index.
// With record 0 still open and record 1 closed inside it, 1 is written now and 0 after a later
// command, once it has a result.
bool WindowDriver::RecordModals(std::string&)
{
    const auto records = Testing::ModalRecords();
    m_recorded.resize(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Testing::ModalRecord& record = records[i];
        if (m_recorded[i] || !record.result)
            continue; // recorded already, or still open
        m_recorded[i] = true;
        Json::Value event = ModalJson(record.info);
        event["kind"] = "modal";
        event["answered"] = record.answeredByHook;
        event["result"] = static_cast<Json::Int64>(*record.result);
        m_host.GetTranscript().Record(std::move(event));
    }
    return true;
}

// A returned value ends the modal with that result at once; nullopt leaves it open for the script
// to work in. An answer is used up even when it turns out not to fit, and that failure cancels the
// modal, so no loop is left waiting for a script that has stopped.
std::optional<INT_PTR> WindowDriver::Offered(const Testing::ModalInfo& info)
{
    if (m_runner.Failed())
        return kCancel; // the script is winding down: whatever opens now closes again
    const std::string name = Describe(info);
    if (m_answers.empty()) {
        m_runner.Fail(name + " appeared with no answer queued; it was cancelled");
        return kCancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    const Json::Value& c = answer.command;
    const std::string queued = " (the answer queued at line " + std::to_string(answer.line) + ")";
    // Only what the answer names is compared: one with neither "title" nor "template" fits
    // whichever modal comes next.
    if ((c.isMember("title") && c["title"].asString() != info.title) ||
        (c.isMember("template") && c["template"].asInt() != info.templateId)) {
        m_runner.Fail(name + " appeared where the answer queued at line " + std::to_string(answer.line) +
                      " expected " + Transcript::ToLine(c) + "; it was cancelled");
        return kCancel;
    }
    if (!c.isMember("inside"))
        return static_cast<INT_PTR>(c["result"].asInt());
    // Working inside needs a live window, because later lines address it and Prune and Unwind
    // follow it by its handle.
    if (info.kind == Testing::ModalKind::Menu || info.window == nullptr || !IsWindow(info.window)) {
        m_runner.Fail(name + " cannot be worked on from inside" + queued + "; answer it with \"result\"");
        return kCancel;
    }
    // The back of m_inside is the innermost dialog. The line stored is the one running when it
    // opened, which is where OnIdle reports a dialog left open.
    m_inside.push_back(Inside{info.window, m_runner.CurrentLine(), name});
    // This marks the opening; the closing follows as a separate "modal" event from RecordModals
    // once there is a result.
    Json::Value event = ModalJson(info);
    event["kind"] = "modalOpen";
    m_host.GetTranscript().Record(std::move(event));
    return std::nullopt;
}

// Looks only at the back, as nested dialogs finish innermost first. An ended dialog beneath a live
// one stays listed until those above it are gone.
void WindowDriver::Prune()
{
    while (!m_inside.empty() && (!IsWindow(m_inside.back().window) || Zarn::Platform::IsDialogEnded(m_inside.back().window)))
        m_inside.pop_back();
}

// Runs one step of the script from within a loop that is about to wait. True means something was
// done, so the loop may have new messages or may have been ended; false is returned only when
// Unwind has nothing left to try.
bool WindowDriver::OnIdle()
{
    Prune();
    switch (m_runner.Step()) {
    case ScriptRunner::StepResult::Busy:
    case ScriptRunner::StepResult::Ran:
        return true;
    case ScriptRunner::StepResult::End:
        // The innermost open dialog is blamed before a held button, and both before the general
        // message, so the failure points at the most specific line known.
        if (!m_inside.empty())
            m_runner.Fail(m_inside.back().name + " was still open when the script ended; it was cancelled",
                          m_inside.back().line);
        else if (m_pressLine > 0)
            m_runner.Fail("the button pressed here was still held when the script ended", m_pressLine);
        else
            m_runner.Fail("the script ended while a window waited for input");
        break;
    case ScriptRunner::StepResult::Failed:
        break;
    }
    return Unwind();
}

// Does one thing a call and relies on being called again. With two dialogs open inside a drag, the
// first two calls end the dialogs, the third releases the capture, the fourth posts the quit
// request and the fifth returns false.
bool WindowDriver::Unwind()
{
    // Ends what waits, innermost first; each loop then returns to the one that opened it, and
    // the script stops at its failure.
    Prune();
    if (!m_inside.empty()) {
        const HWND dialog = m_inside.back().window;
        m_inside.pop_back();
        EndDialog(dialog, kCancel);
        PostMessage(dialog, WM_NULL, 0, 0); // wakes its loop to see that it ended
        return true;
    }
    // Losing the capture is what tells a drag loop to stop; the empty message makes it return from
    // its wait and notice.
    if (HWND captured = GetCapture()) {
        ReleaseCapture();
        PostMessage(captured, WM_NULL, 0, 0);
        return true;
    }
    // The flag is not reset, so one driver posts at most one quit request.
    if (m_quitPosted)
        return false;
    // A loop of some other kind: the quit request ends every loop up to the outermost.
    m_quitPosted = true;
    PostQuitMessage(1);
    return true;
}

} // namespace Zarn::Host

