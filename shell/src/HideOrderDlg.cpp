/*
 * Changes the price of working orders from a JSON request by withdrawing them and placing a new
 * order. DragAndModifyOrder finds the contract, words the question, reduces the orders to their
 * numbers and hands everything to the base's confirmation process. Notifications come in through
 * OnZarnNotify, which drops step data whose function id StepFuncIdFilter does not list and leaves
 * the rest to the base.
 */
#include <ZarnShell/HideOrderDlg.h>

#include <memory>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/QuoteKeys.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>

using namespace Zarn::Interface;

IMPLEMENT_DYNAMIC(CHideOrderDlg, CZrDlgOrderPanelBase)

CHideOrderDlg::CHideOrderDlg() : CZrDlgOrderPanelBase(112, nullptr, Json::Value()) {}

CHideOrderDlg::~CHideOrderDlg() = default;

const AFX_MSGMAP* CHideOrderDlg::GetThisMessageMap()
{
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, nullptr, 0};
    return &map;
}

void CHideOrderDlg::DragAndModifyOrder(const Json::Value& params)
{
    Zarn::QuoteKey key;
    ReadQuoteKey(JsonGetValue(params, "STKPTR", Json::Value()), key);
    const HWND owner = HwndFromId(static_cast<std::uint32_t>(JsonGetInt(params, "HWND", 0)));

    std::shared_ptr<const ContractQuote> entry;
    // An unknown contract ends the request silently; the entry is needed below for the number of
    // decimals in the question.
    if (!GetBaseQuoteDataSvc()->FindContractQuote(entry, key) || entry == nullptr)
        return;

    const Json::Value withdraw = JsonGetValue(params, "OrdersToWithdraw", Json::Value());
    const Json::Value newOrder = JsonGetValue(params, "NewOrder", Json::Value());
    if (newOrder.isNull())
        return;

    // The number is used only in the question, where 3125 with one decimal reads 3125.0; newOrder
    // itself goes on unchanged. A missing price is shown as zero.
    const double price = TextToDouble(JsonGetString(newOrder, FID_PRICE, "0.0"));
    const std::string question = FormatText("是否修改价格为 %.*f，撤单后重新委托？", entry->PriceDecimals, price);

    // The order control finds the working orders by their order number alone.
    Json::Value orders;
    // Iterating a JSON object visits its member values, so an object is read as a keyed set of
    // orders, not as a single order. With neither form, orders stays null.
    if (withdraw.isArray() || withdraw.isObject()) {
        for (const Json::Value& member : withdraw) {
            Json::Value order(Json::objectValue);
            order[FID_65] = JsonGetValue(member, FID_65, Json::Value());
            orders.append(order);
        }
    }

    Json::Value options(Json::objectValue);
    options["ApplyToEveryOrder"] = true;
    ModifyOrderWithConformProcess(question, orders, newOrder, options, owner, 0, 0x10111);
}

bool CHideOrderDlg::StepFuncIdFilter(long id, const Json::Value& data)
{
    return StepFuncIdIn(static_cast<std::uint32_t>(id), data, {56005, 56006, 6021, 6022});
}

void CHideOrderDlg::OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra)
{
    // Calls can enter from another module, so the MFC state is switched to this one before base
    // code uses resources or window maps.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (id == MSG_STEP_DATA && !StepFuncIdFilter(static_cast<long>(id), data))
        return;
    // The base hands every message that passes the filter to the window's thread, step replies
    // included, and drops it when the window is gone; a second post of our own would complete
    // each modification twice.
    CZrDlgOrderPanelBase::OnZarnNotify(id, data, extra);
}
