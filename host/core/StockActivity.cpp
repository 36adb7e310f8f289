/*
 * Moves the follower windows and the trading system to another contract and carries out the choice
 * of a position row. ChoosePositionRow turns the row into a market record, notifies the panels,
 * then runs a take-over that makes the contract current if it is not already and passes the row to
 * the followers. Both steps reach the windows through the ChangeStock overloads, which write a
 * transcript event for each follower told. Without a trading system the lookups give an empty
 * record.
 */
#include <ZarnHost/StockActivity.h>

#include <ZarnHost/Host.h>
#include <ZarnInterface/PanelMessages.h>
#include <ZarnInterface/StockCommunicatorI.h>

#include "../market/QuoteDataSvcs.h"
#include "../market/ZRXContractSvc.h"

namespace Zarn::Host {

using Zarn::Interface::StockCommunicatorI;
using Zarn::Utility::DynamicCast;

// The market must match exactly, the code in any ASCII case: "IF2406" and "if2406" on one market
// are the same contract.
bool SameContract(const Zarn::STKPTR& a, const Zarn::STKPTR& b)
{
    return a.MarketID == b.MarketID && ToLowerAscii(a.ZRCode) == ToLowerAscii(b.ZRCode);
}

// The result says whether the window follows contracts at all. Whether it accepted this one goes
// into the transcript as "result", so a refusal still returns true.
bool ChangeStock(Host& host, const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window,
                 const Zarn::STKPTR& stk, const Json::Value& options)
{
    auto follower = DynamicCast<StockCommunicatorI>(window);
    if (follower == nullptr)
        return false;
    const bool changed = follower->ChangeStock(stk, 0, options);
    const Contract* k = host.Trading() != nullptr
                            ? host.Trading()->Engine().Catalogue().FindByMarket(stk.MarketID, stk.ZRCode)
                            : nullptr;
    Json::Value event;
    event["kind"] = "changeStock";
    event["type"] = window->GetTypeName();
    // A contract found in the catalogue is written as exchange, dot and code; otherwise the bare
    // code of the record stands in.
    event["contract"] = k != nullptr ? k->Exchange + "." + k->Code : stk.ZRCode;
    event["options"] = options;
    event["result"] = changed;
    host.GetTranscript().Record(std::move(event));
    return true;
}

int ChangeStock(Host& host, const Zarn::STKPTR& stk, const Json::Value& options)
{
    int told = 0;
    for (const auto& window : host.Activities().Windows())
        if (ChangeStock(host, window, stk, options))
            ++told;
    return told;
}

Zarn::STKPTR RecordOfRow(Host& host, const Json::Value& row)
{
    TradingSystem* trading = host.Trading();
    // The object test comes first because JsonCpp refuses a lookup by name on a text or a number.
    if (trading == nullptr || !row.isObject() || !row["54"].isString() || !row["63"].isString())
        return {};
    const Contract* k = trading->Engine().Catalogue().Find(row["54"].asString(), row["63"].asString());
    return k != nullptr ? ZRXContractSvc::RecordOf(*k) : Zarn::STKPTR{};
}

Zarn::STKPTR CurrentContract(Host& host)
{
    Zarn::STKPTR stk;
    if (TradingSystem* trading = host.Trading())
        trading->ActiveStock().GetActiveStock(stk);
    return stk;
}

void MakeCurrentContract(Host& host, const Zarn::STKPTR& stk)
{
    if (TradingSystem* trading = host.Trading())
        trading->ActiveStock().SetActiveStock(stk);
    Json::Value options(Json::objectValue);
    options["ActivityFromMarket"] = true;
    ChangeStock(host, stk, options);
}

bool ChoosePositionRow(Host& host, const Json::Value& row, std::function<void(const Zarn::STKPTR&)> makeCurrent,
                       std::string& error)
{
    const Zarn::STKPTR stk = RecordOfRow(host, row);
    if (!stk.IsValid()) {
        error = "the position row names no contract of the catalogue (\"54\" and \"63\")";
        return false;
    }
    if (!makeCurrent)
        makeCurrent = [&host](const Zarn::STKPTR& record) { MakeCurrentContract(host, record); };
    // Row, record and callback are captured by copy since the take-over may run after this
    // function has returned. The host is captured by reference and must outlive it.
    auto takeOver = [&host, row, stk, makeCurrent] {
        // For the contract already current this step is skipped, yet the followers still get the
        // row below. With the default callback a new contract reaches them twice, first with
        // "ActivityFromMarket", then with "ListDblClicked".
        if (!SameContract(CurrentContract(host), stk))
            makeCurrent(stk);
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        ChangeStock(host, stk, options);
    };
    // The panels hear the chosen row before the take-over, so its reset does not undo the form
    // the take-over fills.
    host.Normal().NotifyThen(Zarn::Interface::MSG_POSITION_ROW_CHOSEN, row, [&host, takeOver] {
#ifdef ZARN_HOST_HAS_PLATFORM
        if (RunLater(host.Windows(), takeOver))
            return;
#endif
        // No user-interface loop to wait for (no main window): the take-over runs at once.
        takeOver();
    });
    return true;
}

} // namespace Zarn::Host
