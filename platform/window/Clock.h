#pragma once
// The process clock: real milliseconds since start by default, manual under test.
#include <cstdint>

namespace Zarn::Platform::Detail {

std::uint64_t NowMs();
bool ClockIsManual();
void SetManualClock(std::uint64_t startMs);
void SetRealClock();
void SetManualNow(std::uint64_t ms);

} // namespace Zarn::Platform::Detail
