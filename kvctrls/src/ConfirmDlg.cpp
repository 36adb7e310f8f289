/*
 * Shows a modal question and reports whether the user accepted it; the texts wait in members
 * because the controls they fill exist only once OnInitDialog runs.
 */
#include <KVCtrls/ConfirmDlg.h>

#include <ZarnPlatform/Afx.h>

namespace KVCtrls {

namespace {

class CConfirmDlg : public CDialogEx {
public:
    CConfirmDlg(CWnd* owner, std::string title, std::string text)
        : CDialogEx(IDD_KV_CONFIRM, owner), m_title(std::move(title)), m_text(std::move(text))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialogEx::OnInitDialog();
        SetWindowText(m_title.c_str());
        if (CWnd* text = GetDlgItem(IDC_KV_CONFIRM_TEXT))
            text->SetWindowText(m_text.c_str());
        return TRUE;
    }

private:
    std::string m_title;
    std::string m_text;
};

} // namespace

bool ConfirmRequests(HWND owner, const std::string& title, const std::string& text)
{
    CConfirmDlg dlg(CWnd::FromHandle(owner), title, text);
    // Any result other than IDOK, such as cancelling or a failed creation, returns false.
    return dlg.DoModal() == IDOK;
}

} // namespace KVCtrls
