// Ladder cancels and closes: clicks on the own-order and position columns, at one price or for a
// whole side.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnSumBuyHang(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnSumSellHang(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnRowBuyHang(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnRowSellHang(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnSumBuyPosition(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnSumSellPosition(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnRowBuyPosition(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnRowSellPosition(FastMouseGridRow*) {}
void CFastMousePanelDlg::CancelHangAtPrice(char, FastMouseGridRow*) {}
void CFastMousePanelDlg::CancelSideHang(char) {}
void CFastMousePanelDlg::ClosePositionAtPrice(char, FastMouseGridRow*) {}
void CFastMousePanelDlg::CloseSidePosition(char) {}
