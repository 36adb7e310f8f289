/*
 * Asks for the trade password of an account and lets the host's gateway check it. OK closes the
 * dialog whatever the check says, so the outcome is in m_bAccepted; a missing gateway or an empty
 * password counts as not accepted.
 */
#include <KVCtrls/PasswordDlg.h>

#include <KVCtrls/ZRUI.h>

#include <ZarnInterface/OrderGatewayI.h>

#include "HostServices.h"

#include <string>

namespace KVCtrls {

namespace {

// Overwrites the text before its memory goes back.
void Wipe(std::string& text)
{
    // Writing through a volatile pointer keeps the compiler from dropping stores to text that is
    // not read again.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = '\0';
    text.clear();
}

} // namespace

CPasswordDlg::CPasswordDlg(const Json::Value& account, CWnd* owner)
    : CDialogEx(IDD_KV_PASSWORD, owner), m_jsAccount(account)
{
}

BOOL CPasswordDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_KV_PASSWORD_EDIT))
        edit->SetFocus();
    // FALSE tells the dialog manager to leave the focus on the edit.
    return FALSE;
}

void CPasswordDlg::OnOK()
{
    CWnd* edit = GetDlgItem(IDC_KV_PASSWORD_EDIT);
    std::string password;
    if (edit != nullptr) {
        // One more than the text length, for the terminating null that GetWindowText writes.
        password.resize(static_cast<std::size_t>(edit->GetWindowTextLength()) + 1);
        const int length = edit->GetWindowText(password.data(), static_cast<int>(password.size()));
        password.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        // The edit keeps nothing once the text was read.
        edit->SetWindowText("");
    }
    auto gateway = Host::Gateway();
    m_bAccepted = gateway != nullptr && !password.empty() && gateway->CheckTradePassword(m_jsAccount, password);
    Wipe(password);
    CDialogEx::OnOK();
}

} // namespace KVCtrls
