#pragma once
// The library's free functions: message boxes, the modal run of a created dialog, the
// frequency limiter, the trading-password re-check, and the set-up helpers of its controls.
//
//     if (ZRUI_MsgBox(this, "确认放弃行权？", "确认提示", 0, 0x41) != 1) return;   // 1 OK, 6 Yes
//     if (ZRUI_CheckPwdWhenTrade2(&m_jsAccount, flag, value) == 0) return;         // refused or cancelled
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnInterface/WinTypes.h>

class CWnd;
class CZrPriceHSpinEdit;
class CZrComboBox2;
class CZrStockCombox2;
class CZrImageButton2;
class CZRColorButton;

// Message box types the panels use.
inline constexpr UINT ZRUI_MB_OK = 0x40;             // notice, OK
inline constexpr UINT ZRUI_MB_OKCANCEL = 0x41;       // question, OK / Cancel
inline constexpr UINT ZRUI_MB_WARNING = 0x30;        // warning, OK
inline constexpr UINT ZRUI_MB_YESNO = 0x4;           // Yes / No
inline constexpr UINT ZRUI_MB_YESNO_TOPMOST = 0x40024;

// Returns 1 (OK), 2 (Cancel), 6 (Yes) or 7 (No). A colour other than 0 colours the text.
int ZRUI_MsgBox(CWnd* owner, const std::string& text, const std::string& title, COLORREF colour, UINT type);
int ZRUI_MsgBox(HWND owner, const std::string& text, const std::string& title, COLORREF colour, UINT type);
// Text parts [{"Size": px, "Weight": 400, "Fonts": face, "Color": COLORREF, "text": text}, ...] in
// their own font and colour. `out`, when given, receives the answer as {"Result": int}.
int ZRUI_MsgBoxEx(CWnd* owner, Json::Value parts, const std::string& title, UINT type, Json::Value* out);

// Runs the created dialog `hwnd` modally until it ends (EndDialog); returns its end code, -1 when
// `hwnd` is no dialog.
int ZRUI_DoModalFunc(HWND hwnd, const std::string& module, const void* request, const Json::Value& account,
                     const Json::Value& placement, const Json::Value& extra);

// False when the same kind of action for the same account comes within a second of the last one
// allowed.
bool ZRUI_CheckLimitFrequency(CWnd* owner, const Json::Value& account, int kind);

// Asks for the trading password in a modal dialog and has the account check it. 1 when accepted,
// 0 when refused or cancelled. With `remember` set, an accepted password is not asked again for
// `minutes` minutes for that account. The password is never logged, stored or shown.
int ZRUI_CheckPwdWhenTrade2(const Json::Value* account, bool remember, int minutes);

// Installs the price-mode list of a price edit for a price-edit kind of the host.
void ZRUI_InitFuturePrice(CZrPriceHSpinEdit* edit, int kind, CWnd* panel, const Json::Value& options);
// Selects the item whose data is `hedge`.
void ZRUI_ChangeHedge(CZrComboBox2* combo, char hedge);
void ZRUI_ChangeHedge(CZrComboBox2* combo, wchar_t hedge);
// Type-to-search in the picker: its list shows the contracts that begin with the typed text.
void ZRUI_OnHotKey(CZrStockCombox2* picker);

// The face of an image button from a skin image of the theme (`states` images side by side).
void ZRUI_InitBtnWithImage2(CZrImageButton2* button, const std::string& group, const std::string& image, int flag);
void ZRUI_InitBtnWithImage2_Ex(CZrImageButton2* button, const std::string& group, const std::string& image,
                               int states, int flag);

// Colours of the named buttons from the theme.
void ZRUI_UpdateBuyBtnColor(CZRColorButton* button);
void ZRUI_UpdateSellBtnColor(CZRColorButton* button);
void ZRUI_UpdateCloseBtnColor(CZRColorButton* button);
void ZRUI_UpdateCloseAllBtnColor(CZRColorButton* button);
void ZRUI_UpdateCloseBuyBtnColor(CZRColorButton* button);
void ZRUI_UpdateCloseSellBtnColor(CZRColorButton* button);
void ZRUI_UpdateBackhandBtnColor(CZRColorButton* button);
void ZRUI_UpdateConditionBtnColor(CZRColorButton* button);
void ZRUI_UpdateCommonBtnColor(CZRColorButton* button);
