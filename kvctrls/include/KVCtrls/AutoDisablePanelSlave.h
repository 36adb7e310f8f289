#pragma once
// The message receiver of a panel. It detaches its handler when the panel's window goes away
// (WindowGone, called by the order-panel base on WM_DESTROY), so no centre delivery reaches a
// panel that is being destroyed.
#include <ZarnFrame/MsgReceiver.h>

class CAutoDisablePanelSlave : public Zarn::Kernel::MsgReceiver {
public:
    CAutoDisablePanelSlave();
    ~CAutoDisablePanelSlave() override;

    void WindowGone();
    bool IsDisabled() const { return m_bDisabled; }

private:
    bool m_bDisabled = false;
};
