#pragma once
// The order buttons: a caption ("买入"), the price the order goes at ("3520.2", "--" for none)
// and the most it can carry ("≤12"), in three bands whose heights the split rates give.
//
//     m_btnBuy.SetImageText("买入");
//     m_btnBuy.SetSplitRate(0.35, 0.4);     // caption 35 %, price 40 %, amount the rest
//     m_btnBuy.SetMoneyText("3520.2");
//     m_btnBuy.SetMaxAmount(12, "≤");
#include <string>

#include <KVCtrls/ZrImageButton2.h>

class CZrTradeButton2 : public CZrImageButton2 {
public:
    CZrTradeButton2();

    // (0, 0): the caption alone fills the button.
    void SetSplitRate(double caption, double money);
    void SetMoneyText(const std::string& text);
    const std::string& GetMoneyText() const { return m_strMoney; }
    // count -1: not known (nothing shown).
    void SetMaxAmount(int count, const std::string& prefix);
    int GetMaxAmount() const { return m_nMaxAmount; }
    void SetLineColor(COLORREF colour);
    void SetAmountColor(COLORREF colour);
    void SetAmountFont(HFONT font);

protected:
    void DrawButton(CDC& dc, const CRect& client) override;

private:
    double m_dbCaptionRate = 0.0;
    double m_dbMoneyRate = 0.0;
    std::string m_strMoney = "--";
    int m_nMaxAmount = -1;
    std::string m_strAmountPrefix;
    COLORREF m_clrLine = 0xFFFFFF;
    COLORREF m_clrAmount = 0xFFFFFF;
    HFONT m_hAmountFont = nullptr;
};
