#pragma once
// Runs a JSON Lines script against the host and the loaded component. Every line is checked
// against its command's description (ScriptSchema.h) before it runs, echoed to the transcript
// ({"kind": "script", "line": n, "cmd": {...}}) and followed by a wait until both centres are
// idle, so a transcript reads the same on every run.
//
// A line may open something that waits inside it: a modal dialog answered "inside", a drag held
// open by "press". Its loop then asks Step() for the script's next line each time it would wait,
// so the lines that follow work inside it until one of them ends it.
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
    // From any thread: no further line runs (a signal asked zarn-host to stop).
    void Stop() { m_stopped = true; }
    // Checks and runs one command, then settles. False with `error` set when the command is
    // unknown, malformed or fails.
    bool Run(const Json::Value& command, std::string& error);

    using Command = std::function<bool(const Json::Value&, std::string&)>;
    // Adds (or replaces) a command described in ScriptSchema; the window driver adds the
    // commands that drive windows.
    void AddCommand(const std::string& name, Command command);
    // The command of that name, or an empty one.
    Command FindCommand(const std::string& name) const;
    // Runs after every command until nothing is left to deliver (default: settle the centres).
    void SetSettler(std::function<void()> settler);
    // One round of settling inside a waiting loop (`first` right after the command ran); true
    // while deliveries may still come, which the loop then pumps before it asks again.
    void SetSettleStep(std::function<bool(bool first)> step);
    // Runs after every command has settled; false with `error` fails that command.
    void SetAfterCommand(std::function<bool(std::string&)> check);

    enum class StepResult { Busy, Ran, End, Failed };
    // For a loop that waits inside a line: settles the line begun last (Busy while that goes
    // on), then begins the next line (Ran). End when no line is left; Failed when a line
    // failed, after which the loop must be ended.
    StepResult Step();
    // Fails the script at `line` (0: the line running now) with `reason`; the first failure
    // is the one reported, and no line runs after it.
    void Fail(const std::string& reason, int line = 0);
    bool Failed() const { return m_failure.has_value(); }
    // The number of the line begun last.
    int CurrentLine() const { return m_current; }

private:
    struct Failure {
        int line = 0;
        std::string reason;
    };

    // The next non-blank line, or false.
    bool NextLine(std::string& text);
    // Parses, checks, echoes and runs the line's command, without settling; false (with the
    // failure recorded) when it cannot. `insideLoop`: a loop that waits inside another line
    // asked for it.
    bool Begin(const std::string& text, bool insideLoop);
    bool Dispatch(const Json::Value& command, bool insideLoop, std::string& error);

    bool Instruct(const Json::Value& command, std::string& error);
    bool Open(const Json::Value& command, std::string& error);
    bool Close(const Json::Value& command, std::string& error);
    bool Call(const Json::Value& command, std::string& error);
    bool Notify(const Json::Value& command, std::string& error);
    bool Set(const Json::Value& command, std::string& error);
    bool Option(const Json::Value& command, std::string& error);
    bool Login(const Json::Value& command, std::string& error);
    bool Logout(const Json::Value& command, std::string& error);
    bool Quote(const Json::Value& command, std::string& error);
    bool Lock(const Json::Value& command, std::string& error);
    bool Advance(const Json::Value& command, std::string& error);
    bool Stock(const Json::Value& command, std::string& error);
    bool Position(const Json::Value& command, std::string& error);
    bool Do(const Json::Value& command, std::string& error);

    Host& m_host;
    ManualClock& m_clock;
    std::map<std::string, Command> m_commands;
    std::function<void()> m_settler;
    std::function<bool(bool)> m_settleStep;
    std::function<bool(std::string&)> m_afterCommand;

    std::ifstream m_in;
    int m_read = 0;    // lines read so far
    int m_current = 0;
    // A line begun by Step() whose settling or check is still to come.
    bool m_pending = false;
    bool m_pendingSettled = false;
    std::optional<Failure> m_failure;
    std::atomic<bool> m_stopped{false};
};

} // namespace Zarn::Host
