#include <ZarnHost/LoginDialog.h>

#include <cstring>

#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace {

using Zarn::Platform::DialogItemTemplate;
using Zarn::Platform::DialogTemplate;

constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

constexpr DialogItemTemplate kItems[] = {
    {.className = "STATIC", .text = "账号", .style = WS_VISIBLE | SS_RIGHT, .x = 8, .y = 12, .cx = 28, .cy = 8},
    {.id = kLoginAccountEdit, .className = "EDIT", .style = kEditStyle | WS_GROUP, .x = 42, .y = 10, .cx = 124, .cy = 12},
    {.className = "STATIC", .text = "密码", .style = WS_VISIBLE | SS_RIGHT, .x = 8, .y = 30, .cx = 28, .cy = 8},
    {.id = kLoginPasswordEdit, .className = "EDIT", .style = kEditStyle | ES_PASSWORD, .x = 42, .y = 28, .cx = 124, .cy = 12},
    {.id = kLoginMessage, .className = "STATIC", .style = WS_VISIBLE | SS_LEFT, .x = 8, .y = 46, .cx = 160, .cy = 16},
    {.id = IDOK, .className = "BUTTON", .text = "登录", .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
     .x = 62, .y = 66, .cx = 50, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     .x = 116, .y = 66, .cx = 50, .cy = 14},
};

constexpr DialogTemplate kTemplate{.id = kLoginDialogTemplate,
                                   .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                   .cx = 176,
                                   .cy = 88,
                                   .caption = kLoginTitle,
                                   .fontFace = "宋体",
                                   .fontSize = 9,
                                   .items = kItems};

struct Context {
    const LoginFunction* login = nullptr;
    std::string account;
    LoginOutcome outcome;
};

std::string ItemText(HWND dialog, int id)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(GetDlgItem(dialog, id))) + 1, '\0');
    text.resize(GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size())));
    return text;
}

void Trim(std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void Complain(HWND dialog, const std::string& text, int focus)
{
    SetDlgItemText(dialog, kLoginMessage, text.c_str());
    SetFocus(GetDlgItem(dialog, focus));
}

void TryLogin(HWND dialog, Context& context)
{
    std::string account = ItemText(dialog, kLoginAccountEdit);
    Trim(account);
    // Taken out of the edit before anything else happens, so no later step can show it.
    std::string password = ItemText(dialog, kLoginPasswordEdit);
    SetDlgItemText(dialog, kLoginPasswordEdit, "");
    if (account.empty()) {
        ::explicit_bzero(password.data(), password.size());
        Complain(dialog, "请输入账号", kLoginAccountEdit);
        return;
    }
    if (password.empty()) {
        Complain(dialog, "请输入密码", kLoginPasswordEdit);
        return;
    }
    std::string why;
    const int code = (*context.login)(account, password, &why);
    ::explicit_bzero(password.data(), password.size());
    if (code != 0) {
        Complain(dialog, "登录失败：" + (why.empty() ? "代码 " + std::to_string(code) : why), kLoginPasswordEdit);
        return;
    }
    context.outcome = LoginOutcome{true, account};
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK LoginProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = reinterpret_cast<Context*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    switch (message) {
    case WM_INITDIALOG: {
        context = reinterpret_cast<Context*>(lParam);
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        SetDlgItemText(dialog, kLoginAccountEdit, context->account.c_str());
        // The account is usually known; the password is what is typed.
        SetFocus(GetDlgItem(dialog, context->account.empty() ? kLoginAccountEdit : kLoginPasswordEdit));
        return FALSE;
    }
    case WM_COMMAND:
        if (context == nullptr)
            return FALSE;
        if (LOWORD(wParam) == IDOK) {
            TryLogin(dialog, *context);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            SetDlgItemText(dialog, kLoginPasswordEdit, "");
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

LoginOutcome RunLoginDialog(HWND owner, const LoginFunction& login, const std::string& account)
{
    Context context;
    context.login = &login;
    context.account = account;
    if (!login)
        return context.outcome;
    DialogBoxIndirectParam(nullptr, &kTemplate, owner, LoginProc, reinterpret_cast<LPARAM>(&context));
    return context.outcome;
}

} // namespace Zarn::Host
