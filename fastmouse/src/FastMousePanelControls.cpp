// The fast-mouse panel's controls, its info strip and its position display.
#include <ZarnFastMouse/FastMousePanelDlg.h>

void CFastMousePanelDlg::SyncPrice(const Json::Value&) {}
void CFastMousePanelDlg::OnAccountChanged(const Json::Value& account) { CZrDlgOrderPanelBase::OnAccountChanged(account); }
void CFastMousePanelDlg::OnLockUnlock() { CZrDlgOrderPanelBase::OnLockUnlock(); }
void CFastMousePanelDlg::UpdatePosition() { CZrDlgOrderPanelBase::UpdatePosition(); }
void CFastMousePanelDlg::ContractListChanged() { CZrDlgOrderPanelBase::ContractListChanged(); }
void CFastMousePanelDlg::PositionListOrdered(const Json::Value& row) { CZrDlgOrderPanelBase::PositionListOrdered(row); }

bool CFastMousePanelDlg::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                          const Json::Value& trade, bool flag)
{
    return CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
}

void CFastMousePanelDlg::OnBtnLock() {}
void CFastMousePanelDlg::OnBtnVolume1() {}
void CFastMousePanelDlg::OnBtnVolume2() {}
void CFastMousePanelDlg::OnBtnVolume3() {}
void CFastMousePanelDlg::OnBtnVolume4() {}
void CFastMousePanelDlg::OnBtnVolume5() {}
void CFastMousePanelDlg::OnBtnAutoOpenClose() {}
void CFastMousePanelDlg::OnRadioOpen() {}
void CFastMousePanelDlg::OnRadioClose() {}
void CFastMousePanelDlg::OnBtnCenterPrice() {}
void CFastMousePanelDlg::OnChkAutoCenter() {}
void CFastMousePanelDlg::OnContractSelChange() {}
void CFastMousePanelDlg::OnHedgeSelChange() {}
void CFastMousePanelDlg::OnContractEditChange() {}
void CFastMousePanelDlg::OnChkNoConfirm() {}
void CFastMousePanelDlg::OnClickModeSelChange() {}
void CFastMousePanelDlg::ResetInputs(int) {}
void CFastMousePanelDlg::UpdateInfoStrip() {}
void CFastMousePanelDlg::UpdateProfitInfo(const Zarn::Interface::QuoteSnapshot&) {}
void CFastMousePanelDlg::FillContractCombo() {}
