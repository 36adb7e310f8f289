#pragma once
// Runs a JSON Lines script against the host and the loaded component. Every command is echoed
// to the transcript ({"kind": "script", "line": n, "cmd": {...}}) and followed by a wait until
// both centres are idle, so a transcript reads the same on every run.
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include <json/value.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/ManualClock.h>

namespace Zarn::Host {

class ScriptRunner {
public:
    // `clock` is the host's clock in script mode (moved by "advance").
    ScriptRunner(Host& host, ManualClock& clock);

    // 0 when every line ran; 1 at the first bad line, with "FILE:LINE: reason" on `errors`.
    int RunFile(const std::string& path, std::ostream& errors);
    // False with `error` set when the command is unknown, malformed or fails.
    bool Run(const Json::Value& command, std::string& error);

private:
    using Command = std::function<bool(const Json::Value&, std::string&)>;

    bool Instruct(const Json::Value& command, std::string& error);
    bool Open(const Json::Value& command, std::string& error);
    bool Close(const Json::Value& command, std::string& error);
    bool Call(const Json::Value& command, std::string& error);
    bool Notify(const Json::Value& command, std::string& error);
    bool Set(const Json::Value& command, std::string& error);
    bool Login(const Json::Value& command, std::string& error);
    bool Logout(const Json::Value& command, std::string& error);
    bool Quote(const Json::Value& command, std::string& error);
    bool Advance(const Json::Value& command, std::string& error);

    Host& m_host;
    ManualClock& m_clock;
    std::map<std::string, Command> m_commands;
};

} // namespace Zarn::Host
