// The fast-mouse panel's controls, created from its template, and its stored settings.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::InitUI() {}
void CFastMousePanelDlg::LoadFastMouseInfo() {}
