#pragma once
// Derived price data of the host: the price used where a contract has no trade, and the
// normalisation of scaled prices so they compare with the rows of the host's records.
#include <cstdint>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>

namespace Zarn::Interface {

class AdvanceDataSvcI : public virtual ServiceInterfaceI {
public:
    // `price` in price-scale units; when it is 0 the reference `ref` stands in for it.
    virtual std::int32_t ResolvePrice(std::int32_t price, std::int32_t ref) = 0;
    virtual std::int32_t NormalizePrice(std::int32_t price, std::int32_t ref) = 0;
    // True when the host settles the contract daily, so that the settlement price (snapshot
    // offset 4) is the reference rather than the previous close (offset 0).
    virtual bool HasDerivedData(const Zarn::STKPTR& stk) = 0;
    // The price of a contract that has not traded yet (scaled); 0 for an unknown contract.
    virtual std::int32_t GetDefaultPrice(const Zarn::STKPTR& stk) = 0;
};

} // namespace Zarn::Interface
