/*
 * Works out where configuration, state and data live from environment variables with fallbacks,
 * and reads JSON files so that a failure yields an empty object plus a message.
 */
#include <ZarnHost/Paths.h>

#include <cstdlib>
#include <fstream>

#include <json/reader.h>

namespace Zarn::Host {

namespace {

std::string FromEnvironment(const char* variable, const char* fallbackBelowHome)
{
    // Only an absolute path counts: /cfg gives /cfg/zarn-host, while cfg or an unset variable
    // falls back to the home directory, or to . without HOME.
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
    if (const char* value = std::getenv("ZARN_HOST_DATA"); value != nullptr && value[0] != '\0')
        return value;
    return ZARN_HOST_DATA_DIR;
}

Json::Value ReadJsonFile(const std::string& path, std::string& problem)
{
    std::ifstream in(path, std::ios::binary);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    // A parsed array or scalar fails too, with no parser detail in the message; on success problem
    // is left as it was.
    if (!in || !Json::parseFromStream(builder, in, &value, &errors) || !value.isObject()) {
        problem = path + " cannot be read" + (errors.empty() ? "" : ": " + errors);
        return Json::Value(Json::objectValue);
    }
    return value;
}

} // namespace Zarn::Host
