// The fast-mouse panel's border, caption and toolbar frame, in the theme's colours and images.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::Paint(CDC* dc, const CRect& client) { CZrDlgOrderPanelBase::Paint(dc, client); }
void CFastMousePanelDlg::LoadTheme() { CZrDlgOrderPanelBase::LoadTheme(); }
