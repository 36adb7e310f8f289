#pragma once
// The embedded fast pad inside a frame, with the stand-in host behind it (the order panels'
// fixture), a quote and the contract rb2505 given as the quote window gives it.
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnBars/DlgEmbedFastTrade.h>

#include "../panels/PanelFixture.h"

namespace BarTesting {

class FastPadTest : public PanelTesting::OrderPanelFixture {
protected:
    std::unique_ptr<CDlgEmbedFastTrade> pad;

    bool MakePanel() override
    {
        pad = std::make_unique<CDlgEmbedFastTrade>(nullptr, Json::Value());
        pad->SetAccountID(account);
        return pad->Create(IDD_EMBED_FAST_TRADE, frame.get()) != FALSE;
    }
    void DropPanel() override
    {
        if (pad && pad->GetSafeHwnd() != nullptr)
            pad->DestroyWindow();
        pad.reset();
    }
    CZrDlgOrderPanelBase* Panel() const override { return pad.get(); }
    HWND PickerEdit() const override { return nullptr; }
    HWND QuantityEdit() const override { return pad->m_editVolume.GetEditWnd(); }
    HWND PriceEdit() const override { return pad->m_editPrice.GetEditWnd(); }

    void SetUp() override
    {
        OrderPanelFixture::SetUp();
        PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        GiveContract("rb2505", FromMarket());
    }

    static Json::Value FromMarket()
    {
        Json::Value options(Json::objectValue);
        options["ActivityFromMarket"] = true;
        return options;
    }
    static std::string Part(const CZrColorStatic2& label, int part) { return label.GetPartText(part); }
    std::string Money(int id) const
    {
        return id == 1901 ? pad->m_btnBuy.GetMoneyText() : pad->m_btnSell.GetMoneyText();
    }
};

} // namespace BarTesting
