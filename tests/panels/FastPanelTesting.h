#pragma once
// The fast panel on rb2505 with a quote, and what its tests share: a position row of the host's
// list, a command sent as a button would, and what a button or label shows.
#include <string>
#include <vector>

#include <json/value.h>

#include <KVCtrls/OrderCallLog.h>

#include "PanelFixture.h"

namespace PanelTesting {

class FastPanelTest : public FastPanelFixture {
protected:
    void SetUp() override
    {
        FastPanelFixture::SetUp();
        PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        GiveContract("rb2505");
    }

    static Json::Value PositionRow(const char* side, const char* date, const char* quantity)
    {
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = "rb2505";
        row["112"] = side;
        row["742"] = date;
        row["119"] = "1";
        row["137"] = quantity;
        return row;
    }
    void Command(int id)
    {
        ::SendMessage(panel->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
        Settle();
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(Control(id)) != FALSE; }
    std::string Label(const CZrColorStatic2& label) const { return label.GetPartText(0); }
    std::string Money(int id) const
    {
        return id == 1901 ? panel->m_btnBuy.GetMoneyText() : panel->m_btnSell.GetMoneyText();
    }
    // The order control's calls of one operation since the test began.
    static std::vector<Json::Value> CallsOf(const std::string& name)
    {
        std::vector<Json::Value> calls;
        for (const Json::Value& call : KVCtrls::OrderCalls())
            if (call["Call"].asString() == name)
                calls.push_back(call);
        return calls;
    }
};

} // namespace PanelTesting
