#pragma once
// Runs a JSON Lines script against the host and the loaded component. Every command is echoed
// to the transcript ({"kind": "script", "line": n, "cmd": {...}}) and followed by a wait until
// both centres are idle, so a transcript reads the same on every run.
#include <atomic>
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
    // From any thread: RunFile runs no further line (a signal asked zarn-host to stop).
    void Stop() { m_stopped = true; }
    // False with `error` set when the command is unknown, malformed or fails.
    bool Run(const Json::Value& command, std::string& error);

    using Command = std::function<bool(const Json::Value&, std::string&)>;
    // Adds (or replaces) a command; the window driver adds the commands that drive windows.
    void AddCommand(const std::string& name, Command command);
    // The command of that name, or an empty one.
    Command FindCommand(const std::string& name) const;
    // Runs after every command until nothing is left to deliver (default: settle the centres).
    void SetSettler(std::function<void()> settler);
    // Runs after every command has settled; false with `error` fails that command.
    void SetAfterCommand(std::function<bool(std::string&)> check);

private:

    bool Instruct(const Json::Value& command, std::string& error);
    bool Open(const Json::Value& command, std::string& error);
    bool Close(const Json::Value& command, std::string& error);
    bool Call(const Json::Value& command, std::string& error);
    bool Notify(const Json::Value& command, std::string& error);
    bool Set(const Json::Value& command, std::string& error);
    bool Login(const Json::Value& command, std::string& error);
    bool Logout(const Json::Value& command, std::string& error);
    bool Quote(const Json::Value& command, std::string& error);
    bool Lock(const Json::Value& command, std::string& error);
    bool Advance(const Json::Value& command, std::string& error);

    Host& m_host;
    ManualClock& m_clock;
    std::map<std::string, Command> m_commands;
    std::function<void()> m_settler;
    std::function<bool(std::string&)> m_afterCommand;
    std::atomic<bool> m_stopped{false};
};

} // namespace Zarn::Host
