#pragma once
// The quote board of the host's main window: every contract of the catalogue, one row each in
// catalogue order, with its last price, change against the settlement price, best bid, best
// ask and volume, read from the simulated market's snapshots.
#include <vector>

#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Handle.h>

#include "ListTable.h"

namespace Zarn::Host {

class Host;
struct Contract;

class QuoteBoard {
public:
    bool Create(HWND parent, int id, Host& host);
    HWND Hwnd() const { return m_table.Hwnd(); }
    ListTable& Table() { return m_table; }

    // Rewrites what changed since the last refresh.
    void Refresh();
    // The row of the contract, -1 when the board does not list it.
    int RowOf(const Zarn::STKPTR& stk) const;
    // The contract of a row; MarketID -1 outside the board.
    Zarn::STKPTR RecordAt(int row) const;

private:
    std::vector<const Contract*> m_contracts;
    Zarn::Utility::Handle<Zarn::Interface::BaseQuoteDataSvcI> m_quotes;
    ListTable m_table;
};

// One board row: code, name, last, change, bid, ask, volume ("--" where the market has none).
ListRow QuoteRow(const Contract& contract, const Zarn::Interface::QuoteSnapshot& quote);

} // namespace Zarn::Host
