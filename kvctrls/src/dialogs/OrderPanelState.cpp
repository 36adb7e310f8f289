// The order-panel base's trading state: the contract and its quote, positions, the queries
// answered through hooks, and the side prices.
#include <KVCtrls/ZrDlgOrderPanelBase.h>

#include <KVCtrls/PositionFigures.h>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include "../HostServices.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <strings.h>

namespace {

std::string Text(const Json::Value& record, const char* key)
{
    // A record that is not an object is read as null, because jsoncpp's lookup by name accepts
    // only objects and null. Numbers come back as text; null, booleans and nested values give an
    // empty string.
    const Json::Value& v = record.isObject() ? record[key] : Json::Value::nullSingleton();
    return v.isString() ? v.asString() : (v.isNumeric() ? v.asString() : std::string());
}

int Int(const Json::Value& record, const char* key, int fallback)
{
    const Json::Value& v = record.isObject() ? record[key] : Json::Value::nullSingleton();
    // A quantity past 32 bits is shown as the largest one instead of losing the answer.
    if (v.isNumeric()) {
        // NaN, infinity and fractions such as 2.5 give the fallback, while 3000000000 becomes
        // 2147483647. The clamp has to come before the cast, since converting a double outside the
        // range of int is undefined.
        const double d = v.asDouble();
        if (!std::isfinite(d) || d != std::trunc(d))
            return fallback;
        return static_cast<int>(std::clamp(d, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    }
    if (v.isString())
        return TextToInt(v.asString());
    return fallback;
}

double Double(const Json::Value& record, const char* key)
{
    // A missing member yields 0.0, so callers cannot tell it from a real zero.
    const Json::Value& v = record.isObject() ? record[key] : Json::Value::nullSingleton();
    if (v.isNumeric())
        return v.asDouble();
    if (v.isString())
        return TextToDouble(v.asString());
    return 0.0;
}

} // namespace

bool CZrDlgOrderPanelBase::IsCurrent(const Json::Value& record) const
{
    // The null test matters because two null keys compare equal: without it a record naming no
    // contract would match a panel whose own key is null.
    const Json::Value key = MakeContractKey(m_jsContract);
    return m_bContractValid && !key.isNull() && MakeContractKey(record) == key;
}

Json::Value CZrDlgOrderPanelBase::ContractRequest() const
{
    // The contract key stays part of the request because the answer's hook hands the request to
    // IsCurrent, which compares that key with the panel's contract.
    Json::Value request = MakeContractKey(m_jsContract);
    if (request.isNull())
        request = Json::Value(Json::objectValue);
    request[FID_HEDGE_FLAG] = std::string(1, m_cHedgeFlag);
    return request;
}

void CZrDlgOrderPanelBase::ClearContract()
{
    // Runs first, so that the assignments below have the last word on the fields they set.
    InitMemberData();
    m_stkCur = Zarn::STKPTR();
    m_jsContractInfo = Json::Value();
    m_quoteHandler->Clear();
    m_bHasQuote = false;
    m_quote = Zarn::Interface::QuoteSnapshot();
    m_book = KVCtrls::PriceBook();
    m_iLastPrice = m_iRefPrice1 = m_iRefPrice2 = 0;
    // -1 stands for "not known", as opposed to an answered 0; OnQueryMaxOpenCB falls back to the
    // same value.
    m_iMaxOpenBuy = m_iMaxOpenSell = -1;
    m_iHoldLong = m_iHoldShort = m_iCloseLong = m_iCloseShort = m_iCloseTodayLong = m_iCloseTodayShort = 0;
    m_dbMarginRatio = 0.0;
    for (double& rate : m_dbCommission)
        rate = 0.0;
    m_jsSelPosition = Json::Value();
    m_bSelPosition = false;
}

bool CZrDlgOrderPanelBase::OnChangeStock(const Zarn::STKPTR& record, const Json::Value&, bool)
{
    // Returns true only when the panel's contract changed. `had` lets an already empty panel
    // answer false when it is told again to show nothing, which a negative MarketID means.
    const bool had = m_bContractValid || m_stkCur.MarketID >= 0;
    if (record.MarketID < 0) {
        if (!had)
            return false;
        ClearContract();
        return true;
    }
    // The same market and code, compared without regard to case, keeps everything as it is,
    // including the quote and the positions.
    if (m_bContractValid && record.MarketID == m_stkCur.MarketID &&
        strcasecmp(record.ZRCode.c_str(), m_stkCur.ZRCode.c_str()) == 0)
        return false;

    // The contract's details from the catalogue; a record the catalogue does not know is no
    // contract.
    auto contracts = KVCtrls::Host::Contracts();
    // Stays null when there is no contract service, so that case ends in the same branch as an
    // unknown record.
    Json::Value info;
    if (contracts != nullptr)
        contracts->GetAccountContractInfo(info, m_jsAccount, record);
    if (!info.isObject() || MakeContractKey(info).isNull()) {
        if (!had)
            return false;
        ClearContract();
        return true;
    }
    // Must come before the assignments below, since it resets m_stkCur and m_jsContractInfo and
    // drops the figures of the contract being left.
    ClearContract();
    m_stkCur = record;
    m_jsContractInfo = info;
    m_jsContract = Json::Value(Json::objectValue);
    m_jsContract["ExchangeCode"] = Text(info, FID_EXCHANGE);
    m_jsContract["ContractCode"] = Text(info, FID_CONTRACT);
    m_jsContract[FID_EXCHANGE] = Text(info, FID_EXCHANGE);
    m_jsContract[FID_CONTRACT] = Text(info, FID_CONTRACT);
    m_bContractValid = true;

    m_dbPriceTick = Double(info, FID_PRICE_TICK);
    m_dbMultiplier = Double(info, FID_CONTRACT_MULTIPLIER);
    // `contracts` needs no null test here: info can be an object only if the service filled it.
    // The tick and multiplier of the detail replace those from info only when positive, and a
    // scale of zero or less becomes 1.
    if (auto detail = contracts->GetContractDetail(record)) {
        m_iDeci = detail->PriceDecimals;
        m_iPriceScale = detail->PriceScale > 0 ? detail->PriceScale : 1;
        if (detail->PriceTick > 0)
            m_dbPriceTick = detail->PriceTick;
        if (detail->Multiplier > 0)
            m_dbMultiplier = detail->Multiplier;
    }
    // Has to precede QueryPositions, which sums the holdings for the hedge flag in force.
    m_cHedgeFlag = m_cDefaultHedgeFlag;
    m_quoteHandler->SetStock(record);
    TakeQuote();
    QueryPositions();
    return true;
}

void CZrDlgOrderPanelBase::TakeQuote()
{
    auto quotes = KVCtrls::Host::Quotes();
    // Read into a local first, so a failed read leaves the previous quote and book untouched.
    Zarn::Interface::QuoteSnapshot q;
    if (quotes == nullptr || m_stkCur.MarketID < 0 || quotes->GetQuoteSnapshot(m_stkCur, q, sizeof q) == 0)
        return;
    m_quote = q;
    m_bHasQuote = true;
    if (q.PriceScale > 0)
        m_iPriceScale = q.PriceScale;
    m_iLastPrice = q.LastPrice;
    m_iRefPrice1 = q.PreClosePrice;
    m_iRefPrice2 = q.PreSettlePrice;
    // Copied after the quote's own scale was taken over, so the book's prices and scale come from
    // the same snapshot; a quote without a scale keeps the one from the contract's details.
    m_book.priceScale = m_iPriceScale;
    m_book.tick = m_dbPriceTick;
    m_book.last = q.LastPrice;
    m_book.upperLimit = q.UpperLimitPrice;
    m_book.lowerLimit = q.LowerLimitPrice;
    // Only the size of bids bounds the loop, so asks and the snapshot's Levels must hold at least
    // as many entries.
    for (std::size_t i = 0; i < m_book.bids.size(); ++i) {
        m_book.bids[i] = {q.Levels[i].BidPrice, q.Levels[i].BidVolume};
        m_book.asks[i] = {q.Levels[i].AskPrice, q.Levels[i].AskVolume};
    }
}

void CZrDlgOrderPanelBase::OnDynData() {}

void CZrDlgOrderPanelBase::QueryPositions()
{
    auto engine = KVCtrls::Host::Engine();
    if (engine == nullptr || !m_bContractValid)
        return;
    Json::Value rows;
    engine->QueryPositions(rows, m_jsAccount, MakeContractKey(m_jsContract), Json::Value());
    // The figures count for the current m_cHedgeFlag only, so a change of the flag calls for
    // another query. Without an engine or a contract the earlier figures stay.
    const KVCtrls::PositionFigures f = KVCtrls::SumPositions(rows, m_cHedgeFlag);
    m_iHoldLong = f.holdLong;
    m_iHoldShort = f.holdShort;
    m_iCloseLong = f.closeLong;
    m_iCloseShort = f.closeShort;
    m_iCloseTodayLong = f.closeTodayLong;
    m_iCloseTodayShort = f.closeTodayShort;
}

void CZrDlgOrderPanelBase::UpdatePosition()
{
    QueryPositions();
}

bool CZrDlgOrderPanelBase::OnPosChanged(const Json::Value& data)
{
    // Only decides whether the change concerns the shown contract; the figures are not read again
    // here.
    if (!m_bContractValid)
        return false;
    // A change that names no contract may concern any.
    return MakeContractKey(data).isNull() || IsCurrent(data);
}

void CZrDlgOrderPanelBase::Ask(const char* kind, const Json::Value& request,
                               void (Zarn::Interface::OrderGatewayI::*query)(Json::Value&, const Json::Value&,
                                                                             const Json::Value&))
{
    auto gateway = KVCtrls::Host::Gateway();
    if (gateway == nullptr || !m_bContractValid)
        return;
    // The gateway fills the reply during the call, through whichever query method the caller
    // passed in.
    Json::Value reply;
    (gateway.Get()->*query)(reply, m_jsAccount, request);
    // The answer reaches its hook from the window's queue, never inside the asking call.
    Json::Value posted(Json::objectValue);
    posted["Kind"] = kind;
    // The request travels with its reply, because the panel may show another contract by the time
    // the message is handled.
    posted["Request"] = request;
    posted["Reply"] = reply;
    PostJson(m_hWnd, posted);
}

void CZrDlgOrderPanelBase::QueryMaxOpen(const std::string& priceText, const std::string& modeCode)
{
    Json::Value request = ContractRequest();
    request[FID_PRICE] = priceText;
    request[FID_PRICE_TYPE] = modeCode;
    Ask("MaxOpen", request, &Zarn::Interface::OrderGatewayI::QueryMaxOpen);
}

void CZrDlgOrderPanelBase::QueryMarginRate()
{
    Ask("Margin", ContractRequest(), &Zarn::Interface::OrderGatewayI::QueryMarginRate);
}

void CZrDlgOrderPanelBase::QueryCommissionRate()
{
    Ask("Commission", ContractRequest(), &Zarn::Interface::OrderGatewayI::QueryCommissionRate);
}

bool CZrDlgOrderPanelBase::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // An answer for a contract the panel has left since it asked is dropped.
    if (!IsCurrent(request) || !reply.isObject())
        return false;
    // An amount missing from the reply makes that side unknown again instead of keeping the old
    // number.
    m_iMaxOpenBuy = Int(reply, "MaxBuy", -1);
    m_iMaxOpenSell = Int(reply, "MaxSell", -1);
    return true;
}

bool CZrDlgOrderPanelBase::OnMarginRate(const Json::Value& request, const Json::Value& reply)
{
    if (!IsCurrent(request) || !reply.isObject())
        return false;
    m_dbMarginRatio = Double(reply, "MarginRatio");
    MarginRateCB();
    return true;
}

bool CZrDlgOrderPanelBase::OnCommissionRate(const Json::Value& request, const Json::Value& reply)
{
    if (!IsCurrent(request) || !reply.isObject())
        return false;
    // The order of the names fixes the meaning of the m_dbCommission indexes: 0 is opening by
    // volume, 5 is closing today's by money. A rate missing from the reply becomes 0.0.
    static constexpr const char* kRates[6] = {"OpenByVolume",  "OpenByMoney",        "CloseByVolume",
                                              "CloseByMoney",  "CloseTodayByVolume", "CloseTodayByMoney"};
    for (int i = 0; i < 6; ++i)
        m_dbCommission[i] = Double(reply, kRates[i]);
    // Only an explicit false hides the commission; a missing or non-boolean "Show" displays it.
    m_bShowCommission = !reply["Show"].isBool() || reply["Show"].asBool();
    return true;
}

double CZrDlgOrderPanelBase::GetPrice(char direction, const std::string& priceText, const std::string& modeCode,
                                      int maxLevels, int volume, double& price, bool fallbackToLast)
{
    // DBL_MAX means "no price", both in `price` and in the result, which are the same value. The
    // fallback below applies only if the input resolves to no price mode, so a mode without a
    // quote stays DBL_MAX while a typed "3500" still gives 3500.
    price = m_bContractValid && m_bHasQuote
                ? KVCtrls::SidePrice(m_book, direction, priceText, modeCode, maxLevels, volume, fallbackToLast)
                : DBL_MAX;
    // A typed price needs no quote.
    if (price == DBL_MAX && KVCtrls::ResolvePriceMode(priceText, modeCode).empty() && IsNumeric(priceText))
        price = TextToDouble(priceText);
    return price;
}

std::string CZrDlgOrderPanelBase::PriceTextFor(const Json::Value& order)
{
    if (!IsCurrent(order))
        return {};
    const std::string direction = Text(order, FID_DIRECTION);
    double price = DBL_MAX;
    // The empty price text leaves the decision to the order's mode. An order without a direction
    // counts as '0' and one without a volume as 1, and the level limit is the largest int, so it
    // does not cut the book short.
    GetPrice(direction.empty() ? '0' : direction[0], "", Text(order, FID_PRICE_TYPE), 0x7FFFFFFF,
             Int(order, FID_VOLUME, 1), price, true);
    return price == DBL_MAX ? std::string() : DoubleToText(price, m_iDeci);
}
