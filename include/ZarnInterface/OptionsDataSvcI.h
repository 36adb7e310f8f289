#pragma once
// Options data of the host's catalogue: strikes, call or put, the underlying, moneyness.
#include <cstdint>
#include <memory>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>

namespace Zarn::Interface {

class OptionsDataSvcI : public virtual ServiceInterfaceI {
public:
    virtual bool IsOptionContract(const Zarn::STKPTR& stk) = 0;
    // The underlying's record of an option; false and an empty pointer for anything else.
    virtual bool GetOptionRecord(std::shared_ptr<Zarn::STKPTR>& underlying, const Zarn::STKPTR& option) = 0;
    // The strike in the option's price-scale units; 0 for a non-option.
    virtual std::int32_t GetStrikePrice(const Zarn::STKPTR& option) = 0;
    // Below 0 a call, above 0 a put, 0 not an option.
    virtual int GetOptionKind(const Zarn::STKPTR& option) = 0;
    // `valuation` := 1 in the money, -1 out of the money, 0 at the money or unknown.
    virtual void GetOptionValuation(const Zarn::STKPTR& option, int& valuation) = 0;
    // The options whose underlying is named by `key` (ZRXContractI::GetRelatedKey).
    virtual void QueryOptionList(std::vector<Zarn::STKPTR>& options, const Json::Value& key) = 0;
};

} // namespace Zarn::Interface
