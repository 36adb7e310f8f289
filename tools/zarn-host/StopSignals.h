#pragma once
// SIGINT and SIGTERM, in every mode of zarn-host: blocked in every thread (the centres'
// threads inherit the mask) and waited for on a thread of its own, which asks the running mode
// to stop. A mode that does not end within the grace period (a script stalled inside a line,
// a password prompt) is ended at once: the settings, the log and the transcript are written as
// they change, so nothing is lost by it.
//
//     StopSignals signals;                         // first thing in main
//     signals.OnStop([&](int) { runner.Stop(); }); // what stopping means now
//     ...
//     if (signals.Received() != 0) return 128 + signals.Received();
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace Zarn::Host {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Runs on the waiting thread with the signal's number. Without one, the process ends at
    // once with 128 + the number.
    void OnStop(std::function<void(int signal)> stop);
    // The signal that asked to stop, 0 while none did.
    int Received() const { return m_received.load(); }

    static constexpr std::chrono::seconds kGrace{5};

private:
    void Wait();

    std::atomic<bool> m_done{false};
    std::atomic<int> m_received{0};
    std::mutex m_mutex;
    std::function<void(int)> m_stop;
    std::thread m_thread;
};

} // namespace Zarn::Host
