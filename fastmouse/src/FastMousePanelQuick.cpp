// Quick position actions (lock, reverse, close all, cancel all), refresh, reset and the info
// strip's double-clicks.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnBtnRefresh() {}
void CFastMousePanelDlg::DoQuickLock() {}
void CFastMousePanelDlg::OnBtnOpposite() {}
void CFastMousePanelDlg::OnBtnCloseAll() {}
void CFastMousePanelDlg::OnBtnCancelAll() {}
void CFastMousePanelDlg::OnBtnReset() {}
void CFastMousePanelDlg::OnLongPositionClicked() {}
void CFastMousePanelDlg::OnShortPositionClicked() {}
void CFastMousePanelDlg::OnBuyMaxOpenClicked() {}
void CFastMousePanelDlg::OnSellMaxOpenClicked() {}
void CFastMousePanelDlg::OnLongLabelClicked() {}
void CFastMousePanelDlg::OnShortLabelClicked() {}
