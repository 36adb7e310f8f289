// The condition-order document: trigger, order, automatic stop and the cloud's fixed members.
#include "CloudConditionDocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>

namespace CloudConditionDetail {

namespace {

// Turns a checked order request into the cloud's condition-order document and then into the
// envelope that carries it. BuildDocument asks the host's services for identity, time, settings
// and trading codes and nests the order as OrderAction, SmartOrder, Order; the anonymous helpers
// supply its trigger condition, price category and limit price. ContractInformation comes before
// it, since its answer has the shape expected in the input's info. BuildWrapper comes last and
// flattens the document to text, so later edits to the document don't reach the wrapper.
constexpr const char* kDrawOrderSection = "画线下单设置";
constexpr const char* kProduct = "期货";
// A trigger equal to the last price waits for the price to rise: the tolerance is the
// single-precision constant the cloud's other clients compare with.
constexpr double kTriggerTolerance = static_cast<double>(1e-8f);

std::string TextOf(const Json::Value& object, const char* key)
{
    return JsonGetString(object, key, "");
}

// The first element's member of an answer that is a list, "" when absent.
std::string FirstElementText(const Json::Value& list, const char* key)
{
    if (!list.isArray() || list.empty())
        return {};
    return TextOf(list[0], key);
}

// A member of the contract information, which the lookup of an option by its code gives as a
// contract value ("ExchangeCode", "ContractCode") rather than as details ("54", "63").
std::string InfoText(const Json::Value& info, const char* field, const char* valueKey)
{
    // The numbered field wins when it holds text; a number or null there falls through to the
    // named key, so one call serves both shapes ContractInformation can return.
    if (info.isObject() && info[field].isString())
        return info[field].asString();
    return TextOf(info, valueKey);
}

// The decimals the tick is written with ("0.02" has two); -1 when there is no tick text.
int TickDecimals(const Json::Value& info)
{
    const Json::Value& tick = info.isObject() ? info["245"] : Json::Value::nullSingleton();
    // Text is required because a JSON number no longer shows how it was written: "0.20" must count
    // two decimals. -1 stays distinct from 0, which is the real answer for a tick such as "5".
    if (!tick.isString())
        return -1;
    const std::string text = tick.asString();
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The order's own limit price: the trigger moved by the over-price ticks, written with the
// contract's decimals so that a fractional price reaches the order whole.
std::string LimitPriceText(const Json::Value& info, double trigger)
{
    const int ticks = GetZRXConfigSvc()->GetOverPriceTicks(kProduct);
    const double tick = TextToDouble(JsonGetString(info, "245", "0.0"));
    // With a trigger of 71.5, 2 over-price ticks and a tick of "0.02" this gives 71.54, written
    // with the tick's two decimals. An absent tick counts as 0.0 and leaves the trigger unmoved.
    const double price = trigger + ticks * tick;
    const int decimals = TickDecimals(info);
    return decimals >= 0 ? DoubleToText(price, decimals) : DoubleToText(price, -1);
}

// What one price setting puts into the order: text goes to LimitPriceType and offset to
// LimitPriceOffset, while limitPrice decides whether the order carries a LimitPrice of its own.
struct PriceCategory {
    std::string text;
    int offset = 0;
    bool limitPrice = false;
};

PriceCategory CategoryOf(char32_t code, std::int32_t direction)
{
    const std::string modeText = PriceModeText(CharText(code));
    // The setting is a character code, not a small number: 50 is '2' and gives 对手价 with offset 1.
    // A code without its own case keeps the text PriceModeText gave.
    switch (code) {
    case U'0':
        return {"触发价", 0, true};
    case U'1':
        return {"对手价", 0, false};
    case U'2':
        return {"对手价", 1, false};
    case U'i':
        return {direction == '0' ? "跌停价" : direction == '1' ? "涨停价" : modeText, 0, false};
    default:
        return {modeText, 0, false};
    }
}

// Builds five fixed slots: price, time, null, null and a closing entry with both members. The
// price condition must stay at index 0, where ConditionFitsRow looks for it.
Json::Value ConditionList(double trigger, const std::string& op)
{
    Json::Value price(Json::objectValue);
    price["Type"] = "最新价";
    price["Operator"] = op;
    price["Value"] = trigger;
    price["Counter"] = 1;
    Json::Value first(Json::objectValue);
    first["Price"] = price;
    Json::Value time(Json::objectValue);
    time["Time"] = "";
    Json::Value last(Json::objectValue);
    last["Price"] = Json::Value();
    last["Time"] = "";
    Json::Value list(Json::arrayValue);
    list.append(first);
    list.append(time);
    list.append(Json::Value());
    list.append(Json::Value());
    list.append(last);
    return list;
}

std::string TriggerOperator(const DocumentInput& in)
{
    Zarn::Interface::QuoteSnapshot quote;
    GetZRXContractSvc()->GetQuoteSnapshot(*in.contract, quote);
    // Dividing by the scale brings the quote into the trigger's units: 35000 at scale 10 is 3500,
    // so a trigger of 3490 gives "<=" and one of 3510 gives ">=". A zero scale takes the last
    // price as 0, so a positive trigger then gives ">=".
    const double last = in.priceScale == 0.0 ? 0.0 : static_cast<double>(quote.LastPrice) / in.priceScale;
    return last >= in.param->fRealPrice + kTriggerTolerance ? "<=" : ">=";
}

} // namespace

std::string CharText(char32_t code)
{
    std::string out;
    // The lead byte tells the length, and the bytes after it carry six bits each under 0x80.
    // U+4E2D takes the three-byte branch and becomes E4 B8 AD.
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return out;
}

int IntMember(const Json::Value& object, const char* key, int fallback)
{
    if (!object.isObject() || !object.isMember(key))
        return fallback;
    const Json::Value& value = object[key];
    if (value.isInt())
        return value.asInt();
    if (value.isDouble() && value.isConvertibleTo(Json::intValue) && std::trunc(value.asDouble()) == value.asDouble())
        return value.asInt();
    if (value.isString()) {
        const std::string text = value.asString();
        int out = 0;
        const char* end = text.data() + text.size();
        // from_chars accepts no leading space or plus sign, and the stop test refuses trailing
        // text: "51" gives 51, while " 51", "+51", "51x" and an overflowing number give the
        // fallback.
        auto [stop, error] = std::from_chars(text.data(), end, out);
        if (error == std::errc() && stop == end && !text.empty())
            return out;
    }
    return fallback;
}

bool IsEmptyJson(const Json::Value& value)
{
    return value.isNull() || ((value.isObject() || value.isArray()) && value.empty());
}

Json::Value ContractInformation(const Json::Value& account, const Zarn::STKPTR& contract)
{
    Json::Value info;
    GetZRXContractSvc()->GetAccountContractInfo(info, account, contract);
    // The lookup by code may answer with named keys, which InfoText accepts. The result can still
    // be empty, so a caller has to test it before building an order on it.
    if (IsEmptyJson(info) && GetOptionsDataSvc()->IsOptionContract(contract))
        GetZRXContractSvc()->FindContract(info, account, contract.ZRCode);
    return info;
}

Json::Value BuildDocument(const DocumentInput& in)
{
    // The input's account, param, contract, info and accountObject are dereferenced without a null
    // test, so the caller must set them and keep them alive during the call.
    const Json::Value& account = *in.account;
    const ConditionOrderParam& param = *in.param;
    auto engine = GetZRXEngineSvc();
    auto cloud = GetCloudService();
    Json::Value doc(Json::objectValue);

    std::string customerId;
    cloud->GetCustomerId(customerId);
    doc["CustomerId"] = customerId;

    Json::Value key(Json::objectValue);
    key["ExchangeCode"] = InfoText(*in.info, "54", "ExchangeCode");
    key["ContractCode"] = InfoText(*in.info, "63", "ContractCode");
    doc["Contracts"] = Json::Value(Json::arrayValue);
    doc["Contracts"].append(key);

    Json::Value settings;
    GetZRXConfigSvc()->GetSection(kDrawOrderSection, settings, 1);

    std::string text;
    engine->GetTimeText(text);
    doc["CreateTime"] = text;
    engine->GetTimeText(text);
    doc["UpdateTime"] = text;
    engine->GetTradeDate(text, account);
    doc["TradeDate"] = text;
    // The setting holds a character code: a stored 51, the code of '3', gives 1, as does an absent
    // or unreadable setting; other values give 2.
    doc["TimeCondition"] = IntMember(settings, "画线下单有效时长", '3') == '3' ? 1 : 2;
    doc["ConditionChoiced"] = 1;
    doc["ConditionList"] = ConditionList(param.fRealPrice, TriggerOperator(in));

    Json::Value action(Json::objectValue);
    action["ActionType"] = 1;
    Json::Value smart(Json::objectValue);
    smart["SplitOrderEnable"] = false;
    smart["ReorderEnable"] = false;
    smart["CancelOrderEnable"] = false;

    Json::Value order(Json::objectValue);
    const Json::Value& eaccount = account.isObject() ? account["EAccountID"] : Json::Value::nullSingleton();
    // Two members are added below, so a copy is taken and the caller's account stays as it was.
    // Without an EAccountID object the additions go into an empty one.
    Json::Value eaccountCopy = eaccount.isObject() ? eaccount : Json::Value(Json::objectValue);
    Json::Value accountInfo;
    in.accountObject->GetAccountInfo(accountInfo, "");
    eaccountCopy["879"] = TextOf(accountInfo, "SeatNumber");
    eaccountCopy["895"] = customerId;
    order["EAccountId"] = eaccountCopy;
    order["Contract"] = key;
    order["Volume"] = param.iAmount;
    if (param.iDestDirect == '0' || param.iDestDirect == '1')
        order["Direction"] = param.iDestDirect == '0' ? "0" : "1";
    order["OffsetFlag"] = param.bClosePosition ? "6" : "0";
    order["PriceType"] = "2";
    const char32_t categoryCode = static_cast<char32_t>(IntMember(settings, "画线下单价格类别", '1'));
    const PriceCategory category = CategoryOf(categoryCode, param.iDestDirect);
    order["LimitPriceType"] = category.text;
    if (category.limitPrice)
        order["LimitPrice"] = LimitPriceText(*in.info, param.fRealPrice);
    order["LimitPriceOffset"] = category.offset;
    Json::Value user;
    cloud->GetCloudUser(user);
    order["UserAccountID"] = TextOf(user, "userId");

    Json::Value codesKey(Json::objectValue);
    codesKey["54"] = key["ExchangeCode"];
    codesKey["63"] = key["ContractCode"];
    Json::Value codes;
    engine->QueryTradingCodes(codes, account, codesKey);
    Json::Value raw(Json::objectValue);
    raw["119"] = in.hedgeFlag;
    raw["40"] = "2";
    raw["41"] = "3";
    raw["42"] = "1";
    raw["495"] = "1";
    raw["683"] = "0";
    raw["52"] = FirstElementText(codes, "52");
    raw["161"] = FirstElementText(codes, "161");
    order["ExtRawData"] = raw;
    // Assignment copies the JSON value, so order must be complete here; a member set on it later
    // would not reach the document. The same holds for smart and action below.
    smart["Order"] = order;

    Json::Value splitRequest(Json::objectValue);
    splitRequest["63"] = key["ContractCode"];
    splitRequest["40"] = "2";
    Json::Value split;
    engine->SplitOrder(split, account, splitRequest, 3);
    smart["SplitOrder"] = JsonGetValue(split, "SplitOrder", Json::Value());
    // Replaces the false set earlier with the engine's answer; the default for an answer without
    // this member is null, not false.
    smart["SplitOrderEnable"] = JsonGetValue(split, "SplitOrderEnable", Json::Value());
    action["SmartOrder"] = smart;
    doc["OrderAction"] = action;

    doc["Source"] = "PC";
    doc["SuspendTimeToOpen"] = true;
    doc["TrackingTarget"] = false;
    doc["CustomFlag"] = param.bClosePosition ? "200" : "100";
    cloud->GetVersionText(text);
    doc["Version"] = text;

    // The stop belongs to the position this order opens, so a closing order gets none. The test is
    // needed because the editor can leave bAutoStopLoss set after the user switches to closing.
    if (param.bAutoStopLoss && !param.bClosePosition) {
        Json::Value params(Json::objectValue);
        const bool found = GetZRXConfigSvc()->GetAutoStopParams(account, kProduct, params, *in.info,
                                                                param.iDestDirect == '0' ? "0" : "1");
        Json::Value stop(Json::objectValue);
        if (found) {
            doc["PresetStopPosition"] = true;
            const Json::Value configured = JsonGetValue(params, "PositionStop", Json::Value());
            if (configured.isObject())
                stop = configured;
        }
        // Written after the configured stop is copied in, so it overrides an OffsetFlag from the
        // settings. When no parameters were found, PositionStop holds just this flag and
        // PresetStopPosition stays absent.
        stop["OffsetFlag"] = param.bCloseTodayFirst ? "6" : "3";
        doc["PresetStopOrder"]["PositionStop"] = stop;
    }
    return doc;
}

Json::Value BuildWrapper(const Json::Value& document, const std::string& binding)
{
    Json::Value wrapper(Json::objectValue);
    wrapper["conditionValue"] = JsonToCompactText(document);
    wrapper["bindID"] = binding;
    wrapper["type"] = "1";
    wrapper["subType"] = "0";
    const Json::Value& contracts = document["Contracts"];
    // Without a contract both name members are left out instead of being written as empty text.
    if (contracts.isArray() && !contracts.empty()) {
        const std::string code = TextOf(contracts[0], "ContractCode");
        wrapper["contractName"] = code;
        wrapper["name"] = code;
    }
    return wrapper;
}

} // namespace CloudConditionDetail
