#pragma once
// The trading-password re-check dialog (template 52002). The typed text goes straight to the
// account's check and is wiped; the dialog keeps only whether the check passed.
#include <json/value.h>

#include <KVCtrls/ZrDlg2.h>

namespace KVCtrls {

inline constexpr UINT IDD_KV_PASSWORD = 52002;
inline constexpr int IDC_KV_PASSWORD_EDIT = 52021;

class CPasswordDlg : public CDialogEx {
public:
    CPasswordDlg(const Json::Value& account, CWnd* owner);

    // True when the account accepted the password typed before OK.
    bool Accepted() const { return m_bAccepted; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    Json::Value m_jsAccount;
    bool m_bAccepted = false;
};

} // namespace KVCtrls
