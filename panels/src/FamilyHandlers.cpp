/*
 * Carries out the actions behind the panels' buttons, keys and pushed messages: quote requests,
 * layout mode, lock state, hedge flag, focus movement and the tests on position and trade rows.
 * The handlers work on state kept in the panel, such as m_bLocked, m_cHedgeFlag and
 * m_bClassicalLayout, and bring the matching control into line after changing it. Services are
 * fetched anew for each call, and a missing one turns the action into a no-op or a false result.
 * ClosingDirection and ClosingOffset translate a position row into the codes an order needs to
 * close it.
 */
#include <ZarnPanels/FamilyHandlers.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnPanels/OrderFamily.h>
#include <ZarnPanels/PanelWindowMessages.h>
#include <ZarnUtility/JsonDataUnit.h>

#include <KVCtrls/ZRUI.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace PanelFamily {

namespace {

// The persistent data of the content window that hosts the panel (or its tab host), or empty.
Handle<Zarn::Utility::JsonDataUnit> WindowSettings(CZrDlgOrderPanelBase& panel)
{
    auto* window = dynamic_cast<ContentWindowI*>(panel.m_hWndSettings.GetRaw());
    if (window == nullptr)
        return nullptr;
    return window->GetPersistentData(0);
}

std::string FirstText(const Json::Value& row, const char* key)
{
    return JsonGetString(row, key, "");
}

} // namespace

void RequestForQuote(CZrDlgOrderPanelBase& panel)
{
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    // An order panel with no contract has nothing to ask for. The reply in out is dropped; the
    // panel's window handle is passed along with the request.
    if (engine == nullptr || panel.m_jsContract.isNull())
        return;
    Json::Value request(Json::objectValue);
    request["54"] = JsonGetString(panel.m_jsContract, "ExchangeCode", "");
    request["63"] = JsonGetString(panel.m_jsContract, "ContractCode", "");
    Json::Value out;
    engine->RequestForQuote(out, panel.m_jsAccount, request, panel.GetSafeHwnd());
}

bool ReloadWorkMode(CZrDlgOrderPanelBase& panel)
{
    Handle<Zarn::Utility::JsonDataUnit> unit = WindowSettings(panel);
    if (unit == nullptr)
        return false;
    const Json::Value* data = unit->Lock();
    // A missing WorkMode reads as Professional, which means the classical layout is off.
    panel.m_bClassicalLayout = JsonGetString(*data, "WorkMode", "Professional") != "Professional";
    // The data is released before ReLayout so that the layout work does not run while the settings
    // are locked.
    unit->Unlock();
    panel.ReLayout();
    return true;
}

// Fills the same m_bClassicalLayout as ReloadWorkMode but from a different setting, and leaves the
// layout itself to the caller. On false the field keeps its old value.
bool ReadTraditionalMode(CZrDlgOrderPanelBase& panel)
{
    Handle<Zarn::Utility::JsonDataUnit> unit = WindowSettings(panel);
    if (unit == nullptr)
        return false;
    const Json::Value* data = unit->Lock();
    panel.m_bClassicalLayout = JsonGetBool(*data, "TraditionalMode", false);
    unit->Unlock();
    return true;
}

void ShowLockFace(CZrImageButton2& button, bool locked)
{
    ZRUI_InitBtnWithImage2_Ex(&button, "系统公共", locked ? "锁定按钮" : "解锁按钮", 3, 0);
}

void ReportLock(CZrDlgOrderPanelBase& panel)
{
    const HWND parent = ::GetParent(panel.GetSafeHwnd());
    // Posted rather than sent, so the parent handles it later from its queue and the click handler
    // does not wait for it.
    if (parent != nullptr)
        ::PostMessage(parent, WM_PANEL_LOCK_CHANGED, panel.m_bLocked ? 1 : 0, 0);
}

void ToggleLock(CZrDlgOrderPanelBase& panel, CZrImageButton2& button)
{
    panel.m_bLocked = !panel.m_bLocked;
    ShowLockFace(button, panel.m_bLocked);
    ReportLock(panel);
}

// Applies a lock state given from outside. It does not report to the parent as ToggleLock does, so
// a parent that hands the state down gets no echo of it.
void SetLock(CZrDlgOrderPanelBase& panel, CZrImageButton2& button, WPARAM locked)
{
    panel.m_bLocked = locked != 0;
    ShowLockFace(button, panel.m_bLocked);
}

bool TakeHedgeFlag(CZrDlgOrderPanelBase& panel, CZrComboBox2& list, WPARAM hedge)
{
    const char flag = static_cast<char>(hedge);
    // The cast keeps just the low byte, so 0x131 would pass as '1' without the range test. A
    // rejected value leaves flag and list untouched.
    if (hedge > 0x7F || (flag != '1' && flag != '2' && flag != '3'))
        return false;
    panel.m_cHedgeFlag = flag;
    // What is shown and asked for follows the flag the orders now carry.
    ZRUI_ChangeHedge(&list, flag);
    return true;
}

void OpenDrawLinePanel(const Json::Value& account, const std::string& className)
{
    WriteLog(15, account, className + "::OnBnClickedButtonDrawLineOrder,call instruct ShowDrawLineOrderPanel", "",
             "");
    if (Handle<InstructSvcI> instructs = GetInstructSvc()) {
        Json::Value out;
        instructs->Execute(out, "ShowDrawLineOrderPanel", Json::Value(), Json::Value());
    }
}

void OpenCloudCondition(CZrDlgOrderPanelBase& panel, const Json::Value& order)
{
    // Without an engine there is no editor to open; the click does nothing.
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->OpenCloudConditionOrder(panel.m_jsAccount, order, panel.GetSafeHwnd());
}

// Gives the direction that closes the row, which is the opposite of its own: a long row with "0"
// is closed by selling, '1', and a short row with "1" by buying, '0'. A missing or different code
// gives no direction, and the caller must handle that.
std::optional<char> ClosingDirection(const Json::Value& row)
{
    const std::string side = FirstText(row, "112");
    if (side.empty())
        return std::nullopt;
    if (side[0] == '1')
        return '0';
    if (side[0] == '0')
        return '1';
    return std::nullopt;
}

// Picks the close flag from the row's "742" value: "2" gives '2', which the quantity rules treat
// as closing today's position, and "0", "1" or no value gives the plain '1'. Other values go
// through the code table, of which the first character counts.
char ClosingOffset(const Json::Value& row)
{
    const std::string date = FirstText(row, "742");
    if (date == "2")
        return '2';
    if (date.empty() || date == "0" || date == "1")
        return '1';
    return CloseFlagForPosition(date)[0];
}

bool IsOwnContractRow(const CZrDlgOrderPanelBase& panel, const Json::Value& row)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    return contracts != nullptr && contracts->IsSameContract(row, panel.m_jsContract);
}

// A trade closes when it has a "117" value that is not a string starting with '0', the opening
// code. An empty string passes here, whereas IsClosingFillForActivePanel turns it down.
bool IsClosingFill(const Json::Value& trade)
{
    return trade.isObject() && trade.isMember("117") &&
           !(trade["117"].isString() && trade["117"].asString().starts_with('0'));
}

bool IsClosingFillForActivePanel(CZrDlgOrderPanelBase& panel, const Json::Value& trade)
{
    const std::string offset = JsonGetString(trade, "117", "");
    if (offset.empty() || offset[0] == '0')
        return false;
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    return engine != nullptr && engine->IsActivePanelWindow(panel.GetSafeHwnd());
}

void SubscribeFastPadMessages(CZrDlgOrderPanelBase& panel)
{
    if (auto handler = panel.GetMsgHandler()) {
        handler->SubscribeNormal(10000434);
        handler->SubscribeNormal(10000435);
    }
}

// Cycles from contract picker to quantity to price and back to the picker. Ids 2709 and 1204 are
// the ones OrderFamily::CreateEntryBoxes passes for the quantity and price boxes. Focus anywhere
// else gives null.
HWND NextInFocusRing(HWND focus, const CZrStockCombox2& picker, HWND quantityEdit, HWND priceEdit)
{
    if (focus == nullptr)
        return nullptr;
    const HWND pickerWnd = picker.GetSafeHwnd();
    // Focus normally rests on a child of the picker, such as its edit, so the parent is compared
    // as well.
    if (pickerWnd != nullptr && (focus == pickerWnd || ::GetParent(focus) == pickerWnd))
        return quantityEdit;
    if (::GetDlgCtrlID(focus) == 1704)
        return quantityEdit;
    if (::GetDlgCtrlID(focus) == 2709)
        return priceEdit;
    if (::GetDlgCtrlID(focus) == 1204) {
        const HWND edit = picker.GetEditWnd();
        return edit != nullptr ? edit : pickerWnd;
    }
    return nullptr;
}

// Enter moves on just like Tab. The result 1 means the key was used up; 0 lets it take its normal
// course, for example when the focus is outside the ring.
int KeyInFocusRing(UINT key, const CZrStockCombox2& picker, HWND quantityEdit, HWND priceEdit)
{
    if (key != VK_TAB && key != VK_RETURN)
        return 0;
    const HWND target = NextInFocusRing(::GetFocus(), picker, quantityEdit, priceEdit);
    if (target == nullptr)
        return 0;
    ::SetFocus(target);
    return 1;
}

void TakeUserSettings(CZrDlgOrderPanelBase& panel, char hedgeBefore, CZrColorStatic2& margin,
                      CZrColorStatic2& commission, CZrPriceHSpinEdit& price)
{
    // hedgeBefore is the flag from before the settings were read. The rates are queried again just
    // when it changed, and each query comes before its line is drawn because the text is computed
    // from the rates stored in the panel.
    if (hedgeBefore != panel.m_cHedgeFlag) {
        panel.QueryMarginRate();
        OrderFamily::ShowMarginLine(margin, panel);
        panel.QueryCommissionRate();
        OrderFamily::ShowCommissionLine(commission, panel);
    }
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        price.SetWorkMode(config->GetPriceEditWorkMode());
}

} // namespace PanelFamily
