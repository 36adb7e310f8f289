// The embedded order panels of docked panel number 1535: not singletons, every distinct request
// gets its own instance, which lives only in the registry. A request designates an instance by
// its parent window, panel number, work area and extra text.
#include <ZarnShell/AddinApp.h>

#include <cstdlib>
#include <string>

#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <ZarnFrame/FieldList.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/QuoteKeys.h>
#include <ZarnShell/PanelFactory.h>

using namespace Zarn::Shell;

namespace {

// The contract of the placement's "stk"; the empty key without one.
Zarn::STKPTR RecordOf(const Json::Value& placement)
{
    Zarn::QuoteKey key;
    ReadQuoteKey(JsonGetValue(placement, "stk", Json::Value()), key);
    return Zarn::STKPTR(key);
}

// The placement's contract is the quote window's own: the panel takes it as it takes the quote
// window's switches (an unflagged change is one it would refuse).
void ShowContract(CZrDlgOperate2& panel, const Json::Value& placement)
{
    if (auto* orderPanel = dynamic_cast<CZrDlgOrderPanelBase*>(&panel)) {
        Json::Value options(Json::objectValue);
        options["ActivityFromMarket"] = true;
        orderPanel->OnChangeStock(RecordOf(placement), options, false);
    }
}

void Place(CWnd& panel, const Json::Value& placement)
{
    const CRect rect = PlacementRect(placement);
    panel.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

} // namespace

bool CZRXAddinFutureApp::FindEmbeddedPanel(const ZRXTemplate::FuncRequest& request, CZrDlgOperate2*& found) const
{
    found = nullptr;
    const int panelNo = PanelNumberOf(request);
    const std::string extra = request.szExtStr.c_str();
    for (CZrDlgOperate2* panel : m_registry) {
        if (panel == nullptr || panel->GetSafeHwnd() == nullptr)
            continue;
        if (panel->GetSafeHwnd() == request.hParent) {
            found = panel;
            return true;
        }
        if (::GetParent(panel->GetSafeHwnd()) != request.hParent || panel->GetFuncNo() != panelNo ||
            panel->GetWorkArea() != request.nWorkArea)
            continue;
        // An "id:" extra text names one instance; another one's stops the search.
        if (extra.size() > 4 && extra.starts_with("id:") && extra != panel->GetExtStr())
            return false;
        found = panel;
        return true;
    }
    return false;
}

std::int32_t CZRXAddinFutureApp::ShowEmbeddedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                                   const Json::Value& placement)
{
    CZrDlgOperate2* panel = nullptr;
    if (FindEmbeddedPanel(*request, panel)) {
        // An instance found again keeps its account.
        panel->SetMenuFuncKey(request->szMenuFuncKey.c_str());
        panel->SetFuncStr(request->szFuncStr.c_str());
        panel->SetExtStr(request->szExtStr.c_str());
        panel->SetWorkArea(request->nWorkArea);
        Place(*panel, placement);
        ShowContract(*panel, placement);
        panel->InitOrderParam(placement);
        panel->ShowWindow(SW_SHOWNORMAL);
        return HandleValue(*panel);
    }
    panel = CreateEmbeddedPanel(request, account, placement);
    if (panel == nullptr || panel->GetSafeHwnd() == nullptr)
        return 0;
    panel->SetMenuFuncKey(request->szMenuFuncKey.c_str());
    panel->ShowWindow(SW_SHOW);
    ShowContract(*panel, placement);
    panel->InitOrderParam(placement);
    Place(*panel, placement);
    RegisterPanel(panel);
    return HandleValue(*panel);
}

CZrDlgOperate2* CZRXAddinFutureApp::CreateEmbeddedPanel(ZRXTemplate::FuncRequest* request, const Json::Value& account,
                                                        const Json::Value& placement)
{
    std::string menuName;
    GetField(request->szFuncStr.c_str(), menuName, 256, 1, '-');
    if (menuName.empty())
        menuName = request->szMenuName.c_str();
    std::string menuNumber;
    GetField(request->szFuncStr.c_str(), menuNumber, 64, 2, '-');
    CWnd* parent = request->hParent != nullptr ? CWnd::FromHandle(request->hParent) : nullptr;

    NewDialog made = NewDockedPanel(PANEL_TRADE_EMBEDDED, parent, Json::Value());
    if (made.dialog == nullptr)
        return nullptr;
    CZrDlgOperate2* panel = made.dialog;
    panel->SetAccountID(account);
    panel->SetMenuFuncKey(request->szMenuFuncKey.c_str());
    panel->SetFuncStr(request->szFuncStr.c_str());
    panel->SetExtStr(request->szExtStr.c_str());
    panel->SetMenuInfo(std::atoi(menuNumber.c_str()), menuName, 0);
    panel->SetWorkArea(request->nWorkArea);
    if (!panel->Create(made.templateId, parent)) {
        delete panel;
        return nullptr;
    }
    ::SetParent(panel->GetSafeHwnd(), request->hParent);
    const CRect rect = PlacementRect(placement);
    if (!rect.IsRectNull())
        Place(*panel, placement);
    panel->ShowWindow(SW_SHOW);
    return panel;
}

std::int32_t CZRXAddinFutureApp::HideEmbeddedPanel(ZRXTemplate::FuncRequest* request)
{
    CZrDlgOperate2* panel = nullptr;
    if (!FindEmbeddedPanel(*request, panel))
        return 0;
    panel->ShowWindow(SW_HIDE);
    return HandleValue(*panel);
}

std::int32_t CZRXAddinFutureApp::DestroyEmbeddedPanel(ZRXTemplate::FuncRequest* request)
{
    CZrDlgOperate2* panel = nullptr;
    if (!FindEmbeddedPanel(*request, panel))
        return 1;
    UnregisterPanel(panel);
    // Named as a child of the request's window, the instance only leaves the registry.
    if (request->hParent == panel->GetSafeHwnd()) {
        panel->DestroyWindow();
        delete panel;
    }
    return 1;
}
