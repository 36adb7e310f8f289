// The toolbar bar follows its contract: the picker, the price box and its buy and sell prices,
// a position double-clicked in the host's list, a price pushed from the quote window.
#include <ZarnBars/DlgFutureMini.h>

#include <cfloat>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

void CDlgFutureMini::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillWidePicker(m_cmbContract, account);
}

void CDlgFutureMini::OnContractSelChange()
{
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CDlgFutureMini::OnContractEditChange()
{
    PanelFamily::ChangeToTyped(*this, m_cmbContract);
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
    PanelFamily::AdoptRow(*this, options.isMember("RowData") ? options["RowData"] : Json::Value());
    UpdatePosition();
    PanelFamily::TakeRowQuantityAndPrice(*this, m_jsSelPosition, m_editVolume, m_editPrice);
    return true;
}

void CDlgFutureMini::InitPriceEdit()
{
    OrderFamily::InitBarPriceBox(*this, m_editPrice, nullptr);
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
    // The buy and sell prices are not refreshed here: the next tick does it.
    if (OrderFamily::TakePushedPrice(*this, params, m_editPrice))
        FillTimeConditionList();
}
