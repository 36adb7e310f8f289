/*
 * Works out the paths of the host's settings, log and data from environment variables, with
 * fallbacks below the home directory or built in.
 */
#include <ZarnHost/Paths.h>

#include <cstdlib>

namespace Zarn::Host {

namespace {

// An empty or relative value counts as unset. Without HOME the result is relative to the working
// directory, as in "./.config/zarn-host".
std::string FromEnvironment(const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return std::string(value) + "/zarn-host";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/" + fallbackBelowHome + "/zarn-host";
}

} // namespace

std::string ConfigDir()
{
    return FromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::string StateDir()
{
    return FromEnvironment("XDG_STATE_HOME", ".local/state");
}

std::string DefaultSettingsPath()
{
    return ConfigDir() + "/settings.json";
}

std::string DefaultLogPath()
{
    return StateDir() + "/zarn-host.log";
}

std::string DataDir()
{
    // Unlike the folders above, a relative value is accepted and nothing is appended.
    if (const char* value = std::getenv("ZARN_HOST_DATA"); value != nullptr && value[0] != '\0')
        return value;
    return ZARN_HOST_DATA_DIR;
}

} // namespace Zarn::Host
