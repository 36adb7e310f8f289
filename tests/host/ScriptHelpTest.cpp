// Every command a script may use is listed once and documented in zarn-host --help.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Options.h"
#include "ScriptSchema.h"

namespace {

std::string Quoted(std::string_view name)
{
    std::string quoted(1, '"');
    quoted.append(name);
    quoted.push_back('"');
    return quoted;
}

} // namespace

TEST(ScriptHelp, EveryCommandIsDescribedOnceAndDocumented)
{
    const std::string help = Zarn::Host::HelpText();
    std::set<std::string> names;
    for (const auto& command : Zarn::Host::Script::Commands()) {
        const std::string name(command.name);
        EXPECT_TRUE(names.insert(name).second) << name << " is described twice";
        EXPECT_NE(help.find(Quoted(name)), std::string::npos) << name << " is missing from --help";
        for (const auto& member : command.members)
            EXPECT_NE(help.find(Quoted(member.name)), std::string::npos)
                << name << "." << member.name << " is missing from --help";
    }
}
