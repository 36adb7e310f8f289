#pragma once
// The account's positions and working orders in the host's main window, read from the trading
// engine for the current account; each row keeps the engine's record it shows (a position row
// is what a double-click hands to the panels).
#include <json/value.h>

#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnUtility/Handle.h>

#include "ListTable.h"

namespace Zarn::Host {

class Host;

class AccountList {
public:
    enum class Kind { Positions, WorkingOrders };

    bool Create(HWND parent, int id, Host& host, Kind kind);
    HWND Hwnd() const { return m_table.Hwnd(); }
    ListTable& Table() { return m_table; }

    // Reads the records again and rewrites what changed; empty while nobody is logged in.
    void Refresh();
    // The engine's record of a row; null outside the list.
    const Json::Value& Record(int row) const;

private:
    Kind m_kind = Kind::Positions;
    Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> m_engine;
    Json::Value m_records = Json::Value(Json::arrayValue);
    ListTable m_table;
};

// One list row of a position ("63", 多/空, "135", "137", 今/昨, "136", "FloatProfit") or of a
// working order ("63", 买/卖, 开平, "129", "130", "113", "157", "159").
ListRow PositionRowTexts(const Json::Value& position);
ListRow OrderRowTexts(const Json::Value& order);

} // namespace Zarn::Host
