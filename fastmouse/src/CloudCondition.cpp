// Cloud condition-order requests: the checks before a request, the request pass shared by a new
// and a modified order, and the queries the ladder and the dialogs make.
#include <ZarnFastMouse/CloudCondition.h>

#include <memory>

#include <KVCtrls/ZRUI.h>
#include <ZarnPlatform/MsgBox.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>

#include "CloudConditionDocument.h"

using Zarn::Utility::Handle;
using namespace CloudConditionDetail;

namespace {

constexpr const char* kModule = "快鼠下单板";
constexpr const char* kNotice = "提示";
constexpr const char* kError = "错误";

// What tells a new order's request from a modification's.
struct RequestKind {
    // Picks the branches of SendConditionRequest: where the hedge flag comes from, whether an
    // order id goes out, and which window is passed to the engine.
    bool modify;
    const char* logTitle;
    // Only the missing-engine notice takes its title from here; the later notices have the same
    // titles for both kinds.
    const char* noEngineTitle;
    const char* noCloudText;
    const char* requestName;
    const char* sentTitle;
};

constexpr RequestKind kInsert{false, "A::DoConditionInsert", kError, "云服务未加载！", "AddConditionOrder", "新增条件单"};
constexpr RequestKind kModify{true, "A::DoConditionModify", kNotice, "必须登录云账号!", "ModifyConditionOrder",
                              "修改条件单"};

void Notice(CWnd* owner, const char* text, const char* title)
{
    ZRUI_MsgBox(owner, text, title, 0, ZRUI_MB_OK);
}

// Builds one "name=value" line per field, each ended by CRLF, so an amount of 3 gives "iAmount=3".
// The text serves the log only. It leaves out the hedge flag, so a log entry does not show which
// flag a new order asked for.
std::string ParamDump(const ConditionOrderParam& p)
{
    std::string dump;
    auto line = [&dump](const char* name, const std::string& value) {
        dump.append(name).append("=").append(value).append("\r\n");
    };
    line("bAutoStopLoss", p.bAutoStopLoss ? "1" : "0");
    line("bClosePosition", p.bClosePosition ? "1" : "0");
    line("bCloseTodayFirst", p.bCloseTodayFirst ? "1" : "0");
    line("fRealPrice", DoubleToText(p.fRealPrice, -1));
    line("iAmount", IntToText(p.iAmount));
    line("iConditionID", IntToText(p.iConditionID));
    line("iDestDirect", IntToText(p.iDestDirect));
    return dump;
}

Json::Value EAccountIdOf(const Json::Value& account)
{
    return JsonGetValue(account, "EAccountID", Json::Value());
}

// The hedge flag the stored order was sent with; null when any level is missing.
Json::Value StoredHedgeFlag(const Json::Value& existing)
{
    // The query that fills `existing` names a single ConditionID, so only the first record is
    // read. A reply that is not an array starts the walk from null and ends as a null flag.
    const Json::Value& first = existing.isArray() ? existing[0] : Json::Value::nullSingleton();
    Json::Value level = first;
    for (const char* key : {"OrderAction", "SmartOrder", "Order", "ExtRawData", "119"})
        level = JsonGetValue(level, key, Json::Value());
    return level;
}

// Runs the checks in a fixed order, and the first that fails shows one notice and ends the pass
// before anything reaches the engine. Later steps use what earlier ones obtained: the account
// object serves the stored-order query and the document, the binding goes into the wrapper, and
// the quote entry supplies the price scale.
void SendConditionRequest(CWnd* owner, const Zarn::STKPTR& contract, const Json::Value& account,
                          const ConditionOrderParam& param, const RequestKind& kind)
{
    // Logged ahead of the checks, so an attempt that is refused below still leaves its parameters
    // in the log.
    WriteLog(16, account, kind.logTitle, ParamDump(param), kModule);

    Handle<Zarn::Interface::EntityAccountI> accountObject;
    // The check has already told the user why it failed, so no second notice is shown here.
    if (!CheckTradeAccountLogin(owner, account, accountObject))
        return;
    Handle<Zarn::Interface::ZRXEngineI> engine = GetZRXEngineSvc();
    if (!engine) {
        Notice(owner, "交易引擎未启用，无法下单！", kind.noEngineTitle);
        return;
    }
    Handle<Zarn::Interface::CloudServiceI> cloud = GetCloudService();
    if (!cloud) {
        Notice(owner, kind.noCloudText, kNotice);
        return;
    }
    if (cloud->IsCloudLoggedIn() == 0) {
        Notice(owner, "使用云条件单，请先登录云账号！", kNotice);
        return;
    }
    // The binding text stays empty when the account has none, and that emptiness is the test; the
    // call's own result is not used.
    std::string binding;
    cloud->GetBoundAccount(binding, EAccountIdOf(account));
    if (binding.empty()) {
        Notice(owner, "当前交易账号尚未绑定云服务，无法使用云条件单！", kError);
        return;
    }
    std::shared_ptr<const Zarn::Interface::ContractQuote> entry;
    GetBaseQuoteDataSvc()->FindContractQuote(entry, contract);
    if (!entry) {
        Notice(owner, "所选合约无效，无法下单！", kError);
        return;
    }

    DocumentInput input;
    // A modification keeps the hedge flag of the stored order and ignores the one in `param`; a
    // new order takes it from `param`. The query also stops a modification whose ConditionID is no
    // longer found.
    if (kind.modify) {
        Json::Value request(Json::objectValue);
        request["ConditionID"] = param.iConditionID;
        Json::Value existing;
        accountObject->QueryConditionOrders(existing, request, 0, 0);
        if (IsEmptyJson(existing)) {
            Notice(owner, "没有查到当前合约所属条件单！", kError);
            return;
        }
        input.hedgeFlag = StoredHedgeFlag(existing);
    } else {
        input.hedgeFlag = CharText(param.chHedgeFlag);
    }

    const Json::Value info = ContractInformation(account, contract);
    if (info.isNull()) {
        // Without an owner window the box has no window of its own to come from.
        if (kind.modify || owner == nullptr || owner->GetSafeHwnd() == nullptr)
            Notice(owner, "所选合约无法进行交易！", kError);
        else
            owner->MessageBox("所选合约无法进行交易！", kError, MB_OK);
        return;
    }

    // The input holds addresses and a raw account pointer, not copies, so `info`, `accountObject`
    // and the arguments must stay alive until BuildDocument has returned.
    input.account = &account;
    input.param = &param;
    input.contract = &contract;
    input.info = &info;
    input.accountObject = accountObject.GetRaw();
    input.priceScale = static_cast<double>(entry->PriceScale);
    const Json::Value document = BuildDocument(input);
    const Json::Value wrapper = BuildWrapper(document, binding);

    // A new order has no id yet and sends an empty one, while a modification sends its ConditionID
    // as text. The owner's window handle goes along only for a new order; a modification passes
    // null.
    const std::string id = kind.modify ? IntToText(param.iConditionID) : std::string();
    const HWND window = !kind.modify && owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    Json::Value reply;
    engine->CloudRequest(account, kind.requestName, wrapper, id, Json::Value(), window, reply);
    // Logs the document as it was before wrapping, so the binding handed to BuildWrapper is not
    // added to this entry.
    WriteLog(2506, account, kind.sentTitle, JsonToCompactText(document), kModule);
}

} // namespace

// Nothing is returned: a caller learns of a refused request only through the notice the user sees.
void DoConditionInsert(CWnd* owner, const Zarn::STKPTR& contract, const Json::Value& account,
                       const ConditionOrderParam& param)
{
    SendConditionRequest(owner, contract, account, param, kInsert);
}

void DoConditionModify(CWnd* owner, const Zarn::STKPTR& contract, const Json::Value& account,
                       const ConditionOrderParam& param)
{
    SendConditionRequest(owner, contract, account, param, kModify);
}

// Looks the account up as CheckTradeAccountLogin does but shows no notice, so it can run without a
// user action behind it. The result is null when the account manager or the account is not
// available; otherwise it is whatever the account's query put in the list.
Json::Value QueryContractConditions(const Json::Value& account, const Json::Value& contract)
{
    Handle<Zarn::Interface::EntityAccountMgrI> manager = GetEntityAccountMgrSvc();
    if (!manager)
        return Json::Value();
    Handle<Zarn::Interface::EntityAccountI> accountObject;
    manager->GetAccount(accountObject, EAccountIdOf(account));
    if (!accountObject)
        return Json::Value();
    Json::Value key(Json::objectValue);
    key["ContractCode"] = JsonGetValue(contract, "ContractCode", Json::Value());
    key["ExchangeCode"] = JsonGetValue(contract, "ExchangeCode", Json::Value());
    Json::Value request(Json::objectValue);
    // Appending to the absent member turns it into an array, so the filter is a list holding this
    // one contract.
    request["Contracts"].append(key);
    Json::Value list;
    accountObject->QueryConditionOrders(list, request, 0, 0);
    return list;
}

// On true, `accountObject` holds a non-null account that the caller can use straight away. On
// false the user has already seen a notice, and the handle must not be used.
bool CheckTradeAccountLogin(CWnd* owner, const Json::Value& account,
                            Handle<Zarn::Interface::EntityAccountI>& accountObject)
{
    Handle<Zarn::Interface::EntityAccountMgrI> manager = GetEntityAccountMgrSvc();
    if (!manager) {
        Notice(owner, "账号管理模块异常！", kNotice);
        return false;
    }
    if (IsEmptyJson(account)) {
        Notice(owner, "必须登录至少一个交易账号！", kNotice);
        return false;
    }
    manager->GetAccount(accountObject, EAccountIdOf(account));
    if (!accountObject) {
        Notice(owner, "必须登录至少一个交易账号！", kNotice);
        return false;
    }
    return true;
}

// Answers false without a notice when the contract service or the contract's information is
// missing. Only the yes or no is passed on; the parameters fetched into `params` are dropped.
bool CheckAutoStopParam(const Zarn::STKPTR& contract, const Json::Value& account, int side)
{
    if (!GetZRXContractSvc())
        return false;
    const Json::Value info = ContractInformation(account, contract);
    if (info.isNull())
        return false;
    Json::Value params(Json::objectValue);
    // `side` is compared as a character code: '0' (48) gives "0", and any other value gives "1",
    // including the integer 0.
    return GetZRXConfigSvc()->GetAutoStopParams(account, "期货", params, info, side == '0' ? "0" : "1");
}
