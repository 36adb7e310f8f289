/*
 * Works out the prices shown on the trade buttons and sets up the entry boxes and colours around
 * them. ShowSidePrices is the main path: it asks ButtonPrices for a buy and a sell price, puts
 * them on the buttons and returns them, and StepFromClosingSide can then adjust where the price
 * box steps from. DBL_MAX stands for "no price" throughout, and SentPrice turns the button's
 * placeholder text back into an empty string. For a market price mode on an SHFE style contract a
 * second, protective box takes over as the source of the prices. The boxes must be created by
 * CreateEntryBoxes before they can be placed, since placing skips a box without a window.
 */
#include <ZarnPanels/FamilyTradeButtons.h>

#include <cfloat>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace OrderFamily {

namespace {

constexpr int kAllLevels = 0x7FFFFFFF;
// WM_PANEL_SET_PRICE's wParam when lParam carries a price text.
constexpr WPARAM kPriceText = 2405;

} // namespace

bool ProtectPriceModeOn(const std::string& modeCode, const Json::Value& contract)
{
    // The mode code's first character decides. The cast to unsigned char keeps a byte above 0x7F
    // from turning negative.
    if (modeCode.empty() || !IsMarketPriceMode(static_cast<unsigned char>(modeCode[0])))
        return false;
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    return contracts != nullptr && contracts->IsShfeStyleContract(contract);
}

bool ProtectPriceModeOn(const CZrDlgOrderPanelBase& panel, const CZrPriceHSpinEdit& price)
{
    // A price box without a window gives an empty mode, which the other overload answers with
    // false.
    return ProtectPriceModeOn(price.GetSafeHwnd() != nullptr ? price.GetCurData() : std::string(), panel.m_jsContract);
}

// The result tells whether the mode applies, not whether a price was written: it is true even when
// that side of the book is empty and "129" stays as it was.
bool SetBookPriceOfMarketMode(Json::Value& order, const CZrDlgOrderPanelBase& panel, const std::string& modeCode,
                              char direction)
{
    if (!ProtectPriceModeOn(modeCode, panel.m_jsContract))
        return false;
    int units = 0;
    // A buy trades against the best ask and a sell against the best bid.
    if (direction == '0')
        units = panel.Book().asks[0].price;
    else if (direction == '1')
        units = panel.Book().bids[0].price;
    if (units != 0 && panel.m_iPriceScale != 0)
        order["129"] = static_cast<double>(units) / panel.m_iPriceScale;
    return true;
}

void ShowProtectPriceMode(bool on, const std::string& group, std::initializer_list<ProtectFace> faces, CWnd* label,
                          CZrPriceHSpinEdit& protect)
{
    for (const ProtectFace& face : faces)
        ZRUI_InitBtnWithImage2_Ex(face.button, group, on ? std::string(face.image) + "-保" : face.image, 4, 0);
    if (label != nullptr && label->GetSafeHwnd() != nullptr)
        label->ShowWindow(on ? SW_SHOW : SW_HIDE);
    if (protect.GetSafeHwnd() == nullptr)
        return;
    protect.ShowWindow(on ? SW_SHOW : SW_HIDE);
    // Switching on keeps what the box holds. Switching off puts the tip text back and clears the
    // step prices, so a limit typed earlier does not return the next time the box appears.
    if (on)
        return;
    protect.SetWindowText(kProtectTip);
    protect.SetBuyPrice(DBL_MAX);
    protect.SetSellPrice(DBL_MAX);
}

// Chooses between three sources: the protective box when protective is set, a number typed into
// the price box, or the price mode picked there. Along the way it sets the prices from which the
// boxes step, so calling it changes the controls too.
SidePrices ButtonPrices(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect,
                        bool protective)
{
    SidePrices shown;
    double side = DBL_MAX;
    if (protective) {
        const std::string typed = protect.GetText();
        // A typed limit holds for both directions, so both button texts are the same and the
        // numeric prices keep their defaults.
        if (IsNumeric(typed))
            return {typed, typed};
        // Steps in the protective box start from the counterparty price ("1") of each side.
        panel.GetPrice('0', typed, "1", kAllLevels, 1, side, true);
        protect.SetBuyPrice(side);
        panel.GetPrice('1', typed, "1", kAllLevels, 1, side, true);
        protect.SetSellPrice(side);
        // Without a typed limit the box gets its step prices, but the buttons get no price text.
        return shown;
    }

    // Cleared before the early returns below, so a contract without a quote or an empty box does
    // not go on stepping from old prices.
    price.SetBuyPrice(DBL_MAX);
    price.SetSellPrice(DBL_MAX);
    if (!panel.m_bHasQuote)
        return shown;
    std::string text = price.GetText();
    if (text.empty())
        return shown;
    if (IsNumeric(text)) {
        // A number still being typed, such as "3520.", is formatted with the contract's decimals
        // instead of being shown with an open point.
        if (text.back() == '.')
            text = DoubleToText(TextToDouble(text), panel.m_iDeci);
        return {text, text};
    }
    // Text that is not a number is the name of a price mode, so buy and sell are resolved
    // separately and may differ.
    const std::string mode = price.GetCurData();
    panel.GetPrice('0', text, mode, kAllLevels, 1, side, true);
    price.SetBuyPrice(side);
    shown.buyPrice = side;
    if (side != DBL_MAX)
        shown.buy = DoubleToText(side, panel.m_iDeci);
    panel.GetPrice('1', text, mode, kAllLevels, 1, side, true);
    price.SetSellPrice(side);
    shown.sellPrice = side;
    if (side != DBL_MAX)
        shown.sell = DoubleToText(side, panel.m_iDeci);
    return shown;
}

bool ProtectiveShown(const CZrPriceHSpinEdit& protect)
{
    // IsWindowVisible is also false when a parent window is hidden, so this asks whether the user
    // can have the box on screen, not just whether its own style says visible.
    return protect.GetSafeHwnd() != nullptr && protect.IsWindowVisible();
}

std::optional<SidePrices> ShowSidePrices(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price,
                                         CZrPriceHSpinEdit& protect, CZrTradeButton2& buy, CZrTradeButton2& sell)
{
    if (price.GetSafeHwnd() == nullptr)
        return std::nullopt;
    const SidePrices prices = ButtonPrices(panel, price, protect, ProtectiveShown(protect));
    buy.SetMoneyText(prices.buy);
    sell.SetMoneyText(prices.sell);
    return prices;
}

// Points the price box at the side that would close the position. A selected row decides alone;
// without one, the side follows the closable quantities. With 3 long and 0 short closable, the box
// steps from the sell price; with both or neither closable, it is left alone.
void StepFromClosingSide(const CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, const SidePrices& prices)
{
    bool buyCloses = false;
    bool sellCloses = false;
    const Json::Value& row = panel.m_jsSelPosition;
    if (!row.isNull()) {
        // A row whose "137" is zero has nothing to close, so neither side is chosen.
        if (PanelFamily::RowInt(row, "137") != 0) {
            // A short row, "1", is closed by buying, and other rows by selling.
            buyCloses = JsonGetString(row, "112", "") == "1";
            sellCloses = !buyCloses;
        }
    } else {
        sellCloses = panel.m_iCloseLong > 0 && panel.m_iCloseShort <= 0;
        buyCloses = panel.m_iCloseLong <= 0 && panel.m_iCloseShort > 0;
    }
    if (buyCloses && prices.buyPrice != DBL_MAX)
        price.SetBuyPrice(prices.buyPrice);
    if (sellCloses && prices.sellPrice != DBL_MAX)
        price.SetSellPrice(prices.sellPrice);
}

namespace {

// The buttons show kNoPrice when there is no price; an order must carry an empty string instead of
// that text.
std::string SentMoney(const std::string& money)
{
    return money == kNoPrice ? std::string() : money;
}

} // namespace

std::string SentPrice(const CZrTradeButton2& button)
{
    return SentMoney(button.GetMoneyText());
}

std::string SentPrice(const CZRColorButton& button)
{
    return SentMoney(button.GetMoneyText());
}

// The boxes start with empty rectangles and get their place from dialog items afterwards, because
// PlaceOver needs an existing window. The ids 1204 and 2709 must stay in step with
// PanelFamily::NextInFocusRing, which finds the price and quantity boxes by them.
void CreateEntryBoxes(CWnd& panel, CZrPriceHSpinEdit& price, CZrPriceVSpinEdit& protect, CZrAmountHSpinEdit& volume)
{
    price.Create("", WS_CHILD | WS_VISIBLE, CRect(), &panel, 1202, 1204);
    protect.Create("", WS_CHILD | WS_VISIBLE, CRect(), &panel, 4031, 4032);
    protect.SetTipText(kProtectTip);
    volume.EnableSetting(true);
    volume.EnablePercent(true);
    volume.Create(WS_CHILD | WS_VISIBLE, CRect(), &panel, 1203, 2709);
    volume.SetMin(1);
    PanelFamily::PlaceOver(panel, price, 1802);
    PanelFamily::PlaceOver(panel, volume, 1709);
    PanelFamily::PlaceOver(panel, protect, 1806);
}

void InitPriceBoxes(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    // Without the contract service the boxes fall back to kind 0 and refuse negative prices.
    const int kind = contracts != nullptr ? contracts->GetPriceEditKind(panel.m_jsContract, panel.m_stkCur) : 0;
    const bool negative = contracts != nullptr && contracts->AllowsNegativePrice(panel.m_jsContract);
    ZRUI_InitFuturePrice(&price, kind, nullptr, Json::Value());
    for (CZrPriceHSpinEdit* box : {&price, &protect}) {
        box->SetDeci(panel.m_iDeci);
        box->SetIncrease(panel.m_dbPriceTick);
        box->AllowMinus(negative);
    }
}

// Sets up a lone price box with an owner window and the SHFENoAnyPrice option, where
// InitPriceBoxes passes neither. The decimals, tick and sign rules are the same and have to be
// changed in both.
void InitBarPriceBox(CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price, CWnd* owner)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    const int kind = contracts != nullptr ? contracts->GetPriceEditKind(panel.m_jsContract, panel.m_stkCur) : 0;
    Json::Value options(Json::objectValue);
    options["SHFENoAnyPrice"] = true;
    ZRUI_InitFuturePrice(&price, kind, owner, options);
    price.SetDeci(panel.m_iDeci);
    price.SetIncrease(panel.m_dbPriceTick);
    price.AllowMinus(contracts != nullptr && contracts->AllowsNegativePrice(panel.m_jsContract));
}

void ThemeEntryBoxes(CWnd& panel, CZrPriceHSpinEdit& price, CZrPriceHSpinEdit& protect, CZrAmountHSpinEdit& volume)
{
    price.SetBackColor(0xFFFFFF, 0xFFFFFF);
    protect.SetBackColor(0xFFFFFF, 0xFFFFFF);
    volume.SetBackColor(0xFFFFFF);
    volume.SetFont(panel.GetFont(), TRUE);
}

void ThemeTradeButtons(std::initializer_list<ButtonColour> buttons, int& (*scale)(int&), CFont& owned)
{
    COLORREF disabled = 0xA0A0A0;
    ThemeColor(disabled, "交易下单按钮禁用态文字颜色");
    for (const ButtonColour& entry : buttons) {
        // White is the starting value; ThemeColor gets it by reference and can replace it with the
        // theme's colour.
        COLORREF text = 0xFFFFFF;
        ThemeColor(text, entry.text);
        entry.button->SetTextColor(text);
        entry.button->SetLineColor(text);
        entry.button->SetAmountColor(0);
        entry.button->SetDisableTextColor(disabled);
    }

    // The buttons take the new font before the old one goes.
    LOGFONTW amount = ParseFontDescription({});
    ThemeFont(amount, "交易按钮最大可操作量字体");
    // scale takes an int by reference, so the LONG height from the font needs a variable of its
    // own.
    int height = static_cast<int>(amount.lfHeight);
    amount.lfHeight = scale(height);
    CFont font;
    // On failure the buttons keep the font they have, and owned still holds it.
    if (!font.CreateFontIndirect(&amount))
        return;
    for (const ButtonColour& entry : buttons)
        entry.button->SetAmountFont(font);
    owned.DeleteObject();
    // The font handle moves to owned. Without Detach the local CFont would delete the font on
    // return, while the buttons rely on it.
    owned.Attach(font.Detach());
}

bool TakePushedPrice(CZrDlgOrderPanelBase& panel, const Json::Value& params, CZrPriceHSpinEdit& price)
{
    const Zarn::STKPTR pushed = PanelFamily::PushedRecord(params);
    if (!PanelFamily::SameRecord(pushed, panel.m_stkCur))
        panel.OnChangeStock(pushed, Json::Value(), false);
    // Checked a second time because the panel may not have taken the change of contract. The price
    // must not land in a box that still belongs to another one.
    if (!PanelFamily::SameRecord(pushed, panel.m_stkCur) || panel.m_stkCur.MarketID < 0 || price.GetSafeHwnd() == nullptr)
        return false;
    // An OrderPrice of 0 or none at all means no price was pushed, and the box then shows the
    // default price mode.
    const int orderPrice = JsonGetInt(params, "OrderPrice", 0);
    const std::string text = orderPrice != 0 ? PanelFamily::PushedPriceText(panel, orderPrice)
                                             : PriceModeText(panel.m_strDefPriceMode);
    price.SetWindowText(text.c_str());
    return true;
}

bool TakeClickedPrice(WPARAM wParam, LPARAM lParam, CZrPriceHSpinEdit& price)
{
    if (wParam != kPriceText || lParam == 0 || price.GetSafeHwnd() == nullptr)
        return false;
    // lParam is a pointer to the sender's text, so that text must stay valid until this call
    // returns.
    price.SetWindowText(reinterpret_cast<const char*>(lParam));
    return true;
}

} // namespace OrderFamily
