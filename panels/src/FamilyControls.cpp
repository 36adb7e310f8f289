/*
 * Places, themes, enables and fills the controls that order panels share, chiefly the column of
 * one-click close and reverse buttons. Picking a side runs through ChooseHeldSide: ChooseSide
 * drops the selected position row and records the side, then ShowSideColumn rearranges the
 * buttons. ArrangeByHoldings sets the same column from the closable quantities instead, and
 * ShowStartColumn puts back its plain form. The chosen side lives in the caller's closeSide and
 * the selected row in the panel, so both are changed together here. ArrangeButtons,
 * ShowStartColumn and RedrawOneClick do not check for window handles and need buttons that are
 * already created.
 */
#include <ZarnPanels/FamilyControls.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/Theme.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace PanelFamily {

// A button whose window does not exist yet counts as unchecked, so panels can ask before their
// controls are created.
bool IsChecked(const CZrButton2& button)
{
    return button.GetSafeHwnd() != nullptr && button.GetCheck() == BST_CHECKED;
}

void SetChecked(CZrButton2& button, bool checked)
{
    if (button.GetSafeHwnd() != nullptr)
        button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetQuantity(CZrAmountHSpinEdit& box, int quantity)
{
    if (box.GetSafeHwnd() != nullptr)
        box.SetValue(quantity);
}

// The dialog item placeId serves as a template for position and size. Its screen rectangle is
// turned into the panel's client coordinates because MoveWindow expects those for a child window,
// so box must be a child of panel.
void PlaceOver(CWnd& panel, CWnd& box, int placeId)
{
    CWnd* holder = panel.GetDlgItem(placeId);
    if (holder == nullptr || box.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    holder->GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    box.MoveWindow(&rect);
}

void MoveOnto(CWnd& panel, CWnd& control, CWnd& place)
{
    if (control.GetSafeHwnd() == nullptr || place.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    place.GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    control.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
}

void EnableEach(std::initializer_list<CWnd*> controls, bool enable)
{
    for (CWnd* control : controls)
        if (control->GetSafeHwnd() != nullptr)
            control->EnableWindow(enable ? TRUE : FALSE);
}

// Visibility is set first, then the enabled state. Without a contract the buttons in enabled are
// greyed as well, and a button listed in both enabled and disabled ends up disabled because that
// list is handled last.
void ArrangeButtons(const CZrDlgOrderPanelBase& panel, std::initializer_list<CWnd*> shown,
                    std::initializer_list<CWnd*> hidden, std::initializer_list<CWnd*> enabled,
                    std::initializer_list<CWnd*> disabled)
{
    const bool valid = !panel.m_jsContract.isNull();
    for (CWnd* button : shown)
        button->ShowWindow(SW_SHOW);
    for (CWnd* button : hidden)
        button->ShowWindow(SW_HIDE);
    for (CWnd* button : enabled)
        button->EnableWindow(valid ? TRUE : FALSE);
    for (CWnd* button : disabled)
        button->EnableWindow(FALSE);
}

void ThemeButtonFont(CWnd& button, CFont& owned)
{
    // The font is sent to the button as a bare handle, so the caller must keep owned alive for as
    // long as the button uses it.
    LOGFONTW font = ParseFontDescription({});
    ThemeFont(font, "通用文字字体");
    int height = font.lfHeight + 3;
    font.lfHeight = ScaleX(height);
    owned.DeleteObject();
    owned.CreateFontIndirect(&font);
    if (button.GetSafeHwnd() != nullptr)
        button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(owned)), TRUE);
}

void ThemeTradeTabs(CZrTabCtrl2& tab)
{
    tab.InitDefaultRes();
    LOGFONTW font = ParseFontDescription({});
    ThemeFont(font, "交易页签文字字体");
    int height = font.lfHeight;
    font.lfHeight = ScaleX(height);
    tab.SetTabFont(font);
}

// Offers a wheel message to the boxes in list order and stops at the first one that consumes it.
// The order of the list therefore decides which box wins.
bool WheelToBoxes(MSG* msg, std::initializer_list<CZrSpinEditBase*> boxes)
{
    if (msg == nullptr || msg->message != WM_MOUSEWHEEL)
        return false;
    for (CZrSpinEditBase* box : boxes)
        if (box->GetSafeHwnd() != nullptr && box->PreTranslateMessage(msg))
            return true;
    return false;
}

void ClearSelection(CZrSpinEditBase& box)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    int start = 0;
    int end = 0;
    // Collapses the selection to its end: a selection from 2 to 5 becomes 5 to 5, which leaves the
    // caret behind the last selected character.
    box.GetSel(start, end);
    box.SetSel(end, end);
}

void FocusPicker(CZrStockCombox2& picker)
{
    if (picker.GetSafeHwnd() != nullptr)
        picker.SetFocus();
}

void ForgetPosition(CZrDlgOrderPanelBase& panel)
{
    panel.m_jsSelPosition = Json::Value();
    panel.m_bSelPosition = false;
}

bool ChooseSide(CZrDlgOrderPanelBase& panel, int& closeSide, char side, int quantity, CZrAmountHSpinEdit& volume)
{
    // With nothing held on that side the selected row, closeSide and the quantity box all stay as
    // they were, and false tells the caller to leave its buttons alone too.
    if (quantity <= 0)
        return false;
    // A selected row takes precedence over closeSide in OrderFamily::ReverseItem, so it has to go
    // or the new side would be ignored.
    ForgetPosition(panel);
    closeSide = side;
    SetQuantity(volume, quantity);
    return true;
}

void TakeOpenable(CZrDlgOrderPanelBase& panel, int& closeSide, CZrAmountHSpinEdit& volume, int quantity)
{
    if (quantity <= 0)
        return;
    ForgetPosition(panel);
    // -1 stands for no chosen side; ReverseItem then leaves the direction out of its request.
    closeSide = -1;
    panel.UpdatePosition();
    // Written after UpdatePosition so that the box ends with this quantity whatever the update
    // does to it.
    SetQuantity(volume, quantity);
}

namespace {

// One side held or chosen: its close button and 反手 stand, 平多 on 平仓's place.
void ShowSideColumn(CZrDlgOrderPanelBase& panel, const OneClickButtons& buttons, bool longSide)
{
    // 平多 may still sit on the reverse button from an earlier ArrangeByHoldings with both sides
    // closable, so it is moved back each time.
    if (longSide)
        MoveOnto(panel, buttons.closeLong, buttons.place);
    CWnd* const close = longSide ? &buttons.closeLong : &buttons.closeShort;
    CWnd* const other = longSide ? &buttons.closeShort : &buttons.closeLong;
    ArrangeButtons(panel, {close, &buttons.reverse}, {&buttons.place, other},
                   {&buttons.closeAll, close, &buttons.reverse}, {&buttons.place, other});
}

} // namespace

void ChooseHeldSide(CZrDlgOrderPanelBase& panel, int& closeSide, char side, CZrAmountHSpinEdit& volume,
                    const OneClickButtons& buttons)
{
    // Side '0' is long and any other value is handled as short. The quantity comes from the held
    // amounts, while ArrangeByHoldings goes by the closable ones.
    const bool longSide = side == '0';
    if (!ChooseSide(panel, closeSide, side, longSide ? panel.m_iHoldLong : panel.m_iHoldShort, volume))
        return;
    EnableEach({&buttons.buy, &buttons.sell}, false);
    ShowSideColumn(panel, buttons, longSide);
}

// Returns false without touching a button when neither side is closable, so the caller can choose
// another layout. With 3 long and 0 short closable, the single-side column for long appears; with
// 3 and 2, both close buttons do.
bool ArrangeByHoldings(CZrDlgOrderPanelBase& panel, const OneClickButtons& buttons)
{
    const bool heldLong = panel.m_iCloseLong > 0;
    const bool heldShort = panel.m_iCloseShort > 0;
    if (!heldLong && !heldShort)
        return false;
    if (heldLong != heldShort) {
        ShowSideColumn(panel, buttons, heldLong);
        return true;
    }
    // Both close buttons need room, so 平多 takes the place of the reverse button, which is hidden
    // in the next step.
    MoveOnto(panel, buttons.closeLong, buttons.reverse);
    ArrangeButtons(panel, {&buttons.closeShort, &buttons.closeLong}, {&buttons.place, &buttons.reverse},
                   {&buttons.closeShort, &buttons.closeLong, &buttons.closeAll}, {&buttons.place, &buttons.reverse});
    return true;
}

// Swaps the two side buttons for the plain close and reverse buttons. Unlike ArrangeButtons it
// enables them without looking at the contract, and it leaves the positions of the buttons alone.
void ShowStartColumn(const OneClickButtons& buttons)
{
    for (CWnd* button : {&buttons.closeShort, &buttons.closeLong}) {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
    for (CWnd* button : {&buttons.place, &buttons.reverse}) {
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
}

void ColourCloseColumn(CZRColorButton& place, CZRColorButton& closeAll, CZRColorButton& closeLong,
                       CZRColorButton& closeShort, CZRColorButton& reverse, CZRColorButton& cancelAll)
{
    ZRUI_UpdateCloseBtnColor(&place);
    ZRUI_UpdateCloseAllBtnColor(&closeAll);
    ZRUI_UpdateCloseBuyBtnColor(&closeLong);
    ZRUI_UpdateCloseSellBtnColor(&closeShort);
    ZRUI_UpdateBackhandBtnColor(&reverse);
    ZRUI_UpdateConditionBtnColor(&cancelAll);
}

void RedrawOneClick(const OneClickButtons& buttons)
{
    for (CWnd* button : {&buttons.place, &buttons.buy, &buttons.sell, &buttons.closeShort, &buttons.closeLong,
                         &buttons.reverse, &buttons.closeAll, &buttons.cancelAll})
        button->Invalidate();
}

void ShowOffsetSets(CZrControlSet2& pair, CZrControlSet2& triple, const Json::Value& contract)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    // Without the contract service the pair is shown. The unwanted set is hidden first, so the two
    // sets are not visible together.
    if (contracts != nullptr && contracts->IsShfeStyleContract(contract)) {
        pair.Hide();
        triple.Show();
    } else {
        triple.Hide();
        pair.Show();
    }
}

} // namespace PanelFamily
