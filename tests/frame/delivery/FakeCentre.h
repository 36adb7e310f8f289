#pragma once
// A message centre for tests: it records subscriptions and delivers on whatever thread calls
// Deliver. Unlike the host's centres, Unsubscribe does not wait for deliveries in progress, and
// Deliver works on a copy of the subscriber list taken under the centre's lock, so a handler
// may be called after it was unsubscribed: exactly the late delivery a receiver must survive.
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnUtility/Handle.h>

namespace ZarnTest {

using Zarn::Interface::MsgHandlerI;
using Zarn::Utility::Handle;

struct SentMsg {
    std::string kind; // "Notify", "Broadcast" or "Signal"
    std::uint32_t id;
    Json::Value data;
    std::int32_t flags;
};

class FakeCentre : public Zarn::Interface::MsgCenterI, public Zarn::Interface::HPMsgCenterI {
public:
    void Subscribe(std::uint32_t id, Handle<MsgHandlerI> handler) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_subscribers[id].push_back(std::move(handler));
        ++m_subscribeCalls;
    }

    void Unsubscribe(std::uint32_t id, Handle<MsgHandlerI> handler) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_unsubscribeCalls;
        auto& list = m_subscribers[id];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == handler) {
                list.erase(it);
                return;
            }
    }

    void Notify(std::uint32_t id, const Json::Value& data, std::int32_t flags) override { Record("Notify", id, data, flags); }
    void Broadcast(std::uint32_t id, const Json::Value& data, std::int32_t flags) override { Record("Broadcast", id, data, flags); }
    void Signal(std::uint32_t id, const Json::Value& data, std::int32_t flags) override { Record("Signal", id, data, flags); }

    // Calls OnZarnNotify of every handler subscribed to `id` when the call began.
    void Deliver(std::uint32_t id, const Json::Value& data, const Json::Value& extra = Json::Value())
    {
        std::vector<Handle<MsgHandlerI>> handlers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            handlers = m_subscribers[id];
        }
        for (auto& handler : handlers)
            handler->OnZarnNotify(id, data, extra);
    }

    std::size_t SubscriberCount(std::uint32_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_subscribers[id].size();
    }
    int SubscribeCalls() { std::lock_guard<std::mutex> lock(m_mutex); return m_subscribeCalls; }
    int UnsubscribeCalls() { std::lock_guard<std::mutex> lock(m_mutex); return m_unsubscribeCalls; }
    std::vector<SentMsg> Sent() { std::lock_guard<std::mutex> lock(m_mutex); return m_sent; }

private:
    void Record(const char* kind, std::uint32_t id, const Json::Value& data, std::int32_t flags)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back({kind, id, data, flags});
    }

    std::mutex m_mutex;
    std::map<std::uint32_t, std::vector<Handle<MsgHandlerI>>> m_subscribers;
    std::vector<SentMsg> m_sent;
    int m_subscribeCalls = 0;
    int m_unsubscribeCalls = 0;
};

} // namespace ZarnTest
