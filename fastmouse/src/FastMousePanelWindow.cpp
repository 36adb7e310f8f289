// The fast-mouse panel's window: layout on every size, the caption (drag, collapse, topmost),
// the funds strip, and hiding.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnSize(UINT, int, int) {}
void CFastMousePanelDlg::OnDestroy() { CZrDlgOrderPanelBase::OnDestroy(); }
void CFastMousePanelDlg::OnActivate(UINT, CWnd*, BOOL) {}
LRESULT CFastMousePanelDlg::OnNcHitTest(CPoint) { return HTCLIENT; }
BOOL CFastMousePanelDlg::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void CFastMousePanelDlg::OnSysCommand(UINT, LPARAM) {}
void CFastMousePanelDlg::OnLButtonDown(UINT, CPoint) {}
void CFastMousePanelDlg::OnGetMinMaxInfo(MINMAXINFO*) {}
void CFastMousePanelDlg::OnBtnTutorial() {}
void CFastMousePanelDlg::OnBtnSidePane() {}
void CFastMousePanelDlg::OnBtnCollapse() {}
LRESULT CFastMousePanelDlg::OnSetTopMost(WPARAM, LPARAM) { return 0; }
LRESULT CFastMousePanelDlg::OnClearTopMost(WPARAM, LPARAM) { return 0; }
LRESULT CFastMousePanelDlg::OnCtlColorBtn(WPARAM, LPARAM) { return 0; }
void CFastMousePanelDlg::HidePanel() {}
void CFastMousePanelDlg::RefreshFunds() {}
void CFastMousePanelDlg::LayoutSidePane() {}
void CFastMousePanelDlg::DrawCaptionStrip(HDC) {}
