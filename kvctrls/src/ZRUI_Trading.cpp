// The frequency limiter and the trading-password re-check.
#include <KVCtrls/PasswordDlg.h>
#include <KVCtrls/ZRUI.h>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnPlatform/Afx.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr DWORD kLimitIntervalMs = 1000;

// The account key of the remembered times: its "EAccountID" as compact text.
std::string AccountKey(const Json::Value& account)
{
    return account.isObject() ? JsonToCompactText(account["EAccountID"]) : std::string();
}

struct Memory {
    std::mutex lock;
    std::map<std::pair<std::string, int>, DWORD> lastAllowed;  // (account, kind) -> time
    std::map<std::string, DWORD> passwordUntil;                 // account -> end of the grace
};

Memory& Remembered()
{
    static Memory memory;
    return memory;
}

} // namespace

bool ZRUI_CheckLimitFrequency(CWnd*, const Json::Value& account, int kind)
{
    const DWORD now = ::GetTickCount();
    Memory& m = Remembered();
    std::lock_guard<std::mutex> lock(m.lock);
    auto key = std::make_pair(AccountKey(account), kind);
    auto it = m.lastAllowed.find(key);
    if (it != m.lastAllowed.end() && now - it->second < kLimitIntervalMs)
        return false;
    m.lastAllowed[key] = now;
    return true;
}

int ZRUI_CheckPwdWhenTrade2(const Json::Value* account, bool remember, int minutes)
{
    if (account == nullptr || !account->isObject())
        return 0;
    const std::string key = AccountKey(*account);
    const DWORD now = ::GetTickCount();
    Memory& m = Remembered();
    if (remember) {
        std::lock_guard<std::mutex> lock(m.lock);
        auto it = m.passwordUntil.find(key);
        if (it != m.passwordUntil.end() && static_cast<int>(it->second - now) > 0)
            return 1;
    }
    KVCtrls::CPasswordDlg dlg(*account, CWnd::GetActiveWindow());
    // An answer given without the dialog having checked a password is a refusal.
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK || !dlg.Accepted()) {
        if (answer == IDOK)
            ZRUI_MsgBox(static_cast<HWND>(nullptr), "交易密码错误！", "错误", 0, ZRUI_MB_WARNING);
        return 0;
    }
    if (remember && minutes > 0) {
        std::lock_guard<std::mutex> lock(m.lock);
        m.passwordUntil[key] = now + static_cast<DWORD>(minutes) * 60000u;
    }
    return 1;
}
