#pragma once
// The trade buttons of the lightning, three-key and fast panels: each shows the price it sends
// (its money text) and the quantity it can trade. A market price mode on a contract with the
// close-today distinction asks for a protective price, which then stands on every button.
//
//     const bool on = OrderFamily::ProtectPriceModeOn(m_editPrice.GetCurData(), m_jsContract);
//     OrderFamily::ShowProtectPriceMode(on, "闪电下单", {{&m_btnBuy, "买入按钮"}, {&m_btnSell, "卖出按钮"}},
//                                       GetDlgItem(1810), m_editProtectPrice);
//     const OrderFamily::SidePrices prices =
//         OrderFamily::ButtonPrices(*this, m_editPrice, m_editProtectPrice, m_editProtectPrice.IsWindowVisible());
#include <cfloat>
#include <initializer_list>
#include <optional>
#include <string>

#include <json/value.h>

#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrTradeButton2.h>

namespace OrderFamily {

// What a trade button shows while it has no price.
inline constexpr const char* kNoPrice = "--";
inline constexpr const char* kProtectTip = "请输入保护价";

// A market price mode shown in the price box (`modeCode`) on a contract that closes today's
// positions apart.
bool ProtectPriceModeOn(const std::string& modeCode, const Json::Value& contract);
// The same for the mode the price box shows and the panel's contract.
bool ProtectPriceModeOn(const CZrDlgOrderPanelBase& panel, const CZrPriceHSpinEdit& price);
// Such a contract's exchange takes no market order: one goes at the counterparty's best price of
// its side ("129" from the book; left out while the book has none). False, and `order`
// unchanged, for any other mode or contract.
bool SetBookPriceOfMarketMode(Json::Value& order, const CZrDlgOrderPanelBase& panel, const std::string& modeCode,
                              char direction);

struct ProtectFace {
    CZrImageButton2* button;
    const char* image; // the face without protection; "-保" is added while it is on
};
// The faces of the buttons (4 states, skin `group`), the label and the protective box shown
// exactly while on; off, the box shows its tip again and steps from no reference price.
void ShowProtectPriceMode(bool on, const std::string& group, std::initializer_list<ProtectFace> faces, CWnd* label,
                          CZrPriceHSpinEdit& protect);

struct SidePrices {
    std::string buy = kNoPrice;
    std::string sell = kNoPrice;
    // Each side's price of the chosen mode (DBL_MAX: none, or a typed or protective price).
    double buyPrice = DBL_MAX;
    double sellPrice = DBL_MAX;
};
// The prices the buy and sell buttons show and send. In protective mode, the protective price
// (or none while it is no number, the box then stepping from the counterparty prices); else a
// typed price (its decimals written out when it ends in its point), or each side's price of the
// chosen mode, which also become the price box's reference prices. No quote or an empty box: none.
SidePrices ButtonPrices(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect,
                        bool protective);

// The protective box is on screen: the buttons' prices are its price.
bool ProtectiveShown(const CZrPriceHSpinEdit& protect);
// The buy and sell buttons show ButtonPrices (protective while the protective box is on screen);
// nothing while the price box has no window.
std::optional<SidePrices> ShowSidePrices(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price,
                                         CZrPriceHSpinEdit& protect, CZrTradeButton2& buy, CZrTradeButton2& sell);

// The price box steps from the closing side's price (DBL_MAX: left as it is): the selected row's
// side while the row has a closable quantity, else the only side held.
void StepFromClosingSide(const CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, const SidePrices& prices);

// The order's "129": the button's money text, "" while it shows no price.
std::string SentPrice(const CZrTradeButton2& button);
std::string SentPrice(const CZRColorButton& button);

// The price box (1202, inner 1204), the protective box (4031, inner 4032) and the quantity box
// (1203, inner 2709) made at run time and put on the template's placeholders 1802, 1806, 1709.
void CreateEntryBoxes(CWnd& panel, CZrPriceHSpinEdit& price, CZrPriceVSpinEdit& protect, CZrAmountHSpinEdit& volume);
// The contract's decimals, step and negative prices on the price box (with its price modes) and
// on the protective box.
void InitPriceBoxes(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect);
// The price box of a bar (toolbar bar, embedded panel, embedded fast pad): the contract's price
// modes without the any-price mode of Shanghai-style contracts, handed `owner` (the window the
// price modes report to, or none), and the contract's decimals, step and negative prices.
void InitBarPriceBox(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CWnd* owner);
// The boxes on white, the quantity box in the panel's font.
void ThemeEntryBoxes(CWnd& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect, CZrAmountHSpinEdit& volume);

struct ButtonColour {
    CZrTradeButton2* button;
    const char* text; // theme colour of the caption and the line
};
// The trade buttons' colours from the theme and their amount font, its height scaled for the
// screen by `scale` (ScaleX or ScaleY); the font is kept in `owned` while the buttons use it.
void ThemeTradeButtons(std::initializer_list<ButtonColour> buttons, int& (*scale)(int&), CFont& owned);

// A price pushed from the quote window: the panel switches to the pushed contract, and the
// pushed price, or the default price mode when it carries none, goes into the price box. False,
// and the box unchanged, when the push ends on no contract of the panel's.
bool TakePushedPrice(CZrDlgOrderPanelBase& panel, const Json::Value& params, CZrPriceHSpinEdit& price);
// WM_PANEL_SET_PRICE: the price text of lParam when wParam is 2405; false for anything else.
bool TakeClickedPrice(WPARAM wParam, LPARAM lParam, CZrPriceHSpinEdit& price);

// The protective mode and the buttons' prices follow a change of the price box; a change that the
// price box itself reports (`source`) also refills the time-in-force list.
template <class Panel>
void FollowPriceBoxChange(Panel& panel, HWND source)
{
    panel.UpdateProtectPriceMode();
    panel.RefreshPrices();
    if (source == panel.m_editPrice.GetSafeHwnd())
        panel.FillTimeConditionList();
}

// SyncPrice of a panel with a protective price: TakePushedPrice, then the protective mode, the
// buttons' prices and the time-in-force list follow the new price.
template <class Panel>
void FollowPushedPrice(Panel& panel, const Json::Value& params)
{
    if (!TakePushedPrice(panel, params, panel.m_editPrice))
        return;
    panel.UpdateProtectPriceMode();
    panel.RefreshPrices();
    panel.FillTimeConditionList();
}

} // namespace OrderFamily
