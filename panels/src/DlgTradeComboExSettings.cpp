// The tab host's settings in its content window's data, the options menu, the platform messages
// it takes, and the pop-out, help and draw-line buttons.
#include <ZarnPanels/DlgTradeComboEx.h>

#include <cstdint>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnPanels/PanelWindowMessages.h>
#include <ZarnUtility/JsonDataUnit.h>

using Zarn::Utility::Handle;
using Zarn::Utility::JsonDataUnit;
using namespace Zarn::Interface;

namespace {

// The cast gives null both for an empty handle, as after OnPreDestroy, and for a window of another
// kind, so callers have one test to make.
Handle<JsonDataUnit> WindowData(const CZrDlgOrderPanelBase& panel)
{
    auto* window = dynamic_cast<ContentWindowI*>(panel.m_hWndSettings.GetRaw());
    return window != nullptr ? window->GetPersistentData(0) : nullptr;
}

// The instruction's result is discarded, and without the service nothing happens.
void RunInstruct(const char* name, const Json::Value& params)
{
    if (Handle<InstructSvcI> instructs = GetInstructSvc()) {
        Json::Value result;
        instructs->Execute(result, name, params, Json::Value());
    }
}

void PostToPanel(CZrDlgOrderPanelBase* panel, UINT message, WPARAM wParam)
{
    if (panel != nullptr && panel->GetSafeHwnd() != nullptr)
        panel->PostMessage(message, wParam, 0);
}

} // namespace

// On false both members keep their values. A missing mode counts as professional, while any other
// text than "Professional" selects the classical layout.
bool CDlgTradeComboEx::ReadSettings()
{
    Handle<JsonDataUnit> unit = WindowData(*this);
    if (unit == nullptr)
        return false;
    // The pointer is used only between Lock and Unlock; the values are copied into members before
    // the lock is given back.
    const Json::Value* data = unit->Lock();
    m_bClassicalLayout = JsonGetString(*data, "WorkMode", "Professional") != "Professional";
    m_strSelectedPanel = JsonGetString(*data, "SelectedTradePanel", "TradeThree");
    unit->Unlock();
    return true;
}

// The keys and values mirror those of ReadSettings and must change together with them. The answer
// is 1 whether or not there was data to write to.
LRESULT CDlgTradeComboEx::OnSaveSettings(WPARAM, LPARAM)
{
    Handle<JsonDataUnit> unit = WindowData(*this);
    if (unit == nullptr)
        return 1;
    Json::Value* data = unit->Lock();
    (*data)["WorkMode"] = m_bClassicalLayout ? "Classical" : "Professional";
    (*data)["SelectedTradePanel"] = m_strSelectedPanel;
    unit->Unlock();
    return 1;
}

// The current panel receives two posts in this order: the settings change sent by
// OnSettingsChanged, then the reload below. Without window data neither is sent.
LRESULT CDlgTradeComboEx::OnReloadSettings(WPARAM, LPARAM)
{
    if (!ReadSettings())
        return 1;
    OnSettingsChanged(0, 0);
    ReLayout();
    PostToPanel(m_pCurrent, WM_PANEL_RELOAD_SETTINGS, 0);
    return 1;
}

LRESULT CDlgTradeComboEx::OnSettingsChanged(WPARAM, LPARAM)
{
    // The old name is kept because ReadSettings overwrites the member, and ChosenTab may do so
    // again; the comparison below needs the value from before both.
    const std::string before = m_strSelectedPanel;
    if (!ReadSettings())
        return 1;
    // The strip has to be rebuilt for the new layout before a tab is selected, since the rebuild
    // removes the old tabs.
    InitWindow();
    const int index = ChosenTab();
    m_tab.TabIndex(index, false);
    // A panel the new mode does not offer would stay on screen under the tab of another: the
    // selected tab's panel takes its place.
    const bool offered = m_pCurrent == nullptr || IsCurrentOnTab(index);
    // When the traditional panel is on show and the mode becomes professional, ChosenTab returns
    // 0, that panel is not on tab 0, and ShowPanel(0) brings in the three-key panel even if the
    // name did not change.
    if ((m_strSelectedPanel != before || !offered) && m_tab.GetSafeHwnd() != nullptr && m_tab.GetCurSel() >= 0)
        ShowPanel(m_tab.GetCurSel());
    ReLayout();
    PostToPanel(m_pCurrent, WM_PANEL_SETTINGS_CHANGED, 0);
    return 1;
}

// The result tells the sender whether the state really changed: 1 for a change, 0 for a repeat of
// the same state.
LRESULT CDlgTradeComboEx::OnPanelLockMsg(WPARAM wParam, LPARAM)
{
    const bool locked = wParam != 0;
    const bool changed = locked != m_bLocked;
    m_bLocked = locked;
    return changed ? 1 : 0;
}

void CDlgTradeComboEx::OnBtnOptions()
{
    CMenuWnd::RegisterMenuWindowClass();
    // A chosen item comes back as a posted WM_COMBO_MENU_COMMAND, so the command runs from the
    // message loop after the menu's callback has returned. The item ids here must match those
    // tested in OnOptionsMenuCommand.
    m_menu.SetMenuEvent([](CMenuWnd::RunMode*) {},
                        [](HWND owner, int id) { ::PostMessage(owner, WM_COMBO_MENU_COMMAND, static_cast<WPARAM>(id), 0); },
                        [](int) {});
    // The library's menu keeps its items; the six are put in afresh on every press.
    m_menu.RemoveAll();
    const auto owner = reinterpret_cast<std::intptr_t>(this);
    m_menu.AddMenu(101, "追单设置", 0, false, 0, owner, -1);
    m_menu.AddMenu(102, "自动损盈设置", 0, false, 0, owner, -1);
    m_menu.AddMenu(103, "下单无需确认", 0, m_bNoConfirm, 0, owner, -1);
    m_menu.AddMenu(104, "", 2, m_cHedgeFlag == '1', 0, owner, -1);
    m_menu.AddMenu(105, "投机", 0, m_cHedgeFlag == '1', 0, owner, -1);
    m_menu.AddMenu(106, "保值", 0, m_cHedgeFlag == '3', 0, owner, -1);
    m_menu.SetMenuMode(0);

    CRect button;
    m_btnOptions.GetWindowRect(&button);
    int y = button.bottom;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The menu starts at the button's top edge when there is more room above the button than
    // below. In a work area from 0 to 1040, a button ending at 700 has 700 above and 340 below, so
    // y is its top; one ending at 300 keeps its bottom edge.
    if (::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor) &&
        button.bottom - monitor.rcWork.top > monitor.rcWork.bottom - button.bottom)
        y = button.top;
    m_menu.PopupMenu(button.left, y, m_hWnd);
}

LRESULT CDlgTradeComboEx::OnOptionsMenuCommand(WPARAM wParam, LPARAM)
{
    const int id = static_cast<int>(wParam);
    if (id == 101 || id == 102) {
        Handle<ZRXEngineI> engine = GetZRXEngineSvc();
        // Both services are checked before the parameters are built, because the engine supplies
        // the login type and RunInstruct would quietly do nothing without the other.
        if (GetInstructSvc() == nullptr || engine == nullptr)
            return 1;
        Json::Value params(Json::objectValue);
        // The window handle travels as decimal text.
        params["Caller"] = std::to_string(reinterpret_cast<std::uintptr_t>(m_hWnd));
        params["MainTab"] = engine->GetLoginType(m_jsAccount);
        params["SubTab"] = id == 101 ? 6 : 11;
        RunInstruct("OpenParaConfig", params);
    } else if (id == 103) {
        // The service is checked before the flag is flipped, so the tick in the menu does not
        // change when the choice cannot be stored.
        Handle<ZRXConfigI> config = GetZRXConfigSvc();
        if (config == nullptr)
            return 1;
        m_bNoConfirm = !m_bNoConfirm;
        Json::Value section;
        // The whole section is read, changed in one entry and written back, which keeps its other
        // entries. A section that is no object is replaced by an empty one, since a member cannot
        // be set on it.
        config->GetSection("期货下单设置", section, 1);
        if (!section.isObject())
            section = Json::Value(Json::objectValue);
        section["下单无需确认"] = m_bNoConfirm;
        config->SetSection("期货下单设置", section);
        if (GetMsgHandler() != nullptr)
            NotifyNoConfirmChanged();
    } else if (id == 105 || id == 106) {
        // Only the current panel is told now; the others get the flag from ShowPanel when their
        // tab is chosen.
        m_cHedgeFlag = id == 105 ? '1' : '3';
        PostToPanel(m_pCurrent, WM_PANEL_SET_HEDGE, static_cast<WPARAM>(static_cast<unsigned char>(m_cHedgeFlag)));
    }
    return 1;
}

// The broadcast carries no value, just the fact of the change.
void CDlgTradeComboEx::NotifyNoConfirmChanged()
{
    if (Handle<MsgCenterI> centre = GetNormalMsgCenter())
        centre->Broadcast(MSG_NO_CONFIRM_CHANGED, Json::Value(), 0);
}

// The frame state is handled here and does not reach the base class; other messages pass through
// to it, apart from the one dropped first.
void CDlgTradeComboEx::ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra)
{
    if (id == static_cast<long>(MSG_58007031))
        return;
    if (id != static_cast<long>(MSG_FRAME_STATE)) {
        CZrDlgOrderPanelBase::ProcessZarnMsg(id, data, extra);
        return;
    }
    const std::string opt = JsonGetString(data, "Opt", "");
    // Frame messages concern every content window, so only the two operations on this window's
    // name count. They set the popped state from outside, which is also how the pop-out button
    // returns after a push-in.
    if ((opt != "PopupFrameCW" && opt != "PushInFrameCW") || JsonGetString(data, "CW", "") != "CWDlgTradeCombEx" ||
        m_btnPopOut.GetSafeHwnd() == nullptr)
        return;
    m_bPopped = opt == "PopupFrameCW";
    m_btnPopOut.ShowWindow(m_bPopped ? SW_HIDE : SW_SHOW);
    ReLayout();
}

// The state is set at once, so a resize during the move already leaves the button out. The parent
// does the actual move when it gets to the posted message.
void CDlgTradeComboEx::OnBtnPopOut()
{
    m_bPopped = true;
    m_btnPopOut.ShowWindow(SW_HIDE);
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_PANEL_POP_OUT, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CDlgTradeComboEx::OnBtnDrawLineOrder()
{
    RunInstruct("ShowDrawLineOrderPanel", Json::Value());
}

void CDlgTradeComboEx::OnBtnHelp()
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config == nullptr)
        return;
    std::string link;
    config->GetLinkUrl("下单板使用说明链接", link, 0);
    if (!link.empty())
        ::ShellExecute(m_hWnd, "open", link.c_str(), nullptr, nullptr, SW_SHOW);
}

void CDlgTradeComboEx::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    if (!show)
        return;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->NotifyPanelShown(m_hWnd);
}

void CDlgTradeComboEx::OnParentNotify(UINT message, LPARAM lParam)
{
    CZrDlgOrderPanelBase::OnParentNotify(message, lParam);
    // The low word holds the child's event. Creation and destruction of children arrive by the
    // same message and are left out, so only mouse presses make this the active panel.
    const UINT event = LOWORD(message);
    if (event != WM_LBUTTONDOWN && event != WM_RBUTTONDOWN && event != WM_MBUTTONDOWN && event != WM_XBUTTONDOWN)
        return;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->SetActivePanelWindow(m_hWnd);
    // A press on the tab strip or a host button also hands the keyboard to the hosted panel.
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->SetFocus();
}
