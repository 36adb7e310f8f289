// Arbitrary text as a zarn-host script line: reading it and checking it against the commands'
// description must never throw, and a line the check accepts must be readable the way the
// commands read it (every member of its declared type), so no command meets a value it cannot
// take.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScriptSchema.h"

namespace {

using namespace Zarn::Host::Script;

void ReadWindow(const Json::Value& address)
{
    if (address.isMember("class"))
        (void)address["class"].asString();
    if (address.isMember("title"))
        (void)address["title"].asString();
    if (address.isMember("template"))
        (void)address["template"].asInt();
    if (address.isMember("index"))
        (void)address["index"].asUInt64();
    if (address.isMember("control"))
        (void)address["control"].asInt();
    if (address.isMember("child"))
        ReadWindow(address["child"]);
}

void ReadQuote(const Json::Value& quote)
{
    for (const char* side : {"Bids", "Asks"})
        for (const Json::Value& level : quote[side]) {
            (void)level[0].asDouble();
            (void)level[1].asInt64();
        }
    for (const char* number : {"LastPrice", "Volume", "OpenInterest"})
        if (quote.isMember(number))
            (void)quote[number].asDouble();
}

// Reads each member as the commands do; a throw here is a hole in the check.
void ReadAsCommandsDo(const Json::Value& command)
{
    const Command* described = FindCommand(command["cmd"].asString());
    if (described == nullptr)
        __builtin_trap();
    for (const Member& m : described->members) {
        const std::string name(m.name);
        if (!command.isMember(name))
            continue;
        const Json::Value& v = command[name];
        switch (m.kind) {
        case Kind::Text:
        case Kind::Name:
        case Kind::Choice: (void)v.asString(); break;
        case Kind::Integer: (void)v.asInt64(); break;
        case Kind::Number: (void)v.asDouble(); break;
        case Kind::Bool:
        case Kind::True: (void)v.asBool(); break;
        case Kind::TextMap:
            for (const std::string& key : v.getMemberNames())
                (void)v[key].asString();
            break;
        case Kind::Window: ReadWindow(v); break;
        case Kind::Point:
            (void)v[0].asInt();
            (void)v[1].asInt();
            break;
        case Kind::Key:
            if (!KeyCode(v))
                __builtin_trap();
            break;
        case Kind::Modifiers: (void)ModifierFlags(v); break;
        case Kind::Quote: ReadQuote(v); break;
        case Kind::Numbers:
            for (const Json::Value& n : v)
                (void)n.asDouble();
            break;
        case Kind::Object:
        case Kind::Any: break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    Json::Value command;
    std::string error;
    if (!ParseLine(line, command, error) || !Check(command, error)) {
        if (error.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    ReadAsCommandsDo(command);
    return 0;
}
