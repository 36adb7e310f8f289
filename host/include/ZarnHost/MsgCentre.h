#pragma once
// A message centre of the host ("Zarn.MsgCenter.Normal" or "Zarn.MsgCenter.HighPerformance").
//
// Messages are queued and delivered in sending order, one at a time, to the handlers that
// subscribed to their id, in subscription order:
//   Notify     delivers to this centre's subscribers of the id;
//   Broadcast  delivers to the subscribers of the id on this centre and on its peer centre;
//   Signal     carries a state: while a Signal of the same id is still queued, the new body
//              replaces the queued one (at its place in the queue), so a slow handler sees only
//              the newest state.
// Delivery runs on the centre's own thread (Delivery::OwnThread) or, for tests, on whichever
// thread calls Drain (Delivery::Manual):
//
//     MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::Manual);
//     centre.Subscribe(58007072, handler);
//     centre.Notify(58007072, Json::Value(), 0);
//     centre.Drain();                                   // handler called here, on this thread
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class MsgCentre : public Zarn::Interface::MsgCenterI, public Zarn::Interface::HPMsgCenterI {
public:
    enum class Delivery { OwnThread, Manual };
    enum class Kind { Notify, Broadcast, Signal };

    struct Sent {
        std::string centre;
        Kind kind;
        std::uint32_t id;
        const Json::Value& data;
    };

    MsgCentre(std::string name, Delivery delivery);
    ~MsgCentre() override;

    void Subscribe(std::uint32_t id, Zarn::Utility::Handle<Zarn::Interface::MsgHandlerI> handler) override;
    void Unsubscribe(std::uint32_t id, Zarn::Utility::Handle<Zarn::Interface::MsgHandlerI> handler) override;
    void Notify(std::uint32_t id, const Json::Value& data, std::int32_t flags) override;
    void Broadcast(std::uint32_t id, const Json::Value& data, std::int32_t flags) override;
    void Signal(std::uint32_t id, const Json::Value& data, std::int32_t flags) override;

    // Host side.
    // Notify, and once this centre has handed the message to every subscriber, `then` runs on
    // the delivering thread (not at all when the centre stops first). What the subscribers did
    // with it (posted to their windows) is then already done.
    void NotifyThen(std::uint32_t id, const Json::Value& data, std::function<void()> then);
    const std::string& Name() const { return m_name; }
    Delivery GetDelivery() const { return m_delivery; }
    // The centre that Broadcast reaches too; cleared with nullptr before either centre goes.
    void SetPeer(MsgCentre* peer);
    // Called on the sending thread for every message sent here (the transcript).
    void SetObserver(std::function<void(const Sent&)> observer);
    // Called on the delivering thread when a handler throws; the delivery goes on.
    void SetErrorReporter(std::function<void(const std::string&)> reporter);
    // Manual delivery: delivers what is queued, and what those deliveries send, on the calling
    // thread; stops after `limit` messages. Returns the number delivered.
    std::size_t Drain(std::size_t limit = static_cast<std::size_t>(-1));
    // Returns when nothing is queued or being delivered (Manual: drains on the calling thread).
    void WaitIdle();
    std::size_t Pending() const;
    // Nothing queued and nothing being delivered.
    bool IsIdle() const;
    // A held centre queues but does not deliver (OwnThread) until released; WaitIdle returns at
    // once while it is held. Scripts hold both centres while a command runs and then release
    // them one at a time, so the order of what deliveries cause is the same on every run.
    void SetHeld(bool held);
    std::size_t SubscriberCount(std::uint32_t id) const;
    // Every id with a subscriber, in ascending order.
    std::vector<std::uint32_t> SubscribedIds() const;
    // Ends the delivery thread; queued messages are dropped. Subscriptions are released.
    void Stop();

private:
    struct Subscription {
        Zarn::Utility::Handle<Zarn::Interface::MsgHandlerI> handler;
        bool alive = true;
    };
    struct Message {
        Kind kind;
        std::uint32_t id;
        Json::Value data;
        Json::Value extra;
        std::function<void()> then;
    };

    void Post(Kind kind, std::uint32_t id, const Json::Value& data, std::int32_t flags, bool fromPeer,
              std::function<void()> then = {});
    void Run();
    bool PopLocked(Message& message, std::vector<std::shared_ptr<Subscription>>& targets);
    void Deliver(const Message& message, const std::vector<std::shared_ptr<Subscription>>& targets);
    void DeliverToTargets(const Message& message, const std::vector<std::shared_ptr<Subscription>>& targets);
    void Report(const std::string& text);
    void FinishLocked();

    const std::string m_name;
    const Delivery m_delivery;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;       // the queue gained a message, or stop
    std::condition_variable m_handlerDone; // a handler call returned
    std::condition_variable m_idle;
    std::deque<Message> m_queue;
    std::map<std::uint32_t, std::vector<std::shared_ptr<Subscription>>> m_subscriptions;
    const Zarn::Interface::MsgHandlerI* m_current = nullptr;
    std::thread::id m_deliveringThread;
    int m_busy = 0;
    bool m_stopping = false;
    bool m_waiting = false; // the delivery thread sleeps on m_wake
    bool m_held = false;
    MsgCentre* m_peer = nullptr;
    std::function<void(const Sent&)> m_observer;
    std::function<void(const std::string&)> m_errorReporter;
    std::thread m_thread;
};

} // namespace Zarn::Host
