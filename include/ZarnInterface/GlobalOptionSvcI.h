#pragma once
// The host's global options, "Zarn.Platform.Service.GlobalOptionSvc", as one JSON object of
// groups, e.g. {"行情配置": {"内容窗口.公共参数.合约计算涨跌方式": 1}} (a dotted text is one key).
#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class GlobalOptionSvcI : public virtual ServiceInterfaceI {
public:
    // A null selector asks for every group.
    virtual void GetOptions(Json::Value& options, const Json::Value& selector) = 0;
};

} // namespace Zarn::Interface
