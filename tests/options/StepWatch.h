#pragma once
// The step data the engine announces, by the function of each reply's first record: how many
// self-hedge queries (6125) went out, what a request was answered with.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Host.h>
#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnUtility/Handle.h>

namespace OptionsTesting {

class StepWatch : public Zarn::Interface::MsgHandlerI {
public:
    void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override
    {
        OnZarnNotify(id, data, extra);
    }
    void OnZarnNotify(std::uint32_t, const Json::Value& data, const Json::Value&) override
    {
        const Json::Value& raw = data["RawContent"];
        if (!raw.isArray() || raw.empty())
            return;
        std::lock_guard lock(m_mutex);
        m_functions.push_back(raw[0]["3"].asString());
    }
    int Count(const std::string& function) const
    {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const std::string& f : m_functions)
            n += f == function ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_functions;
};

inline Zarn::Utility::Handle<StepWatch> WatchSteps(Zarn::Host::Host& host)
{
    Zarn::Utility::Handle<StepWatch> watch(new StepWatch);
    host.Normal().Subscribe(58007160, watch);
    return watch;
}

} // namespace OptionsTesting
