#pragma once
// The host's log, "Zarn.Platform.Service.Log". Codes are chosen by the caller; the module names
// the writer ("期货组件"). No result is read.
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class LogServiceI : public virtual ServiceInterfaceI {
public:
    virtual void WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1,
                          const std::string& text2, const std::string& module) = 0;
    virtual void WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2,
                           const std::string& module) = 0;
    // A trade-log mark written before each order is sent, e.g. (10, 1, 0).
    virtual void WriteTradeLog(std::int32_t code, std::int32_t a, std::int32_t b) = 0;
    // An operation-log line: (context, 40, 14, "快鼠下单", action, detail).
    virtual void WriteOperationLog(const Json::Value& context, std::int32_t kind, std::int32_t code,
                                   const std::string& module, const std::string& action,
                                   const std::string& detail) = 0;
};

} // namespace Zarn::Interface
