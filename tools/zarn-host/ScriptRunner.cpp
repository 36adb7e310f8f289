/*
 * Runs a JSON Lines script against the host, one command at a time. A line goes from NextLine
 * through Begin, which parses and echoes it, to Dispatch, which checks it and calls the handler
 * registered under its name; afterwards the host is settled and an optional check may still fail
 * the line. RunFile drives this from the top, while Step lets a loop started by a running command
 * pull further lines from the same stream. Both share the line counters, the pending state and the
 * first failure, which ends the script. Run takes a single command that comes from no file.
 */
#include "ScriptRunner.h"

#include <fstream>

#include <ZarnHost/PanelFunctions.h>
#include <ZarnHost/StockActivity.h>
#include <ZarnInterface/Do2I.h>
#include <ZarnInterface/PanelMessages.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnInterface/ZRXI.h>

#include "ScriptSchema.h"

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::Do2I;
using Zarn::Interface::ParamMap;
using Zarn::Interface::ZRXEngineI;
using Zarn::Interface::ZRXI;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;

namespace {

// Members Check() has accepted: a missing text reads as `fallback`.
std::string TextOr(const Json::Value& command, const char* key, const char* fallback = "")
{
    // The fallback stands in only for a member that is absent; one present but empty stays empty,
    // so "service": "" does not select the default service.
    return command.isMember(key) ? command[key].asString() : fallback;
}

} // namespace

// The bound handlers hold this object's address, so they are valid only while it lives at that
// address. Commands for windows or for reloading are not registered here and have to come through
// AddCommand.
ScriptRunner::ScriptRunner(Host& host, ManualClock& clock) : m_host(host), m_clock(clock)
{
    using namespace std::placeholders;
    m_commands["instruct"] = std::bind(&ScriptRunner::Instruct, this, _1, _2);
    m_commands["open"] = std::bind(&ScriptRunner::Open, this, _1, _2);
    m_commands["close"] = std::bind(&ScriptRunner::Close, this, _1, _2);
    m_commands["call"] = std::bind(&ScriptRunner::Call, this, _1, _2);
    m_commands["notify"] = std::bind(&ScriptRunner::Notify, this, _1, _2);
    m_commands["set"] = std::bind(&ScriptRunner::Set, this, _1, _2);
    m_commands["option"] = std::bind(&ScriptRunner::Option, this, _1, _2);
    m_commands["login"] = std::bind(&ScriptRunner::Login, this, _1, _2);
    m_commands["logout"] = std::bind(&ScriptRunner::Logout, this, _1, _2);
    m_commands["quote"] = std::bind(&ScriptRunner::Quote, this, _1, _2);
    m_commands["lock"] = std::bind(&ScriptRunner::Lock, this, _1, _2);
    m_commands["advance"] = std::bind(&ScriptRunner::Advance, this, _1, _2);
    m_commands["stock"] = std::bind(&ScriptRunner::Stock, this, _1, _2);
    m_commands["position"] = std::bind(&ScriptRunner::Position, this, _1, _2);
    m_commands["do"] = std::bind(&ScriptRunner::Do, this, _1, _2);
    // Does nothing itself: the settling that follows a line is the wait.
    m_commands["wait"] = [](const Json::Value&, std::string&) { return true; };
}

// A name already in the table gets the new handler in place of the old one.
void ScriptRunner::AddCommand(const std::string& name, Command command)
{
    m_commands[name] = std::move(command);
}

// Returns a copy, or an empty function for an unknown name. The copy stays usable after AddCommand
// replaces the entry, so a new handler can wrap the old one.
ScriptRunner::Command ScriptRunner::FindCommand(const std::string& name) const
{
    auto it = m_commands.find(name);
    return it != m_commands.end() ? it->second : Command();
}

// Replaces Host::Settle after a line in RunFile and Run; Step uses the settle step instead.
void ScriptRunner::SetSettler(std::function<void()> settler)
{
    m_settler = std::move(settler);
}

// The step is passed true on the first call for a line and false on later ones, and returns true
// while there is more to settle.
void ScriptRunner::SetSettleStep(std::function<bool(bool)> step)
{
    m_settleStep = std::move(step);
}

void ScriptRunner::SetAfterCommand(std::function<bool(std::string&)> check)
{
    m_afterCommand = std::move(check);
}

// Only the first failure is kept, since later ones are often its consequences. A line of 0 or less
// stands for the line read last.
void ScriptRunner::Fail(const std::string& reason, int line)
{
    if (!m_failure)
        m_failure = Failure{line > 0 ? line : m_current, reason};
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& errors)
{
    // Read as it runs, line by line: a script may still be coming (through a pipe).
    m_in.open(path);
    if (!m_in) {
        errors << path << ": cannot be read\n";
        return 1;
    }
    // Counters and failure start afresh for each file; a stop already asked for is not cleared and
    // fails the first command line.
    m_read = 0;
    m_current = 0;
    m_failure.reset();
    std::string text;
    while (!m_failure && NextLine(text)) {
        // A line that fails at once ends the script without being settled or checked afterwards.
        if (!Begin(text, false))
            break;
        if (m_settler)
            m_settler();
        else
            m_host.Settle();
        // A line begun inside a loop that has ended since is settled with this one.
        m_pending = false;
        // Some trouble shows only once the host has settled, so the check comes after it and can
        // fail a line whose handler succeeded.
        std::string late;
        if (m_afterCommand && !m_afterCommand(late))
            Fail(late);
    }
    m_in.close();
    if (!m_failure)
        return 0;
    errors << path << ":" << m_failure->line << ": " << m_failure->reason << "\n";
    return 1;
}

bool ScriptRunner::NextLine(std::string& text)
{
    std::string line;
    while (m_in.is_open() && std::getline(m_in, line)) {
        ++m_read;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Set before the stop test, so that the failure names the line that was not run.
        m_current = m_read;
        if (m_stopped) {
            Fail("not run: zarn-host was asked to stop");
            return false;
        }
        text = std::move(line);
        return true;
    }
    return false;
}

// The echo is written between parsing and dispatch: a line refused by the check still appears in
// the transcript, one that is not valid JSON does not.
bool ScriptRunner::Begin(const std::string& text, bool insideLoop)
{
    Json::Value command;
    std::string error;
    if (!Script::ParseLine(text, command, error)) {
        Fail(error);
        return false;
    }
    Json::Value echo;
    echo["kind"] = "script";
    echo["line"] = m_current;
    echo["cmd"] = command;
    m_host.GetTranscript().Record(std::move(echo));
    if (!Dispatch(command, insideLoop, error)) {
        Fail(error);
        return false;
    }
    // A handler can return true although a line run inside its loop has failed, so the shared
    // failure decides.
    return !m_failure;
}

bool ScriptRunner::Dispatch(const Json::Value& command, bool insideLoop, std::string& error)
{
    // `described` is used below without a null test, which relies on this check refusing names the
    // schema does not have.
    if (!Script::Check(command, error))
        return false;
    const std::string name = command["cmd"].asString();
    const Script::Command* described = Script::FindCommand(name);
    // The schema describes commands whether or not they are registered; a name found there but not
    // in this table belongs to a part the build lacks.
    auto it = m_commands.find(name);
    if (it == m_commands.end()) {
        error = described->windows ? "command \"" + name + "\" needs the window system, which this build lacks"
                              : "command \"" + name + "\" is not available in this build";
        return false;
    }
    // Step passes true for insideLoop; RunFile and Run pass false.
    if (insideLoop && described->outsideLoopsOnly) {
        error = "command \"" + name + "\" cannot run while a modal dialog or a drag waits for the script";
        return false;
    }
    // Deliveries are held before the handler starts; the settling done by the callers comes after
    // it has returned.
    m_host.HoldDeliveries();
    try {
        return it->second(command, error);
    } catch (const std::exception& e) {
        // Whatever the component or the host threw ends this line, not zarn-host.
        error = "the command ended with an exception: " + std::string(e.what());
        return false;
    }
}

// Neither echoes the command nor stores a failure of its own. Unlike RunFile it settles even after
// a failed command, and the later check's reason is used only when the command itself succeeded,
// so the first cause is reported.
bool ScriptRunner::Run(const Json::Value& command, std::string& error)
{
    bool ok = Dispatch(command, false, error);
    if (m_settler)
        m_settler();
    else
        m_host.Settle();
    if (m_afterCommand) {
        std::string late;
        if (!m_afterCommand(late) && ok) {
            error = late;
            ok = false;
        }
    }
    return ok;
}

// Called repeatedly by a waiting loop, it never blocks on settling. One call either goes on
// settling the previous line and returns Busy, or finishes that line and begins the next. Ran
// therefore means begun, not settled: a line needing two rounds gives Ran, Busy, Busy, and the
// call after that checks it and reads on.
ScriptRunner::StepResult ScriptRunner::Step()
{
    if (m_failure)
        return StepResult::Failed;
    if (m_pending) {
        if (m_settleStep && m_settleStep(!m_pendingSettled)) {
            m_pendingSettled = true;
            return StepResult::Busy;
        }
        m_pending = false;
        std::string late;
        if (m_afterCommand && !m_afterCommand(late))
            Fail(late);
        if (m_failure)
            return StepResult::Failed;
    }
    std::string text;
    if (!NextLine(text))
        return StepResult::End;
    // Marked before Begin, because the line may start a loop that calls Step again; that inner
    // call then settles this line before reading another.
    m_pending = true;
    m_pendingSettled = false;
    return Begin(text, true) ? StepResult::Ran : StepResult::Failed;
}

// Only whether somebody took the instruct counts; the result it hands back is dropped.
bool ScriptRunner::Instruct(const Json::Value& command, std::string& error)
{
    const std::string name = command["name"].asString();
    Json::Value result;
    if (!m_host.Instructs().Execute(result, name, command["params"], command["extra"])) {
        error = "nobody offers the instruct \"" + name + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Open(const Json::Value& command, std::string& error)
{
    const std::string type = command["type"].asString();
    ParamMap params;
    // Window parameters are text, so a number such as 5 arrives as "5". A nested object cannot be
    // turned into text; jsoncpp throws, and Dispatch turns that into the line's failure.
    for (const std::string& key : command["params"].getMemberNames())
        params[key] = command["params"][key].asString();
    if (m_host.ContentWindows().OpenInPage(type, params, command["data"]) == nullptr) {
        error = "no provider builds the content-window type \"" + type + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Close(const Json::Value& command, std::string& error)
{
    const std::string type = command["type"].asString();
    int closed = 0;
    // A window counts only if CloseWindow reports success, and one success among several is enough
    // for the line to pass.
    for (const auto& window : m_host.ContentWindows().Windows())
        if (window->IsTypeName(type) && m_host.ContentWindows().CloseWindow(window))
            ++closed;
    if (closed == 0) {
        error = "no open content window of type \"" + type + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Call(const Json::Value& command, std::string& error)
{
    const std::string service = TextOr(command, "service", "ZRXAddinFuture");
    auto target = m_host.Apis().Find<ZRXI>(Zarn::Interface::kServicePrefix + service);
    if (target == nullptr) {
        error = "no service \"" + service + "\" with panel functions is registered";
        return false;
    }
    ZRXTemplate::FuncRequest request;
    request.hParent = m_host.Frame().GetMainWindow();
    request.nFuncNo = command["func"].asInt();
    request.nWorkArea = command.isMember("workArea") ? command["workArea"].asInt() : 0;
    ZRXTemplate::SetRequestText(request.szFuncStr, TextOr(command, "funcStr"));
    ZRXTemplate::SetRequestText(request.szMenuFuncKey, TextOr(command, "menuFuncKey"));
    ZRXTemplate::SetRequestText(request.szMenuName, TextOr(command, "menuName"));
    ZRXTemplate::SetRequestText(request.szExtStr, TextOr(command, "extStr"));
    // Members absent from the command are passed on as JSON null. What the function answers is not
    // examined, so the line fails only when the service is missing.
    CallPanelFunction(m_host, service, request, command["account"], command["placement"], command["extra"]);
    return true;
}

bool ScriptRunner::Notify(const Json::Value& command, std::string&)
{
    // Any centre other than "Normal" selects the high-performance one, and any op other than the
    // two named below ends as Signal; misspellings have to be refused by the schema check.
    MsgCentre& target = TextOr(command, "centre", "Normal") == "Normal" ? m_host.Normal() : m_host.HighPerformance();
    const std::string op = TextOr(command, "op", "Notify");
    const auto id = static_cast<std::uint32_t>(command["id"].asUInt());
    if (op == "Notify")
        target.Notify(id, command["data"], 0);
    else if (op == "Broadcast")
        target.Broadcast(id, command["data"], 0);
    else
        target.Signal(id, command["data"], 0);
    return true;
}

bool ScriptRunner::Set(const Json::Value& command, std::string& error)
{
    const std::string section = command["section"].asString();
    const std::string key = command["key"].asString();
    // Nothing is announced when saving fails, so the panels are not told of a setting that was not
    // stored.
    if (!m_host.Config().SetValue(section, key, command["value"])) {
        error = "the setting could not be saved to " + m_host.Config().Store().Path();
        return false;
    }
    // A setting changed by the user in the host: the open panels are told, as the host's
    // settings dialog tells them.
    const std::uint32_t changed = key == "下单无需确认" ? Zarn::Interface::MSG_NO_CONFIRM_CHANGED_ID
                                                      : Zarn::Interface::MSG_USER_CFG_CHANGED;
    m_host.Normal().Notify(changed, Json::Value(), 0);
    return true;
}

bool ScriptRunner::Option(const Json::Value& command, std::string&)
{
    m_host.GlobalOptions().SetOption(command["group"].asString(), command["key"].asString(), command["value"]);
    // As the host's options dialog announces a change: the panels read the options again.
    m_host.Normal().Notify(Zarn::Interface::MSG_GLOBAL_CFG_CHANGED, Json::Value(), 0);
    return true;
}

bool ScriptRunner::Login(const Json::Value& command, std::string& error)
{
    const std::string account = command["account"].asString();
    std::string text;
    // 0 means success. Otherwise code and text go into the message, for example "login of A
    // refused (3, bad password)", or just "(3)" when there is no text.
    const int code = m_host.Login(account, command["password"].asString(), &text);
    if (code != 0) {
        error = "login of " + account + " refused (" + std::to_string(code) + (text.empty() ? "" : ", " + text) + ")";
        return false;
    }
    return true;
}

bool ScriptRunner::Logout(const Json::Value& command, std::string& error)
{
    if (m_host.Trading() == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    m_host.Trading()->Logout(command["account"].asString());
    return true;
}

bool ScriptRunner::Lock(const Json::Value& command, std::string& error)
{
    // Through the registered engine, as the host's own lock button would; the engine tells the
    // panels.
    auto engine = m_host.Apis().Find<ZRXEngineI>(Zarn::Interface::kServicePrefix + std::string("ZRXEngine"));
    if (engine == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    engine->SetTradingLocked(command["locked"].asBool());
    return true;
}

bool ScriptRunner::Quote(const Json::Value& command, std::string& error)
{
    const std::string exchange = command["exchange"].asString();
    const std::string code = command["code"].asString();
    if (m_host.Trading() == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    if (!m_host.Trading()->PushQuote(exchange, code, command["quote"])) {
        error = "the quote for " + exchange + "." + code + " was refused (unknown contract, or a price off the "
                "contract's ticks or outside its limits)";
        return false;
    }
    return true;
}

bool ScriptRunner::Advance(const Json::Value& command, std::string&)
{
    // The clock moves first, so that the trading system's step works with the new time. Without a
    // trading system only the clock advances, and the line still passes.
    m_clock.Advance(command["ms"].asInt64());
    if (TradingSystem* trading = m_host.Trading()) {
        // The market walks only when asked; otherwise the step fills and triggers what the
        // quotes pushed so far allow.
        const bool market = command.isMember("market") && command["market"].asBool();
        trading->SetLive(market);
        trading->Advance();
        trading->SetLive(false);
    }
    return true;
}

bool ScriptRunner::Stock(const Json::Value& command, std::string& error)
{
    // Missing options become an empty object, not null.
    const Json::Value options = command.isMember("options") ? command["options"] : Json::Value(Json::objectValue);
    return m_host.ChangeStock(command["exchange"].asString(), command["code"].asString(), options, &error);
}

bool ScriptRunner::Position(const Json::Value& command, std::string& error)
{
    TradingSystem* trading = m_host.Trading();
    if (trading == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    const std::string exchange = command["exchange"].asString();
    const std::string code = command["code"].asString();
    const std::string direction = command["direction"].asString();
    const std::string hedge = TextOr(command, "hedge");
    Json::Value row;
    // The first row that fits wins. With no hedge given any flag fits: if the list holds the
    // contract long under "1" and then "3", the "1" row is taken. The row is copied, so it
    // outlives the list.
    for (const Json::Value& r : trading->CurrentPositions()) {
        if (r["54"] == exchange && r["63"] == code && r["112"] == direction && (hedge.empty() || r["119"] == hedge)) {
            row = r;
            break;
        }
    }
    if (row.isNull()) {
        error = "the current account holds no " + std::string(direction == "0" ? "long" : "short") + " position in " +
                exchange + "." + code + (hedge.empty() ? "" : " with hedge flag " + hedge);
        return false;
    }
    // A click on the row chooses it; a double-click is the host's list double-click, the one
    // its positions list makes: the row's contract made current, then the row to the panels
    // that follow the activity, once they heard the chosen row.
    if (command.isMember("double") && command["double"].asBool())
        return ChoosePositionRow(m_host, row, {}, error);
    m_host.Normal().Notify(Zarn::Interface::MSG_POSITION_ROW_CHOSEN, row, 0);
    return true;
}

bool ScriptRunner::Do(const Json::Value& command, std::string& error)
{
    const std::string type = command["type"].asString();
    Json::Value request(Json::objectValue);
    request["Function"] = command["function"];
    request["ActivityParam"] = command["param"];
    int reached = 0;
    // Every window of the type that takes such requests gets the same one. The answers go to the
    // transcript and are not judged, so the line fails only when no window was reached.
    for (const auto& window : m_host.ContentWindows().Windows()) {
        Handle<Do2I> target = DynamicCast<Do2I>(window);
        if (!window->IsTypeName(type) || target == nullptr)
            continue;
        ++reached;
        Json::Value event;
        event["kind"] = "do";
        event["type"] = type;
        event["request"] = request;
        event["result"] = target->Do(request);
        m_host.GetTranscript().Record(std::move(event));
    }
    if (reached == 0) {
        error = "no open content window of type \"" + type + "\" takes requests by function name";
        return false;
    }
    return true;
}

} // namespace Zarn::Host
