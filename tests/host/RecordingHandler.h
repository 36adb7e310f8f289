#pragma once
// A message handler for the host tests that records what it receives and on which thread, and
// runs an optional action inside each delivery.
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/MsgHandlerI.h>

namespace Zarn::Host::Testing {

class RecordingHandler : public Zarn::Interface::MsgHandlerI {
public:
    struct Received {
        std::uint32_t id;
        Json::Value data;
        std::thread::id thread;
    };

    std::function<void(std::uint32_t, const Json::Value&)> onNotify;

    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_received.push_back(Received{id, data, std::this_thread::get_id()});
        }
        if (onNotify)
            onNotify(id, data);
    }

    std::vector<Received> ReceivedSoFar() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
};

} // namespace Zarn::Host::Testing
