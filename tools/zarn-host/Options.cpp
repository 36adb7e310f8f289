#include "Options.h"

#include <cstdlib>

namespace Zarn::Host {

bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        std::string* text = nullptr;
        std::vector<std::string>* list = nullptr;
        if (name == "--component")
            text = &options.component;
        else if (name == "--config")
            text = &options.config;
        else if (name == "--log")
            text = &options.log;
        else if (name == "--data")
            text = &options.data;
        else if (name == "--transcript")
            text = &options.transcript;
        else if (name == "--script")
            text = &options.script;
        else if (name == "--snapshots")
            text = &options.snapshots;
        else if (name == "--login")
            text = &options.login;
        else if (name == "--open")
            list = &options.open;
        else if (name == "--instruct")
            list = &options.instructs;
        else if (name != "--snapshot-every") {
            error = "unknown option " + name + " (see --help)";
            return false;
        }
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = "option " + name + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (text != nullptr) {
            *text = value;
        } else if (list != nullptr) {
            list->push_back(value);
        } else {
            char* end = nullptr;
            options.snapshotEvery = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !(options.snapshotEvery > 0)) {
                error = "--snapshot-every needs a positive number of seconds, not " + value;
                return false;
            }
        }
    }
    if (!options.script.empty() && (!options.open.empty() || !options.instructs.empty())) {
        error = "--open and --instruct belong to a live session; a script opens what it needs";
        return false;
    }
    if (!options.script.empty() && !options.login.empty()) {
        error = "--login belongs to a live session; a script logs in with its \"login\" command";
        return false;
    }
    if ((options.snapshotEvery > 0) != !options.snapshots.empty()) {
        error = "--snapshot-every and --snapshots go together";
        return false;
    }
    return true;
}

std::string HelpText()
{
    return R"(usage: zarn-host [options]

Runs a component library (by default the futures add-in, libZRXAddinFuture.so next to this
program) against the stand-in host: kernel, message centres and every host service. Without
--script the session is live and runs until interrupted (Ctrl-C or SIGTERM).

  --component PATH      the library to load. Default: libZRXAddinFuture.so next to zarn-host, or,
                        while that library does not exist, the host's test component
                        libzarn-test-component.so next to it.
  --config PATH         the settings file. Default: $XDG_CONFIG_HOME/zarn-host/settings.json
                        (~/.config/zarn-host/settings.json). A file that cannot be parsed is kept
                        aside as PATH.corrupt (or .corrupt.N) and the defaults are used.
  --log PATH            the log file, appended to; "-" for none. Default:
                        $XDG_STATE_HOME/zarn-host/zarn-host.log (~/.local/state/zarn-host/).
  --data DIR            the host's data folder (settings defaults, theme, contracts). Default: the
                        data/ folder of the source tree, or $ZARN_HOST_DATA.
  --transcript FILE     write everything that crosses the host/component boundary to FILE, one
                        JSON object a line.
  --script FILE         run the JSON Lines script FILE and exit: 0 when every line ran, 1 at the
                        first failing line (its number is named). Each line is an object with
                        "cmd", one of:
                          {"cmd": "instruct", "name": N, "params": {...}, "extra": {...}}
                          {"cmd": "open", "type": T, "params": {...}, "data": {...}}   a content
                                                        window in the page, filling it; "data"
                                                        seeds its persistent data
                          {"cmd": "close", "type": T}                   close the windows of that type
                          {"cmd": "call", "func": 1001, "funcStr": "ZRXConfig,-1501-@",
                           "account": {...}, "placement": {...}, "extra": {...},
                           "service": "ZRXAddinFuture"}                 a panel function of the service
                          {"cmd": "notify", "centre": "Normal"|"HighPerformance",
                           "op": "Notify"|"Broadcast"|"Signal", "id": N, "data": ...}
                          {"cmd": "set", "section": S, "key": K, "value": V}   store a setting as
                                                        the user would, and tell the panels
                          {"cmd": "wait"}                               until the centres are idle
                          {"cmd": "reload"}                             unload the component and its
                                                                        library, then load them again
                          {"cmd": "login", "account": A, "password": P}, {"cmd": "logout", "account": A}
                          {"cmd": "quote", "exchange": E, "code": C, "quote": {"LastPrice": p,
                           "Bids": [[price, volume], ...], "Asks": [...]}}   push a quote
                          {"cmd": "lock", "locked": true|false}   lock or unlock trading, as the
                                                        user would in the host; the panels are told
                          {"cmd": "advance", "ms": N, "market": false}  move the clock (timers fire;
                                                                        "market": true walks prices)
                          {"cmd": "click"|"dblclick", "window": W, "point": [x, y], "button": "left"}
                          {"cmd": "drag", "window": W, "from": [x, y], "to": [x, y]}
                          {"cmd": "type", "text": T}, {"cmd": "key", "key": "VK_RETURN"}
                          {"cmd": "pick", "window": W, "index": n | "text": T}   choose in a combo
                                                           or list box, as a person would
                          {"cmd": "answer", "result": 6}   the next modal dialog or message box ends
                                                           with that button (unanswered ones fail);
                                                           the login dialog of "ZRXIShowLogin" takes
                                                           "account" and "password" with result 1
                          {"cmd": "query", "window": W}    text, visibility, enabled, check or
                                                           selection into the transcript
                          {"cmd": "snapshot", "window": W, "file": "a.png"}
                        W is {"class": window class, "title": caption, "index": n, "control": id,
                        "child": W}: a top-level window and, inside it, a control by id or a
                        descendant window found the same way (nested); points are client
                        coordinates.
                        Commands that drive windows need the window system; in a build without
                        it they fail with that reason.
                        Unknown commands are errors.
  --login ACCOUNT       live session: log in to the trading account ACCOUNT first. The password is
                        read from $ZARN_HOST_PASSWORD or, when that is unset, from the first line
                        of standard input; it never appears in a log or transcript.
  --open TYPE           live session: a content window of TYPE in the page (repeatable).
  --instruct NAME       live session: execute the instruct NAME (repeatable).
  --snapshot-every S    live session: every S seconds write a PNG of each top-level window
  --snapshots DIR       into DIR (both options together; needs the window system).
  --help, -h            this text.
)";
}

} // namespace Zarn::Host
