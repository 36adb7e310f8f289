#pragma once
// The host tells a content window that the contract of its activity changed. The options carry
// {"Options": {"SubscribeNow": bool}} and the caller's hints ("InvalidStk", "ListDblClicked",
// "RowData", ...).
#include <cstdint>

#include <json/value.h>

#include <ZarnInterface/StkPtr.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class StockCommunicatorI : public virtual Zarn::Utility::Shared {
public:
    // `unused` is not read by the windows of this system.
    virtual bool ChangeStock(const Zarn::STKPTR& stk, std::intptr_t unused, const Json::Value& options) = 0;
};

} // namespace Zarn::Interface
