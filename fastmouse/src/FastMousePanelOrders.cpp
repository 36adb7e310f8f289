// Ladder orders: an order at a row's price, same-side orders moved to another price, a position
// closed by dragging it.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnRowBuy(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnRowSell(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnDragBuyHang(FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::OnDragSellHang(FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::OnDragBuyPosition(FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::OnDragSellPosition(FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::OrderAtPrice(char, FastMouseGridRow*) {}
void CFastMousePanelDlg::CloseByDrag(char, FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::ModifyHangPrice(char, FastMouseGridRow*, FastMouseGridRow*) {}
int CFastMousePanelDlg::CountClosable(char) { return 0; }
void CFastMousePanelDlg::FillTimeConditionList() {}
char CFastMousePanelDlg::GetOffsetFlag() { return '0'; }
char CFastMousePanelDlg::GetTimeCondition(char&) { return '1'; }
