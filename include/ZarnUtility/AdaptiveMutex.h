#pragma once
// A mutex for critical sections of a few instructions that two threads meet in all the time
// (a producer and a consumer of one hand-over): a contender spins a moment before it sleeps,
// so a brief overlap costs no sleep and wake-up. Lockable, for std::lock_guard and
// std::unique_lock.
#include <pthread.h>

namespace Zarn::Utility {

class AdaptiveMutex {
public:
    AdaptiveMutex() = default;
    ~AdaptiveMutex() { pthread_mutex_destroy(&m_mutex); }
    AdaptiveMutex(const AdaptiveMutex&) = delete;
    AdaptiveMutex& operator=(const AdaptiveMutex&) = delete;

    void lock()
    {
        // The holder leaves within a few hundred nanoseconds unless it was preempted: try for a
        // few microseconds before asking the kernel to put this thread to sleep.
        for (int round = 0; round < kTries; ++round) {
            if (pthread_mutex_trylock(&m_mutex) == 0)
                return;
            for (int i = 0; i < 16; ++i)
                Pause();
        }
        pthread_mutex_lock(&m_mutex);
    }
    bool try_lock() { return pthread_mutex_trylock(&m_mutex) == 0; }
    void unlock() { pthread_mutex_unlock(&m_mutex); }

private:
    static constexpr int kTries = 64;

    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    pthread_mutex_t m_mutex = PTHREAD_ADAPTIVE_MUTEX_INITIALIZER_NP;
};

} // namespace Zarn::Utility
