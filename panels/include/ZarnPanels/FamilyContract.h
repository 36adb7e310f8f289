#pragma once
// The contract picker and the hedge list as every member of the order-panel family with one
// fills and reads them: the three catalogue levels, a typed or chosen code turned into a
// contract record, type-to-search that leaves the caret where the typist had it, and the hedge
// items.
//
//     void CDlgTradeThree::OnContractEditChange()
//     {
//         PanelFamily::NarrowPicker(m_cmbContract);
//         OnChangeStock(PanelFamily::RecordOfText(m_jsAccount, PanelFamily::PickerText(m_cmbContract)),
//                       Json::Value(), true);
//     }
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnInterface/StkPtr.h>

namespace PanelFamily {

// The exchanges, products and contracts of the account; empty levels without a catalogue.
void FillContractPicker(CZrStockCombox2& picker, const Json::Value& account);
// The picker's text: its edit's text.
std::string PickerText(const CZrStockCombox2& picker);
// The selected item's code, else the picker's text.
std::string PickedCode(const CZrStockCombox2& picker);
// Narrows the list to the typed prefix, keeping the edit's selection and caret.
void NarrowPicker(CZrStockCombox2& picker);
// The record of a typed or chosen code; MarketID below 0 when the catalogue does not know it
// (or there is no catalogue).
Zarn::STKPTR RecordOfText(const Json::Value& account, const std::string& text);

// "投机" ('1'), "保值" ('3') and, where the contract allows it, "套利" ('2'), at fixed places;
// then `hedge` shown.
void FillHedgeList(CZrComboBox2& list, const Json::Value& contract, char hedge);
// The selected item's hedge flag, or NUL without a selection.
char SelectedHedge(const CZrComboBox2& list);

} // namespace PanelFamily
