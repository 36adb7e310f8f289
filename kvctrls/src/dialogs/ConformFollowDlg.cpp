/*
 * Gives a dialog and its static and button children one shared background brush in the theme's
 * colour. LoadTheme replaces the brush, the WM_CTLCOLOR handlers hand it out, and the destructor
 * deletes it, so the object owns at most one brush at a time.
 */
#include <KVCtrls/ConformFollowDlg.h>

#include <ZarnFrame/Theme.h>

CConformFollowDlg::CConformFollowDlg(UINT templateId, CWnd* parent, const Json::Value& account)
    : CZrDlgOperate2(templateId, parent, account)
{
}

CConformFollowDlg::~CConformFollowDlg()
{
    if (m_hBkBrush != nullptr)
        ::DeleteObject(m_hBkBrush);
}

const AFX_MSGMAP* CConformFollowDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_CTLCOLOR, &CConformFollowDlg::OnCtlColor>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOperate2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CConformFollowDlg::LoadTheme()
{
    CZrDlgOperate2::LoadTheme();
    // The order panels' common background, when the theme has one.
    ThemeColor(m_clrBackGround, "交易窗口TAB背景色");
    // The old brush goes before its handle is overwritten; otherwise each theme change would leak
    // a GDI object.
    if (m_hBkBrush != nullptr)
        ::DeleteObject(m_hBkBrush);
    m_hBkBrush = ::CreateSolidBrush(m_clrBackGround);
}

HBRUSH CConformFollowDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    // Other kinds, such as edits and list boxes, keep the colours the base gives them.
    if (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_BTN || kind == CTLCOLOR_DLG)
        return OnCtlColorStatic(dc, wnd);
    return CZrDlgOperate2::OnCtlColor(dc, wnd, kind);
}

HBRUSH CConformFollowDlg::OnCtlColorStatic(CDC* dc, CWnd*)
{
    // Covers a colour request that arrives before LoadTheme has run.
    if (m_hBkBrush == nullptr)
        m_hBkBrush = ::CreateSolidBrush(m_clrBackGround);
    if (dc != nullptr)
        dc->SetBkMode(TRANSPARENT);
    return m_hBkBrush;
}

HBRUSH CConformFollowDlg::OnCtlColorBtn(CDC* dc, CWnd* wnd)
{
    return OnCtlColorStatic(dc, wnd);
}
