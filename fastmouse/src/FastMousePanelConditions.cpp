// Condition-order bulk operations of the ladder: a side's live condition orders deleted from
// the totals, or moved to another price by a drag.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnSumBuyCondition(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnSumSellCondition(FastMouseGridTotals*) {}
void CFastMousePanelDlg::OnDragBuyCondition(FastMouseGridRow*, FastMouseGridRow*) {}
void CFastMousePanelDlg::OnDragSellCondition(FastMouseGridRow*, FastMouseGridRow*) {}
bool CFastMousePanelDlg::CheckAutoStopParam(int) { return false; }
void CFastMousePanelDlg::MoveConditionOrders(int, const FastMouseGridRow*, const FastMouseGridRow*) {}
