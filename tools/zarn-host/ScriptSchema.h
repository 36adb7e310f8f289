#pragma once
// What a zarn-host script line may say: every command with its members, each member's type,
// whether it is required and the range it must lie in. The runner checks a line against it
// before the command runs, so a command's code reads only members of the types declared here;
// the fuzz target checks arbitrary lines the same way, without the host or a window system.
//
//     Json::Value command;
//     std::string error;
//     if (!Script::ParseLine(text, command, error) || !Script::Check(command, error))
//         report(path + ":" + std::to_string(line) + ": " + error);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

namespace Zarn::Host::Script {

enum class Kind {
    Text,     // any text
    Name,     // a non-empty text
    Choice,   // one of the member's choices
    Integer,  // a whole number within [min, max]
    Number,   // a finite number
    Bool,
    True,     // true, the only value that means something
    Object,   // any object
    Any,      // any value, handed on unread by the host (to the add-in, to the settings)
    TextMap,  // an object of texts
    Window,   // a window address (see WindowAddress in --help)
    Point,    // [x, y], client coordinates
    Key,      // a virtual-key number or name
    Modifiers, // ["CONTROL", "SHIFT"]: keys held during a mouse action
    Quote,    // {"LastPrice", "Bids", "Asks", "Volume", "OpenInterest"}
    Numbers,  // a list of at most eight finite numbers
};

struct Member {
    std::string_view name;
    Kind kind;
    bool required = false;
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::vector<std::string_view> choices = {};
};

struct Command {
    std::string_view name;
    std::vector<Member> members;
    // Groups of members of which exactly one must be given.
    std::vector<std::vector<std::string_view>> exactlyOne = {};
    // Drives windows: needs the window system.
    bool windows = false;
    // Cannot run while a modal dialog or a drag waits for the lines after the one that opened it
    // (the code it would unload or close is on the stack).
    bool outsideLoopsOnly = false;
};

// Every command a script may use, in the order --help lists them.
const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view name);

// Deeper nesting is refused when a line is read.
inline constexpr int kMaxNesting = 64;
// The deepest "child" chain of a window address.
inline constexpr int kMaxChildDepth = 8;

// Reads one script line: a JSON object, nothing after it. False with a reason (which names the
// reader's complaint) otherwise; never throws.
bool ParseLine(std::string_view text, Json::Value& command, std::string& error);
// Checks a parsed line against its command's description: a known command, no unknown
// member, every member of its type and in its range. False with a reason naming the member.
bool Check(const Json::Value& command, std::string& error);

// The virtual-key code of a "key" value that Check accepted (a number, or a name with or
// without "VK_"), or nothing.
std::optional<unsigned> KeyCode(const Json::Value& value);
// MK_CONTROL | MK_SHIFT of a "keys" value that Check accepted (0 when absent).
unsigned ModifierFlags(const Json::Value& value);

} // namespace Zarn::Host::Script
