#pragma once
// What the condition-order dialogs ask their opener: whether automatic stop-loss/take-profit
// parameters are configured for the opener's contract and a side ('0' long, '1' short).
class IFastMouseback {
public:
    virtual ~IFastMouseback() = default;
    virtual bool CheckAutoStopParam(int side) = 0;
};
