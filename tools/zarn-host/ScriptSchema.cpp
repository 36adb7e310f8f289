/*
 * Describes each script command as data, a name with its members and their allowed values, and
 * judges a line of text against that description. ParseLine turns the text into a JSON object;
 * Check then finds the command in the table that Build fills and Commands keeps, and hands each
 * member given to CheckMember, which passes windows and quotes on to checkers of their own. Each
 * step stops at the first problem, returning false with a one-line reason in `error`. KeyCode and
 * ModifierFlags turn key values into numbers, KeyCode also serving as the check for a key. The
 * tables never change once built, so a result depends on the arguments alone.
 */
#include "ScriptSchema.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <memory>

#include <json/reader.h>

namespace Zarn::Host::Script {

namespace {

// Held in 64 bits, like every range here, so that the unsigned 32-bit maximum and negative
// minimums compare in one signed type.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kUInt32Max = std::numeric_limits<std::uint32_t>::max();
// Client coordinates travel in 16 bits in mouse messages.
constexpr std::int64_t kCoordinateMin = -32768;
constexpr std::int64_t kCoordinateMax = 32767;
// An hour of the script's clock per "advance": each timer due meanwhile fires in turn.
constexpr std::int64_t kMaxAdvanceMs = 3600 * 1000;
// Depth volumes and quantities the book and the ladder hold.
constexpr std::int64_t kMaxVolume = 1'000'000'000'000'000LL;
// Most levels on one side of a quote; CheckLevels also prints it in its message, so the two stay
// in step.
constexpr std::size_t kDepth = 10;
constexpr std::size_t kMaxNumbers = 8;

// Copied into the command table by Build(). It is filled during static initialization, so
// Commands() must not be called first from another source file's static initializer.
const std::vector<std::string_view> kButtons = {"left", "right", "middle"};

// "snapshot" passes false because its window may be left out; the other commands that take one
// require it.
Member WindowMember(bool required = true) { return {"window", Kind::Window, required}; }
// The name can be changed so that "drag" can take two points, "from" and "to". No range is set
// here, since CheckMember applies the coordinate limits to every Point.
Member PointMember(std::string_view name = "point") { return {name, Kind::Point, true}; }
// The two zeros only fill the places of min and max, which CheckMember reads for Integer alone, to
// reach the list of choices.
Member ButtonMember() { return {"button", Kind::Choice, false, 0, 0, kButtons}; }
Member KeysMember() { return {"keys", Kind::Modifiers}; }

std::vector<Command> Build()
{
    // Shared so that these names follow one rule wherever they are used. "call" and "answer"
    // describe an "account" of their own with a looser kind, so a change here doesn't reach them.
    const Member account{"account", Kind::Name, true};
    const Member exchange{"exchange", Kind::Name, true};
    const Member code{"code", Kind::Name, true};
    // Members read as name, kind, required, min, max, choices. The list after a command's members
    // holds its groups of which exactly one must be given: "pick" needs "index" or "text", not
    // both and not neither. Members of such a group stay optional by themselves, or the group
    // could never be satisfied by the other one.
    return {
        {"instruct", {{"name", Kind::Name, true}, {"params", Kind::Object}, {"extra", Kind::Any}}},
        {"open", {{"type", Kind::Name, true}, {"params", Kind::TextMap}, {"data", Kind::Object}}},
        {"close", {{"type", Kind::Name, true}}, {}, false, true},
        {"call",
         {{"func", Kind::Integer, true, kInt32Min, kInt32Max},
          {"funcStr", Kind::Text},
          {"workArea", Kind::Integer, false, kInt32Min, kInt32Max},
          {"menuFuncKey", Kind::Text},
          {"menuName", Kind::Text},
          {"extStr", Kind::Text},
          {"account", Kind::Any},
          {"placement", Kind::Any},
          {"extra", Kind::Any},
          {"service", Kind::Name}}},
        {"notify",
         {{"centre", Kind::Choice, false, 0, 0, {"Normal", "HighPerformance"}},
          {"op", Kind::Choice, false, 0, 0, {"Notify", "Broadcast", "Signal"}},
          {"id", Kind::Integer, true, 0, kUInt32Max},
          {"data", Kind::Any}}},
        {"set", {{"section", Kind::Name, true}, {"key", Kind::Name, true}, {"value", Kind::Any, true}}},
        {"option", {{"group", Kind::Name, true}, {"key", Kind::Name, true}, {"value", Kind::Any, true}}},
        {"wait", {}},
        {"reload", {}, {}, false, true},
        {"login", {account, {"password", Kind::Name, true}}},
        {"logout", {account}},
        {"quote", {exchange, code, {"quote", Kind::Quote, true}}},
        {"lock", {{"locked", Kind::Bool, true}}},
        {"advance", {{"ms", Kind::Integer, true, 0, kMaxAdvanceMs}, {"market", Kind::Bool}}},
        {"stock", {exchange, code, {"options", Kind::Object}}},
        {"position",
         {exchange,
          code,
          {"direction", Kind::Choice, true, 0, 0, {"0", "1"}},
          {"hedge", Kind::Choice, false, 0, 0, {"1", "2", "3"}},
          {"double", Kind::Bool}}},
        {"do", {{"type", Kind::Name, true}, {"function", Kind::Name, true}, {"param", Kind::Any}}},
        {"click", {WindowMember(), PointMember(), ButtonMember(), KeysMember()}, {}, true},
        {"dblclick", {WindowMember(), PointMember(), ButtonMember(), KeysMember()}, {}, true},
        {"drag", {WindowMember(), PointMember("from"), PointMember("to"), ButtonMember(), KeysMember()}, {}, true},
        {"press", {WindowMember(), PointMember(), ButtonMember(), KeysMember()}, {}, true},
        {"move", {WindowMember(), PointMember(), KeysMember()}, {}, true},
        {"release", {WindowMember(), PointMember(), ButtonMember(), KeysMember()}, {}, true},
        {"wheel",
         {WindowMember(), PointMember(), {"delta", Kind::Integer, true, -120 * 100, 120 * 100}, KeysMember()},
         {},
         true},
        {"type", {{"text", Kind::Text, true}}, {}, true},
        {"key", {{"key", Kind::Key, true}}, {}, true},
        {"pick",
         {WindowMember(), {"index", Kind::Integer, false, 0, kInt32Max}, {"text", Kind::Text}},
         {{"index", "text"}},
         true},
        {"answer",
         {{"result", Kind::Integer, false, kInt32Min, kInt32Max},
          {"inside", Kind::True},
          {"account", Kind::Text},
          {"password", Kind::Text},
          {"title", Kind::Text},
          {"template", Kind::Integer, false, 0, 65535}},
         {{"result", "inside"}},
         true},
        {"query", {WindowMember(), {"texts", Kind::Bool}}, {}, true},
        {"snapshot", {WindowMember(false), {"file", Kind::Name, true}}, {}, true},
        {"hostWindows", {}, {}, true, true},
        {"send",
         {WindowMember(),
          {"message", Kind::Integer, true, 0, kUInt32Max},
          {"wParam", Kind::Integer, false, kInt32Min, kInt32Max},
          {"text", Kind::Text}},
         {},
         true},
        {"callback", {WindowMember(), {"name", Kind::Name, true}, {"args", Kind::Numbers}}, {}, true},
    };
}

// Adds the marks without escaping what is inside: the result is for messages, not for JSON.
std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Gives `"0", "1"` for the choices 0 and 1, and an empty text for an empty list, which Check words
// differently.
std::string Joined(const std::vector<std::string_view>& words)
{
    std::string out;
    for (std::string_view w : words)
        out += (out.empty() ? "" : ", ") + Quoted(w);
    return out;
}

bool InRange(const Json::Value& v, std::int64_t min, std::int64_t max)
{
    // The type test must come first, because asInt64() throws on a text or an object. isInt64()
    // goes by value, not by spelling, so 5.0 passes as 5 while 5.5 fails.
    return v.isInt64() && v.asInt64() >= min && v.asInt64() <= max;
}

// Keeps out infinities and NaN as well as values that aren't numbers; true and false don't count
// as numbers.
bool Finite(const Json::Value& v)
{
    return v.isNumeric() && std::isfinite(v.asDouble());
}

// Keyed without the "VK_" prefix, which KeyCode strips. The transparent std::less<> lets it search
// with a string_view without building a string. Letters and digits aren't listed, so a script
// gives those keys by number, such as 65 for A.
const std::map<std::string, unsigned, std::less<>>& KeyNames()
{
    static const std::map<std::string, unsigned, std::less<>> names = {
        {"BACK", 0x08},   {"TAB", 0x09},  {"RETURN", 0x0D}, {"SHIFT", 0x10}, {"CONTROL", 0x11}, {"ESCAPE", 0x1B},
        {"SPACE", 0x20},  {"PRIOR", 0x21}, {"NEXT", 0x22},  {"END", 0x23},   {"HOME", 0x24},    {"LEFT", 0x25},
        {"UP", 0x26},     {"RIGHT", 0x27}, {"DOWN", 0x28},  {"DELETE", 0x2E}, {"F1", 0x70},     {"F2", 0x71},
        {"F3", 0x72},     {"F4", 0x73},   {"F5", 0x74},     {"F6", 0x75},    {"F7", 0x76},      {"F8", 0x77},
        {"F9", 0x78},     {"F10", 0x79},  {"F11", 0x7A},    {"F12", 0x7B},
    };
    return names;
}

// Checks each member by itself: none is required, so an empty object passes, and so does any mix
// of known members. `where` grows with each level, giving paths such as `"window"."child"."index"`
// in messages.
bool CheckWindow(const Json::Value& address, const std::string& where, int depth, std::string& error)
{
    if (!address.isObject()) {
        error = where + " must be an object with \"class\", \"title\", \"template\", \"index\", \"control\" or \"child\"";
        return false;
    }
    // JsonCpp returns the names sorted, so with several bad members the one reported is the first
    // by name, not the first written.
    for (const std::string& name : address.getMemberNames()) {
        const Json::Value& v = address[name];
        const std::string member = where + "." + Quoted(name);
        if (name == "class" || name == "title") {
            if (!v.isString()) {
                error = member + " must be a text";
                return false;
            }
        } else if (name == "index") {
            if (!InRange(v, 0, kInt32Max)) {
                error = member + " must be a whole number, 0 or more";
                return false;
            }
        } else if (name == "template") {
            if (!InRange(v, 1, 65535)) {
                error = member + " must be a dialog template id from 1 to 65535";
                return false;
            }
        } else if (name == "control") {
            if (!InRange(v, 0, 65535)) {
                error = member + " must be a control id from 0 to 65535";
                return false;
            }
        } else if (name == "child") {
            // `depth` is 0 for the outermost window, so kMaxChildDepth children may be nested
            // below it. The test comes before the recursive call and so bounds the recursion.
            if (depth >= kMaxChildDepth) {
                error = member + " nests deeper than " + std::to_string(kMaxChildDepth) + " windows";
                return false;
            }
            // The inner call has already set `error` with the full path, so it is passed up
            // unchanged.
            if (!CheckWindow(v, member, depth + 1, error))
                return false;
        } else {
            error = where + " has an unknown member " + Quoted(name) +
                    " (known: \"class\", \"title\", \"template\", \"index\", \"control\", \"child\")";
            return false;
        }
    }
    return true;
}

// Fewer levels than the limit are fine, even none. The order of prices isn't checked.
bool CheckLevels(const Json::Value& levels, const std::string& where, std::string& error)
{
    if (!levels.isArray() || levels.size() > kDepth) {
        error = where + " must be a list of at most " + std::to_string(kDepth) + " [price, volume] levels";
        return false;
    }
    for (Json::ArrayIndex i = 0; i < levels.size(); ++i) {
        const Json::Value& level = levels[i];
        // The size test guards the two element reads after it. The price may be any finite number,
        // also zero or negative, but the volume must be whole.
        if (!level.isArray() || level.size() != 2 || !Finite(level[0]) || !InRange(level[1], 0, kMaxVolume)) {
            // Positions count from 0, so a bad second bid is reported at `"quote"."Bids"[1]`.
            error = where + "[" + std::to_string(i) + "] must be [price, volume] with a volume from 0 to " +
                    std::to_string(kMaxVolume);
            return false;
        }
    }
    return true;
}

// No member is required, so a quote may carry just the values it gives; a misspelled name is
// refused rather than ignored.
bool CheckQuote(const Json::Value& quote, const std::string& where, std::string& error)
{
    if (!quote.isObject()) {
        error = where + " must be an object";
        return false;
    }
    for (const std::string& name : quote.getMemberNames()) {
        const Json::Value& v = quote[name];
        const std::string member = where + "." + Quoted(name);
        if (name == "Bids" || name == "Asks") {
            if (!CheckLevels(v, member, error))
                return false;
        } else if (name == "LastPrice") {
            if (!Finite(v)) {
                error = member + " must be a number";
                return false;
            }
        } else if (name == "Volume" || name == "OpenInterest") {
            // Unlike a level's volume, fractions are allowed here. The limit of 10^15 lies below
            // 2^53, so its conversion to double is exact.
            if (!Finite(v) || v.asDouble() < 0 || v.asDouble() > static_cast<double>(kMaxVolume)) {
                error = member + " must be a number from 0 to " + std::to_string(kMaxVolume);
                return false;
            }
        } else {
            error = where + " has an unknown member " + Quoted(name) +
                    " (known: \"LastPrice\", \"Bids\", \"Asks\", \"Volume\", \"OpenInterest\")";
            return false;
        }
    }
    return true;
}

// Judges a value that is present; whether it may be missing is for Check to decide. Every case
// returns by itself and sets `error` when it fails, so a new kind needs both.
bool CheckMember(const Member& m, const Json::Value& v, std::string& error)
{
    const std::string where = Quoted(m.name);
    switch (m.kind) {
    // An empty text passes here, which is what sets this kind apart from Name.
    case Kind::Text:
        if (v.isString())
            return true;
        error = where + " must be a text";
        return false;
    case Kind::Name:
        if (v.isString() && !v.asString().empty())
            return true;
        error = where + " must be a non-empty text";
        return false;
    case Kind::Choice:
        // The comparison is exact, including case. A number isn't taken for its text: "direction"
        // accepts "0" but not 0.
        if (v.isString() && std::find(m.choices.begin(), m.choices.end(), v.asString()) != m.choices.end())
            return true;
        error = where + " must be one of " + Joined(m.choices);
        return false;
    case Kind::Integer:
        if (InRange(v, m.min, m.max))
            return true;
        error = where + " must be a whole number from " + std::to_string(m.min) + " to " + std::to_string(m.max);
        return false;
    case Kind::Number:
        if (Finite(v))
            return true;
        error = where + " must be a number";
        return false;
    case Kind::Bool:
        if (v.isBool())
            return true;
        error = where + " must be true or false";
        return false;
    case Kind::True:
        // False is refused because Check counts a group's members by presence: `"inside": false`
        // would otherwise count as the one given for "answer".
        if (v.isBool() && v.asBool())
            return true;
        error = where + " must be true (leave it out otherwise)";
        return false;
    case Kind::Object:
        if (v.isObject())
            return true;
        error = where + " must be an object";
        return false;
    // Even an explicit null passes.
    case Kind::Any:
        return true;
    case Kind::TextMap:
        if (!v.isObject()) {
            error = where + " must be an object of texts";
            return false;
        }
        for (const std::string& key : v.getMemberNames()) {
            if (!v[key].isString()) {
                error = where + "." + Quoted(key) + " must be a text";
                return false;
            }
        }
        return true;
    case Kind::Window:
        return CheckWindow(v, where, 0, error);
    case Kind::Point:
        // The order matters: both elements are read only once the value is known to be a list of
        // two.
        if (v.isArray() && v.size() == 2 && InRange(v[0], kCoordinateMin, kCoordinateMax) &&
            InRange(v[1], kCoordinateMin, kCoordinateMax))
            return true;
        error = where + " must be [x, y], whole numbers from " + std::to_string(kCoordinateMin) + " to " +
                std::to_string(kCoordinateMax);
        return false;
    case Kind::Key:
        // Tests whether a code was found, not its value, and drops it; asking KeyCode itself keeps
        // the check and the later conversion in agreement.
        if (KeyCode(v))
            return true;
        error = where + " must be a virtual-key number from 1 to 254 or a name such as \"VK_RETURN\"";
        return false;
    case Kind::Modifiers:
        // An empty list passes, and so does the same name twice, which ModifierFlags merges into
        // one bit.
        if (v.isArray() && v.size() <= 2) {
            bool ok = true;
            for (const Json::Value& k : v)
                ok = ok && k.isString() && (k.asString() == "CONTROL" || k.asString() == "SHIFT");
            if (ok)
                return true;
        }
        error = where + " must be a list of \"CONTROL\" and \"SHIFT\"";
        return false;
    case Kind::Quote:
        return CheckQuote(v, where, error);
    case Kind::Numbers:
        // An empty list passes, since all_of is true when there is nothing to test.
        if (v.isArray() && v.size() <= kMaxNumbers && std::all_of(v.begin(), v.end(), Finite))
            return true;
        error = where + " must be a list of at most " + std::to_string(kMaxNumbers) + " numbers";
        return false;
    }
    // Reached only by a kind that the switch doesn't handle; `error` is then left as it was.
    return false;
}

} // namespace

const std::vector<Command>& Commands()
{
    // Built on the first call, once even if threads race to it, and never altered afterwards. The
    // pointers FindCommand returns into it therefore stay valid until the program's statics are
    // destroyed.
    static const std::vector<Command> commands = Build();
    return commands;
}

// Matches the exact name, case included; null when there is none, which callers must test for.
const Command* FindCommand(std::string_view name)
{
    for (const Command& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// `command` is meant for use only after true: on failure it may hold part of the input or a value
// that isn't an object.
bool ParseLine(std::string_view text, Json::Value& command, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Without this, a second object on the same line would be dropped without a word.
    builder["failIfExtra"] = true;
    // Bounds the reader's recursion, so a deeply nested line ends in an error instead of
    // exhausting the stack.
    builder["stackLimit"] = kMaxNesting;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string reason;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &command, &reason);
    } catch (const std::exception&) {
        // The reader throws, rather than fails, when the nesting passes its limit.
        error = "not a JSON object: nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    // The reader also accepts a bare value such as 5, hence the second test. `reason` is then
    // empty, and the message ends after "not a JSON object".
    if (parsed && command.isObject())
        return true;
    // The reader's report ("* Line 1, Column 17\n  Extra non-whitespace ...\n") on one line.
    std::string oneLine;
    for (std::size_t i = 0; i < reason.size(); ++i) {
        // Skips the "* " mark only at the start of a line, so the same characters inside a message
        // are kept. The step here and the loop's own pass over its two characters.
        if (reason.compare(i, 2, "* ") == 0 && (i == 0 || reason[i - 1] == '\n')) {
            ++i;
            continue;
        }
        if (reason[i] == '\n') {
            while (i + 1 < reason.size() && reason[i + 1] == ' ')
                ++i;
            if (i + 1 < reason.size())
                oneLine += ": ";
            continue;
        }
        oneLine += reason[i];
    }
    error = "not a JSON object" + (oneLine.empty() ? std::string() : ": " + oneLine);
    return false;
}

bool Check(const Json::Value& command, std::string& error)
{
    // A missing "cmd" reads as null from a const value, without being inserted, so it fails
    // isString(). The object test has to precede the lookup.
    if (!command.isObject() || !command["cmd"].isString() || command["cmd"].asString().empty()) {
        error = "every line needs \"cmd\", the command's name";
        return false;
    }
    const std::string name = command["cmd"].asString();
    const Command* described = FindCommand(name);
    if (described == nullptr) {
        error = "unknown command " + Quoted(name);
        return false;
    }
    // Unknown names are looked for before missing ones, so a misspelling is reported as such:
    // "close" with "typ" says that it has no member "typ" and takes "type", not that "type" is
    // missing.
    for (const std::string& given : command.getMemberNames()) {
        if (given == "cmd")
            continue;
        auto member = std::find_if(described->members.begin(), described->members.end(),
                                   [&](const Member& m) { return m.name == given; });
        if (member == described->members.end()) {
            std::vector<std::string_view> known;
            for (const Member& m : described->members)
                known.push_back(m.name);
            error = Quoted(name) + " has no member " + Quoted(given) +
                    (known.empty() ? " (it takes none)" : " (it takes " + Joined(known) + ")");
            return false;
        }
    }
    // Goes in the table's order. Presence is what counts, so an optional member given as null is
    // still checked and fails unless its kind is Any.
    for (const Member& m : described->members) {
        if (!command.isMember(std::string(m.name))) {
            if (m.required) {
                error = Quoted(name) + " needs " + Quoted(m.name);
                return false;
            }
            continue;
        }
        if (!CheckMember(m, command[std::string(m.name)], error))
            return false;
    }
    for (const auto& group : described->exactlyOne) {
        // Runs after the single members have passed. For "pick", giving both "index" and "text"
        // counts 2 and giving neither counts 0, and both are refused.
        const auto given = std::count_if(group.begin(), group.end(),
                                         [&](std::string_view m) { return command.isMember(std::string(m)); });
        if (given != 1) {
            error = Quoted(name) + " takes exactly one of " + Joined(group);
            return false;
        }
    }
    return true;
}

// Empty when the value names no key. A number must be written as one: the text "13" is looked up
// as a name and not found.
std::optional<unsigned> KeyCode(const Json::Value& value)
{
    if (InRange(value, 1, 254))
        return static_cast<unsigned>(value.asInt64());
    if (!value.isString())
        return std::nullopt;
    std::string_view name = value.asCString();
    // The prefix is optional and removed once, so "VK_RETURN" and "RETURN" both give 0x0D.
    // substr() copes with texts shorter than three characters.
    if (name.substr(0, 3) == "VK_")
        name.remove_prefix(3);
    auto it = KeyNames().find(name);
    if (it != KeyNames().end())
        return it->second;
    return std::nullopt;
}

// Expects a value that passed as Modifiers, since any text other than "CONTROL" counts as SHIFT
// here. A missing member reads as null, which isn't a list, and gives 0.
unsigned ModifierFlags(const Json::Value& value)
{
    constexpr unsigned kShift = 0x0004;   // MK_SHIFT
    constexpr unsigned kControl = 0x0008; // MK_CONTROL
    unsigned flags = 0;
    // Combining with OR makes repeats harmless: ["CONTROL", "SHIFT"] gives 0x0008 | 0x0004 =
    // 0x000C in either order.
    if (value.isArray())
        for (const Json::Value& k : value)
            flags |= k.isString() && k.asString() == "CONTROL" ? kControl : k.isString() ? kShift : 0;
    return flags;
}

} // namespace Zarn::Host::Script
