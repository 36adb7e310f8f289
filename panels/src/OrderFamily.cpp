/*
 * Helpers that turn a panel's contract, quote, position and configuration fields into order
 * quantities, JSON order members and label texts. An order starts as the contract key from
 * NewOrder, gains members through SetCommonMembers and SetQuantityMember, and leaves through
 * SendOrder, which hands it back to the panel. Services are fetched anew in each function that
 * needs them and tested for null, so a missing one leads to a fallback value. Nothing is
 * remembered here between calls: lasting state lives in the panel and its controls.
 */
#include <ZarnPanels/OrderFamily.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyHandlers.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace OrderFamily {

namespace {

// The bit does double duty: it is tested against the engine's mask, then stored as the list item's
// data, from which TimeConditionOf derives the order codes.
struct TimeConditionItem {
    const char* text;
    int bit;
};

constexpr TimeConditionItem kTimeConditions[] = {{"GFD", 1}, {"FAK", 2}, {"FOK", 4}, {"GIS", 8}};

// Ratios, rates and fee differences within this distance of zero count as zero, because exact
// comparison of computed doubles is unreliable.
constexpr double kZero = 1e-12;

bool IsZero(double value)
{
    return std::fabs(value) <= kZero;
}

// The option's margin: premium plus the larger of the underlying's margin less half the
// out-of-the-money amount, and half the underlying's margin.
bool OptionMargin(const CZrDlgOrderPanelBase& panel, double& margin)
{
    // The result is written to margin only at the very end, so on each false return the caller's
    // value is unchanged.
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    Handle<BaseQuoteDataSvcI> quotes = GetBaseQuoteDataSvc();
    Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
    if (options == nullptr || quotes == nullptr || advance == nullptr)
        return false;
    // The panel's current contract is the option itself; its underlying supplies the multiplier,
    // its own price scale and the previous settlement price.
    std::shared_ptr<Zarn::STKPTR> underlying;
    if (!options->GetOptionRecord(underlying, panel.m_stkCur) || underlying == nullptr)
        return false;
    std::shared_ptr<const ContractQuote> entry;
    if (!quotes->FindContractQuote(entry, *underlying) || entry == nullptr)
        return false;
    QuoteSnapshot snapshot;
    if (quotes->GetQuoteSnapshot(*underlying, snapshot, sizeof snapshot) == 0)
        return false;
    // A zero price is taken as not yet known, which gives no margin instead of one computed from
    // nothing.
    if (panel.m_iRefPrice2 == 0 || snapshot.PreSettlePrice == 0)
        return false;
    // A scale or multiplier that is not positive would divide by zero or give a sign-flipped margin.
    if (entry->PriceScale <= 0 || entry->Multiplier <= 0 || panel.m_iPriceScale <= 0)
        return false;

    // Example: multiplier 10, underlying 100, ratio 0.1, strike 104, negative kind, premium 3.
    // Then a is 100, the option is 4 out of the money and b is 40, so first is 80 and second 50,
    // and the margin is 3 * 10 + 80 = 110.
    const double multiplier = entry->Multiplier;
    const double u = static_cast<double>(advance->ResolvePrice(snapshot.PreSettlePrice, 0)) / entry->PriceScale;
    const double a = multiplier * u * panel.m_dbMarginRatio;
    const double k = static_cast<double>(options->GetStrikePrice(panel.m_stkCur)) / panel.m_iPriceScale;
    const int kind = options->GetOptionKind(panel.m_stkCur);
    // A negative kind is out of the money when the strike lies above the underlying, a positive
    // kind when it lies below; kind 0 gets no reduction.
    const double outOfMoney = kind < 0 ? std::max(k - u, 0.0) : kind > 0 ? std::max(u - k, 0.0) : 0.0;
    const double b = multiplier * outOfMoney;
    const double premium = static_cast<double>(advance->ResolvePrice(panel.m_iRefPrice2, 0)) / panel.m_iPriceScale;
    const double first = a - 0.5 * b;
    const double second = 0.5 * a;
    margin = premium * multiplier + (first > second ? first : second);
    return true;
}

// Margin of one lot from the last price. A resolved price of 35000 at scale 10, with multiplier 10
// and ratio 0.1, gives 10 * 35000 / 10 * 0.1 = 3500. On false, margin is left as it was.
bool FutureMargin(const CZrDlgOrderPanelBase& panel, double& margin)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
    if (contracts == nullptr || advance == nullptr)
        return false;
    // No estimate is made for contracts that may trade below zero, nor before a quote with a
    // non-zero last price has arrived.
    if (contracts->AllowsNegativePrice(panel.m_jsContract) || !panel.m_bHasQuote || panel.m_iLastPrice == 0)
        return false;
    if (panel.m_iPriceScale <= 0 || panel.m_dbMultiplier <= 0)
        return false;
    margin = panel.m_dbMultiplier * advance->ResolvePrice(panel.m_iLastPrice, 0) / panel.m_iPriceScale *
             panel.m_dbMarginRatio;
    return true;
}

} // namespace

// Takes the bit stored as item data. Bit 1 (GFD) has no case of its own and shares the default
// pair with every unknown value.
TimeCondition TimeConditionOf(DWORD_PTR itemData)
{
    switch (itemData) {
    case 2: return {'1', '1'};
    case 4: return {'1', '3'};
    case 8: return {'2', '1'};
    default: return {'3', '1'};
    }
}

// Rebuilds the list from the engine's mask, in the order of kTimeConditions: a mask of 5 lists GFD
// and then FOK. Without an engine the mask is 0 and the list stays empty.
void FillTimeConditionList(CZrComboBox2& list, const std::string& priceMode, const Json::Value& contract,
                           const Zarn::STKPTR& stk)
{
    list.ResetContent();
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    const int mask = engine != nullptr ? engine->GetTimeConditionMask(priceMode, contract, stk) : 0;
    for (const TimeConditionItem& item : kTimeConditions) {
        if ((mask & item.bit) == 0)
            continue;
        // Inserting at the end keeps the table's order even in a sorted list, and the returned
        // index is the one the bit must be attached to.
        const int index = list.InsertString(list.GetCount(), item.text);
        list.SetItemData(index, static_cast<DWORD_PTR>(item.bit));
    }
    // Refilling does not keep the user's earlier choice; the first permitted condition is selected
    // again.
    list.SetCurSel(0);
}

// Takes the mode from the price box and the contract from the panel. A missing price box counts as
// an empty mode, and a list without a window is left alone.
void FillTimeConditionList(CZrComboBox2& list, const CZrPriceHSpinEdit& price, const CZrDlgOrderPanelBase& panel)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    const std::string mode = price.GetSafeHwnd() != nullptr ? price.GetCurData() : std::string();
    FillTimeConditionList(list, mode, panel.m_jsContract, panel.m_stkCur);
}

// With nothing selected this returns a value-initialised pair, not the default pair of
// TimeConditionOf, so callers can meet codes that no list item produces.
TimeCondition SelectedTimeCondition(const CZrComboBox2& list)
{
    const int selected = list.GetCurSel();
    if (selected < 0)
        return {};
    return TimeConditionOf(list.GetItemData(selected));
}

// Returns the volume code and writes timeCode only for the bits 2, 4 and 8. In all other cases
// timeCode keeps what the caller put there, so it must be set beforehand.
char ReadTimeCondition(const CZrComboBox2& list, char& timeCode)
{
    if (list.GetSafeHwnd() == nullptr)
        return '1';
    const int selected = list.GetCurSel();
    if (selected < 0)
        return '1';
    const DWORD_PTR data = list.GetItemData(selected);
    if (data != 2 && data != 4 && data != 8)
        return '1';
    const TimeCondition codes = TimeConditionOf(data);
    timeCode = codes.time;
    return codes.volume;
}

// The sides cross over: a buy closes short positions and a sell closes long ones.
int ClosableOfSide(const CZrDlgOrderPanelBase& panel, bool closeToday, bool buying)
{
    if (closeToday)
        return buying ? panel.m_iCloseTodayShort : panel.m_iCloseTodayLong;
    return buying ? panel.m_iCloseShort : panel.m_iCloseLong;
}

// Shorthand for the rule in which the offset picks between opening and closing and the buy radio
// picks the side to close.
int PercentBase(const CZrDlgOrderPanelBase& panel, char offset, char direction, bool buyChecked)
{
    return PercentBase(PercentRule::OffsetAndBuyRadio, panel, offset, direction, buyChecked);
}

// Gives the quantity that a percentage entry refers to. Direction '0' is a buy and offset '0' an
// open; what a close refers to depends on the rule.
int PercentBase(PercentRule rule, const CZrDlgOrderPanelBase& panel, char offset, char direction, bool buyChecked)
{
    const int openable = direction == '0' ? panel.m_iMaxOpenBuy : panel.m_iMaxOpenSell;
    switch (rule) {
    case PercentRule::OffsetAndBuyRadio:
        // Here the closing side follows the buy radio while the openable amount follows direction.
        // Offset '2' switches to the amounts that can be closed today.
        return offset == '0' ? openable : ClosableOfSide(panel, offset == '2', buyChecked);
    case PercentRule::OpenableOfDirection:
        return openable;
    case PercentRule::OpenOrClosableOfDirection:
        // This rule takes the closing side from direction and uses the full closable amount, even
        // for offset '2'.
        return offset == '0' ? openable : ClosableOfSide(panel, false, direction == '0');
    }
    return openable;
}

// When opening, any non-zero configured volume wins, otherwise 1. When closing, a positive
// configured volume wins, then the closable amount of the opposite side, then 1. With nothing
// configured, a buy that closes against 5 closable shorts gives 5, and against none gives 1.
int DefaultQuantity(const CZrDlgOrderPanelBase& panel, bool open, bool closeToday, char direction)
{
    const int configured = ConfiguredDefaultVolume(panel, open);
    if (open)
        return configured != 0 ? configured : 1;
    if (configured > 0)
        return configured;
    // Without a known direction there is no side whose closable amount could be used.
    if (direction != '0' && direction != '1')
        return 1;
    const int closable = ClosableOfSide(panel, closeToday, direction == '0');
    return closable > 0 ? closable : 1;
}

// Zero means that nothing is configured, and a missing configuration service gives the same
// answer, so callers handle both alike.
int ConfiguredDefaultVolume(const CZrDlgOrderPanelBase& panel, bool open)
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    return config != nullptr ? config->GetDefaultVolume("期货", panel.m_jsContract, open ? 1 : 0) : 0;
}

// Unlike ConfiguredDefaultVolume, a missing service gives 1 here, while a configured value is
// returned exactly as it is stored.
int DefaultOpenQuantity(const CZrDlgOrderPanelBase& panel)
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    return config != nullptr ? config->GetDefaultVolume("期货", panel.m_jsContract, 1) : 1;
}

// For closing before a direction is known: it takes the larger side, so 3 closable longs and 7
// closable shorts give 7. The result falls back to 1 when both are zero.
int QuantityOrLargerClosable(const CZrDlgOrderPanelBase& panel, int configured, bool open, bool closeToday)
{
    if (configured != 0)
        return configured;
    if (open)
        return 1;
    const int larger = std::max(ClosableOfSide(panel, closeToday, true), ClosableOfSide(panel, closeToday, false));
    return larger != 0 ? larger : 1;
}

// The row only tells which side it is on, by a "112" that starts with '0' for long; a missing
// member counts as short. The amounts come from the panel, and closing today needs both the total
// and today's amount to be positive.
bool PositionRowUsable(const CZrDlgOrderPanelBase& panel, const Json::Value& row, bool closeToday)
{
    const bool longRow = JsonGetString(row, "112", "").starts_with('0');
    const int closable = longRow ? panel.m_iCloseLong : panel.m_iCloseShort;
    const int closableToday = longRow ? panel.m_iCloseTodayLong : panel.m_iCloseTodayShort;
    return closable > 0 && (!closeToday || closableToday > 0);
}

// The result is an object even when no contract key could be made, so callers can add members by
// name without testing it.
Json::Value NewOrder(const CZrDlgOrderPanelBase& panel)
{
    Json::Value order = MakeContractKey(panel.m_jsContract);
    return order.isObject() ? order : Json::Value(Json::objectValue);
}

void SetCommonMembers(Json::Value& order, const CZrDlgOrderPanelBase& panel, const CZrComboBox2& timeList)
{
    order["119"] = std::string(1, panel.m_cHedgeFlag);
    order["245"] = DoubleToText(panel.m_dbPriceTick, -1);
    // This '3' stands unless ReadTimeCondition overwrites it, so the call has to come before "41"
    // is written. With FAK selected (bit 2) both members become '1'.
    char timeCode = '3';
    const char volumeCode = ReadTimeCondition(timeList, timeCode);
    order["41"] = std::string(1, timeCode);
    order["42"] = std::string(1, volumeCode);
}

// A percentage that comes out as zero or less had no usable base. A plain "0" without the percent
// sign is not reported here.
bool IsUnknownPercentage(const std::string& quantityText, int quantity)
{
    return quantityText.find('%') != std::string::npos && quantity <= 0;
}

// Mode 0 resets everything whatever the configuration says. Mode 1 also resets the prices
// unconditionally, higher modes only if the setting asks for it; quantity and price mode follow
// their own settings in every mode but 0.
ResetParts PartsToReset(int mode)
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    ResetParts parts;
    parts.prices = mode == 0 || mode == 1 || (mode > 1 && config != nullptr && config->GetClearPriceAfterOrder("期货"));
    parts.quantity = mode == 0 || (config != nullptr && config->GetResetVolumeAfterOrder("期货"));
    parts.priceMode = mode == 0 || (config != nullptr && config->GetResetPriceTypeAfterOrder("期货"));
    return parts;
}

bool ShowDefaultPriceMode(const CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price)
{
    if (price.GetSafeHwnd() == nullptr)
        return false;
    price.SetWindowText(PriceModeText(panel.m_strDefPriceMode).c_str());
    return true;
}

// Without a price box the query still goes out, with an empty price and an empty mode.
void QueryMaxOpenAt(CZrDlgOrderPanelBase& panel, const CZrPriceHSpinEdit& price)
{
    const bool box = price.GetSafeHwnd() != nullptr;
    panel.QueryMaxOpen(box ? price.GetText() : std::string(), box ? price.GetCurData() : std::string());
}

// The "130" member is written in either case, so only the return value tells the caller that a
// percentage could not be turned into a quantity.
bool SetQuantityMember(Json::Value& order, const CZrAmountHSpinEdit& volume, int base)
{
    const std::string quantityText = volume.GetSafeHwnd() != nullptr ? volume.GetText() : std::string();
    const int quantity = ParseSizeText(quantityText, base);
    order["130"] = IntToText(quantity);
    return !IsUnknownPercentage(quantityText, quantity);
}

std::string ShownPriceMode(const CZrPriceHSpinEdit& price)
{
    return price.GetSafeHwnd() != nullptr ? price.GetCurData() : std::string();
}

// The panel reports success as 0, which is turned into true here.
bool SendOrder(CZrDlgOrderPanelBase& panel, const Json::Value& order, HWND owner)
{
    return panel.InsertOrderWithConfirmProcess(order, owner, 1, kSendFlags, false) == 0;
}

// A selected position decides the offset itself; the configured default is used only when no row
// is selected.
char OneClickCloseOffset(const CZrDlgOrderPanelBase& panel)
{
    if (!panel.m_jsSelPosition.isNull())
        return PanelFamily::ClosingOffset(panel.m_jsSelPosition);
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    const int code = config != nullptr ? config->GetDefaultCloseOffset("期货") : '1';
    // The setting is a character code, not a number: '3' is returned as '3', while a numeric 3
    // lies outside '1' to '4' and becomes '1'.
    return code >= '1' && code <= '4' ? static_cast<char>(code) : '1';
}

// Without an engine the result is a null value and not an empty array.
Json::Value CancellableOrders(const CZrDlgOrderPanelBase& panel, const Json::Value& filter)
{
    Json::Value orders;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc()) {
        Json::Value options(Json::objectValue);
        options["CanBeCancelled"] = true;
        engine->QueryOrders(orders, panel.m_jsAccount, filter, options);
    }
    return orders;
}

Json::Value HedgedContractKey(const CZrDlgOrderPanelBase& panel)
{
    Json::Value key = NewOrder(panel);
    key["119"] = std::string(1, panel.m_cHedgeFlag);
    return key;
}

// Without a configuration service the "40" member is absent, not empty.
Json::Value ClosePriceOptions()
{
    Json::Value options(Json::objectValue);
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        options["40"] = config->GetClosePriceType("期货");
    return options;
}

// Names the position to reverse by contract, hedge flag and side.
Json::Value ReverseItem(const CZrDlgOrderPanelBase& panel, int closeSide)
{
    Json::Value item = HedgedContractKey(panel);
    const Json::Value& row = panel.m_jsSelPosition;
    // A selected row takes precedence over closeSide even if it has no "112"; the item then
    // carries no side at all.
    if (!row.isNull()) {
        if (row.isMember("112"))
            item["112"] = row["112"];
    } else if (closeSide == '0' || closeSide == '1') {
        item["112"] = std::string(1, static_cast<char>(closeSide));
    }
    return item;
}

bool ReversePosition(CZrDlgOrderPanelBase& panel, const Json::Value& item, HWND owner)
{
    Json::Value items(Json::arrayValue);
    items.append(item);
    return panel.ReversePositionWithConformProcess(items, ClosePriceOptions(), 2, owner, kSendFlags) == 0;
}

bool CloseAllPositions(CZrDlgOrderPanelBase& panel, const Json::Value& item, HWND owner)
{
    Json::Value items(Json::arrayValue);
    items.append(item);
    return panel.ClosePositionByAvaliableWithConform(items, ClosePriceOptions(), 2, owner, kSendFlags);
}

// Comparing in the panel's integer units avoids rounding differences between doubles. At scale 100
// with a last price of 1050, a price of 10.60 becomes 1060 and gives 1.
int AgainstLastPrice(const CZrDlgOrderPanelBase& panel, double price)
{
    // Signed: contracts that allow negative prices compare as numbers do.
    const std::int64_t units = ScaledPriceUnits(price, panel.m_iPriceScale);
    return units > panel.m_iLastPrice ? 1 : (units < panel.m_iLastPrice ? -1 : 0);
}

// The same "--" text stands for a zero ratio and for any input the margin functions lack. Without
// the options service the contract is treated as a future.
std::string MarginText(const CZrDlgOrderPanelBase& panel)
{
    const std::string none = "每手保证金约：--";
    if (IsZero(panel.m_dbMarginRatio))
        return none;
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    const bool isOption = options != nullptr && options->IsOptionContract(panel.m_stkCur);
    double margin = 0;
    if (!(isOption ? OptionMargin(panel, margin) : FutureMargin(panel, margin)))
        return none;
    // The fraction is cut off, not rounded: 3500.9 is shown as 3500.
    return "每手保证金约：" + std::to_string(static_cast<long long>(std::trunc(margin)));
}

// The six rates are three pairs, for open, close and close today: a fixed amount per lot followed
// by a share of the turnover.
CommissionLine ComputeCommission(const CZrDlgOrderPanelBase& panel)
{
    CommissionLine line;
    if (!panel.m_bHasQuote)
        return line;
    if (!panel.m_bShowCommission) {
        line.visible = false;
        return line;
    }
    const double* rate = panel.m_dbCommission;
    bool allZero = true;
    for (int i = 0; i < 6; ++i)
        allZero = allZero && IsZero(rate[i]);
    if (allZero)
        return line;
    // Rates exist but no turnover can be computed, so dashes are shown in place of a fee that
    // would leave out the proportional part.
    if (panel.m_iLastPrice == 0 || panel.m_iPriceScale <= 0 || panel.m_dbMultiplier <= 0) {
        line.parts[0] = "每手手续费约：开仓--";
        line.parts[1] = " 平仓--";
        line.parts[2] = " 平今--";
        return line;
    }
    // Last price 35000 at scale 10 with multiplier 10 gives a turnover of 35000; a fixed 1 plus a
    // rate of 0.0001 then makes a fee of 4.5.
    const double turnover = panel.m_dbMultiplier * panel.m_iLastPrice / panel.m_iPriceScale;
    const double open = rate[0] + turnover * rate[1];
    const double close = rate[2] + turnover * rate[3];
    const double today = rate[4] + turnover * rate[5];
    line.parts[0] = "每手手续费约：开仓" + DoubleToText(open, 2);
    line.parts[1] = " 平仓" + DoubleToText(close, 2);
    line.parts[2] = " 平今" + DoubleToText(today, 2);
    // The highlight is the index of the dearer part, 1 for close and 2 for close today. Fees that
    // are equal within the tolerance leave it at its default.
    if (close - today > kZero)
        line.highlight = 1;
    else if (today - close > kZero)
        line.highlight = 2;
    return line;
}

void ShowMarginLine(CZrColorStatic2& label, const CZrDlgOrderPanelBase& panel)
{
    if (label.GetSafeHwnd() == nullptr)
        return;
    label.SetColorText(0, MarginText(panel), 0);
}

void ShowCommissionLine(CZrColorStatic2& label, const CZrDlgOrderPanelBase& panel)
{
    if (label.GetSafeHwnd() == nullptr)
        return;
    // Each part is set once, to what it ends up showing: a label set to what it shows already
    // is not redrawn, and most quotes leave the fees as they are.
    CommissionLine line;
    // Without a quote the label keeps its present visibility and receives the default line.
    if (panel.m_bHasQuote) {
        line = ComputeCommission(panel);
        label.ShowWindow(line.visible ? SW_SHOW : SW_HIDE);
    }
    // ComputeCommission marks a line as hidden without filling it in; going back to the default
    // line gives the loop below defined parts to write.
    if (!line.visible)
        line = CommissionLine{};
    COLORREF highlight = 0x0000FF; // red, as the buy side's text
    ThemeColor(highlight, "买入交易下单按钮文字颜色");
    for (int part = 0; part < 3; ++part)
        label.SetColorText(part, line.parts[part], part == line.highlight ? highlight : 0);
}

// A negative quantity means unknown and is shown as dashes, whereas 0 is a real amount and is
// shown as such.
std::string OpenableText(int quantity)
{
    return quantity < 0 ? "可开 --" : FormatText("可开≤%d ", quantity);
}

// An invalid contract overrides the amounts. Today's share is shown only for contracts that tell
// it apart from older positions.
std::string ClosableText(bool validContract, bool closeTodayKind, int closable, int closableToday)
{
    if (!validContract)
        return "可平 --";
    if (closeTodayKind)
        return FormatText("可平/今 %d/%d", closable, closableToday);
    return FormatText("可平 %d", closable);
}

} // namespace OrderFamily
