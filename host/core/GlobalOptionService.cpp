#include <ZarnHost/GlobalOptionService.h>

namespace Zarn::Host {

// Input that is not an object becomes an empty one, since isMember needs an object.
GlobalOptionService::GlobalOptionService(Json::Value options)
    : ServiceBase("GlobalOptionSvc"), m_options(options.isObject() ? std::move(options) : Json::Value(Json::objectValue))
{
}

void GlobalOptionService::GetOptions(Json::Value& options, const Json::Value& selector)
{
    std::lock_guard lock(m_mutex);
    if (selector.isString()) {
        options = Json::Value(Json::objectValue);
        if (m_options.isMember(selector.asString()))
            options[selector.asString()] = m_options[selector.asString()];
        return;
    }
    options = m_options;
}

void GlobalOptionService::SetOption(const std::string& group, const std::string& key, const Json::Value& value)
{
    std::lock_guard lock(m_mutex);
    if (!m_options[group].isObject())
        m_options[group] = Json::Value(Json::objectValue);
    m_options[group][key] = value;
}

} // namespace Zarn::Host
