/*
 * Turns the program's arguments into an Options record and supplies the text that explains them.
 * ParseOptions walks the arguments once, storing flags and name/value pairs as it meets them, and
 * only then checks which options may stand together. The first problem ends the parse with a
 * message in `error`. Nothing is opened, loaded or printed here; acting on the record is left to
 * the caller. An option has to be named both in the parser's chain and in the help text, as
 * neither is derived from the other.
 */
#include "Options.h"

#include <cstdio>
#include <cstdlib>

namespace Zarn::Host {

namespace {

// Writes a limit the way a person would type it: %g drops trailing zeros, so 0.2 gives "0.2" and
// 3600 gives "3600", where std::to_string would give "0.200000" and "3600.000000".
std::string SecondsText(double seconds)
{
    // With its default six significant digits %g needs at most 13 characters, as in
    // "-1.23457e-308", so 32 leaves ample room, and snprintf would cut the text rather than
    // overrun it.
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

// Fills `options` in place and does not reset it first, so the caller passes a fresh record to get
// the defaults for whatever is not named. On false the options read before the bad one are already
// stored, and the record should not be used as if it were complete. `error` is written only on
// failure. With no arguments at all the record stays as it was and the result is true.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    // Starts at 1 because argv[0] is by convention the program's name. The index also moves inside
    // the loop, once for each option that takes a value.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Asking for help does not end the parse: later arguments are still read and can still
        // fail. "--help --bogus" therefore returns false, with options.help already true.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // A flag takes no value, so the loop goes on before the value handling below. In
        // "--headless yes" the word "yes" is read as the next option and refused as unknown.
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        // Where the value will go: `text` for an option that holds one string, `list` for one that
        // may be repeated. The chain below sets at most one of them. Both staying null past the
        // chain means --snapshot-every, the only option with a numeric value, so another numeric
        // option would need a way to be told apart from it.
        std::string* text = nullptr;
        std::vector<std::string>* list = nullptr;
        // Names are compared whole and with case. There are no abbreviations and no "--name=value"
        // form: "--config=a.json" matches no branch and ends as an unknown option, as does a bare
        // word without dashes.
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
            // The name is checked before its value is looked for, so a misspelt option at the very
            // end of the line is reported as unknown and not as lacking a value.
            error = "unknown option " + name + " (see --help)";
            return false;
        }
        // An empty value counts as a missing one. The checks after the loop depend on this, since
        // they take an empty string in the record to mean that the option was not given. The
        // length test comes first, so argv[i + 1] is read only when it exists. A value may begin
        // with a dash, which "--log -" needs; it also means that in "--log --headless" the second
        // word becomes the log's path.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = "option " + name + " needs a value";
            return false;
        }
        // Steps onto the value, so the loop's own ++i then moves past it. For "--log a.txt
        // --headless" at i = 1 this reads argv[2], and the next round starts at 3.
        const std::string value = argv[++i];
        // A repeated single-value option overwrites the earlier one: "--log a --log b" logs to b.
        if (text != nullptr) {
            *text = value;
        } else if (list != nullptr) {
            // Repeated options collect in the order given, duplicates included: "--open A --open B
            // --open A" gives three entries.
            list->push_back(value);
        } else {
            // strtod leaves `end` at the first character it could not use, which is how text that
            // is no number, or has something after the number, is recognised below.
            char* end = nullptr;
            // The number is stored before it is checked, so after a refusal the record holds the
            // refused number, or 0 when nothing could be read.
            options.snapshotEvery = std::strtod(value.c_str(), &end);
            // Three things are refused: text with no number in it ("abc" leaves `end` at the
            // start), text after the number ("5s" stops at the "s"), and a number outside the
            // limits, which themselves are allowed. The range tests are negated on purpose of NaN:
            // strtod accepts "nan" in full, and every ordered comparison with it is false, so
            // `value < min` would let it through while `!(value >= min)` refuses it. "inf" fails
            // the upper limit.
            if (end == value.c_str() || *end != '\0' || !(options.snapshotEvery >= kSnapshotEveryMin) ||
                !(options.snapshotEvery <= kSnapshotEveryMax)) {
                // The limits come from the constants, so the message follows a change to them. For
                // "5s" it reads "--snapshot-every needs a number of seconds from 0.2 to 3600, not
                // 5s".
                error = "--snapshot-every needs a number of seconds from " + SecondsText(kSnapshotEveryMin) + " to " +
                        SecondsText(kSnapshotEveryMax) + ", not " + value;
                return false;
            }
        }
    }
    // Combinations are checked once all arguments are read, so their order does not matter:
    // "--open T --script f" and "--script f --open T" are refused alike.
    if (!options.script.empty() && (!options.open.empty() || !options.instructs.empty())) {
        error = "--open and --instruct belong to a live session; a script opens what it needs";
        return false;
    }
    // Kept apart from the check above so that the message can name the script command that does
    // the same job. When a command line breaks both rules, the one about --open and --instruct is
    // reported.
    if (!options.script.empty() && !options.login.empty()) {
        error = "--login belongs to a live session; a script logs in with its \"login\" command";
        return false;
    }
    // True when exactly one of the two was given. snapshotEvery starts at 0 and an accepted value
    // is at least 0.2, so "above 0" means the option was present; lowering the minimum to 0 would
    // break that test. With "--snapshots out" alone the sides are false and true, which differ, so
    // it is refused. With both or neither they are equal and the parse passes.
    if ((options.snapshotEvery > 0) != !options.snapshots.empty()) {
        error = "--snapshot-every and --snapshots go together";
        return false;
    }
    return true;
}

// Returns the whole manual as one string and leaves printing it to the caller. It is also the
// reference for script authors, so it covers commands that ScriptRunner's constructor does not
// register itself, such as "click" and "reload".
std::string HelpText()
{
    // A raw string: line breaks, indentation, quotes and backslashes reach the user exactly as
    // typed, so the columns are aligned by hand with spaces. The text starts right after the
    // opening parenthesis to avoid a blank first line, and it must not contain a closing
    // parenthesis directly followed by a double quote, which would end the literal. The limits of
    // --snapshot-every are written out here as plain numbers, so a change to kSnapshotEveryMin or
    // kSnapshotEveryMax has to be repeated in this text.
    return R"(usage: zarn-host [options]

Runs a component library (by default the futures add-in, libZRXAddinFuture.so next to this
program) against the stand-in host: kernel, message centres and every host service. Without
--script the session is live and runs until interrupted (Ctrl-C or SIGTERM) or until its main
window is closed; on a display without --login it starts with the host's login dialog. SIGINT
and SIGTERM end a script too, before its next line (exit status 128 + the signal's number);
whatever does not end within 5 seconds of the signal is ended at once. zarn-host does not start
when the trading system cannot (a broken contracts or accounts file), and says why.

  --component PATH      the library to load. Default: libZRXAddinFuture.so next to zarn-host, or,
                        while that library does not exist, the host's test component
                        libzarn-test-component.so next to it.
  --config PATH         the settings file. Default: $XDG_CONFIG_HOME/zarn-host/settings.json
                        (~/.config/zarn-host/settings.json). A file that cannot be parsed (text
                        after the object included, or larger than 4 MiB) is kept aside as
                        PATH.corrupt (or .corrupt.N) and the defaults are used; what is not a
                        regular file is left alone and nothing is saved. A symbolic link is
                        followed. One session at a time saves to it: a second one reads it but
                        keeps its changes in memory, and says so.
  --log PATH            the log file, appended to; "-" for none. Default:
                        $XDG_STATE_HOME/zarn-host/zarn-host.log (~/.local/state/zarn-host/).
  --data DIR            the host's data folder (settings defaults, theme, contracts). Default: the
                        data/ folder of the source tree, or $ZARN_HOST_DATA.
  --transcript FILE     write everything that crosses the host/component boundary to FILE, one
                        JSON object a line, as it happens. Without it nothing of it is kept.
  --script FILE         run the JSON Lines script FILE and exit: 0 when every line ran, 1 at the
                        first failing line, reported as FILE:LINE: reason. Lines are read as the
                        script runs (it may come through a pipe). Every line is checked
                        before it runs: an unknown command or member, a member of the wrong
                        type or out of range, or JSON nested deeper than 64 levels fails it.
                        Each line is an object with "cmd", one of:
                          {"cmd": "instruct", "name": N, "params": {...}, "extra": ...}
                          {"cmd": "open", "type": T, "params": {...}, "data": {...}}   a content
                                                        window in the page, filling it; "data"
                                                        seeds its persistent data
                          {"cmd": "close", "type": T}                   close the windows of that type
                          {"cmd": "call", "func": 1001, "funcStr": "ZRXConfig,-1501-@",
                           "workArea": 0, "menuFuncKey": K, "menuName": M, "extStr": X,
                           "account": ..., "placement": ..., "extra": ...,
                           "service": "ZRXAddinFuture"}                 a panel function of the service
                          {"cmd": "notify", "centre": "Normal"|"HighPerformance",
                           "op": "Notify"|"Broadcast"|"Signal", "id": N, "data": ...}
                          {"cmd": "set", "section": S, "key": K, "value": V}   store a setting as
                                                        the user would, and tell the panels
                          {"cmd": "option", "group": G, "key": K, "value": V}   change a global
                                                        option (e.g. group "行情配置", key
                                                        "内容窗口.公共参数.合约计算涨跌方式") and
                                                        announce it (58007011)
                          {"cmd": "wait"}                               until the centres are idle
                          {"cmd": "reload"}                             unload the component and its
                                                                        library, then load them again
                          {"cmd": "login", "account": A, "password": P}, {"cmd": "logout", "account": A}
                          {"cmd": "quote", "exchange": E, "code": C, "quote": {"LastPrice": p,
                           "Bids": [[price, volume], ...], "Asks": [...], "Volume": v,
                           "OpenInterest": n}}   push a quote (up to 10 levels a side, volumes
                                                   0 to 10^15)
                          {"cmd": "lock", "locked": true|false}   lock or unlock trading, as the
                                                        user would in the host; the panels are told
                          {"cmd": "advance", "ms": N, "market": false}  move the clock, 0 to
                                                        3600000 ms (timers fire; "market": true
                                                        walks prices)
                          {"cmd": "stock", "exchange": E, "code": C, "options": {...}}   the host's
                                                        current contract changes: the windows that
                                                        follow it get ChangeStock with the options
                                                        ({"Options": {"SubscribeNow": false}},
                                                        {"ActivityFromMarket": true}, ...)
                          {"cmd": "position", "exchange": E, "code": C, "direction": "0"|"1",
                           "hedge": "1"|"2"|"3", "double": false}   a click on the current
                                                        account's position row chooses it (58007074);
                                                        "double": true double-clicks it as in
                                                        the host's positions list: its contract
                                                        made current, then ChangeStock with
                                                        {"ListDblClicked": true, "RowData": row}
                          {"cmd": "do", "type": T, "function": "SyncPrice", "param": {...}}
                                                        a request by function name to the content
                                                        windows of type T ({"Function",
                                                        "ActivityParam"})
                          {"cmd": "click"|"dblclick", "window": W, "point": [x, y],
                           "button": "left"|"right"|"middle", "keys": ["CONTROL", "SHIFT"]}
                          {"cmd": "drag", "window": W, "from": [x, y], "to": [x, y]}   a whole drag
                          {"cmd": "press"|"release", "window": W, "point": [x, y], "button": B}
                          {"cmd": "move", "window": W, "point": [x, y]}   a drag in parts: a press
                                                        that starts a window's drag loop leaves it
                                                        waiting; the lines that follow (moves, keys
                                                        such as "VK_ESCAPE", the release) run in it
                          {"cmd": "wheel", "window": W, "point": [x, y], "delta": -120,
                           "keys": ["CONTROL"]}         turn the wheel (120 a notch, positive away)
                          {"cmd": "type", "text": T}, {"cmd": "key", "key": "VK_RETURN"}
                          {"cmd": "pick", "window": W, "index": n | "text": T}   choose in a combo
                                                           or list box with the mouse: the list
                                                           opened, scrolled to the item, the item
                                                           clicked (nothing happens in one a
                                                           person cannot reach)
                          {"cmd": "answer", "result": 6}   the next modal dialog or message box ends
                                                           at once with that button; the login
                                                           of "ZRXIShowLogin" takes "account" and
                                                           "password" with result 1
                          {"cmd": "answer", "inside": true}   the next modal stays open: the lines
                                                           after the one that opens it work inside
                                                           it (click, type, query, nested answers)
                                                           until one ends it, e.g. by a click on its
                                                           OK button, so its own handlers run.
                                                           Either form may add "title" and
                                                           "template" to check which modal it is.
                                                           A modal with no answer queued, or still
                                                           open when the script ends, is cancelled
                                                           and fails the line that opened it.
                          {"cmd": "query", "window": W, "texts": false}   text, visibility,
                                                           enabled, check or selection (a list
                                                           view's rows too, a scroll bar's
                                                           position) into the transcript;
                                                           "texts": true adds each text
                                                           the window and the windows inside it
                                                           drew in their last paint, with its
                                                           rectangle and colour
                          {"cmd": "hostWindows"}           build the main window's tool strip,
                                                           quote board, positions and working
                                                           orders (a live session has them)
                          {"cmd": "snapshot", "window": W, "file": "a.png"}
                          {"cmd": "send", "window": W, "message": 40124, "wParam": 2405,
                           "text": "3512.0"}            a window message a host sends its panels:
                                                        40124 (a clicked price; lParam the text) or
                                                        40012 (the lock state in wParam)
                          {"cmd": "callback", "window": W, "name": N, "args": [price, ...]}   an
                                                        operation a window offers for a part of it
                                                        the product keeps hidden: the ladder
                                                        (class "FastMouseGrid") offers the callbacks
                                                        of its condition columns, OnRowBuyCondition
                                                        and OnRowSellCondition (a row's price),
                                                        OnSumBuyCondition and OnSumSellCondition,
                                                        OnDragBuyCondition and OnDragSellCondition
                                                        (the prices dragged from and to)
                        W is {"class": window class, "title": caption, "template": dialog
                        template id, "index": n, "control": id, "child": W}: a top-level window
                        and, inside it, a control by id or a descendant window found the same
                        way (nested up to 8 deep); points are client coordinates.
                        The transcript also has each step request the add-in sends
                        ("stepRequest"; the reply is the step data 58007160), each cloud
                        condition-order request as it reached the host's book ("cloudRequest")
                        and its control ("conditionControl"), each modal with its parts and
                        their colours, and each ChangeStock the host makes ("changeStock").
                        Commands that drive windows need the window system; in a build without
                        it they fail with that reason.
  --login ACCOUNT       live session: log in to the trading account ACCOUNT first. The password is
                        read from $ZARN_HOST_PASSWORD or, when that is unset, from the first line
                        of standard input; it never appears in a log or transcript.
  --open TYPE           live session: a content window of TYPE in the page (repeatable).
  --instruct NAME       live session: execute the instruct NAME (repeatable).
  --snapshot-every S    live session: every S seconds (0.2 to 3600) write a PNG of each
  --snapshots DIR       visible top-level window into DIR as snapshot-ID.png, replacing the
                        window's last one; pictures of windows that closed are removed (both
                        options together; needs the window system).
  --headless            live session: show no windows, even where a display exists. Without it
                        a live session shows its windows on the display named by DISPLAY (GTK's
                        X11 backend; XWayland on a Wayland desktop), and runs headless when
                        there is none. Scripts always run headless.
  --help, -h            this text.
)";
}

} // namespace Zarn::Host
