#pragma once
// The road every option page's request takes to the trading account: the host's trading gate,
// the trading-password re-check, the account's per-exchange codes in the request item, the
// request by step identifier with its number kept until the reply, and the reading of a reply.
//
//     if (!OptionRequest::PassTradingGate(m_jsAccount, GetSafeHwnd())) return;
//     ...confirmation...
//     if (!OptionRequest::RecheckPassword(m_jsAccount, "行权入口", "行权：密码验证失败，行权申请终止。")) return;
//     OptionRequest::FillExchangeAccount(item, *account, m_jsAccount);
//     OptionRequest::Send(*account, STEP_EXERCISE, item, m_mapPending);
#include <map>
#include <string>

#include <json/value.h>

#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/WinTypes.h>

class CWnd;

// Step functions of the option pages' requests and of the replies they follow.
inline constexpr int STEP_6022 = 6022;
inline constexpr int STEP_EXERCISE = 6100;
inline constexpr int STEP_6101 = 6101;
inline constexpr int STEP_EXERCISABLE_QTY = 6102;
inline constexpr int STEP_6103 = 6103;
inline constexpr int STEP_SELF_HEDGE = 6119;
inline constexpr int STEP_6120 = 6120;
inline constexpr int STEP_SELF_HEDGE_QUERY = 6125;
inline constexpr int STEP_56005 = 56005;
inline constexpr int STEP_56006 = 56006;
inline constexpr int STEP_56103 = 56103;
inline constexpr int STEP_56121 = 56121;

// Codes of the operation-log lines.
inline constexpr int LOG_OPERATION = 3010;
inline constexpr int LOG_SELF_HEDGE_REPLY = 3011;
inline constexpr int LOG_PASSWORD = 14;

namespace OptionRequest {

using PendingMap = std::map<std::string, std::string>;

// The host's trading gate: false when the engine refused the request (it has told the user).
// Without an engine the request goes on.
bool PassTradingGate(const Json::Value& account, HWND panel);

// The trading-password re-check, when the settings ask for it. False when the user failed or
// cancelled it (the code-14 line naming `entry` and saying `failure` is written) and when there
// are no settings to ask, so that no request leaves unchecked.
bool RecheckPassword(const Json::Value& account, const std::string& entry, const std::string& failure);

// "52" and "161" of the item from the first per-exchange record of the item's "54"; both ""
// when the account has no such record.
void FillExchangeAccount(Json::Value& item, Zarn::Interface::EntityAccountI& account, const Json::Value& accountValue);

// Sends [null, item] by step identifier and keeps the request number in `pending` with "1".
// Returns the number ("" when the account gave none).
std::string Send(Zarn::Interface::EntityAccountI& account, int step, const Json::Value& item, PendingMap& pending);

// The reply header: function "3" (-1 when absent), code "1" (0), number "5" (-1), each read as a
// decimal integer (0 for a text that is no number), and the text "2".
struct ReplyHeader {
    int function = -1;
    int code = 0;
    int number = -1;
    std::string text;
};
ReplyHeader ReadReplyHeader(const Json::Value& header);

// A failure reply of a request in `pending` that says why: the number is forgotten and the text
// shown in a box "错误" owned by `owner`. False, and nothing done, for another reply.
bool TakeFailure(PendingMap& pending, const ReplyHeader& reply, CWnd* owner);
// Forgets the number of a reply; false when it was not pending.
bool TakeReply(PendingMap& pending, const ReplyHeader& reply);

} // namespace OptionRequest
