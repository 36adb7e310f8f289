#pragma once
// Small operations on a panel's controls that every member of the order-panel family makes the
// same way: radios and check boxes that may not have a window yet, the quantity box, the boxes
// made at run time put on the places the template keeps for them, and the offset radio sets.
//
//     PanelFamily::PlaceOver(*this, m_editPrice, 1802);
//     if (PanelFamily::IsChecked(m_btnOpen)) PanelFamily::SetQuantity(m_editVolume, 1);
#include <initializer_list>

#include <json/value.h>

#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrControlSet2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <KVCtrls/ZrTabCtrl2.h>

namespace PanelFamily {

bool IsChecked(const CZrButton2& button);
void SetChecked(CZrButton2& button, bool checked);

void SetQuantity(CZrAmountHSpinEdit& box, int quantity);
// Moves `box` onto the rectangle of the template's control `placeId`.
void PlaceOver(CWnd& panel, CWnd& box, int placeId);
// Moves `control` onto the rectangle `place` has now; nothing while either has no window.
void MoveOnto(CWnd& panel, CWnd& control, CWnd& place);
// Enables or disables each of `controls` that has a window.
void EnableEach(std::initializer_list<CWnd*> controls, bool enable);
// The one-click buttons of a layout: `shown` and `hidden`, `enabled` on exactly while the panel
// has a contract, `disabled` off.
void ArrangeButtons(const CZrDlgOrderPanelBase& panel, std::initializer_list<CWnd*> shown,
                    std::initializer_list<CWnd*> hidden, std::initializer_list<CWnd*> enabled,
                    std::initializer_list<CWnd*> disabled);
// `button`'s caption font: the theme's "通用文字字体" three units taller, scaled for the screen;
// the font is kept in `owned` while the button uses it.
void ThemeButtonFont(CWnd& button, CFont& owned);
// A page tab's default faces and the theme's "交易页签文字字体", scaled for the screen.
void ThemeTradeTabs(CZrTabCtrl2& tab);
// A mouse wheel message goes to the first of `boxes` (those with a window) that takes it; true
// when one did.
bool WheelToBoxes(MSG* msg, std::initializer_list<CZrSpinEditBase*> boxes);
// The caret stays where the selection ended.
void ClearSelection(CZrSpinEditBase& box);

// The focus goes to the contract picker (to its edit), when the picker has a window.
void FocusPicker(CZrStockCombox2& picker);

// The panel no longer works on a position row of the host's list.
void ForgetPosition(CZrDlgOrderPanelBase& panel);
// The one-click buttons of the fast panel and the embedded fast pad.
struct OneClickButtons {
    CWnd& buy;
    CWnd& sell;
    CWnd& place; // 平仓, whose place 平多 takes when it stands alone
    CWnd& closeLong;
    CWnd& closeShort;
    CWnd& reverse;
    CWnd& closeAll;
    CWnd& cancelAll;
};
// The close column by what is held: with both sides 平空 and 平多 (平多 on 反手's place); with one
// side its close button and 反手 (平多 on 平仓's place). False, and nothing changed, while nothing
// is held.
bool ArrangeByHoldings(CZrDlgOrderPanelBase& panel, const OneClickButtons& buttons);
// The column as the panel opens: 平仓 and 反手 shown and enabled, 平空 and 平多 hidden and disabled.
void ShowStartColumn(const OneClickButtons& buttons);
// The column's theme colours: 平仓, 全平, 平多, 平空, 反手 and 全撤.
void ColourCloseColumn(CZRColorButton& place, CZRColorButton& closeAll, CZRColorButton& closeLong,
                       CZRColorButton& closeShort, CZRColorButton& reverse, CZRColorButton& cancelAll);
// Every one-click button is drawn again.
void RedrawOneClick(const OneClickButtons& buttons);
// A double-click on a held quantity of `side` ('0' long, '1' short; nothing while none is held):
// no row any more, that side chosen (`closeSide`) with its whole held quantity, the open buttons
// off, and that side's close button with 反手 shown.
void ChooseHeldSide(CZrDlgOrderPanelBase& panel, int& closeSide, char side, CZrAmountHSpinEdit& volume,
                    const OneClickButtons& buttons);

// A side ('0' long, '1' short) chosen by a double-click on its quantity: no row any more, the side
// in `closeSide` and `quantity` in the box. False, and nothing changed, for no quantity.
bool ChooseSide(CZrDlgOrderPanelBase& panel, int& closeSide, char side, int quantity, CZrAmountHSpinEdit& volume);
// A double-click on an openable quantity (nothing for none): no row and no close side
// (`closeSide` -1) are chosen any more, and the quantity goes into the box.
void TakeOpenable(CZrDlgOrderPanelBase& panel, int& closeSide, CZrAmountHSpinEdit& volume, int quantity);

// Contracts with the close-today distinction offer the triple {开仓, 平仓, 平今}, others the pair.
void ShowOffsetSets(CZrControlSet2& pair, CZrControlSet2& triple, const Json::Value& contract);

} // namespace PanelFamily
