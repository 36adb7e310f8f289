#pragma once
// The embedded order panel inside a frame window, with the stand-in host behind it (the order
// panels' fixture), on rb2505 with a quote as its quote window gives it; and what its tests share.
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnBars/DlgTradeEmbedded.h>

#include "../panels/PanelFixture.h"

namespace BarTesting {

class TradeEmbeddedFixture : public PanelTesting::PanelHolder<CDlgTradeEmbedded> {
protected:
    bool MakePanel() override
    {
        panel = std::make_unique<CDlgTradeEmbedded>(frame.get(), Json::Value());
        panel->SetAccountID(account);
        return panel->Create(IDD_TRADE_EMBEDDED, frame.get()) != FALSE;
    }
    HWND PickerEdit() const override { return nullptr; } // the quote window chooses the contract

    void SetUp() override
    {
        OrderPanelFixture::SetUp();
        PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        FollowContract("rb2505");
    }

    // The quote window switches to `code`.
    void FollowContract(const std::string& code)
    {
        Json::Value options(Json::objectValue);
        options["ActivityFromMarket"] = true;
        GiveContract(code, options);
    }
    void SetAuto(bool on)
    {
        if (Checked(1707) != on)
            ClickControl(1707);
    }
    std::string Count(const CZrColorStatic2& label) const { return label.GetPartText(0); }
    std::string Money(int id) const
    {
        return id == 1901 ? panel->m_btnBuy.GetMoneyText() : panel->m_btnSell.GetMoneyText();
    }
    std::string Title(int id) const
    {
        return id == 1901 ? panel->m_btnBuy.GetImageText() : panel->m_btnSell.GetImageText();
    }
};

} // namespace BarTesting
