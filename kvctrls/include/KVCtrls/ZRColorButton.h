#pragma once
// Flat colour buttons (close, close-all, reverse, condition ...): a filled face whose colours
// the ZRUI_Update*BtnColor functions take from the theme, and, as an order button, a title
// over a money text.
#include <string>

#include <KVCtrls/ZrImageButton2.h>

class CZRColorButton : public CZrImageButton2 {
public:
    CZRColorButton();

    void SetColors(COLORREF face, COLORREF hover, COLORREF pressed, COLORREF text);
    // An order button shows its title above the money text.
    void SetOrderButton(int order);
    void SetButtonTitle(const std::string& title);
    void SetMoneyText(const std::string& text);
    const std::string& GetMoneyText() const { return m_strMoney; }

protected:
    void DrawButton(CDC& dc, const CRect& client) override;

private:
    bool m_bOrderButton = false;
    std::string m_strMoney;
};

// The order panels' colour buttons (全平, 全撤, 反手, the close buttons of the pads).
class CConformFollowColorBtn : public CZRColorButton {
public:
    CConformFollowColorBtn();
};
