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
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrTradeButton2.h>

namespace OrderFamily {

// What a trade button shows while it has no price.
inline constexpr const char* kNoPrice = "--";
inline constexpr const char* kProtectTip = "请输入保护价";

// A market price mode shown in the price box (`modeCode`) on a contract that closes today's
// positions apart.
bool ProtectPriceModeOn(const std::string& modeCode, const Json::Value& contract);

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

// On a contract change: the price box's mode list for the contract's kind, and on it and the
// protective box the contract's decimals, tick and whether a price may be negative.
void InitPriceBoxes(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect);

// A price pushed from the quote window ({"ActiveStock", "OrderPrice"}): the panel changes to the
// contract it names when that is another, then the price box shows the price, or the default
// price mode for "OrderPrice" 0. False, and the box left alone, when the panel has no such
// contract (or the box no window); the caller then refreshes nothing.
bool TakePushedPrice(CZrDlgOrderPanelBase& panel, const Json::Value& params, CZrPriceHSpinEdit& price);

// The order's "129": the button's money text, "" while it shows no price.
std::string SentPrice(const CZrTradeButton2& button);

} // namespace OrderFamily
