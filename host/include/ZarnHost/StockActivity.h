#pragma once
// What the host's quote window and position list tell the content windows that follow the
// host's contract, shared by the host's own windows and the script commands that stand in for
// them.
//
//     ChangeStock(host, record, options);                          // {"ActivityFromMarket": true}
//     ChoosePositionRow(host, row, {}, error);                     // a double-click on a position row
#include <functional>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Host;

// Tells every window that follows the host's activity (registered at the activity manager, and
// a StockCommunicatorI) that the contract changed, each call written to the transcript
// ({"kind": "changeStock", "type", "contract": "SHFE.au2508", "options", "result"}); answers how
// many were told.
int ChangeStock(Host& host, const Zarn::STKPTR& stk, const Json::Value& options);
// The same for one window; false when it does not follow the host's contract.
bool ChangeStock(Host& host, const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window,
                 const Zarn::STKPTR& stk, const Json::Value& options);

// The same contract: the same market and code, codes compared without regard to letter case.
bool SameContract(const Zarn::STKPTR& a, const Zarn::STKPTR& b);

// The host's record of the catalogue contract that a position row, order or contract key names
// ("54" and "63"); MarketID -1 when it names none.
Zarn::STKPTR RecordOfRow(Host& host, const Json::Value& row);
// The host's current contract (the active one); MarketID -1 before any.
Zarn::STKPTR CurrentContract(Host& host);
// Makes `stk` the host's current contract, as a selection in its quote window does: the active
// contract, and {"ActivityFromMarket": true} to the windows that follow it.
void MakeCurrentContract(Host& host, const Zarn::STKPTR& stk);

// A double-click on a row of the host's position list. The row goes out first as the chosen row
// (58007074 on the Normal centre); once the panels have heard it, on the user-interface thread,
// the row's contract is made current when it is not (by `makeCurrent`, by default
// MakeCurrentContract) and the windows that follow the contract get {"ListDblClicked": true,
// "RowData": row}. False with `error` set when the row names no contract of the catalogue.
bool ChoosePositionRow(Host& host, const Json::Value& row, std::function<void(const Zarn::STKPTR&)> makeCurrent,
                       std::string& error);

} // namespace Zarn::Host
