#pragma once
// The contract picker and the hedge list as every member of the order-panel family with one
// fills and reads them: the three catalogue levels, a typed or chosen code turned into a
// contract record, type-to-search that leaves the caret where the typist had it, and the hedge
// items.
//
//     void CDlgTradeThree::OnContractEditChange() { PanelFamily::ChangeToTyped(*this, m_cmbContract); }
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnPanels/FamilyHandlers.h>

namespace PanelFamily {

// The exchanges, products and contracts of the account; empty levels without a catalogue.
void FillContractPicker(CZrStockCombox2& picker, const Json::Value& account);
// As FillContractPicker, with a dropped list wide enough for the contracts' names (150 pixels at
// 96 dots per inch).
void FillWidePicker(CZrStockCombox2& picker, const Json::Value& account);
// The picker's text: its edit's text.
std::string PickerText(const CZrStockCombox2& picker);
// The selected item's code, else the picker's text.
std::string PickedCode(const CZrStockCombox2& picker);
// Narrows the list to the typed prefix, keeping the edit's selection and caret.
void NarrowPicker(CZrStockCombox2& picker);
// A typed or chosen code resolved for the account: the catalogue's details and the record, whose
// MarketID is below 0 when the catalogue does not know the code (or there is no catalogue).
struct ContractOfText {
    Json::Value details;
    Zarn::STKPTR record;
};
ContractOfText LookUpContract(const Json::Value& account, const std::string& text);
Zarn::STKPTR RecordOfText(const Json::Value& account, const std::string& text);

// The one body every panel with a picker changes its contract by: the text resolved for the
// panel's account goes to the panel's own OnChangeStock(record, null, keep the text). A text that
// names no contract gives a record the base takes as no contract.
void ChangeContractFromTextShared(CZrDlgOrderPanelBase& panel, const std::string& text);
// The picker's chosen item, or its typed text (narrowing the list first), becomes the panel's
// contract through ChangeContractFromTextShared; the picker's text stays as it is.
void ChangeToPicked(CZrDlgOrderPanelBase& panel, CZrStockCombox2& picker);
void ChangeToTyped(CZrDlgOrderPanelBase& panel, CZrStockCombox2& picker);
// A contract change that is a double-click on a position row of the panel's own contract in the
// host's list, while the panel is the engine's active one: the row is the panel's to take.
bool IsOwnRowDoubleClick(CZrDlgOrderPanelBase& panel, const Zarn::STKPTR& record, const Json::Value& options);

// The same contract: MarketID equal, code equal ignoring case.
bool SameRecord(const Zarn::STKPTR& a, const Zarn::STKPTR& b);
// The contract a price pushed from the quote window names ("ActiveStock").
Zarn::STKPTR PushedRecord(const Json::Value& params);
// A pushed "OrderPrice" (integer price units) as the panel shows a price; "" when the panel's
// price scale cannot turn units into a price.
std::string PushedPriceText(const CZrDlgOrderPanelBase& panel, int orderPrice);
// A whole-number member of a host record, as text or number; 0 when it is neither.
int RowInt(const Json::Value& row, const char* key);
// The tag the tab host recognises on a contract change asked for by one of its panels.
Json::Value ComboStockChangeTag();

// "投机" ('1'), "保值" ('3') and, where the contract allows it, "套利" ('2'), at fixed places;
// then `hedge` shown.
void FillHedgeList(CZrComboBox2& list, const Json::Value& contract, char hedge);
// The selected item's hedge flag, or NUL without a selection.
char SelectedHedge(const CZrComboBox2& list);

// The panel's default hedge flag becomes its own again and is shown in `list`.
void ShowDefaultHedge(CZrDlgOrderPanelBase& panel, CZrComboBox2& list);
// A double-clicked row of the host's list becomes the panel's selected position (none for a null
// row), and its hedge flag ("119"), when it has one, the panel's.
void AdoptRow(CZrDlgOrderPanelBase& panel, const Json::Value& row);
// A double-clicked position row's hedge flag ("119") becomes the panel's and is shown in `list`.
void TakeRowHedge(CZrDlgOrderPanelBase& panel, CZrComboBox2& list, const Json::Value& row);
// The row's closable quantity ("137") into the quantity box and the configured price mode after
// a list click into the price box, which gets the focus with its text selected while the panel
// is on screen.
void TakeRowQuantityAndPrice(CZrDlgOrderPanelBase& panel, const Json::Value& row, CZrAmountHSpinEdit& volume,
                             CZrPriceHSpinEdit& price);

// The end of a contract change the base took, once the panel's boxes and lists follow it: with a
// contract the form resets (`resetKind`) and the margin and commission are asked for again;
// without one the picker loses its text (unless `keepText`) and the form resets after the empty
// lines show.
template <class Panel>
void SettleChangedContract(Panel& panel, bool keepText, int resetKind)
{
    if (!panel.m_jsContract.isNull()) {
        panel.ResetInputs(resetKind);
        panel.QueryMarginRate();
        panel.QueryCommissionRate();
        panel.ShowMarginText();
        panel.ShowCommissionText();
        return;
    }
    if (!keepText)
        panel.m_cmbContract.SetWindowText("");
    panel.ShowMarginText();
    panel.ShowCommissionText();
    panel.ResetInputs(resetKind);
}

// A double-clicked position row becomes the panel's when it names its side (a row of no known side
// cannot say which button closes it). `chooseOffset` runs once the row is the panel's, before its
// hedge flag, quantity and price are taken; the trade buttons then show the price they send from
// now on, not from the next tick. False, and nothing changed, for a row not taken.
template <class Panel, class Step>
bool TakeClosingRow(Panel& panel, const Json::Value& row, Step&& chooseOffset)
{
    if (!ClosingDirection(row))
        return false;
    panel.m_jsSelPosition = row;
    panel.m_bSelPosition = true;
    chooseOffset();
    TakeRowHedge(panel, panel.m_cmbHedge, row);
    panel.UpdatePosition();
    TakeRowQuantityAndPrice(panel, row, panel.m_editVolume, panel.m_editPrice);
    panel.UpdateProtectPriceMode();
    panel.RefreshPrices();
    return true;
}

} // namespace PanelFamily
