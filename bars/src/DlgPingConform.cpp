// The close-side chooser: 平空 on the left (a buy, so the buy face), 平多 on the right (a sell),
// under a drawn caption, placed with its top edge centred on the caller's point.
#include <ZarnBars/DlgPingConform.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/Theme.h>

CDlgPingConform::CDlgPingConform(CWnd* parent) : CCustomCaptionDlg(IDD_PING_CONFORM, parent) {}

// The caption base draws the border with the brush but leaves it to the dialog that made it.
CDlgPingConform::~CDlgPingConform()
{
    if (m_hBorderBrush != nullptr)
        ::DeleteObject(m_hBorderBrush);
}

const AFX_MSGMAP* CDlgPingConform::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgPingConform;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1901, &T::OnBtnLeft>(),
        OnBnClicked<1807, &T::OnBtnRight>(),
    };
    static constexpr AFX_MSGMAP map{&CCustomCaptionDlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgPingConform::DoDataExchange(CDataExchange* dx)
{
    CCustomCaptionDlg::DoDataExchange(dx);
    DDX_Control(dx, 1901, m_btnLeft);
    DDX_Control(dx, 1807, m_btnRight);
}

BOOL CDlgPingConform::OnInitDialog()
{
    CCustomCaptionDlg::OnInitDialog();
    LoadTheme();
    SetWindowText(m_strCaption.c_str());
    if (m_nAnchorX != -1 && m_nAnchorY != -1) {
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, m_nAnchorX - rect.Width() / 2, m_nAnchorY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_nMode == 0) {
        m_btnLeft.SetWindowText("平空");
        m_btnRight.SetWindowText("平多");
    }
    m_btnLeft.SetFocus();
    return FALSE; // the focus is set
}

void CDlgPingConform::LoadTheme()
{
    COLORREF border = 0x808080;
    ThemeColor(border, "主框架弹出式窗口边框颜色");
    if (m_hBorderBrush != nullptr)
        ::DeleteObject(m_hBorderBrush);
    m_hBorderBrush = ::CreateSolidBrush(border);
    ZRUI_InitBtnWithImage2(&m_btnLeft, "系统公共", "确认买入", 0);
    ZRUI_InitBtnWithImage2(&m_btnRight, "系统公共", "确认卖出", 0);
    for (CZrImageButton2* button : {&m_btnLeft, &m_btnRight}) {
        button->SetTextColor(0xFFFFFF);
        button->SetSelTextColor(0xFFFFFF);
    }
}

BOOL CDlgPingConform::PreTranslateMessage(MSG* msg)
{
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (key && (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE)) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && focus == m_btnLeft.GetSafeHwnd()) {
            EndDialog(0);
            return TRUE;
        }
        if (focus != nullptr && focus == m_btnRight.GetSafeHwnd()) {
            EndDialog(1);
            return TRUE;
        }
    }
    return CDialogEx::PreTranslateMessage(msg);
}

void CDlgPingConform::OnCancel()
{
    EndDialog(-1);
}

void CDlgPingConform::OnBtnLeft()
{
    EndDialog(0);
}

void CDlgPingConform::OnBtnRight()
{
    EndDialog(1);
}
