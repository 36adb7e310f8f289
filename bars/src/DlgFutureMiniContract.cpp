// The toolbar bar follows its contract: the picker, the price box and its buy and sell prices,
// a position double-clicked in the host's list, a price pushed from the quote window.
#include <ZarnBars/DlgFutureMini.h>

#include <cfloat>
#include <cmath>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

void CDlgFutureMini::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillContractPicker(m_cmbContract, account);
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.PostMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::lround(150 * GetDpiScaleX())), 0);
}

void CDlgFutureMini::OnContractSelChange()
{
    const std::string code = PanelFamily::PickedCode(m_cmbContract);
    if (!code.empty())
        OnChangeStock(PanelFamily::RecordOfText(m_jsAccount, code), Json::Value(), true);
}

void CDlgFutureMini::OnContractEditChange()
{
    PanelFamily::NarrowPicker(m_cmbContract);
    OnChangeStock(PanelFamily::RecordOfText(m_jsAccount, PanelFamily::PickerText(m_cmbContract)), Json::Value(), true);
}

void CDlgFutureMini::OnAccountChanged(const Json::Value& account)
{
    FillContractCombo(account);
    CZrDlgOrderPanelBase::OnAccountChanged(account);
}

void CDlgFutureMini::ContractListChanged()
{
    FillContractCombo(m_jsAccount);
}

bool CDlgFutureMini::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    const bool valid = !m_jsContract.isNull();
    if (valid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    else
        EnableOrderButtons(false);

    if (changed) {
        InitPriceEdit();
        if (!valid && !keepText)
            m_cmbContract.SetWindowText("");
        ResetInputs(0);
        return true;
    }

    if (!valid || !PanelFamily::SameRecord(record, m_stkCur) || !options.isObject() ||
        !JsonGetBool(options, "ListDblClicked", false))
        return true;

    // A row double-clicked in the host's position list of this contract comes into the bar; it
    // is the user's latest choice, so a side chosen earlier on the position text gives way to it.
    m_iCloseSide = -1;
    m_jsSelPosition = options.isMember("RowData") ? options["RowData"] : Json::Value();
    m_bSelPosition = !m_jsSelPosition.isNull();
    const std::string hedge = JsonGetString(m_jsSelPosition, "119", "");
    if (!hedge.empty())
        m_cHedgeFlag = hedge[0];
    UpdatePosition();
    PanelFamily::SetQuantity(m_editVolume, PanelFamily::RowInt(m_jsSelPosition, "137"));
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        m_editPrice.SetWindowText(PriceModeText(config->GetListClickPriceType("期货")).c_str());
    if (IsWindowVisible()) {
        m_editPrice.SetFocus();
        m_editPrice.SetSel(0, -1);
    }
    return true;
}

void CDlgFutureMini::InitPriceEdit()
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    const int kind = contracts != nullptr ? contracts->GetPriceEditKind(m_jsContract, m_stkCur) : 0;
    const bool negative = contracts != nullptr && contracts->AllowsNegativePrice(m_jsContract);
    Json::Value options(Json::objectValue);
    options["SHFENoAnyPrice"] = true;
    ZRUI_InitFuturePrice(&m_editPrice, kind, nullptr, options);
    m_editPrice.SetDeci(m_iDeci);
    m_editPrice.SetIncrease(m_dbPriceTick);
    m_editPrice.AllowMinus(negative);
}

void CDlgFutureMini::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

void CDlgFutureMini::RefreshPrices()
{
    if (m_editPrice.GetSafeHwnd() == nullptr)
        return;
    m_editPrice.SetBuyPrice(DBL_MAX);
    m_editPrice.SetSellPrice(DBL_MAX);
    const std::string text = m_editPrice.GetText();
    if (m_stkCur.MarketID < 0 || IsNumeric(text))
        return;
    const std::string mode = m_editPrice.GetCurData();
    double price = DBL_MAX;
    GetPrice('0', text, mode, 0x7FFFFFFF, 1, price, false);
    m_editPrice.SetBuyPrice(price);
    price = DBL_MAX;
    GetPrice('1', text, mode, 0x7FFFFFFF, 1, price, false);
    m_editPrice.SetSellPrice(price);
}

LRESULT CDlgFutureMini::OnRefreshPrices(WPARAM, LPARAM)
{
    FillTimeConditionList();
    RefreshPrices();
    return 0;
}

void CDlgFutureMini::OnDynData()
{
    CalcPositionProfit();
    ShowProfitText();
    // A typed price stays as typed.
    if (m_editPrice.GetSafeHwnd() != nullptr && !IsNumeric(m_editPrice.GetText()))
        RefreshPrices();
}

void CDlgFutureMini::SyncPrice(const Json::Value& params)
{
    const Zarn::STKPTR pushed = PanelFamily::PushedRecord(params);
    if (!PanelFamily::SameRecord(pushed, m_stkCur))
        OnChangeStock(pushed, Json::Value(), false);
    if (!PanelFamily::SameRecord(pushed, m_stkCur) || m_stkCur.MarketID < 0 || m_editPrice.GetSafeHwnd() == nullptr)
        return;
    const int orderPrice = JsonGetInt(params, "OrderPrice", 0);
    const std::string text =
        orderPrice != 0 ? PanelFamily::PushedPriceText(*this, orderPrice) : PriceModeText(m_strDefPriceMode);
    m_editPrice.SetWindowText(text.c_str());
    FillTimeConditionList();
}
