/*
 * Gives the order panels one shared way to choose a contract, a hedge flag and a position row.
 * Picker text goes through the catalogue service to a quote record, and the panel's OnChangeStock
 * then does the actual switch. The functions keep no state of their own: they write the chosen row
 * and hedge flag into the panel passed in and show them in its controls. Asking for new rates or
 * quantities after such a change is left to the caller. Where a service is not available, they
 * fall back to empty lists, default records or unchanged fields.
 */
#include <ZarnPanels/FamilyContract.h>

#include <strings.h>

#include <cmath>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/QuoteKeys.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPlatform/Windows.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace PanelFamily {

// Without the catalogue the three levels are set to empty maps, so the picker does not go on
// offering another account's contracts.
void FillContractPicker(CZrStockCombox2& picker, const Json::Value& account)
{
    TextMap exchanges;
    TextListMap products;
    TextListMap contracts;
    if (Handle<ZRXContractI> catalogue = GetZRXContractSvc()) {
        catalogue->GetExchangeMap(exchanges, account);
        catalogue->GetProductMap(products, account);
        catalogue->GetContractMap(contracts, account);
    }
    picker.SetLevel1(exchanges);
    picker.SetLevel2(products);
    picker.SetLevel3(contracts);
}

void FillWidePicker(CZrStockCombox2& picker, const Json::Value& account)
{
    FillContractPicker(picker, account);
    // The width follows the display scale: at 1.5 the list drops 225 pixels wide. The message is
    // posted, so it takes effect only after the current handler has returned to the message loop.
    if (picker.GetSafeHwnd() != nullptr)
        picker.PostMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::lround(150 * GetDpiScaleX())), 0);
}

std::string PickerText(const CZrStockCombox2& picker)
{
    CString text;
    picker.GetWindowText(text);
    return text.GetString();
}

std::string PickedCode(const CZrStockCombox2& picker)
{
    // While a combo box reports a new selection its edit field can still hold the earlier text, so
    // the selected list entry is read first and the text only without a selection.
    const int selected = picker.GetCurSel();
    return selected >= 0 ? picker.GetLBText(selected) : PickerText(picker);
}

void NarrowPicker(CZrStockCombox2& picker)
{
    // The narrowing refills the list, which would put the caret back to the start.
    const HWND edit = picker.GetEditWnd();
    DWORD start = 0;
    DWORD end = 0;
    // The positions are fetched through pointers because the packed return value of EM_GETSEL has
    // only 16 bits for each.
    if (edit != nullptr)
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ZRUI_OnHotKey(&picker);
    if (edit != nullptr)
        ::SendMessage(edit, EM_SETSEL, start, end);
}

// Each step feeds the next: text to contract, contract to details, details to quote record. The
// results are not tested here, so the caller has to judge the record it gets.
ContractOfText LookUpContract(const Json::Value& account, const std::string& text)
{
    ContractOfText found;
    if (Handle<ZRXContractI> catalogue = GetZRXContractSvc()) {
        Json::Value contract;
        catalogue->FindContract(contract, account, text);
        catalogue->GetContractInfo(found.details, contract);
        catalogue->GetStockPtr(found.record, account, found.details);
    }
    return found;
}

Zarn::STKPTR RecordOfText(const Json::Value& account, const std::string& text)
{
    return LookUpContract(account, text).record;
}

void ChangeContractFromTextShared(CZrDlgOrderPanelBase& panel, const std::string& text)
{
    // The null options cannot pass for a list double-click, and true asks the panel to keep the
    // typed text.
    panel.OnChangeStock(RecordOfText(panel.m_jsAccount, text), Json::Value(), true);
}

// The market must match exactly, the code without regard to case: "rb01" and "RB01" are one record
// in the same market and two in different ones.
bool SameRecord(const Zarn::STKPTR& a, const Zarn::STKPTR& b)
{
    return a.MarketID == b.MarketID && strcasecmp(a.ZRCode.c_str(), b.ZRCode.c_str()) == 0;
}

Zarn::STKPTR PushedRecord(const Json::Value& params)
{
    Zarn::QuoteKey key;
    ParseStockKeyText(JsonGetString(params, "ActiveStock", ""), key);
    return Zarn::STKPTR(key);
}

std::string PushedPriceText(const CZrDlgOrderPanelBase& panel, int orderPrice)
{
    // A scale that is not positive cannot turn price units into a price.
    if (panel.m_iPriceScale <= 0)
        return {};
    Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
    const int units = advance != nullptr ? advance->ResolvePrice(orderPrice, 0) : orderPrice;
    // With a scale of 100 and two decimals, 12345 units give "123.45". The cast comes before the
    // division, which would otherwise drop the fraction and give 123.
    return DoubleToText(static_cast<double>(units) / panel.m_iPriceScale, panel.m_iDeci);
}

// Rows may carry a number as text or as a JSON number: "12" and 12 both give 12. A fraction such
// as 3.5, a missing key or a row that is not an object gives 0.
int RowInt(const Json::Value& row, const char* key)
{
    if (!row.isObject())
        return 0;
    const Json::Value& value = row[key];
    if (value.isString())
        return TextToInt(value.asString());
    return value.isIntegral() ? value.asInt() : 0;
}

Json::Value ComboStockChangeTag()
{
    Json::Value tag(Json::objectValue);
    tag["StkTo"] = "ComboTradePanel";
    return tag;
}

// Each entry carries its hedge code as item data, since codes do not follow positions: the second
// entry is '3' and the third '2'. The third is offered only if the catalogue allows arbitrage for
// the contract.
void FillHedgeList(CZrComboBox2& list, const Json::Value& contract, char hedge)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    list.ResetContent();
    list.SetItemData(list.InsertString(0, "投机"), '1');
    list.SetItemData(list.InsertString(1, "保值"), '3');
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    if (catalogue != nullptr && catalogue->IsArbitrageAllowed(contract))
        list.SetItemData(list.InsertString(2, "套利"), '2');
    ZRUI_ChangeHedge(&list, hedge);
}

char SelectedHedge(const CZrComboBox2& list)
{
    const int selected = list.GetCurSel();
    return selected < 0 ? '\0' : static_cast<char>(list.GetItemData(selected));
}

// Sets flag and list together but sends no query.
void ShowDefaultHedge(CZrDlgOrderPanelBase& panel, CZrComboBox2& list)
{
    panel.m_cHedgeFlag = panel.m_cDefaultHedgeFlag;
    ZRUI_ChangeHedge(&list, panel.m_cHedgeFlag);
}

// A null row clears m_bSelPosition. The hedge list is not touched here; TakeRowHedge is the
// variant that also shows the flag in it.
void AdoptRow(CZrDlgOrderPanelBase& panel, const Json::Value& row)
{
    panel.m_jsSelPosition = row;
    panel.m_bSelPosition = !row.isNull();
    const std::string hedge = JsonGetString(row, "119", "");
    if (!hedge.empty())
        panel.m_cHedgeFlag = hedge[0];
}

void TakeRowHedge(CZrDlgOrderPanelBase& panel, CZrComboBox2& list, const Json::Value& row)
{
    const std::string hedge = JsonGetString(row, "119", "");
    if (!hedge.empty())
        panel.m_cHedgeFlag = hedge[0];
    ZRUI_ChangeHedge(&list, panel.m_cHedgeFlag);
}

void TakeRowQuantityAndPrice(CZrDlgOrderPanelBase& panel, const Json::Value& row, CZrAmountHSpinEdit& volume,
                             CZrPriceHSpinEdit& price)
{
    if (volume.GetSafeHwnd() != nullptr)
        volume.SetValue(RowInt(row, "137"));
    if (price.GetSafeHwnd() == nullptr)
        return;
    // The price field receives the text of the configured price mode, not a number from the row.
    // Without the configuration service its text stays.
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        price.SetWindowText(PriceModeText(config->GetListClickPriceType("期货")).c_str());
    // A hidden panel must not pull the focus away from the window in use.
    if (panel.IsWindowVisible()) {
        price.SetFocus();
        price.SetSel(0, -1);
    }
}

void ChangeToPicked(CZrDlgOrderPanelBase& panel, CZrStockCombox2& picker)
{
    const std::string code = PickedCode(picker);
    // An empty code leaves the contract as it is, unlike ChangeToTyped, which passes on even empty
    // text.
    if (!code.empty())
        ChangeContractFromTextShared(panel, code);
}

void ChangeToTyped(CZrDlgOrderPanelBase& panel, CZrStockCombox2& picker)
{
    // The list is narrowed first, and the text is read from the picker afterwards.
    NarrowPicker(picker);
    ChangeContractFromTextShared(panel, PickerText(picker));
}

bool IsOwnRowDoubleClick(CZrDlgOrderPanelBase& panel, const Zarn::STKPTR& record, const Json::Value& options)
{
    // The options are checked to be an object before the flag is read from them, and the engine is
    // asked last, only for a double-click on the contract already shown.
    if (panel.m_jsContract.isNull() || !SameRecord(record, panel.m_stkCur) || !options.isObject() ||
        !JsonGetBool(options, "ListDblClicked", false))
        return false;
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    return engine != nullptr && engine->IsActivePanelWindow(panel.GetSafeHwnd());
}

} // namespace PanelFamily
