#pragma once
// The contract that is active in the host (the one the quote window shows).
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>

namespace Zarn::Interface {

class ActiveStkServiceI : public virtual ServiceInterfaceI {
public:
    // Leaves `stk` unchanged when no contract is active.
    virtual void GetActiveStock(Zarn::STKPTR& stk) = 0;
    virtual void SetActiveStock(const Zarn::STKPTR& stk) = 0;
};

} // namespace Zarn::Interface
