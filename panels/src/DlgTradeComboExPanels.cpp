// The tab host's hosted panels: made on first use, switched by tab, placed under the strip, and
// told of every contract change.
#include <ZarnPanels/DlgTradeComboEx.h>

#include <new>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPanels/DlgFastTrade.h>
#include <ZarnPanels/DlgTradeSpeed.h>
#include <ZarnPanels/DlgTradeThree.h>
#include <ZarnPanels/PanelWindowMessages.h>


using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Wrapping the macro in a function gives the table below one pointer type for all panel classes.
template <class P>
const CRuntimeClass* KindOf()
{
    return RUNTIME_CLASS(P);
}

// The dialog id is a template argument so that every maker has the same signature; it must equal
// the dialogId of its row, which Create uses later. A failed allocation yields null, and
// ShowHosted checks for it.
template <class P, UINT Id>
CZrDlgOrderPanelBase* Make(CWnd* parent, const Json::Value& account)
{
    return new (std::nothrow) P(Id, parent, account);
}

// A row's position is its tab index, and the same number selects the case in ShowPanel. The name
// is written to the saved settings: change it and a stored choice no longer matches, so ChosenTab
// falls back to tab 0.
struct Hosted {
    int dialogId;
    const char* name;                                                // the selected-panel name
    const CRuntimeClass* (*kind)();                                  // null: not in this build
    CZrDlgOrderPanelBase* (*make)(CWnd* parent, const Json::Value& account); // likewise
};

// By tab index.
const Hosted kHosted[] = {
    {2903, "TradeThree", &KindOf<CDlgTradeThree>, &Make<CDlgTradeThree, 2903>},
    {2902, "TradeSpeed", &KindOf<CDlgTradeSpeed>, &Make<CDlgTradeSpeed, 2902>},
    {4026, "FastTrade", &KindOf<CDlgFastTrade>, &Make<CDlgFastTrade, 4026>},
    {2905, "TradeNormal", &KindOf<CDlgTradeNormal>, &Make<CDlgTradeNormal, 2905>},
};

// Whether `panel` is of the tab's class; a class this build lacks matches nothing.
bool IsOf(const CZrDlgOrderPanelBase* panel, int tab)
{
    // The index is not checked here, so callers must keep it within the table. IsKindOf also
    // accepts classes derived from the row's class.
    const Hosted& hosted = kHosted[tab];
    return panel != nullptr && hosted.kind != nullptr && panel->IsKindOf(hosted.kind());
}

} // namespace

// Null means either that the panel has not been asked for yet or that making it failed.
CZrDlgOrderPanelBase* CDlgTradeComboEx::Panel(int dialogId) const
{
    auto found = m_panels.find(dialogId);
    return found != m_panels.end() ? found->second.get() : nullptr;
}

// A negative index is ignored, and so is the tab whose panel is already current, which spares it a
// hide and show. Any other hosted tab goes through ShowHosted, which sets m_pCurrent, and is then
// placed and shown.
void CDlgTradeComboEx::ShowPanel(int index)
{
    if (index < 0)
        return;
    if (index < static_cast<int>(std::size(kHosted)) && IsOf(m_pCurrent, index))
        return;
    switch (index) {
    case 0: ShowThreePanel(); break;
    case 1: ShowSpeedPanel(); break;
    case 2: ShowFastTradePanel(); break;
    case 3: ShowNormalPanel(); break;
    case 4:
        // The panel on show stays current, since this returns before the placement below and
        // leaves m_pCurrent and the saved name alone.
        if (Handle<InstructSvcI> instructs = GetInstructSvc()) {
            Json::Value result;
            instructs->Execute(result, "ShowFastMousePanel", Json::Value(), Json::Value());
        }
        return;
    default: break;
    }
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr) {
        m_pCurrent->MoveWindow(&m_rcPanel, TRUE);
        m_pCurrent->ShowWindow(SW_SHOW);
        // The host holds the hedge choice, and a panel learns it on becoming current, because a
        // change in the options menu reaches just the panel current at that time. The cast through
        // unsigned char stops a negative char from being sign-extended; '1' arrives as 49.
        m_pCurrent->PostMessage(WM_PANEL_SET_HEDGE, static_cast<WPARAM>(static_cast<unsigned char>(m_cHedgeFlag)), 0);
    }
    Invalidate(TRUE);
}

void CDlgTradeComboEx::ShowThreePanel() { ShowHosted(0); }
void CDlgTradeComboEx::ShowSpeedPanel() { ShowHosted(1); }
void CDlgTradeComboEx::ShowFastTradePanel() { ShowHosted(2); }
void CDlgTradeComboEx::ShowNormalPanel() { ShowHosted(3); }

// The old panel is hidden, not destroyed, so its inputs survive a change of tab. The new one is
// taken from the map or made on the spot; if that fails, m_pCurrent ends up null and callers must
// test it.
void CDlgTradeComboEx::ShowHosted(int tab)
{
    const Hosted& hosted = kHosted[tab];
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->ShowWindow(SW_HIDE);
    auto found = m_panels.find(hosted.dialogId);
    // A null entry counts as found, so a panel that could not be made is not tried again until
    // DestroyPanels clears the map.
    if (found != m_panels.end()) {
        m_pCurrent = found->second.get();
    } else {
        std::unique_ptr<CZrDlgOrderPanelBase> panel(hosted.make != nullptr ? hosted.make(this, m_jsAccount) : nullptr);
        m_pCurrent = nullptr;
        if (panel != nullptr) {
            // The panels of the family leave their constructor's account alone.
            panel->SetAccountID(m_jsAccount);
            // The account and this handle have to be in place before Create, which runs the
            // panel's OnInitDialog before it returns.
            panel->m_hWndSettings = m_hWndSettings;
            if (panel->Create(static_cast<UINT>(hosted.dialogId), this)) {
                panel->ShowWindow(SW_SHOW);
                // The raw pointer stays valid after the move below: ownership passes to the map,
                // but the object does not change its address.
                m_pCurrent = panel.get();
            } else {
                panel.reset();
            }
        }
        m_panels.emplace(hosted.dialogId, std::move(panel));
    }
    // The name changes only on success, so a failed panel does not replace the last working choice
    // in the saved settings.
    if (m_pCurrent != nullptr)
        m_strSelectedPanel = hosted.name;
}

// The current pointer is cleared first, so handlers that run while the windows are being destroyed
// find no panel to call. Each window goes before its object is freed.
void CDlgTradeComboEx::DestroyPanels()
{
    m_pCurrent = nullptr;
    for (auto& [id, panel] : m_panels) {
        if (panel != nullptr && panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
    }
    m_panels.clear();
}

bool CDlgTradeComboEx::IsCurrentOnTab(int tab) const
{
    return tab >= 0 && tab < static_cast<int>(std::size(kHosted)) && IsOf(m_pCurrent, tab);
}

// A live panel outranks the name read from the settings, and that name is then overwritten to
// match: with the three-key panel on show and "TradeSpeed" read in, the name becomes "TradeThree"
// and the result is 0. The name decides only while no panel is current. The extra classical tab is
// not counted, as it hosts nothing.
int CDlgTradeComboEx::ChosenTab()
{
    const int offered = m_bClassicalLayout ? 4 : 2;
    if (m_pCurrent != nullptr) {
        for (int index = 0; index < offered; ++index) {
            if (IsOf(m_pCurrent, index)) {
                m_strSelectedPanel = kHosted[index].name;
                return index;
            }
        }
        // The current panel is not offered in this layout, for example the traditional one after a
        // change to the professional layout. The name is left as it is; OnSettingsChanged sees the
        // mismatch and switches panels.
        return 0;
    }
    for (int index = 0; index < offered; ++index)
        if (m_strSelectedPanel == kHosted[index].name)
            return index;
    return 0;
}

void CDlgTradeComboEx::OnTabSelChange(NMHDR* header, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    if (m_tab.GetSafeHwnd() == nullptr)
        return;
    const auto* record = reinterpret_cast<const NMZRTAB*>(header);
    // The notification's own index is preferred; without a record, or with -1 in it, the strip is
    // asked for its selection.
    const int index = record != nullptr && record->iItem != -1 ? record->iItem : m_tab.GetCurSel();
    if (index >= 0)
        ShowPanel(index);
}

LRESULT CDlgTradeComboEx::OnInitialPlacement(WPARAM, LPARAM)
{
    m_tab.TabIndex(0, false);
    ShowPanel(0);
    return 0;
}

// Hidden panels are told as well, so each already has the right contract when its tab is chosen.
// keepText affects the base call alone; the panels get the record and the options.
bool CDlgTradeComboEx::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    if (JsonGetString(options, "StkTo", "") == "ComboTradePanel")
        keepText = true;
    CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    for (auto& [id, panel] : m_panels)
        if (panel != nullptr)
            panel->ChangeStock(record, options);
    return true;
}
