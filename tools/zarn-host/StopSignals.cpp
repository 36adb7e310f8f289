/*
 * Turns SIGINT and SIGTERM into a callback on a helper thread. The constructor blocks both signals
 * before it starts that thread, which polls for them in ticks of 100 ms until the destructor sets
 * m_done and joins it. After a signal the callback gets the grace period; if the destructor has
 * not begun by then, or a second signal arrives, the process exits with 128 plus the signal
 * number, 130 for SIGINT.
 */
#include "StopSignals.h"

#include <csignal>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace Zarn::Host {

namespace {

sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void Say(const char* text)
{
    (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

} // namespace

StopSignals::StopSignals()
{
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_thread = std::thread([this] { Wait(); });
}

StopSignals::~StopSignals()
{
    m_done = true;
    m_thread.join();
}

void StopSignals::OnStop(std::function<void(int)> stop)
{
    std::lock_guard lock(m_mutex);
    m_stop = std::move(stop);
}

void StopSignals::Wait()
{
    const sigset_t set = StopSet();
    const timespec tick{0, 100'000'000};
    int signal = -1;
    while (!m_done && signal < 0)
        signal = sigtimedwait(&set, nullptr, &tick);
    if (signal < 0)
        return;
    m_received = signal;
    Say(signal == SIGINT ? "zarn-host: interrupted (SIGINT); stopping\n" : "zarn-host: terminated (SIGTERM); stopping\n");
    std::function<void(int)> stop;
    {
        std::lock_guard lock(m_mutex);
        // Copied so that the callback runs without the mutex held and may itself call OnStop.
        stop = m_stop;
    }
    if (stop)
        stop(signal);
    const auto deadline = std::chrono::steady_clock::now() + (stop ? kGrace : std::chrono::seconds(0));
    // A second signal ends it at once too.
    while (!m_done) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::seconds(0) || sigtimedwait(&set, nullptr, &tick) > 0)
            break;
    }
    if (m_done)
        return;
    Say("zarn-host: did not stop in time; ending now\n");
    ::_exit(128 + signal);
}

} // namespace Zarn::Host
