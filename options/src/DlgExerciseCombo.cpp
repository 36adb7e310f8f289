// The exercise container: its tab strip, the pages it creates on first use, and what it passes
// on to the page shown.
#include <ZarnOptions/DlgExerciseCombo.h>

#include <cmath>
#include <iterator>
#include <vector>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/FieldList.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/Theme.h>
#include <ZarnOptions/DlgAutoHedge.h>
#include <ZarnOptions/DlgAutoHedgeDL.h>
#include <ZarnOptions/DlgCancelExercise.h>
#include <ZarnOptions/DlgExercise.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/PanelWindowMessages.h>
#include <ZarnUtility/JsonDataUnit.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Describes one tab. Its position in kTabs is also the tab's index in the strip and the slot of
// its page in m_pages, so one number leads to all three.
struct TabPage {
    const char* text;
    const char* switchText; // what the parent hears on a user switch
    UINT templateId;
    CZrDlgOrderPanelBase* (*make)(CWnd* parent); // null: not in this build
};

// Gives the page constructors one common signature, so that the table can hold them as plain
// function pointers. It makes just the object; ShowPage creates the window. When memory runs out
// the result is null, which ShowPage checks.
template <class Page>
CZrDlgOrderPanelBase* Make(CWnd* parent)
{
    return new (std::nothrow) Page(parent, Json::Value());
}

// The order is relied on elsewhere: the destructor and OnSettingsChanged name the pages by number.
// The two self-hedge tabs report the same switch text, so the parent can't tell them apart by it.
constexpr TabPage kTabs[] = {
    {"手动行权", "1515", 1701, &Make<CDlgExercise>},
    {"放弃行权", "1515", 1608, &Make<CDlgCancelExercise>},
    {"自对冲", "1902", 2809, &Make<CDlgAutoHedge>},
    {"大商所自对冲", "1902", 4028, &Make<CDlgAutoHedgeDL>},
};

int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgExerciseCombo, CZrDlgOperate2)

CDlgExerciseCombo::CDlgExerciseCombo(CWnd* parent) : CZrDlgOperate2(1604, parent) {}

// The container owns the pages in m_pages, while m_pCurrent is just a pointer to one of them and
// is cleared first. Each window is destroyed before its object is deleted, so that the page's own
// handlers still exist while the window closes.
CDlgExerciseCombo::~CDlgExerciseCombo()
{
    m_pCurrent = nullptr;
    // The abandon page goes first, then the exercise page, as they were made to be torn down.
    for (int index : {1, 0, 2, 3}) {
        CZrDlgOrderPanelBase*& page = m_pages[static_cast<std::size_t>(index)];
        if (page == nullptr)
            continue;
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        delete page;
        page = nullptr;
    }
    m_pContentWindow = nullptr;
}

const AFX_MSGMAP* CDlgExerciseCombo::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgExerciseCombo;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &T::OnSize>(),
        OnNotifyCode<static_cast<int>(TCN_SELCHANGE), 2708, &T::OnTabSelChange>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnMessage<WM_PANEL_SETTINGS_CHANGED, &T::OnSettingsChanged>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOperate2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgExerciseCombo::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOperate2::DoDataExchange(dx);
    DDX_Control(dx, 3002, m_btnTabHeight);
}

BOOL CDlgExerciseCombo::OnInitDialog()
{
    // ShowPage hands this account to every page it creates, so it is fetched before the base
    // initialisation.
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->GetCurrentAccount(m_jsAccount);
    CZrDlgOperate2::OnInitDialog();
    return TRUE;
}

void CDlgExerciseCombo::InitUI() {}

void CDlgExerciseCombo::InitWindow()
{
    m_tab.Create(2708, this);
    PanelFamily::ThemeTradeTabs(m_tab);
    m_tab.SetTabHeight(ScaledY(26));
    for (const TabPage& tab : kTabs)
        m_tab.Add(tab.text, true);
    // Laid out at once: a strip over the whole client area would cover the first page until a
    // resize came.
    Layout();
    // ShowPanel reads the index back from the strip, so the tab is selected first. The quiet call
    // keeps the parent from hearing of a switch that the user did not make.
    m_tab.TabIndex(0, false);
    ShowPanel(true);
}

void CDlgExerciseCombo::OnSize(UINT type, int cx, int cy)
{
    CZrDlgOperate2::OnSize(type, cx, cy);
    Layout();
}

// Splits the client area into the tab band and the page rectangle below it. At scale 1.0 the band
// is 27 high and the strip ends 4 short of the right edge; at 1.5 the band is 40.5 rounded to 41
// and the gap is 6. A size message can arrive before the strip exists, hence the handle check.
void CDlgExerciseCombo::Layout()
{
    CRect client;
    GetClientRect(&client);
    const double f = m_dbDpiScale;
    const int band = Rounded(27 * f);
    m_rcPage = CRect(0, client.top + band, client.right - client.left, client.bottom);
    if (m_tab.GetSafeHwnd() != nullptr) {
        m_tab.ShowWindow(SW_SHOW);
        m_tab.MoveWindow(0, client.top, client.right - 2 * Rounded(2 * f), band, TRUE);
    }
    PlaceCurrentPage();
}

// Hides the old page, shows the one for the selected tab and then gives it the page rectangle. The
// placing comes last because a page made just now has not been fitted to that rectangle yet.
void CDlgExerciseCombo::ShowPanel(bool quiet)
{
    const int index = m_tab.TabIndex();
    if (index < 0)
        return;
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->ShowWindow(SW_HIDE);
    if (index < static_cast<int>(std::size(kTabs)))
        ShowPage(index, quiet);
    PlaceCurrentPage();
}

void CDlgExerciseCombo::ShowPage(int index, bool quiet)
{
    const TabPage& tab = kTabs[index];
    CWnd* parent = GetParent();
    // The message is sent, not posted, so the parent has dealt with the switch before the page is
    // created or shown. The text is a literal from the table and stays valid afterwards.
    if (!quiet && parent != nullptr)
        parent->SendMessage(WM_EXERCISE_TAB_CHANGED, 0, reinterpret_cast<LPARAM>(tab.switchText));
    // A reference to the slot, so a page made here is kept and shown again, with its contents, on
    // later visits. If creating the window fails, the slot goes back to null and the next
    // selection tries again.
    CZrDlgOrderPanelBase*& page = m_pages[static_cast<std::size_t>(index)];
    if (page == nullptr && tab.make != nullptr) {
        page = tab.make(this);
        if (page != nullptr) {
            // The account is set before Create, because the page initialises itself during that
            // call.
            page->SetAccountID(m_jsAccount);
            if (!page->Create(tab.templateId, this)) {
                delete page;
                page = nullptr;
            }
        }
    }
    if (page == nullptr)
        return;
    page->ShowWindow(SW_SHOW);
    m_pCurrent = page;
}

void CDlgExerciseCombo::PlaceCurrentPage()
{
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->MoveWindow(&m_rcPage, TRUE);
}

// Null for an index outside the slots and also for a tab that has not been opened yet, so callers
// must check the result.
CZrDlgOrderPanelBase* CDlgExerciseCombo::Page(int index) const
{
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void CDlgExerciseCombo::OnTabSelChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowPanel(false);
}

void CDlgExerciseCombo::ChangeStock(const Zarn::STKPTR& record, const Json::Value& options)
{
    if (m_pCurrent != nullptr)
        m_pCurrent->ChangeStock(record, options);
}

// The page shown gets each message first, and the container's base sees just those that the page
// did not take.
BOOL CDlgExerciseCombo::PreTansMsg(MSG* msg)
{
    if (m_pCurrent != nullptr && m_pCurrent->PreTansMsg(msg))
        return TRUE;
    return CZrDlgOperate2::PreTansMsg(msg);
}

void CDlgExerciseCombo::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOperate2::OnSetFocus(oldWnd);
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->SetFocus();
}

// Checks whether the current tab is still among the assigned panels and otherwise returns to the
// first one. "AutoHedge" covers tabs 2 and 3. If the list holds just "CancelExercise", tab 1 stays
// while tab 3 changes to tab 0. Tab 0 stays even when it is not listed.
LRESULT CDlgExerciseCombo::OnSettingsChanged(WPARAM, LPARAM)
{
    if (m_pContentWindow == nullptr)
        return 1;
    Handle<Zarn::Utility::JsonDataUnit> unit = m_pContentWindow->GetPersistentData(0);
    if (unit == nullptr)
        return 1;
    const Json::Value* data = unit->Lock();
    // The text is copied while the data is locked, because the pointer must not be used after
    // Unlock. Missing data counts as an empty list.
    const std::string assigned = data != nullptr ? JsonGetString(*data, "AssignedPanels", "") : std::string();
    unit->Unlock();

    std::vector<std::string> pieces;
    SplitQuoted(assigned, ",", pieces);
    const int current = m_tab.TabIndex();
    bool keep = false;
    for (const std::string& piece : pieces) {
        keep = (piece == "AutoHedge" && (current == 2 || current == 3)) ||
               (piece == "CancelExercise" && current == 1) || (piece == "Exercise" && current == 0);
        if (keep)
            break;
    }
    if (!keep && current != 0) {
        // The strip does not announce a selection the program makes, so the page is shown here
        // to follow the selected tab.
        m_tab.TabIndex(0, false);
        ShowPanel(true);
    }
    return 1;
}

void CDlgExerciseCombo::OnPreDestroy()
{
    // The container does not own this window. With the pointer cleared, a settings message that
    // still arrives during teardown returns early.
    m_pContentWindow = nullptr;
}
