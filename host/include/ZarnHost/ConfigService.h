#pragma once
// The host's settings service, "Zarn.Platform.Service.ZRXConfig", over a SettingsStore.
//
// Sections the add-in names ("快鼠配置", "期货下单设置", "画线下单设置", "其他设置") are kept as
// they are named. The host's own answers live in sections of its own:
//   "产品参数"      {product: {"下单后清除价格", "下单后重置价格类型", "下单后重置数量", "默认开仓手数",
//                   "默认平仓手数", "列表点击价格类型", "默认平仓开平标志", "平仓价格类型", "超价跳数",
//                   "默认投保标志"}}
//   "价格编辑框"    {"工作模式"}
//   "链接"          {link name: address}
//   "账户设置"      {account id text or "默认": {flag name: bool}}
//   "交易密码复核"  {"启用", "标志", "值"}
//   "自动止损"      {account id text or "默认": {contract code or "默认": {"0"/"1": {"PositionStop": ...}}}}
#include <memory>
#include <string>

#include <json/value.h>

#include <ZarnHost/ServiceBase.h>
#include <ZarnHost/SettingsStore.h>
#include <ZarnInterface/ZRXConfigI.h>

namespace Zarn::Host {

class Transcript;

class ConfigService : public ServiceBase, public Zarn::Interface::ZRXConfigI {
public:
    // Changes (not reads) are written to the transcript when one is given.
    explicit ConfigService(std::shared_ptr<SettingsStore> store, Transcript* transcript = nullptr);

    bool GetSection(const std::string& section, Json::Value& value, std::int32_t flag) override;
    bool SetSection(const std::string& section, const Json::Value& value) override;
    bool GetBool(const std::string& section, const std::string& key, bool& value, std::int32_t flag) override;
    bool GetInt(const std::string& section, const std::string& key, std::int32_t& value, std::int32_t flag) override;
    bool SetValue(const std::string& section, const std::string& key, const Json::Value& value) override;
    bool GetLinkUrl(const std::string& name, std::string& url, std::int32_t flag) override;

    bool GetClearPriceAfterOrder(const std::string& product) override;
    bool GetResetPriceTypeAfterOrder(const std::string& product) override;
    bool GetResetVolumeAfterOrder(const std::string& product) override;
    std::int32_t GetDefaultVolume(const std::string& product, const Json::Value& contract, std::int32_t open) override;
    std::int32_t GetPriceEditWorkMode() override;
    std::string GetListClickPriceType(const std::string& product) override;
    std::int32_t GetDefaultCloseOffset(const std::string& product) override;
    std::string GetClosePriceType(const std::string& product) override;
    std::int32_t GetOverPriceTicks(const std::string& product) override;
    bool GetAutoStopParams(const Json::Value& account, const std::string& product, Json::Value& params,
                           const Json::Value& contractInfo, const std::string& side) override;
    bool GetAccountFlag(const Json::Value& account, const std::string& name) override;
    std::string GetDefaultHedgeFlag(const std::string& product) override;
    bool IsPasswordRecheckOn(const Json::Value& selector) override;
    bool GetPasswordRecheckFlag(const Json::Value& selector) override;
    std::int32_t GetPasswordRecheckValue(const Json::Value& selector) override;

    SettingsStore& Store() { return *m_store; }

private:
    Json::Value ProductValue(const std::string& product, const char* key) const;

    void Record(const char* op, const std::string& section, const std::string* key, const Json::Value& value);

    std::shared_ptr<SettingsStore> m_store;
    Transcript* m_transcript;
};

} // namespace Zarn::Host
