#pragma once
// The host's frame: its main window owns pop-ups and modal dialogs. Content windows that float
// on their own are registered with it while shown.
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

class UIFrameI : public virtual ServiceInterfaceI {
public:
    // Null when the host has no main window.
    virtual HWND GetMainWindow() = 0;
    virtual void RegisterWindow(Zarn::Utility::Handle<ContentWindowI> window, const ParamMap& params) = 0;
    virtual void UnregisterWindow(Zarn::Utility::Handle<ContentWindowI> window) = 0;
};

} // namespace Zarn::Interface
