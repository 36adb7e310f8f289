#pragma once
// The fast panel on rb2505 with a quote, and what its tests share: a position row of the host's
// list, a command sent as a button would, and what a button or label shows.
#include <string>
#include <vector>

#include <json/value.h>


#include "PanelFixture.h"

namespace PanelTesting {

class FastPanelTest : public OnRb2505<FastPanelFixture> {
protected:
    static Json::Value PositionRow(const char* side, const char* date, const char* quantity)
    {
        return TestSupport::PositionRow("SHFE", "rb2505", side, date, quantity);
    }
    std::string Label(const CZrColorStatic2& label) const { return label.GetPartText(0); }
    std::string Money(int id) const
    {
        return id == 1901 ? panel->m_btnBuy.GetMoneyText() : panel->m_btnSell.GetMoneyText();
    }
};

} // namespace PanelTesting
