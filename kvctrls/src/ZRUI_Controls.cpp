// The set-up helpers of the library's controls.
#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Theme.h>
#include <ZarnInterface/ZRXContractI.h>

#include "controls/ControlPaint.h"

void ZRUI_InitFuturePrice(CZrPriceHSpinEdit* edit, int kind, CWnd*, const Json::Value& options)
{
    if (edit == nullptr)
        return;
    // The modes a price-edit kind offers: options have no limit prices of their own to chase,
    // contracts with negative prices no counterparty-plus modes.
    std::vector<std::string> modes;
    switch (kind) {
    case Zarn::Interface::kPriceEditOption:
        modes = {"1", "2", "4", "5"};
        break;
    case Zarn::Interface::kPriceEditNegative:
        modes = {"1", "4", "5"};
        break;
    default:
        modes = {"1", "2", "3", "4", "5", "d", "e", "6"};
        break;
    }
    // "SHFENoAnyPrice": the exchange takes no market orders, so the market mode is not offered.
    if (JsonGetBool(options, "SHFENoAnyPrice", false))
        std::erase(modes, std::string("6"));
    edit->SetPriceModes(modes);
}

void ZRUI_ChangeHedge(CZrComboBox2* combo, char hedge)
{
    if (combo == nullptr || combo->GetSafeHwnd() == nullptr)
        return;
    const int index = combo->FindData(static_cast<DWORD_PTR>(static_cast<unsigned char>(hedge)));
    if (index != CB_ERR)
        combo->SetCurSel(index);
}

void ZRUI_ChangeHedge(CZrComboBox2* combo, wchar_t hedge)
{
    if (combo == nullptr || combo->GetSafeHwnd() == nullptr)
        return;
    const int index = combo->FindData(static_cast<DWORD_PTR>(hedge));
    if (index != CB_ERR)
        combo->SetCurSel(index);
}

void ZRUI_OnHotKey(CZrStockCombox2* picker)
{
    if (picker == nullptr || picker->GetSafeHwnd() == nullptr)
        return;
    const std::string typed = KVCtrls::Paint::TextOf(picker->GetSafeHwnd());
    const int found = picker->Narrow(typed);
    // The narrowed list opens while it has something to offer and the user is typing.
    picker->SendMessage(CB_SHOWDROPDOWN, (!typed.empty() && found > 0) ? TRUE : FALSE);
}

void ZRUI_InitBtnWithImage2(CZrImageButton2* button, const std::string& group, const std::string& image, int)
{
    if (button != nullptr)
        button->SetImage(ThemeSkin(group, image), 4);
}

void ZRUI_InitBtnWithImage2_Ex(CZrImageButton2* button, const std::string& group, const std::string& image,
                               int states, int)
{
    if (button != nullptr)
        button->SetImage(ThemeSkin(group, image), states);
}

namespace {

// The theme item names of the colour buttons and the library's colours without a theme.
struct ButtonColours {
    const char* item;
    COLORREF face;
    COLORREF text;
};
constexpr ButtonColours kBuy{"买入按钮", 0x3C3CE6, 0xFFFFFF}, kSell{"卖出按钮", 0x3CA03C, 0xFFFFFF},
    kClose{"平仓按钮", 0xE9A23B, 0xFFFFFF}, kCloseAll{"全平按钮", 0x2E8BE0, 0xFFFFFF},
    kCloseBuy{"平多按钮", 0x3CA03C, 0xFFFFFF}, kCloseSell{"平空按钮", 0x3C3CE6, 0xFFFFFF},
    kBackhand{"反手按钮", 0xB05A9E, 0xFFFFFF}, kCondition{"条件单按钮", 0x9E7A3C, 0xFFFFFF},
    kCommon{"通用按钮", 0xF5F5F5, 0x333333};

// Face, hover and text colours from the theme ("<item>背景色", "<item>文字颜色").
void ThemeButton(CZRColorButton* button, const ButtonColours& colours)
{
    if (button == nullptr)
        return;
    COLORREF face = colours.face;
    COLORREF text = colours.text;
    ThemeColor(face, std::string(colours.item) + "背景色");
    ThemeColor(text, std::string(colours.item) + "文字颜色");
    button->SetColors(face, KVCtrls::Paint::Mix(face, 0xFFFFFF), KVCtrls::Paint::Mix(face, 0), text);
}

} // namespace

void ZRUI_UpdateBuyBtnColor(CZRColorButton* button) { ThemeButton(button, kBuy); }
void ZRUI_UpdateSellBtnColor(CZRColorButton* button) { ThemeButton(button, kSell); }
void ZRUI_UpdateCloseBtnColor(CZRColorButton* button) { ThemeButton(button, kClose); }
void ZRUI_UpdateCloseAllBtnColor(CZRColorButton* button) { ThemeButton(button, kCloseAll); }
void ZRUI_UpdateCloseBuyBtnColor(CZRColorButton* button) { ThemeButton(button, kCloseBuy); }
void ZRUI_UpdateCloseSellBtnColor(CZRColorButton* button) { ThemeButton(button, kCloseSell); }
void ZRUI_UpdateBackhandBtnColor(CZRColorButton* button) { ThemeButton(button, kBackhand); }
void ZRUI_UpdateConditionBtnColor(CZRColorButton* button) { ThemeButton(button, kCondition); }
void ZRUI_UpdateCommonBtnColor(CZRColorButton* button) { ThemeButton(button, kCommon); }
