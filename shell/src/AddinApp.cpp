/*
 * Shows, hides and destroys the add-in's docked panels by the panel number in the host's request.
 * A singleton number has one slot, filled by the first successful show and reused until
 * DestroyPanels; the embedded number goes on to its own methods, and the exercise container runs
 * modally and is deleted before the call returns. Beside the slots stands the registry, the set of
 * panels to which PreTranslateMessage offers messages: showing a panel enters it, and hiding a
 * singleton takes it out while the slot keeps the object.
 */
#include <ZarnShell/AddinApp.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/FieldList.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnShell/PanelFactory.h>

using namespace Zarn::Shell;

namespace {

CZRXAddinFutureApp theApp;

} // namespace

// L, T, R and B are edges, not sizes: L=100 and R=500 make a panel 400 wide. A missing key counts
// as 0, so an empty placement gives the null rectangle.
CRect PlacementRect(const Json::Value& placement)
{
    // Held within the window system's range, so that right - left cannot overflow.
    auto side = [&placement](const char* key) {
        return std::clamp(JsonGetInt(placement, key, 0), -Zarn::Platform::kMaxWindowCoordinate,
                          Zarn::Platform::kMaxWindowCoordinate);
    };
    return CRect(side("L"), side("T"), side("R"), side("B"));
}

// The window handle as the 32-bit number the host gets back; the callers return 0 when they have
// no panel to report.
std::int32_t HandleValue(const CWnd& wnd)
{
    return static_cast<std::int32_t>(HwndToId(wnd.GetSafeHwnd()));
}

CZRXAddinFutureApp& GetAddinApp()
{
    return theApp;
}

// Reads the leading digits of field 2 of the '-'-separated function string: "1503" and "1503x"
// both give 1503. An empty field, or one that starts with a letter, gives 0, which matches no
// panel.
int PanelNumberOf(const ZRXTemplate::FuncRequest& request)
{
    std::string field;
    GetField(request.szFuncStr.c_str(), field, 260, 2, '-');
    int number = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // The number is at most 100000000 before this step, so the result is at most 1000000009
        // and fits an int.
        number = number * 10 + (c - '0');
        if (number > 100000000)
            break; // far past every panel number; keeps the sum from overflowing
    }
    return number;
}

CZRXAddinFutureApp::CZRXAddinFutureApp() : CWinApp(nullptr) {}

CZRXAddinFutureApp::~CZRXAddinFutureApp()
{
    DestroyPanels();
    m_registry.clear();
}

BOOL CZRXAddinFutureApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}

int CZRXAddinFutureApp::ExitInstance()
{
    DestroyPanels();
    return CWinApp::ExitInstance();
}

BOOL CZRXAddinFutureApp::PreTranslateMessage(MSG* msg)
{
    // A copy: a panel answering the message may hide itself and leave the registry.
    const std::set<CZrDlgOperate2*> panels = m_registry;
    for (CZrDlgOperate2* panel : panels) {
        // An earlier panel in this loop may have caused this one to be removed, so the pointer is
        // looked up in the live registry before it is used.
        if (m_registry.count(panel) == 0)
            continue;
        // Mouse moves are offered even to panels without the focus. The first non-zero answer ends
        // the round, and later panels do not see the message.
        if (panel->IsFocusInWnd() || (msg != nullptr && msg->message == WM_MOUSEMOVE)) {
            if (BOOL answer = panel->PreTansMsg(msg))
                return answer;
        }
    }
    return CWinThread::PreTranslateMessage(msg);
}

// Runs from ExitInstance and again from the destructor; the slots set to null make the second pass
// do nothing. A new singleton needs its slot in this list as well as in SingletonSlot.
void CZRXAddinFutureApp::DestroyPanels()
{
    for (CZrDlgOperate2** slot : {&m_pExercise, &m_pFutureMini, &m_pTradeSpeed, &m_pTradeThree, &m_pTradeNormal,
                                  &m_pAutoHedge, &m_pCancelExercise}) {
        if (*slot == nullptr)
            continue;
        (*slot)->DestroyWindow();
        // Must come before the delete, or PreTranslateMessage could call a deleted object through
        // the registry.
        UnregisterPanel(*slot);
        delete *slot;
        *slot = nullptr;
    }
}

void CZRXAddinFutureApp::RegisterPanel(CZrDlgOperate2* panel)
{
    if (panel != nullptr)
        m_registry.insert(panel);
}

void CZRXAddinFutureApp::UnregisterPanel(CZrDlgOperate2* panel)
{
    m_registry.erase(panel);
}

// Returns the slot's address, not its content, so that ShowDockedPanel can fill it. Null means the
// number has no singleton, which includes 1515 and 1535.
CZrDlgOperate2** CZRXAddinFutureApp::SingletonSlot(int panelNo)
{
    switch (panelNo) {
    case PANEL_TRADE_SPEED: return &m_pTradeSpeed;
    case PANEL_TRADE_THREE: return &m_pTradeThree;
    case PANEL_TRADE_NORMAL: return &m_pTradeNormal;
    case PANEL_EXERCISE: return &m_pExercise;
    case PANEL_CANCEL_EXERCISE: return &m_pCancelExercise;
    case PANEL_AUTO_HEDGE: return &m_pAutoHedge;
    case PANEL_FUTURE_MINI: return &m_pFutureMini;
    default: return nullptr;
    }
}

CZrDlgOperate2* CZRXAddinFutureApp::Singleton(int panelNo) const
{
    // The cast only lets the const lookup share SingletonSlot; the slot is read and not written.
    CZrDlgOperate2* const* slot = const_cast<CZRXAddinFutureApp*>(this)->SingletonSlot(panelNo);
    return slot != nullptr ? *slot : nullptr;
}

std::int32_t CZRXAddinFutureApp::ShowDockedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                                 const Json::Value& placement, const Json::Value& extra)
{
    const int panelNo = PanelNumberOf(*request);
    if (panelNo == PANEL_EXERCISE_COMBO) {
        CWnd* parent = CWnd::FromHandle(request->hParent);
        NewDialog made = NewExerciseCombo(parent);
        if (made.dialog == nullptr)
            return 0;
        made.dialog->SetAccountID(account);
        made.dialog->SetMenuFuncKey(request->szMenuFuncKey.c_str());
        // The dialog lives only for this call, so it is deleted whether or not its window could be
        // created, and 0 is returned in either case.
        if (made.dialog->Create(made.templateId, parent))
            ZRUI_DoModalFunc(made.dialog->GetSafeHwnd(), "ZRXAddinFuture", request, account, placement, extra);
        delete made.dialog;
        return 0;
    }
    if (panelNo == PANEL_TRADE_EMBEDDED)
        return ShowEmbeddedPanel(request, account, placement);
    CZrDlgOperate2** slot = SingletonSlot(panelNo);
    if (slot == nullptr)
        return 0;
    const CRect rect = PlacementRect(placement);
    if (*slot == nullptr) {
        CWnd* parent = request->hParent != nullptr ? CWnd::FromHandle(request->hParent) : nullptr;
        NewDialog made = NewDockedPanel(panelNo, parent, account);
        if (made.dialog == nullptr)
            return 0;
        if (panelNo == PANEL_FUTURE_MINI) {
            made.dialog->SetMenuFuncKey(request->szMenuFuncKey.c_str());
            made.dialog->SetAccountID(account);
        } else {
            made.dialog->SetAccountID(account);
            made.dialog->SetMenuFuncKey(request->szMenuFuncKey.c_str());
        }
        // The slot is filled only after this succeeds, so a failed creation leaves it null and the
        // next request tries again. A panel found in its slot later keeps the account and parent
        // it was created with.
        if (!made.dialog->Create(made.templateId, parent)) {
            delete made.dialog;
            return 0;
        }
        ::SetParent(made.dialog->GetSafeHwnd(), request->hParent);
        *slot = made.dialog;
    }
    CZrDlgOperate2* panel = *slot;
    // Needed on every show, because HideDockedPanel took the panel out; for a panel still
    // registered the set stays unchanged.
    RegisterPanel(panel);
    if (panelNo == PANEL_TRADE_SPEED || panelNo == PANEL_TRADE_THREE || panelNo == PANEL_TRADE_NORMAL)
        panel->SetMenuFuncKey(request->szMenuFuncKey.c_str());
    panel->ShowWindow(SW_SHOW);
    panel->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    return HandleValue(*panel);
}

// A hidden singleton keeps its object and window for the next show, but gets no more messages
// through the registry.
std::int32_t CZRXAddinFutureApp::HideDockedPanel(ZRXTemplate::FuncRequest* request)
{
    const int panelNo = PanelNumberOf(*request);
    if (panelNo == PANEL_FUTURE_MINI || panelNo == PANEL_EXERCISE_COMBO)
        return 0;
    if (panelNo == PANEL_TRADE_EMBEDDED)
        return HideEmbeddedPanel(request);
    CZrDlgOperate2** slot = SingletonSlot(panelNo);
    if (slot == nullptr || *slot == nullptr)
        return 0;
    UnregisterPanel(*slot);
    (*slot)->ShowWindow(SW_HIDE);
    return HandleValue(**slot);
}

std::int32_t CZRXAddinFutureApp::CloseEmbeddedPanel(ZRXTemplate::FuncRequest* request)
{
    return PanelNumberOf(*request) == PANEL_TRADE_EMBEDDED ? DestroyEmbeddedPanel(request) : 0;
}
