// Condition-order bulk operations of the ladder: a side's live condition orders deleted from
// the totals, or moved to another price by a drag.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>

#include "CloudConditionDocument.h"

using CloudConditionDetail::IntMember;

namespace {

constexpr int kDeleteCondition = 2;

const Json::Value& Member(const Json::Value& value, const char* key)
{
    return value.isObject() && value.isMember(key) ? value[key] : Json::Value::nullSingleton();
}

const Json::Value& OrderOf(const Json::Value& element)
{
    return Member(Member(Member(element, "OrderAction"), "SmartOrder"), "Order");
}

// New, initialising, running or paused: the server may still send it.
bool IsLive(const Json::Value& element)
{
    const int status = IntMember(element, "Status", -1);
    return status >= 20 && status <= 23;
}

// Side '0' holds what opens or closes a long position (opening buys, closing sells), side '1'
// what opens or closes a short one; the ladder shows them in columns 1 and 9.
bool BelongsToSide(const Json::Value& order, char side)
{
    const std::string direction = JsonGetString(order, "Direction", "");
    const bool opening = JsonGetString(order, "OffsetFlag", "") == "0";
    const char* longSide = opening ? "0" : "1";
    const char* shortSide = opening ? "1" : "0";
    return direction == (side == '0' ? longSide : shortSide);
}

// The trigger as the cloud stores it, compared in single precision.
float TriggerOf(const Json::Value& element)
{
    const Json::Value& list = Member(element, "ConditionList");
    const Json::Value& first = list.isArray() && !list.empty() ? list[0] : Json::Value::nullSingleton();
    const Json::Value& value = Member(Member(first, "Price"), "Value");
    return value.isNumeric() ? static_cast<float>(value.asDouble()) : 0.0f;
}

} // namespace

void CFastMousePanelDlg::OnSumBuyCondition(FastMouseGridTotals*) { DeleteSideConditions('0'); }

void CFastMousePanelDlg::OnSumSellCondition(FastMouseGridTotals*) { DeleteSideConditions('1'); }

void CFastMousePanelDlg::DeleteSideConditions(char side)
{
    const bool buy = side == '0';
    if (ZRUI_MsgBox(this, buy ? "是否删除所有买入条件单？" : "是否删除所有卖出条件单？", "提示", 0,
                    ZRUI_MB_YESNO_TOPMOST) != IDYES)
        return;
    const Json::Value list = QueryContractConditions(m_jsAccount, m_jsContract);
    WriteLog(16, m_jsAccount,
             buy ? "CFastMousePanelDlg::OnSumBuyCondition,varCondOrders" : "CFastMousePanelDlg::OnSumSellCondition,varCondOrders",
             JsonToCompactText(list), "");
    // Without an engine nothing can be deleted; ending here keeps the ladder's callback from
    // throwing out of the grid's mouse handling.
    Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> engine = GetZRXEngineSvc();
    if (!engine || (!list.isArray() && !list.isObject()))
        return;
    for (const Json::Value& element : list) {
        const Json::Value& order = OrderOf(element);
        if (JsonGetString(element, "Type", "") != "1" || !IsLive(element) || order.isNull() || !BelongsToSide(order, side))
            continue;
        // The host announces the change; the ladder reloads its condition orders then.
        engine->ControlConditionOrder(m_jsAccount, kDeleteCondition, IntMember(element, "ConditionID", -1), GetSafeHwnd());
    }
}

void CFastMousePanelDlg::OnDragBuyCondition(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && to != nullptr && from->flags[0] != 0)
        MoveConditionOrders('0', from, to);
}

void CFastMousePanelDlg::OnDragSellCondition(FastMouseGridRow* from, FastMouseGridRow* to)
{
    if (from != nullptr && to != nullptr && from->flags[10] != 0)
        MoveConditionOrders('1', from, to);
}

bool CFastMousePanelDlg::CheckAutoStopParam(int side) { return ::CheckAutoStopParam(m_stkCur, m_jsAccount, side); }

void CFastMousePanelDlg::MoveConditionOrders(int side, const FastMouseGridRow* from, const FastMouseGridRow* to)
{
    if (!CheckConditionLogin())
        return;
    Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> engine = GetZRXEngineSvc();
    if (!engine)
        return;
    Json::Value key(Json::objectValue);
    key["ContractCode"] = JsonGetValue(m_jsContract, "ContractCode", Json::Value());
    key["ExchangeCode"] = JsonGetValue(m_jsContract, "ExchangeCode", Json::Value());
    Json::Value request(Json::objectValue);
    request["Contracts"].append(key);
    Json::Value list;
    engine->QueryRecords(list, m_jsAccount, Json::Value("ConditionOrder"), request);
    if (!list.isArray() && !list.isObject())
        return;

    const double low = from->priceValue - m_dbPriceTick * 0.5;
    const double high = from->priceValue + m_dbPriceTick * 0.5;
    const bool closeTodayDistinct = GetZRXContractSvc()->IsShfeStyleContract(m_jsContract);
    for (const Json::Value& element : list) {
        const Json::Value& order = OrderOf(element);
        if (!IsLive(element) || order.isNull())
            continue;
        const float trigger = TriggerOf(element);
        if (!(trigger > low && trigger < high) || !BelongsToSide(order, static_cast<char>(side)))
            continue;
        const std::string direction = JsonGetString(order, "Direction", "");
        ConditionOrderParam param;
        param.iConditionID = IntMember(element, "ConditionID", -1);
        param.iAmount = IntMember(order, "Volume", 0);
        param.iDestDirect = direction.empty() ? 0 : static_cast<unsigned char>(direction[0]);
        param.fRealPrice = to->priceValue;
        param.bAutoStopLoss = JsonGetBool(element, "PresetStopPosition", false);
        param.bClosePosition = JsonGetString(order, "OffsetFlag", "") != "0";
        param.bCloseTodayFirst =
            closeTodayDistinct &&
            JsonGetString(Member(Member(element, "PresetStopOrder"), "PositionStop"), "OffsetFlag", "") == "6";
        param.chHedgeFlag = 0;
        // Each modify checks and tells on its own; one refused does not stop the others.
        DoConditionModify(this, m_stkCur, m_jsAccount, param);
    }
}
