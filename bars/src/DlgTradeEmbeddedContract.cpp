// The embedded panel follows the contract of its quote window: when it takes a contract change,
// the price box and the prices the trade buttons show, a double-clicked position row, a price
// pushed or clicked in the quote window, and the user settings.
#include <ZarnBars/DlgTradeEmbedded.h>

#include <cfloat>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyTradeButtons.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

constexpr int kAllLevels = 0x7FFFFFFF;

bool Flag(const Json::Value& options, const char* key)
{
    return options.isObject() && JsonGetBool(options, key, false);
}

} // namespace

bool CDlgTradeEmbedded::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    // The panel belongs to its quote window: it takes only the changes that window makes.
    const bool current = PanelFamily::SameRecord(record, m_stkCur);
    bool follow = false;
    if (Flag(options, "InvalidStk"))
        follow = true;
    else if (Flag(options, "ListDblClicked"))
        follow = current || Flag(options, "ActivityFromMarket");
    else
        follow = Flag(options, "ActivityFromMarket") || Flag(options, "AccountChanged");
    if (!follow)
        return false;

    if (CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText)) {
        InitPriceEdit();
        ResetInputs(0);
        QueryMarginRate();
        UpdatePosition();
    }

    if (!PanelFamily::SameRecord(record, m_stkCur) || m_jsContract.isNull() || !Flag(options, "ListDblClicked"))
        return true;
    // The row's side is not taken: the user chooses it with the buy or sell button.
    const Json::Value row = options.isMember("RowData") ? options["RowData"] : Json::Value();
    PanelFamily::AdoptRow(*this, row);
    // The refresh may drop a row with nothing left to close; its quantity still comes in.
    UpdatePosition();
    PanelFamily::TakeRowQuantityAndPrice(*this, row, m_editVolume, m_editPrice);
    return true;
}

void CDlgTradeEmbedded::InitPriceEdit()
{
    OrderFamily::InitBarPriceBox(*this, m_editPrice, this);
}

void CDlgTradeEmbedded::RefreshPrices()
{
    m_btnBuy.SetMoneyText(OrderFamily::kNoPrice);
    m_btnSell.SetMoneyText(OrderFamily::kNoPrice);
    if (m_editPrice.GetSafeHwnd() == nullptr)
        return;
    m_editPrice.SetBuyPrice(DBL_MAX);
    m_editPrice.SetSellPrice(DBL_MAX);
    if (m_stkCur.MarketID < 0 || !m_bHasQuote)
        return;
    std::string text = m_editPrice.GetText();
    if (text.empty())
        return;
    if (IsNumeric(text)) {
        // A typed price shows on both buttons; the box keeps no side prices for it.
        if (text.back() == '.')
            text = DoubleToText(TextToDouble(text), m_iDeci);
        m_btnBuy.SetMoneyText(text);
        m_btnSell.SetMoneyText(text);
        return;
    }
    const std::string mode = m_editPrice.GetCurData();
    const std::pair<char, CZrTradeButton2*> sides[] = {{'0', &m_btnBuy}, {'1', &m_btnSell}};
    for (const auto& [direction, button] : sides) {
        double price = DBL_MAX;
        GetPrice(direction, text, mode, kAllLevels, 1, price, false);
        if (direction == '0')
            m_editPrice.SetBuyPrice(price);
        else
            m_editPrice.SetSellPrice(price);
        if (price != DBL_MAX)
            button->SetMoneyText(DoubleToText(price, m_iDeci));
    }
}

LRESULT CDlgTradeEmbedded::OnRefreshPrices(WPARAM, LPARAM)
{
    FillTimeConditionList();
    RefreshPrices();
    return 0;
}

LRESULT CDlgTradeEmbedded::OnPriceFromClick(WPARAM wParam, LPARAM lParam)
{
    OrderFamily::TakeClickedPrice(wParam, lParam, m_editPrice);
    return 0;
}

void CDlgTradeEmbedded::OnDynData()
{
    RefreshPrices();
    ShowMarginText();
}

void CDlgTradeEmbedded::SyncPrice(const Json::Value& params)
{
    // Unlike the docked panels, a push never changes the contract here.
    if (!PanelFamily::SameRecord(PanelFamily::PushedRecord(params), m_stkCur) || m_editPrice.GetSafeHwnd() == nullptr)
        return;
    const int orderPrice = JsonGetInt(params, "OrderPrice", 0);
    const std::string text =
        orderPrice != 0 ? PanelFamily::PushedPriceText(*this, orderPrice) : PriceModeText(m_strDefPriceMode);
    m_editPrice.SetWindowText(text.c_str());
    RefreshPrices();
    FillTimeConditionList();
}

void CDlgTradeEmbedded::OnUserCfgChanged()
{
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (hedge != m_cHedgeFlag) {
        QueryMarginRate();
        ShowMarginText();
    }
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (m_editPrice.GetSafeHwnd() != nullptr) {
        m_editPrice.SetWindowText(PriceModeText(m_strDefPriceMode).c_str());
        if (config != nullptr)
            m_editPrice.SetWorkMode(config->GetPriceEditWorkMode());
    }
    if (m_editVolume.GetSafeHwnd() != nullptr && config != nullptr && config->GetResetVolumeAfterOrder("期货"))
        m_editVolume.SetValue(config->GetDefaultVolume("期货", m_jsContract, 1));
    ResetInputs(0);
}
