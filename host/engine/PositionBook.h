#pragma once
// The positions of one account, by contract, side and hedge flag, with the exchange's close
// rules: where today's and earlier positions are told apart (SHFE, INE) a close takes only
// earlier positions and a close-today only today's; elsewhere a close takes earlier positions
// first, then today's.
#include <map>
#include <tuple>
#include <vector>

#include "TradingTypes.h"

namespace Zarn::Host {

struct CloseSplit {
    std::int64_t Today = 0;
    std::int64_t Yesterday = 0;
    std::int64_t Total() const noexcept { return Today + Yesterday; }
};

class PositionBook {
public:
    Position& Get(const Contract& k, Side direction, char hedge);
    const Position* Find(const Contract& k, Side direction, char hedge) const;
    std::vector<const Position*> All() const;

    // How a close of `volume` on the position would split; an empty split when the closable
    // volume under the offset's rule falls short.
    CloseSplit PlanClose(const Position& p, Offset offset, std::int64_t volume) const;
    // The closable volume under the offset's rule.
    std::int64_t ClosableFor(const Position& p, Offset offset) const;

    void AddOpen(const Contract& k, Side direction, char hedge, std::int64_t price, std::int64_t volume);
    // Removes a closed volume at the positions' average cost; returns the close profit in money.
    double RemoveClosed(Position& p, CloseSplit split, std::int64_t price);
    // A position taken over from an earlier day at its price.
    void AddYesterday(const Contract& k, Side direction, char hedge, std::int64_t price, std::int64_t volume);

private:
    using Key = std::tuple<const Contract*, int, char>;
    std::map<Key, Position> m_positions;
};

} // namespace Zarn::Host
