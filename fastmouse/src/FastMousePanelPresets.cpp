// The quantity presets button: the presets dialog, and the chosen group onto the quick buttons.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <string>

#include <ZarnFastMouse/DlgVolume.h>

void CFastMousePanelDlg::OnBtnPresetVolume()
{
    static constexpr int kQuickButtons[CDlgVolume::kGroupSize] = {3402, 3403, 3404, 3405, 3406};
    CDlgVolume dlg(this);
    dlg.m_strCaption = "预设下单数量";
    m_pModalDlg = &dlg;
    // An OK without a checked group has no quantities to hand over: the buttons keep theirs
    // rather than all showing 0.
    if (dlg.DoModal() == IDOK && dlg.m_iChosenGroup >= 0)
        for (int i = 0; i < CDlgVolume::kGroupSize; ++i)
            SetDlgItemText(kQuickButtons[i], std::to_string(dlg.m_nVolumes[i]).c_str());
    m_pModalDlg = nullptr;
    SelectQuantity();
}
