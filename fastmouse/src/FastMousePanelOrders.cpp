// Ladder orders: an order at a row's price, same-side orders moved to another price, a position
// closed by dragging it.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <cmath>
#include <string>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// The order control's flags of a ladder order; ORDER_FLAG_CONFIRM is added to ask the user.
constexpr int kLadderFlags = 0x10011;
constexpr int kModifyFlags = 0x10111;

// The time-in-force entries of combo box 1705: text, item data and mask bit are one value.
struct TimeConditionEntry {
    const char* text;
    DWORD_PTR bit;
};
constexpr TimeConditionEntry kTimeConditions[] = {{"GFD", 1}, {"FAK", 2}, {"FOK", 4}, {"GIS", 8}};

bool Ticked(const CZrButton2& button)
{
    return button.GetSafeHwnd() != nullptr && button.GetCheck() == BST_CHECKED;
}

Json::Value OneOption(const char* name)
{
    Json::Value options(Json::objectValue);
    options[name] = true;
    return options;
}

} // namespace

std::string CFastMousePanelDlg::LadderPriceText(double price) const
{
    // Six significant digits are the default form; a price that needs more is written with the
    // contract's decimals, so the order never goes at a rounded price.
    std::string text = DoubleToText(price, -1);
    if (std::fabs(TextToDouble(text) - price) * m_iPriceScale >= 0.5)
        text = DoubleToText(price, m_iDeci);
    return text;
}

double CFastMousePanelDlg::PriceField(const Json::Value& record, const char* key)
{
    const Json::Value& value = record.isObject() ? record[key] : Json::Value::nullSingleton();
    if (value.isString())
        return TextToDouble(value.asString());
    return value.isNumeric() ? value.asDouble() : 0.0;
}

bool CFastMousePanelDlg::ShownOnRow(const Json::Value& record, const char* key, const FastMouseGridRow& row) const
{
    return m_wndGrid.PlacesOn(PriceField(record, key), row);
}

Json::Value CFastMousePanelDlg::SideFilter(char side) const
{
    Json::Value filter = MakeContractKey(m_jsContract);
    if (filter.isNull())
        return filter;
    filter[FID_DIRECTION] = std::string(1, side);
    filter[FID_HEDGE_FLAG] = std::string(1, m_cHedgeFlag);
    return filter;
}

Json::Value CFastMousePanelDlg::CancellableOrders(const Json::Value& filter)
{
    Json::Value orders;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->QueryOrders(orders, m_jsAccount, filter, OneOption("CanBeCancelled"));
    return orders;
}

Json::Value CFastMousePanelDlg::SidePositions(const Json::Value& filter)
{
    Json::Value positions;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->QueryPositions(positions, m_jsAccount, filter, Json::Value());
    return positions;
}

int CFastMousePanelDlg::LadderSendFlags() const
{
    return m_bNoConfirm ? kLadderFlags : kLadderFlags | ORDER_FLAG_CONFIRM;
}

void CFastMousePanelDlg::OnRowBuy(FastMouseGridRow* row)
{
    OrderAtPrice('0', row);
}

void CFastMousePanelDlg::OnRowSell(FastMouseGridRow* row)
{
    OrderAtPrice('1', row);
}

void CFastMousePanelDlg::OnDragBuyHang(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && from->flags[kRowBuyPending])
        ModifyHangPrice('0', from, to);
}

void CFastMousePanelDlg::OnDragSellHang(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && from->flags[kRowSellPending])
        ModifyHangPrice('1', from, to);
}

void CFastMousePanelDlg::OnDragBuyPosition(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && from->flags[kRowLongPosition])
        CloseByDrag('0', from, to);
}

void CFastMousePanelDlg::OnDragSellPosition(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && from->flags[kRowShortPosition])
        CloseByDrag('1', from, to);
}

char CFastMousePanelDlg::GetOffsetFlag()
{
    if (Ticked(m_btnAuto))
        return '3';
    if (Ticked(m_btnOpen))
        return '0';
    if (Ticked(m_btnClose)) {
        Handle<ZRXConfigI> config = GetZRXConfigSvc();
        return config != nullptr ? static_cast<char>(config->GetDefaultCloseOffset("期货")) : '1';
    }
    return 'x';
}

char CFastMousePanelDlg::GetTimeCondition(char& timeCondition)
{
    const int selected = m_cmbTimeCondition.GetSafeHwnd() != nullptr ? m_cmbTimeCondition.GetCurSel() : CB_ERR;
    const DWORD_PTR data = selected >= 0 ? m_cmbTimeCondition.GetItemData(selected) : 0;
    switch (data) {
    case 2: // FAK
        timeCondition = '1';
        return '1';
    case 4: // FOK
        timeCondition = '1';
        return '3';
    case 8: // GIS
        timeCondition = '2';
        return '1';
    default: // GFD keeps the caller's time condition
        return '1';
    }
}

void CFastMousePanelDlg::FillTimeConditionList()
{
    if (m_cmbTimeCondition.GetSafeHwnd() == nullptr)
        return;
    m_cmbTimeCondition.ResetContent();
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    const int mask = engine != nullptr ? engine->GetTimeConditionMask("", m_jsContract, m_stkCur) : 0;
    // Inserted at the end, not added: the list keeps this order even where the box sorts.
    for (const TimeConditionEntry& entry : kTimeConditions)
        if ((static_cast<DWORD_PTR>(mask) & entry.bit) != 0)
            m_cmbTimeCondition.SetItemData(m_cmbTimeCondition.InsertString(-1, entry.text), entry.bit);
    m_cmbTimeCondition.SetCurSel(0);
}

int CFastMousePanelDlg::CountClosable(char side)
{
    Json::Value filter = MakeContractKey(m_jsContract);
    if (filter.isNull())
        return 0;
    // Every hedge flag counts: the filter names none.
    filter[FID_DIRECTION] = std::string(1, side);
    int closable = 0;
    const Json::Value positions = SidePositions(filter);
    if (positions.isArray())
        for (const Json::Value& position : positions)
            closable += PanelFamily::RowInt(position, FID_CLOSABLE_VOLUME);
    return closable;
}

void CFastMousePanelDlg::OrderAtPrice(char side, FastMouseGridRow* row)
{
    Json::Value order = MakeContractKey(m_jsContract);
    // The rows shown before the contract's first quote carry "--", not a price to order at.
    if (row == nullptr || order.isNull() || m_wndGrid.RowOfPrice(row->price) < 0)
        return;
    const std::string quantityText = m_editVolume.GetText();
    const int quantity = ParseSizeText(quantityText, side == '0' ? m_iMaxOpenBuy : m_iMaxOpenSell);
    // A percentage of a maximum not yet known stands for no quantity: nothing is sent.
    if (quantityText.find('%') != std::string::npos && quantity <= 0)
        return;
    const char offset = GetOffsetFlag();
    if (offset == '1') {
        // A plain close needs something on the other side to close.
        if (side == '0' && CountClosable('1') <= 0) {
            ZRUI_MsgBox(GetSafeHwnd(), "没有持有空单！", "提示", 0, ZRUI_MB_OK);
            return;
        }
        if (side == '1' && CountClosable('0') <= 0) {
            ZRUI_MsgBox(GetSafeHwnd(), "没有持有多单！", "提示", 0, ZRUI_MB_OK);
            return;
        }
    }

    order[FID_OFFSET_FLAG] = std::string(1, offset);
    order[FID_DIRECTION] = std::string(1, side);
    order[FID_PRICE_TYPE] = "0";
    order[FID_PRICE] = row->texts[kColPrice - 1].Get();
    order[FID_VOLUME] = IntToText(quantity);
    order[FID_HEDGE_FLAG] = std::string(1, m_cHedgeFlag);
    char timeCondition = '3';
    const char volumeCondition = GetTimeCondition(timeCondition);
    order[FID_TIME_CONDITION] = std::string(1, timeCondition);
    order[FID_VOLUME_CONDITION] = std::string(1, volumeCondition);
    order[FID_PRICE_TICK] = DoubleToText(m_dbPriceTick, -1);

    const int resetMode = Ticked(m_btnClose) ? 2 : 1;
    if (Ticked(m_chkCancelSameSide)) {
        const Json::Value filter = SideFilter(side);
        if (!CancellableOrders(filter).isNull()) {
            Json::Value replaced(Json::arrayValue);
            replaced.append(filter);
            const std::string prompt = FormatText("是否撤销同向委托，并以价格 %s 重新下单？",
                                                  DoubleToText(row->priceValue, m_iDeci).c_str());
            if (ModifyOrderWithConformProcess(prompt, replaced, order, OneOption("ReorderAfterAllCancelled"),
                                              GetSafeHwnd(), 1, kModifyFlags) != 0)
                ResetInputs(resetMode);
            return;
        }
    }
    if (InsertOrderWithConfirmProcess(order, GetSafeHwnd(), 1, LadderSendFlags(), true) == 0)
        ResetInputs(resetMode);
}

void CFastMousePanelDlg::CloseByDrag(char side, FastMouseGridRow* from, FastMouseGridRow* to)
{
    Json::Value order = MakeContractKey(m_jsContract);
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (from == nullptr || to == nullptr || order.isNull() || config == nullptr)
        return;
    order[FID_HEDGE_FLAG] = std::string(1, m_cHedgeFlag);
    // The drop price as given: the engine reads "40" of an order to enter as its price mode, and
    // "2" there would send it one tick through the other side's best price instead.
    order[FID_PRICE_TYPE] = "0";
    order[FID_PRICE] = LadderPriceText(to->priceValue);
    order[FID_VOLUME] = IntToText(side == '0' ? from->longClosable : from->shortClosable);
    // A drag closes as a day order, whatever the time-in-force box shows.
    order[FID_TIME_CONDITION] = "3";
    order[FID_VOLUME_CONDITION] = "1";
    order[FID_DIRECTION] = OppositeDirection(std::string(1, side));
    order[FID_OFFSET_FLAG] = std::string(1, static_cast<char>(config->GetDefaultCloseOffset("期货")));
    InsertOrderWithConfirmProcess(order, GetSafeHwnd(), 1, LadderSendFlags(), false);
}

void CFastMousePanelDlg::ModifyHangPrice(char side, FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from == nullptr || to == nullptr)
        return;
    const Json::Value filter = SideFilter(side);
    if (filter.isNull())
        return;
    const Json::Value orders = CancellableOrders(filter);
    Json::Value replaced(Json::arrayValue);
    Json::Value fields;
    if (orders.isArray())
        for (const Json::Value& order : orders) {
            // The orders the source row shows, but none the drop row shows already.
            if (!ShownOnRow(order, FID_PRICE, *from) || ShownOnRow(order, FID_PRICE, *to))
                continue;
            Json::Value item = MakeContractKey(m_jsContract);
            item[FID_65] = order.isObject() ? order[FID_65] : Json::Value();
            replaced.append(item);
            fields[FID_PRICE] = LadderPriceText(to->priceValue);
        }
    if (fields.isNull())
        return;
    const std::string prompt =
        FormatText("是否修改价格为 %s，撤单后重新委托？", DoubleToText(to->priceValue, m_iDeci).c_str());
    ModifyOrderWithConformProcess(prompt, replaced, fields, OneOption("ApplyToEveryOrder"), GetSafeHwnd(), 1,
                                  kModifyFlags);
}
