/*
 * Offers the add-in to the host as a platform service and passes panel requests and window
 * messages on to the application object. The entry points that reach panels first switch to this
 * library's module state, because MFC would otherwise look up dialog templates and window maps in
 * the calling module.
 */
#include <ZarnShell/AddinService.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnShell/AddinApp.h>

namespace Zarn::Service {

ZRXAddinFutureInterface::ZRXAddinFutureInterface() : ServiceInterface("Zarn.Platform.Service.ZRXAddinFuture", 1) {}

std::map<std::string, std::string>& ZRXAddinFutureInterface::GetExchangeMap(
    std::map<std::string, std::string>& exchanges, const Json::Value& selector)
{
    // Without the contract service the handle throws, as every caller of this service expects.
    GetZRXContractSvc()->GetExchangeMap(exchanges, selector);
    return exchanges;
}

// Returns -1 for a null request and 0 for a function number not listed below; otherwise the
// application object's answer goes back unchanged.
std::int32_t ZRXAddinFutureInterface::CallFunc(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                               const Json::Value& placement, const Json::Value& extra)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (request == nullptr)
        return -1;
    switch (request->nFuncNo) {
    case ZRXTemplate::FUNC_SHOW_DOCKED_PANEL: return GetAddinApp().ShowDockedPanel(request, account, placement, extra);
    case ZRXTemplate::FUNC_HIDE_DOCKED_PANEL: return GetAddinApp().HideDockedPanel(request);
    case ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL: return GetAddinApp().CloseEmbeddedPanel(request);
    default: return 0;
    }
}

BOOL ZRXAddinFutureInterface::PreTranslateMessage(MSG* msg)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return GetAddinApp().PreTranslateMessage(msg);
}

// Writes its keys into the caller's value and leaves other keys alone, so info must be null or an
// object.
void ZRXAddinFutureInterface::GetComponentInfo(Json::Value& info)
{
    info["ComponentID"] = "102";
    info["ComponentName"] = "交易组件_期货";
    info["ComponentAuthor"] = "";
    info["ComponentFile"] = "ZRXAddinFuture.dll";
    info["ComponentCreateDate"] = 20161218;
    info["ComponentModifyDate"] = 20161220;
    info["ComponentVersion"] = "B001";
}

} // namespace Zarn::Service
