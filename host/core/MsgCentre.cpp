/*
 * Queues messages by id and delivers them to subscribed handlers, on the centre's own thread
 * through Run or on the caller's thread through Drain. Senders meet in Post, and both delivery
 * paths meet in Deliver. m_mutex guards the queue, the subscriptions and the state flags, and is
 * released while handlers, observers and follow-up callbacks run, so these may call back into the
 * centre. m_busy covers work taken from the queue but not finished, which is why being idle needs
 * both an empty queue and a zero count.
 */
#include <ZarnHost/MsgCentre.h>

#include <algorithm>
#include <exception>

namespace Zarn::Host {

using Zarn::Interface::MsgHandlerI;
using Zarn::Utility::Handle;

MsgCentre::MsgCentre(std::string name, Delivery delivery) : m_name(std::move(name)), m_delivery(delivery)
{
    // Started in the body, when the members that Run uses have been constructed. With manual
    // delivery there is no thread, and messages stay queued until Drain.
    if (m_delivery == Delivery::OwnThread)
        m_thread = std::thread([this] { Run(); });
}

MsgCentre::~MsgCentre()
{
    Stop();
}

void MsgCentre::Subscribe(std::uint32_t id, Handle<MsgHandlerI> handler)
{
    if (handler == nullptr)
        return;
    // Shared, because a delivery copies the list of targets: the copy keeps the handler alive even
    // if it is unsubscribed meanwhile. Subscribing a handler twice to one id makes two entries and
    // so two calls per message.
    auto subscription = std::make_shared<Subscription>();
    subscription->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    if (!m_stopping)
        m_subscriptions[id].push_back(std::move(subscription));
}

void MsgCentre::Unsubscribe(std::uint32_t id, Handle<MsgHandlerI> handler)
{
    std::shared_ptr<Subscription> removed;
    std::unique_lock lock(m_mutex);
    if (auto it = m_subscriptions.find(id); it != m_subscriptions.end()) {
        auto& list = it->second;
        // Takes out the first match only, so a handler subscribed twice to this id needs two
        // calls.
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const auto& s) { return s->handler.GetRaw() == handler.GetRaw(); });
        // Marked dead as well as erased: a delivery may already hold a copy of this list, and it
        // checks the flag just before each call.
        if (found != list.end()) {
            (*found)->alive = false;
            removed = std::move(*found);
            list.erase(found);
            if (list.empty())
                m_subscriptions.erase(it);
        }
    }
    // Wait out a call into this handler running on another thread. A handler that
    // unsubscribes itself from inside its own delivery must not wait for itself.
    m_handlerDone.wait(lock, [&] {
        return m_current != handler.GetRaw() || m_deliveringThread == std::this_thread::get_id();
    });
    lock.unlock();
    // `removed` (and the handler reference it holds) goes here, outside the lock.
}

void MsgCentre::Notify(std::uint32_t id, const Json::Value& data, std::int32_t flags)
{
    Post(Kind::Notify, id, data, flags, false);
}

// `then` runs on the delivering thread after the last handler, also when the id has no subscribers
// or a handler threw. It does not run if Stop drops the message while it is queued.
void MsgCentre::NotifyThen(std::uint32_t id, const Json::Value& data, std::function<void()> then)
{
    Post(Kind::Notify, id, data, 0, false, std::move(then));
}

void MsgCentre::Broadcast(std::uint32_t id, const Json::Value& data, std::int32_t flags)
{
    Post(Kind::Broadcast, id, data, flags, false);
}

void MsgCentre::Signal(std::uint32_t id, const Json::Value& data, std::int32_t flags)
{
    Post(Kind::Signal, id, data, flags, false);
}

// `fromPeer` marks a broadcast relayed by the other centre; it is neither observed nor relayed
// again, so two centres that are each other's peer do not pass it back and forth. Flags of 0 reach
// the handlers as a null value.
void MsgCentre::Post(Kind kind, std::uint32_t id, const Json::Value& data, std::int32_t flags, bool fromPeer,
                     std::function<void()> then)
{
    // The body is copied before the lock is taken, so a sender never holds up the delivery.
    Message message{kind, id, data, flags != 0 ? Json::Value(flags) : Json::Value(), std::move(then)};
    std::function<void(const Sent&)> observer;
    {
        // The observer is copied under the lock and called outside it, so it may use the centre
        // itself.
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        observer = m_observer;
    }
    // Observed before it is queued, so the record of the sending precedes whatever its delivery
    // causes.
    if (observer && !fromPeer)
        observer(Sent{m_name, kind, id, data});
    MsgCentre* peer = nullptr;
    bool wake = false;
    {
        // The lock was free while the observer ran, so the centre may have been stopped since the
        // first check.
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        if (kind == Kind::Broadcast && !fromPeer)
            peer = m_peer;
        // A signal still waiting is updated in place. Signal 7 with data A, notify 8, then signal
        // 7 with data B leaves two messages: signal 7 with B, still ahead of notify 8. Other kinds
        // leave `queued` at the end and are appended.
        auto queued = m_queue.end();
        if (kind == Kind::Signal)
            queued = std::find_if(m_queue.begin(), m_queue.end(),
                                  [&](const Message& m) { return m.kind == Kind::Signal && m.id == id; });
        if (queued != m_queue.end()) {
            queued->data.swap(message.data);
        } else {
            m_queue.push_back(std::move(message));
            // Read under the lock, so no wake-up is lost: a thread that is not waiting checks the
            // queue again before it sleeps.
            wake = m_waiting;
        }
    }
    if (wake)
        m_wake.notify_one();
    // Called with this centre's lock released; two centres relaying to each other while holding
    // their own locks could deadlock.
    if (peer != nullptr)
        peer->Post(kind, id, data, flags, true);
}

void MsgCentre::SetPeer(MsgCentre* peer)
{
    std::lock_guard lock(m_mutex);
    m_peer = peer;
}

void MsgCentre::SetObserver(std::function<void(const Sent&)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void MsgCentre::SetErrorReporter(std::function<void(const std::string&)> reporter)
{
    std::lock_guard lock(m_mutex);
    m_errorReporter = std::move(reporter);
}

// The caller holds m_mutex and must pair each true result with one FinishLocked. The targets are
// copied, so handlers may change the subscriptions during the delivery.
bool MsgCentre::PopLocked(Message& message, std::vector<std::shared_ptr<Subscription>>& targets)
{
    if (m_queue.empty())
        return false;
    message = std::move(m_queue.front());
    m_queue.pop_front();
    targets.clear();
    if (auto it = m_subscriptions.find(message.id); it != m_subscriptions.end())
        targets = it->second;
    ++m_busy;
    return true;
}

void MsgCentre::FinishLocked()
{
    --m_busy;
    if (m_busy == 0 && m_queue.empty())
        m_idle.notify_all();
}

// An exception from the callback is reported here, since one that left Run would end the process.
void MsgCentre::Deliver(const Message& message, const std::vector<std::shared_ptr<Subscription>>& targets)
{
    DeliverToTargets(message, targets);
    if (!message.then)
        return;
    try {
        message.then();
    } catch (const std::exception& e) {
        Report("after message " + std::to_string(message.id) + " threw: " + e.what());
    } catch (...) {
        Report("after message " + std::to_string(message.id) + " threw: unknown exception");
    }
}

// Takes m_mutex itself, so call it without the lock. The reporter runs on a copy, outside the
// lock.
void MsgCentre::Report(const std::string& text)
{
    std::function<void(const std::string&)> reporter;
    {
        std::lock_guard lock(m_mutex);
        reporter = m_errorReporter;
    }
    if (reporter)
        reporter(m_name + ": " + text);
}

void MsgCentre::DeliverToTargets(const Message& message, const std::vector<std::shared_ptr<Subscription>>& targets)
{
    for (const auto& target : targets) {
        {
            std::lock_guard lock(m_mutex);
            // Unsubscribed since the message was taken: Unsubscribe has already returned.
            if (!target->alive)
                continue;
            // Set under the same lock as the check of `alive`. Either Unsubscribe clears the flag
            // first and the call is skipped, or it finds this marker and waits for the call to
            // end.
            m_current = target->handler.GetRaw();
            m_deliveringThread = std::this_thread::get_id();
        }
        std::string failure;
        try {
            target->handler.GetRaw()->OnZarnNotify(message.id, message.data, message.extra);
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        {
            // The marker is cleared even after a throw; otherwise an Unsubscribe waiting for this
            // handler would never return.
            std::lock_guard lock(m_mutex);
            m_current = nullptr;
            m_deliveringThread = std::thread::id();
        }
        m_handlerDone.notify_all();
        if (!failure.empty())
            Report("handler of message " + std::to_string(message.id) + " threw: " + failure);
    }
}

void MsgCentre::Run()
{
    // The queue is taken in one go and delivered outside the lock; what is sent meanwhile
    // waits for the next round, so the order holds.
    std::deque<Message> batch;
    std::vector<std::shared_ptr<Subscription>> targets;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_waiting = true;
        // Holding the centre keeps the thread asleep even with messages queued; SetHeld and Stop
        // wake it to look again.
        m_wake.wait(lock, [&] { return m_stopping || (!m_queue.empty() && !m_held); });
        m_waiting = false;
        if (m_stopping)
            break;
        batch.swap(m_queue);
        // Counted once for the whole batch: while three messages taken together are being
        // delivered, Pending can read 0, but IsIdle stays false.
        ++m_busy;
        lock.unlock();
        for (const Message& message : batch) {
            {
                // Targets are looked up per message, so a handler subscribed during the first
                // message of a batch already gets the second. A Stop in mid-batch drops the rest.
                std::lock_guard targetsLock(m_mutex);
                if (m_stopping)
                    break;
                targets.clear();
                if (auto it = m_subscriptions.find(message.id); it != m_subscriptions.end())
                    targets = it->second;
            }
            Deliver(message, targets);
        }
        // Cleared before the lock is taken again, because this may release the last reference to a
        // handler.
        targets.clear();
        batch.clear();
        lock.lock();
        FinishLocked();
    }
}

// Delivers on the calling thread and returns the number delivered: with five queued and a limit of
// 2, it returns 2 and leaves three. Messages that handlers post meanwhile are delivered by the
// same loop, within the limit.
std::size_t MsgCentre::Drain(std::size_t limit)
{
    std::size_t delivered = 0;
    Message message;
    std::vector<std::shared_ptr<Subscription>> targets;
    while (delivered < limit) {
        {
            std::lock_guard lock(m_mutex);
            // One message at a time: a Drain from inside a delivery, or beside another Drain,
            // would overtake the message being delivered.
            if (m_busy > 0 || !PopLocked(message, targets))
                break;
        }
        Deliver(message, targets);
        targets.clear();
        ++delivered;
        std::lock_guard lock(m_mutex);
        FinishLocked();
    }
    return delivered;
}

void MsgCentre::WaitIdle()
{
    if (m_delivery == Delivery::Manual) {
        Drain();
        return;
    }
    std::unique_lock lock(m_mutex);
    if (m_deliveringThread == std::this_thread::get_id())
        return; // called from a handler: the centre cannot become idle while it waits
    // Also returns when the centre is held or stopped, so a return does not prove that the queue
    // was emptied.
    m_idle.wait(lock, [&] { return m_stopping || m_held || (m_queue.empty() && m_busy == 0); });
}

std::size_t MsgCentre::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

bool MsgCentre::IsIdle() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.empty() && m_busy == 0;
}

void MsgCentre::SetHeld(bool held)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    // Both are notified because either change can matter: releasing lets Run go on, holding lets
    // WaitIdle return. A batch already taken is still delivered.
    m_wake.notify_all();
    m_idle.notify_all();
}

std::size_t MsgCentre::SubscriberCount(std::uint32_t id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_subscriptions.find(id);
    return it == m_subscriptions.end() ? 0 : it->second.size();
}

// The ids come in ascending order, as the map keeps them.
std::vector<std::uint32_t> MsgCentre::SubscribedIds() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& [id, subscriptions] : m_subscriptions)
        if (!subscriptions.empty())
            ids.push_back(id);
    return ids;
}

void MsgCentre::Stop()
{
    // The subscriptions are moved out and released when this function returns, so handler
    // destructors do not run under the lock.
    std::map<std::uint32_t, std::vector<std::shared_ptr<Subscription>>> released;
    {
        std::lock_guard lock(m_mutex);
        // A repeated call, such as the destructor's after an explicit Stop, ends here once the
        // thread has been joined or detached.
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
        m_queue.clear();
        released.swap(m_subscriptions);
        m_peer = nullptr;
    }
    m_wake.notify_all();
    m_idle.notify_all();
    // A thread cannot join itself, so a Stop called from a handler on the centre's own thread
    // detaches it instead.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    else if (m_thread.joinable())
        m_thread.detach();
}

} // namespace Zarn::Host
