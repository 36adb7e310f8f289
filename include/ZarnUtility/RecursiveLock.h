#pragma once
// A lock its holder may take again: the mutex is held once, however deep the recursion, and a
// depth counter tells when the last holder leaves.
//
//     RecursiveLock lock;
//     { RecursiveLock::Guard g(lock); ... { RecursiveLock::Guard again(lock); } }
#include <atomic>
#include <mutex>
#include <thread>

namespace Zarn::Utility {

class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void Lock()
    {
        if (HeldByMe()) {
            ++m_depth;
            return;
        }
        m_mutex.lock();
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        m_depth = 1;
    }

    bool TryLock()
    {
        if (HeldByMe()) {
            ++m_depth;
            return true;
        }
        if (!m_mutex.try_lock())
            return false;
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }

    void Unlock()
    {
        if (--m_depth == 0) {
            m_owner.store(std::thread::id(), std::memory_order_relaxed);
            m_mutex.unlock();
        }
    }

    int Depth() const { return HeldByMe() ? m_depth : 0; }
    bool HeldByMe() const { return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    class Guard {
    public:
        explicit Guard(RecursiveLock& lock) : m_lock(lock) { m_lock.Lock(); }
        ~Guard() { m_lock.Unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        RecursiveLock& m_lock;
    };

    // std::lock_guard / std::unique_lock compatibility.
    void lock() { Lock(); }
    bool try_lock() { return TryLock(); }
    void unlock() { Unlock(); }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0; // only touched by the holder
};

} // namespace Zarn::Utility
