/*
 * Answers typed settings questions from the SettingsStore and writes changes back to it. Values
 * are read from the store on each call, and a missing or wrongly typed one turns into a default or
 * a false return. Product settings pass through ProductValue; account settings are looked up under
 * AccountKey first and then under "默认". Writes go to the transcript as well, reads do not.
 */
#include <ZarnHost/ConfigService.h>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

namespace {

bool AsBool(const Json::Value& v, bool fallback)
{
    return v.isBool() ? v.asBool() : fallback;
}

// The type must match: the text "5" gives the fallback, as does a number outside the 32-bit range.
std::int32_t AsInt(const Json::Value& v, std::int32_t fallback)
{
    return v.isInt() ? v.asInt() : fallback;
}

std::string AsText(const Json::Value& v, const std::string& fallback)
{
    return v.isString() ? v.asString() : fallback;
}

// The key under which per-account settings are kept: the compact text of "EAccountID".
std::string AccountKey(const Json::Value& account)
{
    const Json::Value& id = account.isObject() ? account["EAccountID"] : Json::Value::nullSingleton();
    // A text id is used as it is, while an object becomes its one-line text, so the stored key
    // must be written in exactly that form. No id gives an empty key.
    return id.isNull() ? std::string() : (id.isString() ? id.asString() : Transcript::ToLine(id));
}

} // namespace

ConfigService::ConfigService(std::shared_ptr<SettingsStore> store, Transcript* transcript)
    : ServiceBase("ZRXConfig"), m_store(std::move(store)), m_transcript(transcript)
{
}

void ConfigService::Record(const char* op, const std::string& section, const std::string* key, const Json::Value& value)
{
    if (m_transcript == nullptr)
        return;
    Json::Value event;
    event["kind"] = "config";
    event["op"] = op;
    event["section"] = section;
    if (key != nullptr)
        event["key"] = *key;
    event["value"] = value;
    m_transcript->Record(std::move(event));
}

// Always returns true, so the result says nothing about whether the section exists.
bool ConfigService::GetSection(const std::string& section, Json::Value& value, std::int32_t)
{
    value = m_store->Section(section);
    return true;
}

bool ConfigService::SetSection(const std::string& section, const Json::Value& value)
{
    // Recorded before the store is asked, so the transcript also shows writes the store refuses.
    Record("SetSection", section, nullptr, value);
    return m_store->SetSection(section, value);
}

bool ConfigService::GetBool(const std::string& section, const std::string& key, bool& value, std::int32_t)
{
    const Json::Value stored = m_store->Get(section, key);
    // `value` keeps what the caller put there when false is returned, so it can carry the default.
    if (!stored.isBool())
        return false;
    value = stored.asBool();
    return true;
}

bool ConfigService::GetInt(const std::string& section, const std::string& key, std::int32_t& value, std::int32_t)
{
    const Json::Value stored = m_store->Get(section, key);
    if (!stored.isInt())
        return false;
    value = stored.asInt();
    return true;
}

bool ConfigService::SetValue(const std::string& section, const std::string& key, const Json::Value& value)
{
    Record("SetValue", section, &key, value);
    return m_store->Set(section, key, value);
}

bool ConfigService::GetLinkUrl(const std::string& name, std::string& url, std::int32_t)
{
    url = AsText(m_store->Get("链接", name), "");
    return !url.empty();
}

Json::Value ConfigService::ProductValue(const std::string& product, const char* key) const
{
    // Const, so that operator[] on an unknown product gives null instead of adding an entry. The
    // method returns a copy because this section ends with the call.
    const Json::Value section = m_store->Section("产品参数");
    const Json::Value& values = section[product];
    return values.isObject() ? values[key] : Json::Value();
}

bool ConfigService::GetClearPriceAfterOrder(const std::string& product)
{
    return AsBool(ProductValue(product, "下单后清除价格"), false);
}

bool ConfigService::GetResetPriceTypeAfterOrder(const std::string& product)
{
    return AsBool(ProductValue(product, "下单后重置价格类型"), false);
}

bool ConfigService::GetResetVolumeAfterOrder(const std::string& product)
{
    return AsBool(ProductValue(product, "下单后重置数量"), false);
}

std::int32_t ConfigService::GetDefaultVolume(const std::string& product, const Json::Value&, std::int32_t open)
{
    // Non-zero `open` picks the opening volume and zero the closing one; 0 comes back when none is
    // set.
    return AsInt(ProductValue(product, open != 0 ? "默认开仓手数" : "默认平仓手数"), 0);
}

std::int32_t ConfigService::GetPriceEditWorkMode()
{
    return AsInt(m_store->Get("价格编辑框", "工作模式"), 0);
}

std::string ConfigService::GetListClickPriceType(const std::string& product)
{
    return AsText(ProductValue(product, "列表点击价格类型"), "1");
}

std::int32_t ConfigService::GetDefaultCloseOffset(const std::string& product)
{
    const std::string flag = AsText(ProductValue(product, "默认平仓开平标志"), "1");
    // The flag is returned as a character code: "2" gives 50, and an empty text counts as "1",
    // giving 49.
    return flag.empty() ? '1' : static_cast<unsigned char>(flag[0]);
}

std::string ConfigService::GetClosePriceType(const std::string& product)
{
    return AsText(ProductValue(product, "平仓价格类型"), "1");
}

std::int32_t ConfigService::GetOverPriceTicks(const std::string& product)
{
    return AsInt(ProductValue(product, "超价跳数"), 0);
}

bool ConfigService::GetAutoStopParams(const Json::Value& account, const std::string&, Json::Value& params,
                                      const Json::Value& contractInfo, const std::string& side)
{
    const Json::Value section = m_store->Section("自动止损");
    const std::string contract =
        contractInfo.isObject() && contractInfo["63"].isString() ? contractInfo["63"].asString() : std::string();
    // Four places are tried, the most specific first: the account with the contract, the account
    // with "默认", then "默认" with the contract and with "默认". An account's general entry therefore
    // beats a default made for the contract.
    for (const std::string& who : {AccountKey(account), std::string("默认")}) {
        const Json::Value& byContract = section[who];
        if (!byContract.isObject())
            continue;
        for (const std::string& what : {contract, std::string("默认")}) {
            const Json::Value& bySide = byContract[what];
            // An entry without "PositionStop" is skipped and the search goes on; `params` is
            // written only on success.
            if (bySide.isObject() && bySide[side].isObject() && bySide[side].isMember("PositionStop")) {
                params = bySide[side];
                return true;
            }
        }
    }
    return false;
}

bool ConfigService::GetAccountFlag(const Json::Value& account, const std::string& name)
{
    const Json::Value section = m_store->Section("账户设置");
    const Json::Value& own = section[AccountKey(account)];
    // An account's own false wins over a true under "默认"; only a missing or non-boolean value
    // falls through.
    if (own.isObject() && own[name].isBool())
        return own[name].asBool();
    const Json::Value& fallback = section["默认"];
    return fallback.isObject() && AsBool(fallback[name], false);
}

std::string ConfigService::GetDefaultHedgeFlag(const std::string& product)
{
    return AsText(ProductValue(product, "默认投保标志"), "1");
}

bool ConfigService::IsPasswordRecheckOn(const Json::Value&)
{
    return AsBool(m_store->Get("交易密码复核", "启用"), false);
}

bool ConfigService::GetPasswordRecheckFlag(const Json::Value&)
{
    return AsBool(m_store->Get("交易密码复核", "标志"), false);
}

std::int32_t ConfigService::GetPasswordRecheckValue(const Json::Value&)
{
    return AsInt(m_store->Get("交易密码复核", "值"), 0);
}

} // namespace Zarn::Host
