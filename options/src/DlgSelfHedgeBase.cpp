// The self-hedge pages' shared machinery: theme, quantity box, the request's last steps, the
// replies and the follow-up queries.
#include <ZarnOptions/DlgSelfHedgeBase.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

IMPLEMENT_DYNAMIC(CDlgSelfHedgeBase, CZrDlgOrderPanelBase)

CDlgSelfHedgeBase::CDlgSelfHedgeBase(UINT templateId, CWnd* parent, const Json::Value& params)
    : CZrDlgOrderPanelBase(templateId, parent, params)
{
    m_jsAccount = params;
}

CDlgSelfHedgeBase::~CDlgSelfHedgeBase()
{
    if (Handle<Zarn::Kernel::QuoteHandler> handler = GetQuoteHandler())
        handler->Detach();
}

const AFX_MSGMAP* CDlgSelfHedgeBase::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgSelfHedgeBase;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_TIMER, &T::OnTimer>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgSelfHedgeBase::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 3309, m_stcQuantity);
    DDX_Control(dx, 1609, m_cmbContract);
    DDX_Control(dx, 1605, m_stcContract);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 2907, m_btnApply);
}

// The box is built in code rather than bound in DoDataExchange. It starts at 1 and is limited to 1
// through 99999999.
void CDlgSelfHedgeBase::CreateQuantityBox()
{
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1203, 2709);
    m_editVolume.SetValue(1);
    m_editVolume.SetMin(1);
    m_editVolume.SetMax(99999999);
    m_editVolume.SetBackColor(m_clrBackGround);
    PanelFamily::PlaceOver(*this, m_editVolume, 1709);
}

void CDlgSelfHedgeBase::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    PanelFamily::ThemeButtonFont(m_btnApply, m_fontButton);

    // The theme may be loaded before CreateQuantityBox has run, when there is no window to colour.
    if (m_editVolume.GetSafeHwnd() != nullptr)
        m_editVolume.SetBackColor(m_clrBackGround2);
    ZRUI_InitBtnWithImage2(&m_btnApply, "系统公共", "直角按钮", 1);
    ZRUI_InitBtnWithImage2(&m_btnReset, "系统公共", "直角按钮", 1);
    // Both pointers are used without a check, so ThemedRadios must return two existing buttons.
    const auto [first, second] = ThemedRadios();
    first->SetBkColor(m_clrBackGround);
    second->SetBkColor(m_clrBackGround);
}

bool CDlgSelfHedgeBase::StepFuncIdFilter(long id, const Json::Value& data)
{
    return StepFuncIdIn(static_cast<std::uint32_t>(id), data, {STEP_56121, STEP_6120, STEP_SELF_HEDGE});
}

// A negative code is a failure, shown and logged only if it answers a self-hedge request still in
// m_mapPending. A header without a code reads as 0 and takes the success path, where only
// STEP_56121 has work to do.
bool CDlgSelfHedgeBase::OnStepDataReturn(HWND, const Json::Value& header, const Json::Value&)
{
    const OptionRequest::ReplyHeader reply = OptionRequest::ReadReplyHeader(header);
    if (reply.code < 0) {
        // The function is tested first so that another step's failure carrying the same number
        // cannot remove a pending entry.
        if (reply.function == STEP_SELF_HEDGE && OptionRequest::TakeFailure(m_mapPending, reply, this))
            WriteLog(LOG_SELF_HEDGE_REPLY, m_jsAccount, "自对冲|失败|" + reply.text, "", "");
        return true;
    }
    if (reply.function == STEP_56121) {
        QueryFollowUp(true);
        WriteLog(LOG_SELF_HEDGE_REPLY, m_jsAccount, "自对冲|操作提交成功|", "", "");
    }
    return true;
}

// With keep set, the result of sending the query goes to SetReqNo; the timer queries pass false
// and skip that.
void CDlgSelfHedgeBase::QueryFollowUp(bool keep)
{
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    if (engine == nullptr)
        return;
    Json::Value out;
    engine->SendRequest(out, m_jsAccount, STEP_SELF_HEDGE_QUERY, Json::Value(), Json::Value(), 0);
    if (keep)
        SetReqNo(out);
}

// Each timer starts the next, with waits of 500, 1000 and 1500 ms, so the queries go out about
// 0.5, 1.5 and 3 seconds after StartFollowUps. A Windows timer repeats until it is killed, so each
// case kills its own; otherwise the queries would never stop.
void CDlgSelfHedgeBase::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kFirstQuery:
        QueryFollowUp(false);
        SetTimer(kSecondQuery, 1000, nullptr);
        KillTimer(kFirstQuery);
        break;
    case kSecondQuery:
        QueryFollowUp(false);
        SetTimer(kThirdQuery, 1500, nullptr);
        KillTimer(kSecondQuery);
        break;
    case kThirdQuery:
        QueryFollowUp(false);
        KillTimer(kThirdQuery);
        break;
    default:
        break;
    }
    CZrDlgOrderPanelBase::OnTimer(id);
}

// The item must already hold its exchange, because FillExchangeAccount picks the account record by
// it. The account fields have to be in place before Send. The follow-up timers are not started
// here; that takes a separate call to StartFollowUps.
void CDlgSelfHedgeBase::SendSelfHedge(EntityAccountI& account, Json::Value& item)
{
    OptionRequest::FillExchangeAccount(item, account, m_jsAccount);
    OptionRequest::Send(account, STEP_SELF_HEDGE, item, m_mapPending);
    LogPositionRequest(item, m_jsAccount, "自对冲");
}

void CDlgSelfHedgeBase::StartFollowUps()
{
    // SetTimer on an id that is already running restarts it, so a second call within 500 ms
    // postpones the first query instead of adding another.
    SetTimer(kFirstQuery, 500, nullptr);
}

// The handle is null when the manager service is absent, so callers must test it.
Handle<EntityAccountI> CDlgSelfHedgeBase::Account() const
{
    Handle<EntityAccountI> account;
    if (Handle<EntityAccountMgrI> accounts = GetEntityAccountMgrSvc())
        accounts->GetAccount(account, m_jsAccount["EAccountID"]);
    return account;
}

void CDlgSelfHedgeBase::RefuseContract()
{
    InitMemberData();
    if (IsEnabled(m_editVolume))
        m_editVolume.SetValue(1);
    EnableControl(m_btnApply, false);
}

// The focus is moved after the box has closed, since an open box holds the focus itself.
void CDlgSelfHedgeBase::Notice(const std::string& text, CWnd& focus)
{
    ZRUI_MsgBox(&m_btnApply, text, "提示", 0, ZRUI_MB_OK);
    if (focus.GetSafeHwnd() != nullptr)
        focus.SetFocus();
}

// Any answer other than OK counts as a cancel and is logged; false tells the caller not to go on.
bool CDlgSelfHedgeBase::Confirm(const std::string& text, const std::string& title)
{
    if (ZRUI_MsgBox(&m_btnApply, text, title, 0, ZRUI_MB_OKCANCEL) == IDOK)
        return true;
    WriteLog(LOG_OPERATION, m_jsAccount, "自对冲|用户取消自对冲操作|", "", "");
    return false;
}

std::string CDlgSelfHedgeBase::PickerText() const
{
    return PanelFamily::PickerText(m_cmbContract);
}

void CDlgSelfHedgeBase::ClearPicker()
{
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetWindowText("");
}

void CDlgSelfHedgeBase::SetQuantity(int value)
{
    if (m_editVolume.GetSafeHwnd() != nullptr)
        m_editVolume.SetValue(value);
}

// A button without a window reads as unchecked, so the state can be asked for before the controls
// exist.
bool CDlgSelfHedgeBase::IsChecked(const CZrButton2& button) const
{
    return button.GetSafeHwnd() != nullptr && button.GetCheck() == BST_CHECKED;
}

void CDlgSelfHedgeBase::SetChecked(CZrButton2& button, bool checked)
{
    if (button.GetSafeHwnd() != nullptr)
        button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgSelfHedgeBase::EnableControl(CWnd& control, bool enable)
{
    if (control.GetSafeHwnd() != nullptr)
        control.EnableWindow(enable ? TRUE : FALSE);
}

// A control without a window counts as disabled, which lets RefuseContract skip a quantity box not
// yet created.
bool CDlgSelfHedgeBase::IsEnabled(const CWnd& control) const
{
    return control.GetSafeHwnd() != nullptr && control.IsWindowEnabled();
}

void CDlgSelfHedgeBase::FocusPicker()
{
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetFocus();
}

// Focus landing on the dialog itself goes on to the contract picker, ready for typing.
void CDlgSelfHedgeBase::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    FocusPicker();
}

void CDlgSelfHedgeBase::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    FocusPicker();
}
