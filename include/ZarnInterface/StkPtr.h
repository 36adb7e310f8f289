#pragma once
// The host's contract record and its identifying head. A negative MarketID means "no contract".
//
//     Zarn::STKPTR stk;                       // {-1, "", -1, -1}
//     engine->... (stk);                      // passed by reference to the host's services
#include <cstdint>
#include <string>

namespace Zarn {

struct QuoteKey {
    std::int32_t MarketID = -1;
    std::string ZRCode;
    std::int32_t Market = -1;
    std::int32_t Serial = -1;

    friend bool operator==(const QuoteKey&, const QuoteKey&) = default;
};

// The contract record as the host hands it out; it carries only its key.
struct STKPTR : QuoteKey {
    STKPTR() = default;
    STKPTR(const QuoteKey& key) : QuoteKey(key) {}

    bool IsValid() const noexcept { return MarketID >= 0; }
};

} // namespace Zarn
