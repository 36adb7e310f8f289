#pragma once
// Handler bodies that several members of the order-panel family share: request for quote, the
// work-mode reload, the lock face and its report to the parent, the draw-line panel and the cloud
// condition order, and the reading of a double-clicked position row. A member calls them from its
// own message map; what differs between members is passed in.
//
//     void CDlgTradeSpeed::OnBtnLock()
//     {
//         m_bLocked = !m_bLocked;
//         PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
//         PanelFamily::ReportLock(*this);
//     }
#include <optional>
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>

namespace PanelFamily {

// "询价": asks the engine for a quote of the panel's contract; nothing without an engine or a
// contract.
void RequestForQuote(CZrDlgOrderPanelBase& panel);

// The classical-layout flag from the window settings' "WorkMode" (anything but exactly
// "Professional" is classical), then ReLayout. False, and nothing changed, without settings.
bool ReloadWorkMode(CZrDlgOrderPanelBase& panel);
// The classical-layout flag from the window settings' "TraditionalMode" (default false), once at
// set-up. False without settings.
bool ReadTraditionalMode(CZrDlgOrderPanelBase& panel);

// The lock button's face: "锁定按钮" while locked, else "解锁按钮" (group "系统公共", 3 states).
void ShowLockFace(CZrImageButton2& button, bool locked);
// Tells the parent window (the tab host) the new lock flag with WM_PANEL_LOCK_CHANGED.
void ReportLock(CZrDlgOrderPanelBase& panel);
// The lock button: toggles the flag, shows it and tells the parent.
void ToggleLock(CZrDlgOrderPanelBase& panel, CZrImageButton2& button);
// WM_PANEL_SET_LOCK: sets the flag (wParam not 0: locked) and shows it; tells no one.
void SetLock(CZrDlgOrderPanelBase& panel, CZrImageButton2& button, WPARAM locked);

// WM_PANEL_SET_HEDGE: the hedge flag of wParam ('1', '2' or '3') becomes the panel's and is shown
// in `list`. False, and nothing changed, for any other wParam.
bool TakeHedgeFlag(CZrDlgOrderPanelBase& panel, CZrComboBox2& list, WPARAM hedge);

// The user settings changed (the base's OnUserCfgChanged has run; `hedgeBefore` is the flag
// before it): a changed hedge flag asks for the margin and commission again, and the price box
// takes the configured work mode. The panel then resets itself.
void TakeUserSettings(CZrDlgOrderPanelBase& panel, char hedgeBefore, CZrColorStatic2& margin,
                      CZrColorStatic2& commission, CZrPriceHSpinEdit& price);

// "画线下单": a log line naming `className`, then the instruct "ShowDrawLineOrderPanel".
void OpenDrawLinePanel(const Json::Value& account, const std::string& className);
// "云条件单": hands the order to the engine's condition-order editor; skipped without an engine.
void OpenCloudCondition(CZrDlgOrderPanelBase& panel, const Json::Value& order);

// The order direction that closes a double-clicked position row: '0' (buy) for a short row ("112"
// '1'), '1' (sell) for a long one ('0'); nothing for a row whose "112" is neither.
std::optional<char> ClosingDirection(const Json::Value& row);
// The offset that closes the row: '2' for today's part, '1' for "0", "1" or no date, and for any
// other date what CloseFlagForPosition makes of it, so an order never carries an empty offset.
char ClosingOffset(const Json::Value& row);

// An order from the host's position list on a row of the panel's contract (the panel then resets
// as after a close).
bool IsOwnContractRow(const CZrDlgOrderPanelBase& panel, const Json::Value& row);

// A fill that closes: its offset ("117") is no text starting with '0' (a non-text offset counts as
// closing); false for a fill with no offset.
bool IsClosingFill(const Json::Value& trade);

// A fill the panel answers with a full reset: a closing trade of the panel's contract while
// the panel is the engine's active one.
bool IsClosingFillForActivePanel(CZrDlgOrderPanelBase& panel, const Json::Value& trade);

// The fast panel's and the embedded fast pad's subscriptions beyond the base's: platform messages
// 10000434 and 10000435 at the normal centre (they reach the base's ProcessZarnMsg). Nothing
// without a message handler.
void SubscribeFastPadMessages(CZrDlgOrderPanelBase& panel);

// The focus ring of Tab and Enter: from the contract picker to the quantity box, from the
// quantity box's edit (2709) to the price box, from the price box's edit (1204) back to the
// picker. Null when the focus is elsewhere.
HWND NextInFocusRing(HWND focus, const CZrStockCombox2& picker, HWND quantityEdit, HWND priceEdit);
// KeyUpOrDown of the panels with that ring: Tab and Enter move the focus on; 1 when they did.
int KeyInFocusRing(UINT key, const CZrStockCombox2& picker, HWND quantityEdit, HWND priceEdit);

} // namespace PanelFamily
