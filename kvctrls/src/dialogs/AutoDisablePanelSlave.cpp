/*
 * Marks the slave as disabled and detaches its message handler when the window goes, and detaches
 * again at destruction.
 */
#include <KVCtrls/AutoDisablePanelSlave.h>

CAutoDisablePanelSlave::CAutoDisablePanelSlave() = default;

CAutoDisablePanelSlave::~CAutoDisablePanelSlave()
{
    DetachHandler();
}

void CAutoDisablePanelSlave::WindowGone()
{
    m_bDisabled = true;
    DetachHandler();
}
