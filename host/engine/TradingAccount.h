#pragma once
// One trading account: identity, per-exchange trading codes, the day's money movements and
// its positions. Funds are derived on demand from these and the market's last prices.
#include <string>
#include <vector>

#include <json/value.h>

#include "../market/MarketSimulator.h"
#include "PasswordHash.h"
#include "PositionBook.h"

namespace Zarn::Host {

struct ExchangeAccount {
    std::string Exchange;    // "54"
    std::string TradingCode; // "52"
    std::string Seat;        // "161"
};

struct FundsView {
    double PreBalance = 0;
    double CloseProfit = 0;
    double Commission = 0;
    double Premium = 0;      // option premiums received minus paid
    double Balance = 0;      // static balance after the day's closes, fees and premiums
    double FloatProfit = 0;  // futures positions at the last price
    double OptionValue = 0;  // long option value minus short option value
    double Margin = 0;
    double FrozenMargin = 0;
    double FrozenCommission = 0;
    double FrozenPremium = 0;
    double Equity = 0;
    double Available = 0;
};

class TradingAccount {
public:
    std::string Id;
    std::string Name;
    std::string Broker;
    std::string Seat;
    int LoginType = 1;
    PasswordRecord Password;
    std::vector<ExchangeAccount> ExchangeAccounts;
    double PreBalance = 0;
    double CloseProfit = 0;
    double Commission = 0;
    double Premium = 0;
    PositionBook Positions;

    // {"EAccountID": {"AccountID", "BrokerID", "67"}, "AccountID", "AccountName", ...}
    Json::Value ToJson() const;
    Json::Value EAccountId() const;
    const ExchangeAccount* FindExchangeAccount(const std::string& exchange) const;

    // Frozen amounts come from the live orders, which the engine keeps.
    FundsView Funds(const MarketSimulator& market, double frozenMargin, double frozenCommission,
                    double frozenPremium) const;
};

// Margin of one lot of a futures contract or a short option at `price` (scaled).
double MarginPerLot(const Contract& k, std::int64_t price, const MarketSimulator& market);
double CommissionFor(const Contract& k, Offset offset, bool closesToday, std::int64_t price, std::int64_t volume);
// The reference price of a contract: its last price, else the settlement price.
std::int64_t MarkPrice(const Contract& k, const MarketSimulator& market);

} // namespace Zarn::Host
