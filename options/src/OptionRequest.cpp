/*
 * Carries an option request from the checks before it to the reply that settles it. Once the gate
 * and password checks pass, a caller fills the exchange account into an item and hands it to Send,
 * which notes the request number in the caller's pending map. Reply headers are later read into
 * plain values, and TakeFailure or TakeReply removes the matching entry, so each entry is settled
 * at most once. Nothing is remembered here between calls; the map belongs to the caller.
 */
#include <ZarnOptions/OptionRequest.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace OptionRequest {

bool PassTradingGate(const Json::Value& account, HWND panel)
{
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    return engine == nullptr || engine->CheckRequestAllowed(account, panel);
}

// A missing config service refuses, while a recheck that is switched off passes. A zero from the
// password prompt means refusal and is logged under entry.
bool RecheckPassword(const Json::Value& account, const std::string& entry, const std::string& failure)
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config == nullptr)
        return false;
    if (!config->IsPasswordRecheckOn(Json::Value()))
        return true;
    const bool remember = config->GetPasswordRecheckFlag(Json::Value());
    const int minutes = config->GetPasswordRecheckValue(Json::Value());
    if (ZRUI_CheckPwdWhenTrade2(&account, remember, minutes) != 0)
        return true;
    WriteLog(LOG_PASSWORD, Json::Value(entry), failure, "", "");
    return false;
}

void FillExchangeAccount(Json::Value& item, EntityAccountI& account, const Json::Value& accountValue)
{
    // Set to blank first, so both fields exist even when no record matches. The first record with
    // the item's exchange wins.
    item[FID_EXCH_ACCT_52] = "";
    item[FID_EXCH_ACCT_161] = "";
    Json::Value records;
    account.GetExchangeAccounts(records, accountValue);
    if (!records.isArray())
        return;
    const std::string exchange = JsonGetString(item, FID_EXCHANGE, "");
    for (const Json::Value& record : records) {
        if (JsonGetString(record, FID_EXCHANGE, "") != exchange)
            continue;
        item[FID_EXCH_ACCT_52] = JsonGetString(record, FID_EXCH_ACCT_52, "");
        item[FID_EXCH_ACCT_161] = JsonGetString(record, FID_EXCH_ACCT_161, "");
        return;
    }
}

std::string Send(EntityAccountI& account, int step, const Json::Value& item, PendingMap& pending)
{
    Json::Value items(Json::arrayValue);
    // The item travels second, behind a null element.
    items.append(Json::Value());
    items.append(item);
    Json::Value out;
    account.SendStepRequest(out, Json::Value(step), items, Json::Value());
    const std::string number = JsonGetString(out, FID_REQUEST_NO, "");
    pending.insert_or_assign(number, std::string(1, '1'));
    return number;
}

ReplyHeader ReadReplyHeader(const Json::Value& header)
{
    // A missing code becomes 0, which is not a failure; a missing function or number becomes -1.
    ReplyHeader reply;
    reply.function = TextToInt(JsonGetString(header, FID_REPLY_FUNC_ID, "-1"));
    reply.code = TextToInt(JsonGetString(header, FID_REPLY_CODE, "0"));
    reply.number = TextToInt(JsonGetString(header, FID_REQUEST_NO, "-1"));
    reply.text = JsonGetString(header, FID_REPLY_TEXT, "");
    return reply;
}

bool TakeFailure(PendingMap& pending, const ReplyHeader& reply, CWnd* owner)
{
    const auto found = pending.find(IntToText(reply.number));
    // A failure without text shows nothing and leaves its entry pending.
    if (found == pending.end() || reply.text.empty())
        return false;
    // Forgotten before the box, so that the same reply arriving while the box is open finds
    // nothing to act on.
    pending.erase(found);
    ZRUI_MsgBox(owner, reply.text, "错误", 0, ZRUI_MB_WARNING);
    return true;
}

// True only for the first reply to a pending number, as the entry is erased with it.
bool TakeReply(PendingMap& pending, const ReplyHeader& reply)
{
    return pending.erase(IntToText(reply.number)) != 0;
}

} // namespace OptionRequest
