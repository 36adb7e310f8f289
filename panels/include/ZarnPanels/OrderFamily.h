#pragma once
// What every order panel shares: the time-in-force list and its codes, the bases of "N%"
// quantities and of default quantities, the margin and commission lines, and the quantity texts.
// Each panel keeps only what differs (which radios, which labels, which buttons).
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrSpinEdit.h>

namespace OrderFamily {

// The flags every member hands the order control with an order: confirmation (0x100) and the
// rest of the library's word.
inline constexpr int kSendFlags = 0x10111;

// Order codes "41" (time condition) and "42" (volume condition).
struct TimeCondition {
    char time = '3';
    char volume = '1';
};

// The codes of a list item's data (mask bit); anything else gives the GFD codes.
TimeCondition TimeConditionOf(DWORD_PTR itemData);

// Refills the list with what the engine allows for the price mode and contract, first item
// selected. Without the engine the list stays empty (orders then carry the GFD codes).
void FillTimeConditionList(CZrComboBox2& list, const std::string& priceMode, const Json::Value& contract,
                           const Zarn::STKPTR& stk);
// The same for the panel's contract and the mode its price box shows; nothing before the list
// has a window.
void FillTimeConditionList(CZrComboBox2& list, const CZrPriceHSpinEdit& price, const CZrDlgOrderPanelBase& panel);

// The selected item's codes; an empty list gives the GFD codes.
TimeCondition SelectedTimeCondition(const CZrComboBox2& list);
// The selected item's "42" code; its "41" code goes to `timeCode`, which keeps what the caller set
// when the item is not FAK, FOK or GIS (or the list has no window).
char ReadTimeCondition(const CZrComboBox2& list, char& timeCode);

// Which side a close works on: buying closes a short position, selling a long one.
int ClosableOfSide(const CZrDlgOrderPanelBase& panel, bool closeToday, bool buying);

// Where the members of the family take the base of an "N%" quantity from (the lightning and
// three-key panels' button amounts are theirs to pass).
enum class PercentRule {
    OffsetAndBuyRadio,   // traditional: open by direction, close by the side the buy radio closes
    OpenableOfDirection, // fast panel, embedded panel, embedded fast pad (also for a close)
    OpenOrClosableOfDirection, // toolbar bar: a close buys back shorts or sells longs
};

// The base of an "N%" quantity for an order of `offset`, `direction` ('0' buy, '1' sell) and
// the state of the buy radio.
int PercentBase(const CZrDlgOrderPanelBase& panel, char offset, char direction, bool buyChecked);
int PercentBase(PercentRule rule, const CZrDlgOrderPanelBase& panel, char offset, char direction, bool buyChecked);

// The quantity a form resets to: the configured default, else 1 for an open, else the whole
// closable quantity of the side being closed (1 when there is none or no side is chosen).
// `direction` is '0', '1' or 0 when no direction radio is checked.
int DefaultQuantity(const CZrDlgOrderPanelBase& panel, bool open, bool closeToday, char direction);

// The configured default quantity of the panel's contract for an open or a close; 0 when none is
// configured (or there are no settings).
int ConfiguredDefaultVolume(const CZrDlgOrderPanelBase& panel, bool open);
// The configured default quantity of an open of the panel's contract; 1 without settings.
int DefaultOpenQuantity(const CZrDlgOrderPanelBase& panel);
// The quantity of a form that chooses no side (lightning, three-key): `configured` when it is not
// 0; else 1 for an open, and for a close the larger closable side (today's parts with
// `closeToday`), 1 when neither side has any.
int QuantityOrLargerClosable(const CZrDlgOrderPanelBase& panel, int configured, bool open, bool closeToday);

// A selected position row is still worth closing: its side (long for "112" '0') has a closable
// quantity, and today's part has one while close-today is chosen.
bool PositionRowUsable(const CZrDlgOrderPanelBase& panel, const Json::Value& row, bool closeToday);

// A new order on the panel's contract key ({"54", "63"}); an empty object without a contract.
Json::Value NewOrder(const CZrDlgOrderPanelBase& panel);
// The members every order carries alike: "119" the hedge flag, "245" the price tick, and "41"
// and "42" from the time-in-force list.
void SetCommonMembers(Json::Value& order, const CZrDlgOrderPanelBase& panel, const CZrComboBox2& timeList);
// What a form resets after `mode` (0 a full reset, 1 after a sent open, 2 and above after a sent
// close, reverse or close-all): the prices it shows after a full reset or an open, and after a
// close when the settings say so; the quantity and the price mode after a full reset, and else
// when the settings say so. Without settings only a full reset resets them.
struct ResetParts {
    bool prices = false;
    bool quantity = false;
    bool priceMode = false;
};
ResetParts PartsToReset(int mode);
// The price box shows the panel's default price mode; false, and nothing shown, while the box has
// no window.
bool ShowDefaultPriceMode(const CZrDlgOrderPanelBase& panel, CZrPriceHSpinEdit& price);

// Asks for the openable quantities at what the price box shows (nothing while it has no window).
void QueryMaxOpenAt(CZrDlgOrderPanelBase& panel, const CZrPriceHSpinEdit& price);

// A percentage of a quantity not yet known stands for no quantity at all.
bool IsUnknownPercentage(const std::string& quantityText, int quantity);
// The order's quantity ("130") from what the quantity box shows, an "N%" taken of `base`; false
// when that is a percentage of a quantity not yet known (IsUnknownPercentage).
bool SetQuantityMember(Json::Value& order, const CZrAmountHSpinEdit& volume, int base);
// The price mode the price box shows; "" for a typed price or while the box has no window.
std::string ShownPriceMode(const CZrPriceHSpinEdit& price);

// Sends an order through the order control's confirmation with the family's flags; true when
// it was sent.
bool SendOrder(CZrDlgOrderPanelBase& panel, const Json::Value& order, HWND owner);
// The offset of a one-click close: the selected row's closing offset, else the configured
// default; a setting that names no closing offset would send an open, so it closes plainly ('1').
char OneClickCloseOffset(const CZrDlgOrderPanelBase& panel);

// The orders of the panel's account under `filter` that can still be cancelled; null without an
// engine.
Json::Value CancellableOrders(const CZrDlgOrderPanelBase& panel, const Json::Value& filter);

// The panel's contract key with its hedge flag ("119"): what reverse, close-all and cancel-all
// work on.
Json::Value HedgedContractKey(const CZrDlgOrderPanelBase& panel);
// The options of a reverse or close-all: the configured close price type as "40"; empty without
// settings.
Json::Value ClosePriceOptions();
// The item a one-click reverse works on: the hedged key with the side ("112") of the selected
// row when the row names one, else of the chosen close side ('0' or '1'; anything else: none).
Json::Value ReverseItem(const CZrDlgOrderPanelBase& panel, int closeSide);
// 反手, 全平 and 全撤 of `item` (a reverse or close-all with ClosePriceOptions); true when the
// order control sent it.
bool ReversePosition(CZrDlgOrderPanelBase& panel, const Json::Value& item, HWND owner);
bool CloseAllPositions(CZrDlgOrderPanelBase& panel, const Json::Value& item, HWND owner);

// -1, 0 or 1 as a limit price stands below, at or above the panel's last price, compared in
// the panel's scaled units (ScaledPriceUnits): the colour of the price in the information lines.
int AgainstLastPrice(const CZrDlgOrderPanelBase& panel, double price);

// "每手保证金约：..." for the panel's contract, "每手保证金约：--" when it cannot be computed.
std::string MarginText(const CZrDlgOrderPanelBase& panel);

// The three parts of the commission line and which of them is highlighted (-1: none).
struct CommissionLine {
    bool visible = true;      // false: the commission display is switched off
    std::string parts[3];     // empty when nothing can be said
    int highlight = -1;
};
// Nothing to show (no quote) leaves every part empty and the line visible.
CommissionLine ComputeCommission(const CZrDlgOrderPanelBase& panel);

// The margin line (part 0) and the commission line (parts 0 to 2, the dearer close highlighted
// in the theme's "买入交易下单按钮文字颜色") of a panel.
void ShowMarginLine(CZrColorStatic2& label, const CZrDlgOrderPanelBase& panel);
void ShowCommissionLine(CZrColorStatic2& label, const CZrDlgOrderPanelBase& panel);

// "可开≤%d ", or "可开 --" before an answer (a negative quantity).
std::string OpenableText(int quantity);
// "可平 --", "可平/今 %d/%d" or "可平 %d".
std::string ClosableText(bool validContract, bool closeTodayKind, int closable, int closableToday);

} // namespace OrderFamily
