/*
 * Holds positions in a map, adds opened and carried-over volume to them, and takes closed volume
 * out with its profit. Closing has two steps: PlanClose works out a split without changing
 * anything, and RemoveClosed applies a split to the position. Entries are not erased when they
 * reach zero, so references from Get and pointers from Find stay valid as long as the book's map
 * does.
 */
#include "PositionBook.h"

#include <algorithm>

namespace Zarn::Host {

Position& PositionBook::Get(const Contract& k, Side direction, char hedge)
{
    // The key holds the contract's address, not its code: a copy of the same contract would open a
    // separate position.
    Key key{&k, static_cast<int>(direction), hedge};
    auto it = m_positions.find(key);
    if (it == m_positions.end()) {
        Position p;
        p.Instrument = &k;
        p.Direction = direction;
        p.Hedge = hedge;
        it = m_positions.emplace(key, p).first;
    }
    return it->second;
}

const Position* PositionBook::Find(const Contract& k, Side direction, char hedge) const
{
    auto it = m_positions.find(Key{&k, static_cast<int>(direction), hedge});
    return it == m_positions.end() ? nullptr : &it->second;
}

std::vector<const Position*> PositionBook::All() const
{
    std::vector<const Position*> all;
    // Skips entries that were closed out or created by Get but never filled.
    for (const auto& [key, p] : m_positions)
        if (p.Volume() > 0)
            all.push_back(&p);
    return all;
}

std::int64_t PositionBook::ClosableFor(const Position& p, Offset offset) const
{
    // Here the offset plays no part in the volume; PlanClose still uses it to choose which day
    // goes first.
    if (!p.Instrument->CloseTodayDistinct)
        return p.Closable();
    switch (offset) {
    case Offset::CloseToday:
        return p.ClosableToday();
    case Offset::Close:
    case Offset::CloseYesterday:
        return p.ClosableYesterday();
    case Offset::Open:
        break;
    }
    return 0;
}

CloseSplit PositionBook::PlanClose(const Position& p, Offset offset, std::int64_t volume) const
{
    // All or nothing: a close of 6 with 5 closable gives an empty split, not 5.
    if (volume <= 0 || ClosableFor(p, offset) < volume)
        return {};
    if (p.Instrument->CloseTodayDistinct)
        return offset == Offset::CloseToday ? CloseSplit{volume, 0} : CloseSplit{0, volume};
    // With 3 closable from today and 5 from yesterday, a close of 6 takes 5 of yesterday and 1 of
    // today; a close-today takes 3 and 3.
    std::int64_t yd = std::min(volume, p.ClosableYesterday());
    if (offset == Offset::CloseToday) // today first where the exchange does not tell them apart
        yd = volume - std::min(volume, p.ClosableToday());
    return CloseSplit{volume - yd, yd};
}

void PositionBook::AddOpen(const Contract& k, Side direction, char hedge, std::int64_t price, std::int64_t volume)
{
    Position& p = Get(k, direction, hedge);
    p.TodayVolume += volume;
    // Costs are price times lots, without the contract multiplier, which RemoveClosed applies to
    // the profit.
    p.TodayCost += k.ToPrice(price) * static_cast<double>(volume);
}

void PositionBook::AddYesterday(const Contract& k, Side direction, char hedge, std::int64_t price, std::int64_t volume)
{
    Position& p = Get(k, direction, hedge);
    p.YesterdayVolume += volume;
    p.YesterdayCost += k.ToPrice(price) * static_cast<double>(volume);
}

double PositionBook::RemoveClosed(Position& p, CloseSplit split, std::int64_t price)
{
    const Contract& k = *p.Instrument;
    double closed = k.ToPrice(price);
    double profit = 0;
    // n must not exceed the volume held. Closing 1 of 4 lots that cost 400 leaves 3 at 300, so the
    // average stays 100; at a close of 103 and a multiplier of 10 a long earns 30 and a short
    // loses 30.
    auto take = [&](std::int64_t& volume, double& cost, std::int64_t n) {
        if (n <= 0 || volume <= 0)
            return;
        double average = cost / static_cast<double>(volume);
        cost -= average * static_cast<double>(n);
        volume -= n;
        // Clears the rounding remainder, which would otherwise leak into the average of the next
        // opening.
        if (volume == 0)
            cost = 0;
        double sign = p.Direction == Side::Buy ? 1.0 : -1.0;
        profit += (closed - average) * sign * k.Multiplier * static_cast<double>(n);
    };
    take(p.TodayVolume, p.TodayCost, split.Today);
    take(p.YesterdayVolume, p.YesterdayCost, split.Yesterday);
    return profit;
}

} // namespace Zarn::Host
