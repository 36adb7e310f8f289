#pragma once
// The host's settings, "Zarn.Platform.Service.ZRXConfig": sections of keys the user stores
// ("快鼠配置", "期货下单设置", ...), per-product order defaults (the product is "期货"), help
// links and the trading-password re-check.
//
//     bool centre = true;                                  // the default
//     config->GetBool("快鼠配置", "最新价自动居中", centre, 1); // unchanged when nothing is stored
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class ZRXConfigI : public virtual ServiceInterfaceI {
public:
    // The whole section as an object (an empty object when nothing is stored). `flag` is 1.
    virtual bool GetSection(const std::string& section, Json::Value& value, std::int32_t flag) = 0;
    virtual bool SetSection(const std::string& section, const Json::Value& value) = 0;
    // The stored value, or `value` left as preset when none of that type is stored.
    virtual bool GetBool(const std::string& section, const std::string& key, bool& value, std::int32_t flag) = 0;
    virtual bool GetInt(const std::string& section, const std::string& key, std::int32_t& value,
                        std::int32_t flag) = 0;
    virtual bool SetValue(const std::string& section, const std::string& key, const Json::Value& value) = 0;
    // An empty address when the link is unknown.
    virtual bool GetLinkUrl(const std::string& name, std::string& url, std::int32_t flag) = 0;

    virtual bool GetClearPriceAfterOrder(const std::string& product) = 0;
    virtual bool GetResetPriceTypeAfterOrder(const std::string& product) = 0;
    virtual bool GetResetVolumeAfterOrder(const std::string& product) = 0;
    // 0 means no default. `open` is 1 for an opening order, 0 for a close.
    virtual std::int32_t GetDefaultVolume(const std::string& product, const Json::Value& contract,
                                          std::int32_t open) = 0;
    virtual std::int32_t GetPriceEditWorkMode() = 0;
    // The price-mode code shown after a position double-click.
    virtual std::string GetListClickPriceType(const std::string& product) = 0;
    // The offset-flag character used to close, as its character code ('1', 'y', ...).
    virtual std::int32_t GetDefaultCloseOffset(const std::string& product) = 0;
    // The price-type code ("40") of closing orders.
    virtual std::string GetClosePriceType(const std::string& product) = 0;
    virtual std::int32_t GetOverPriceTicks(const std::string& product) = 0;
    // True when the user keeps automatic stop parameters for the contract and side ("0" buy,
    // "1" sell); `params` then holds "PositionStop".
    virtual bool GetAutoStopParams(const Json::Value& account, const std::string& product, Json::Value& params,
                                   const Json::Value& contractInfo, const std::string& side) = 0;
    // A per-account switch such as "撤单无需确认".
    virtual bool GetAccountFlag(const Json::Value& account, const std::string& name) = 0;
    // Its first character is the hedge-flag character.
    virtual std::string GetDefaultHedgeFlag(const std::string& product) = 0;

    virtual bool IsPasswordRecheckOn(const Json::Value& selector) = 0;
    virtual bool GetPasswordRecheckFlag(const Json::Value& selector) = 0;
    virtual std::int32_t GetPasswordRecheckValue(const Json::Value& selector) = 0;
};

} // namespace Zarn::Interface
