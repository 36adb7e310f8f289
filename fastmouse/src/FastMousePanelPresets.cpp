// The quantity presets button: the presets dialog, and the chosen group onto the quick buttons.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::OnBtnPresetVolume() {}
