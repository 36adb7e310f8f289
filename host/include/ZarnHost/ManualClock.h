#pragma once
// A clock that moves only when told, for scripts and tests: milliseconds since the epoch,
// starting at a fixed trading-day morning so that transcripts carry the same times on every run.
#include <atomic>
#include <cstdint>

namespace Zarn::Host {

class ManualClock {
public:
    // 2026-01-05 09:00:00 in China Standard Time (UTC+8).
    static constexpr std::int64_t kStart = 1767574800000;

    std::int64_t Now() const { return m_now.load(); }
    void Advance(std::int64_t ms) { m_now.fetch_add(ms); }

private:
    std::atomic<std::int64_t> m_now{kStart};
};

} // namespace Zarn::Host
