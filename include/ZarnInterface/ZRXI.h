#pragma once
// The panel functions of a component's service, called by the host: show (1001), hide (1002)
// and close (1003) a docked panel, message pre-translation for the panels, component facts.
#include <cstdint>

#include <json/value.h>

#include <ZarnInterface/FuncRequest.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class ZRXI : public virtual Zarn::Utility::Shared {
public:
    // The panel's window handle as an integer, 0, 1, or -1 for a null request.
    virtual std::int32_t CallFunc(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                  const Json::Value& placement, const Json::Value& extra) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void GetComponentInfo(Json::Value& info) = 0;
};

} // namespace Zarn::Interface
