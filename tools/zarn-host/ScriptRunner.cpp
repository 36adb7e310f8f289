#include "ScriptRunner.h"

#include <fstream>
#include <memory>

#include <json/reader.h>

#include <ZarnInterface/PanelMessages.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnInterface/ZRXI.h>

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ParamMap;
using Zarn::Interface::ServiceInterfaceI;
using Zarn::Interface::ZRXEngineI;
using Zarn::Interface::ZRXI;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;

namespace {

// Commands this build knows but cannot carry out, with what they wait for.
const std::map<std::string, std::string>& Unavailable()
{
    static const std::map<std::string, std::string> commands = {
        {"click", "the window system"},  {"dblclick", "the window system"}, {"drag", "the window system"},
        {"type", "the window system"},   {"key", "the window system"},
        {"answer", "the window system"}, {"query", "the window system"},    {"snapshot", "the window system"},
        {"pick", "the window system"},
    };
    return commands;
}

bool RequireString(const Json::Value& command, const char* key, std::string& value, std::string& error)
{
    if (!command[key].isString() || command[key].asString().empty()) {
        error = std::string("\"") + key + "\" must be a non-empty text";
        return false;
    }
    value = command[key].asString();
    return true;
}

bool ReadParamMap(const Json::Value& value, ParamMap& map, std::string& error)
{
    if (value.isNull())
        return true;
    if (!value.isObject()) {
        error = "\"params\" must be an object of texts";
        return false;
    }
    for (const std::string& key : value.getMemberNames()) {
        if (!value[key].isString()) {
            error = "\"params\".\"" + key + "\" must be a text";
            return false;
        }
        map[key] = value[key].asString();
    }
    return true;
}

} // namespace

ScriptRunner::ScriptRunner(Host& host, ManualClock& clock) : m_host(host), m_clock(clock)
{
    using namespace std::placeholders;
    m_commands["instruct"] = std::bind(&ScriptRunner::Instruct, this, _1, _2);
    m_commands["open"] = std::bind(&ScriptRunner::Open, this, _1, _2);
    m_commands["close"] = std::bind(&ScriptRunner::Close, this, _1, _2);
    m_commands["call"] = std::bind(&ScriptRunner::Call, this, _1, _2);
    m_commands["notify"] = std::bind(&ScriptRunner::Notify, this, _1, _2);
    m_commands["set"] = std::bind(&ScriptRunner::Set, this, _1, _2);
    m_commands["login"] = std::bind(&ScriptRunner::Login, this, _1, _2);
    m_commands["logout"] = std::bind(&ScriptRunner::Logout, this, _1, _2);
    m_commands["quote"] = std::bind(&ScriptRunner::Quote, this, _1, _2);
    m_commands["lock"] = std::bind(&ScriptRunner::Lock, this, _1, _2);
    m_commands["advance"] = std::bind(&ScriptRunner::Advance, this, _1, _2);
    m_commands["wait"] = [](const Json::Value&, std::string&) { return true; };
}

void ScriptRunner::AddCommand(const std::string& name, Command command)
{
    m_commands[name] = std::move(command);
}

ScriptRunner::Command ScriptRunner::FindCommand(const std::string& name) const
{
    auto it = m_commands.find(name);
    return it != m_commands.end() ? it->second : Command();
}

void ScriptRunner::SetSettler(std::function<void()> settler)
{
    m_settler = std::move(settler);
}

void ScriptRunner::SetAfterCommand(std::function<bool(std::string&)> check)
{
    m_afterCommand = std::move(check);
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& errors)
{
    std::ifstream in(path);
    if (!in) {
        errors << path << ": cannot be read\n";
        return 1;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Json::Value command;
        std::string error;
        if (!reader->parse(line.data(), line.data() + line.size(), &command, &error) || !command.isObject()) {
            while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
                error.pop_back();
            errors << path << ":" << number << ": not a JSON object" << (error.empty() ? "" : ": " + error) << "\n";
            return 1;
        }
        Json::Value echo;
        echo["kind"] = "script";
        echo["line"] = number;
        echo["cmd"] = command;
        m_host.GetTranscript().Record(std::move(echo));
        if (!Run(command, error)) {
            errors << path << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptRunner::Run(const Json::Value& command, std::string& error)
{
    std::string name;
    if (!command.isObject() || !RequireString(command, "cmd", name, error)) {
        error = "every line needs \"cmd\"";
        return false;
    }
    auto it = m_commands.find(name);
    if (it == m_commands.end()) {
        auto missing = Unavailable().find(name);
        error = missing != Unavailable().end()
                    ? "command \"" + name + "\" needs " + missing->second + ", which this build lacks"
                    : "unknown command \"" + name + "\"";
        return false;
    }
    m_host.HoldDeliveries();
    bool ok = it->second(command, error);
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

bool ScriptRunner::Instruct(const Json::Value& command, std::string& error)
{
    std::string name;
    if (!RequireString(command, "name", name, error))
        return false;
    Json::Value result;
    if (!m_host.Instructs().Execute(result, name, command["params"], command["extra"])) {
        error = "nobody offers the instruct \"" + name + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Open(const Json::Value& command, std::string& error)
{
    std::string type;
    ParamMap params;
    if (!RequireString(command, "type", type, error) || !ReadParamMap(command["params"], params, error))
        return false;
    const Json::Value& data = command["data"];
    if (!data.isNull() && !data.isObject()) {
        error = "\"data\" must be an object (the window's first persistent data)";
        return false;
    }
    if (m_host.ContentWindows().OpenInPage(type, params, data) == nullptr) {
        error = "no provider builds the content-window type \"" + type + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Close(const Json::Value& command, std::string& error)
{
    std::string type;
    if (!RequireString(command, "type", type, error))
        return false;
    int closed = 0;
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
    const std::string service = command["service"].isString() ? command["service"].asString() : "ZRXAddinFuture";
    auto target = m_host.Apis().Find<ZRXI>(Zarn::Interface::kServicePrefix + service);
    if (target == nullptr) {
        error = "no service \"" + service + "\" with panel functions is registered";
        return false;
    }
    if (!command["func"].isInt()) {
        error = "\"func\" must be a function number (1001, 1002 or 1003)";
        return false;
    }
    ZRXTemplate::FuncRequest request;
    request.hParent = m_host.Frame().GetMainWindow();
    request.nFuncNo = command["func"].asInt();
    request.nWorkArea = command["workArea"].isInt() ? command["workArea"].asInt() : 0;
    ZRXTemplate::SetRequestText(request.szFuncStr, command["funcStr"].isString() ? command["funcStr"].asString() : "");
    ZRXTemplate::SetRequestText(request.szMenuFuncKey, command["menuFuncKey"].isString() ? command["menuFuncKey"].asString() : "");
    ZRXTemplate::SetRequestText(request.szMenuName, command["menuName"].isString() ? command["menuName"].asString() : "");
    ZRXTemplate::SetRequestText(request.szExtStr, command["extStr"].isString() ? command["extStr"].asString() : "");
    const std::int32_t result = target->CallFunc(&request, command["account"], command["placement"], command["extra"]);
    Json::Value event;
    event["kind"] = "panelFunction";
    event["service"] = service;
    event["func"] = request.nFuncNo;
    event["funcStr"] = request.szFuncStr.c_str();
    event["result"] = result;
    m_host.GetTranscript().Record(std::move(event));
    return true;
}

bool ScriptRunner::Notify(const Json::Value& command, std::string& error)
{
    const std::string centre = command["centre"].isString() ? command["centre"].asString() : "Normal";
    const std::string op = command["op"].isString() ? command["op"].asString() : "Notify";
    if (!command["id"].isUInt()) {
        error = "\"id\" must be a message number";
        return false;
    }
    MsgCentre* target = centre == "Normal" ? &m_host.Normal() : centre == "HighPerformance" ? &m_host.HighPerformance() : nullptr;
    if (target == nullptr) {
        error = "\"centre\" must be \"Normal\" or \"HighPerformance\"";
        return false;
    }
    const std::uint32_t id = command["id"].asUInt();
    if (op == "Notify")
        target->Notify(id, command["data"], 0);
    else if (op == "Broadcast")
        target->Broadcast(id, command["data"], 0);
    else if (op == "Signal")
        target->Signal(id, command["data"], 0);
    else {
        error = "\"op\" must be \"Notify\", \"Broadcast\" or \"Signal\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Set(const Json::Value& command, std::string& error)
{
    std::string section, key;
    if (!RequireString(command, "section", section, error) || !RequireString(command, "key", key, error))
        return false;
    if (!command.isMember("value")) {
        error = "\"value\" is missing";
        return false;
    }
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

bool ScriptRunner::Login(const Json::Value& command, std::string& error)
{
    std::string account, password;
    if (!RequireString(command, "account", account, error) || !RequireString(command, "password", password, error))
        return false;
    std::string text;
    const int code = m_host.Login(account, password, &text);
    if (code != 0) {
        error = "login of " + account + " refused (" + std::to_string(code) + (text.empty() ? "" : ", " + text) + ")";
        return false;
    }
    return true;
}

bool ScriptRunner::Logout(const Json::Value& command, std::string& error)
{
    std::string account;
    if (!RequireString(command, "account", account, error))
        return false;
    if (m_host.Trading() == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    m_host.Trading()->Logout(account);
    return true;
}

bool ScriptRunner::Lock(const Json::Value& command, std::string& error)
{
    if (!command["locked"].isBool()) {
        error = "\"locked\" must be true or false";
        return false;
    }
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
    std::string exchange, code;
    if (!RequireString(command, "exchange", exchange, error) || !RequireString(command, "code", code, error))
        return false;
    if (m_host.Trading() == nullptr) {
        error = "the trading system is not running";
        return false;
    }
    if (!m_host.Trading()->PushQuote(exchange, code, command["quote"])) {
        error = "the quote for " + exchange + "." + code + " was refused (unknown contract or malformed quote)";
        return false;
    }
    return true;
}

bool ScriptRunner::Advance(const Json::Value& command, std::string& error)
{
    if (!command["ms"].isInt64() || command["ms"].asInt64() < 0) {
        error = "\"ms\" must be a number of milliseconds, 0 or more";
        return false;
    }
    m_clock.Advance(command["ms"].asInt64());
    if (TradingSystem* trading = m_host.Trading()) {
        // The market walks only when asked; otherwise the step fills and triggers what the
        // quotes pushed so far allow.
        const bool market = command["market"].isBool() && command["market"].asBool();
        trading->SetLive(market);
        trading->Advance();
        trading->SetLive(false);
    }
    return true;
}

} // namespace Zarn::Host
