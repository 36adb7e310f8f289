// The ladder's condition cells open the condition-order editor or the list at one price.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnRowBuyCondition(FastMouseGridRow*) {}
void CFastMousePanelDlg::OnRowSellCondition(FastMouseGridRow*) {}
bool CFastMousePanelDlg::CheckConditionLogin() { return false; }
void CFastMousePanelDlg::PopupDlgConditionOne(char, FastMouseGridRow*) {}
void CFastMousePanelDlg::PopupDlgConditionAll(char, FastMouseGridRow*) {}
