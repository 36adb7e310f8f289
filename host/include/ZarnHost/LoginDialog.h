#pragma once
// The host's login dialog (登录): the trading account and its password, modal over `owner`.
// The password is read once, when 登录 is pressed: the edit is emptied at once, the text goes
// to `login` and is wiped afterwards; it is never written to a log, a transcript or the
// settings, and a refused login asks again with an empty password edit. Needs the window
// system.
//
//     LoginOutcome outcome = RunLoginDialog(main, [&](auto& account, auto& password, auto* text) {
//         return host.Login(account, password, text);
//     });
#include <functional>
#include <string>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

// Answers the engine's code (0 = logged in) and, when refused, why in `text`.
using LoginFunction = std::function<int(const std::string& account, const std::string& password, std::string* text)>;

struct LoginOutcome {
    bool loggedIn = false; // false: the user cancelled
    std::string account;
};

// The dialog's template number and its controls, for tests and scripts that work in it.
inline constexpr int kLoginDialogTemplate = 9001;
inline constexpr int kLoginAccountEdit = 1001;
inline constexpr int kLoginPasswordEdit = 1002;
inline constexpr int kLoginMessage = 1003;
inline constexpr const char* kLoginTitle = "登录";

// Runs the dialog until a login succeeds or the user cancels. `account` fills the account edit.
LoginOutcome RunLoginDialog(HWND owner, const LoginFunction& login, const std::string& account = {});

} // namespace Zarn::Host
