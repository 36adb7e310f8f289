// The exercise pages' shared machinery: the option picker, the position radios, the hedge list,
// the contract and position following, and the replies to the pages' requests.
#include <ZarnOptions/DlgExerciseBase.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/QuoteSubscription.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// A member given as text or as a whole number, as text.
std::string TextOf(const Json::Value& row, const char* key)
{
    // A missing member reads as null and gives an empty string. A number 2 and a text "2" both
    // give "2", so callers can compare against one form.
    const Json::Value& value = row[key];
    if (value.isString())
        return value.asString();
    return value.isIntegral() ? std::to_string(value.asInt64()) : std::string();
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgExerciseBase, CZrDlgOrderPanelBase)

CDlgExerciseBase::CDlgExerciseBase(const ExercisePageTraits& traits, CWnd* parent, const Json::Value& params)
    : CZrDlgOrderPanelBase(traits.templateId, parent, params), m_traits(traits)
{
}

// The derived page's destructor has already run here. The handler is detached while this class's
// own members and the panel beneath it still exist.
CDlgExerciseBase::~CDlgExerciseBase()
{
    if (Handle<Zarn::Kernel::QuoteHandler> handler = GetQuoteHandler())
        handler->Detach();
}

const AFX_MSGMAP* CDlgExerciseBase::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgExerciseBase;
    // Both position radios share one handler, since it reads their state afresh instead of needing
    // to know which was clicked.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1308, &T::OnPositionTypeClicked>(),
        OnBnClicked<1508, &T::OnPositionTypeClicked>(),
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnCbnSelChange<2607, &T::OnContractSelChange>(),
        OnCbnEditChange<2607, &T::OnContractEditChange>(),
        OnCbnSelChange<3310, &T::OnHedgeSelChange>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgExerciseBase::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1308, m_btnToday);
    DDX_Control(dx, 1508, m_btnEarlier);
    DDX_Control(dx, 2607, m_cmbContract);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 3401, m_stcProperty);
    // These two controls have different ids in the two pages' templates, so the ids come from the
    // traits.
    DDX_Control(dx, m_traits.applyId, m_btnApply);
    DDX_Control(dx, m_traits.exercisableId, m_stcExercisable);
    DDX_Control(dx, 3310, m_cmbHedge);
    // The flag is set once the shared controls are bound. A derived page binds its extra controls
    // after this call returns, so they may still lack a window while the flag is already true.
    m_bControlsBound = true;
}

BOOL CDlgExerciseBase::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    FocusPicker();
    return FALSE; // the page set the focus
}

// The quantity box is not in the dialog template; it is created here and laid over a placeholder
// control. It has to exist before ResetInputs, because the setters silently skip a control without
// a window.
void CDlgExerciseBase::InitWindow()
{
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1203, 2709);
    SetQuantityText("1");
    m_editVolume.EnableWindow(TRUE);
    PanelFamily::PlaceOver(*this, m_editVolume, m_traits.quantityPlaceId);
    SetExercisableText("0");
    FillContractCombo();
    FillHedgeCombo();
    ResetInputs();
}

void CDlgExerciseBase::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    m_editVolume.SetBackColor(m_clrBackGround2);
    ZRUI_InitBtnWithImage2(&m_btnApply, "系统公共", "直角按钮", 1);
    ZRUI_InitBtnWithImage2(&m_btnReset, "系统公共", "直角按钮", 1);

    PanelFamily::ThemeButtonFont(m_btnApply, m_fontButton);
}

// Refills all three levels of the picker for the current account. Without a catalogue service the
// maps stay empty and the picker is emptied too.
void CDlgExerciseBase::FillContractCombo()
{
    TextMap exchanges;
    TextListMap products;
    TextListMap contracts;
    if (Handle<ZRXContractI> catalogue = GetZRXContractSvc()) {
        catalogue->GetExchangeMap(exchanges, m_jsAccount);
        catalogue->GetProductMap(products, m_jsAccount);
        catalogue->GetContractMap(contracts, m_jsAccount);
    }
    // Only exchange entries whose key contains "期权" stay in the first level. The product and
    // contract maps are passed on unfiltered.
    std::erase_if(exchanges, [](const auto& entry) { return entry.first.find("期权") == std::string::npos; });
    m_cmbContract.SetLevel1(exchanges);
    m_cmbContract.SetLevel2(products);
    m_cmbContract.SetLevel3(contracts);
}

void CDlgExerciseBase::FillHedgeCombo()
{
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, m_cHedgeFlag);
    m_cmbHedge.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
}

// The catalogue's maps are requested per account, so a new account needs a new picker list.
void CDlgExerciseBase::OnAccountChanged(const Json::Value& account)
{
    CZrDlgOrderPanelBase::OnAccountChanged(account);
    FillContractCombo();
}

void CDlgExerciseBase::ContractListChanged()
{
    FillContractCombo();
}

// ResetInputs comes last because it reads the contract and its validity flag, which the earlier
// steps have to settle first.
void CDlgExerciseBase::DropContract()
{
    InitMemberData();
    GetQuoteHandler()->Clear();
    RefreshQuoteSubscription();
    ResetInputs();
}

// Turns picker text into a contract. Text that does not resolve to an option drops the current
// contract, while a missing service leaves the page as it was.
void CDlgExerciseBase::SelectContract(const std::string& text)
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    if (catalogue == nullptr || options == nullptr)
        return;
    const Zarn::STKPTR record = PanelFamily::RecordOfText(m_jsAccount, text);
    // The last argument keeps the picker's text, so a lookup made while the user is typing does
    // not erase the entry.
    if (record.MarketID >= 0 && options->IsOptionContract(record))
        OnChangeStock(record, Json::Value(), true);
    else
        DropContract();
}

// Follows a contract chosen here or elsewhere. A record that is not an option is ignored and the
// current contract stays, except that a negative MarketID first drops it. The result is true on
// every path.
bool CDlgExerciseBase::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    if (record.MarketID < 0)
        DropContract();
    Handle<OptionsDataSvcI> optionsData = GetOptionsDataSvc();
    if (optionsData == nullptr || !optionsData->IsOptionContract(record))
        return true;

    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    if (m_bContractValid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    if (changed) {
        const bool clear = !m_bContractValid || JsonGetBool(options, "InvalidStk", false);
        if (clear && !keepText)
            m_cmbContract.SetWindowText("");
        // The default flag must be restored before the list is refilled, because the list's
        // starting entry is taken from it. UpdatePosition follows ResetInputs because it counts by
        // the radios that ResetInputs has just set.
        m_cHedgeFlag = m_cDefaultHedgeFlag;
        FillHedgeCombo();
        ResetInputs();
        UpdatePosition();
        return true;
    }
    // Reached only when the contract did not change. A double-click in the position list then
    // copies that row's details into the form.
    if (m_bContractValid && PanelFamily::SameRecord(record, m_stkCur) && JsonGetBool(options, "OptionPosListDblClicked", false) &&
        options.isObject() && !options["RowData"].isNull())
        TakePositionRow(options["RowData"]);
    return true;
}

// Fills the form from one position row: hedge flag, position date and quantity. An empty hedge
// flag in the row leaves the page's flag alone.
void CDlgExerciseBase::TakePositionRow(const Json::Value& row)
{
    const std::string hedge = JsonGetString(row, FID_HEDGE_FLAG, "");
    if (!hedge.empty())
        m_cHedgeFlag = hedge[0];
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);

    const std::string date = TextOf(row, FID_POSITION_DATE);
    const bool undated = date.empty() || date == "0";
    // Date "2" ticks today's radio and "1" the earlier one. An empty date, "0" or any other value
    // clears both.
    SetChecked(m_btnToday, !undated && date == "2");
    SetChecked(m_btnEarlier, !undated && date == "1");

    // Only rows with direction "0" offer a quantity: closable volume 5 gives "5" there, while a
    // row with another direction gives "0".
    const std::string quantity = TextOf(row, FID_DIRECTION) == "0" ? TextOf(row, FID_CLOSABLE_VOLUME) : "0";
    if (m_editVolume.GetSafeHwnd() != nullptr && m_editVolume.IsWindowEnabled())
        SetQuantityText(quantity);
    if (ShowsExercisable())
        SetExercisableText(quantity);
}

int CDlgExerciseBase::ExercisableQuantity() const
{
    // Positions of a contract the page no longer holds are not the page's to offer.
    if (!m_bContractValid)
        return 0;
    // A disabled radio means the contract has no today/earlier split, so the whole closable long
    // position counts.
    if (m_btnToday.GetSafeHwnd() == nullptr || !m_btnToday.IsWindowEnabled())
        return m_iCloseLong;
    // With 10 closable long and 3 of them from today, the today radio gives 3 and the earlier one
    // gives 7.
    return IsChecked(m_btnToday) ? m_iCloseTodayLong : m_iCloseLong - m_iCloseTodayLong;
}

void CDlgExerciseBase::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    const std::string n = IntToText(ExercisableQuantity());
    if (ShowsExercisable())
        SetExercisableText(n);
    // The count is filled in only when the box holds zero or less, so a number the user has
    // entered survives position updates. A box at 1 stays at 1 when the count is 5; a box at 0
    // becomes 5.
    if (m_editVolume.GetSafeHwnd() != nullptr && m_editVolume.IsWindowEnabled() &&
        TextToInt(m_editVolume.GetText()) <= 0)
        SetQuantityText(n);
}

// The refresh runs only when the panel base accepts the change; its refusal is passed back to the
// caller.
bool CDlgExerciseBase::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

bool CDlgExerciseBase::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                        const Json::Value& trade, bool flag)
{
    const bool concerns = CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
    if (concerns)
        UpdatePosition();
    return concerns;
}

void CDlgExerciseBase::OnUserCfgChanged()
{
    // The old flag is saved because the base call may replace it. If it is unchanged, the combo
    // and the counts are left alone.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (hedge == m_cHedgeFlag)
        return;
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
    UpdatePosition();
}

// Unlike UpdatePosition, this writes the quantity box even when it already holds a positive
// number.
void CDlgExerciseBase::ShowExercisableAmount(const Json::Value& data)
{
    const std::string text = JsonGetString(data, FID_EXERCISABLE_VOLUME, "");
    SetExercisableText(text);
    SetQuantityText(text);
}

// The steps named in OnStepDataReturn's switch all appear here. The other four, STEP_56005,
// STEP_6101, STEP_6022 and STEP_56006, are left to the panel base by its default branch. A newly
// handled step has to be added in both places.
bool CDlgExerciseBase::StepFuncIdFilter(long id, const Json::Value& data)
{
    return StepFuncIdIn(static_cast<std::uint32_t>(id), data,
                        {STEP_56005, STEP_EXERCISABLE_QTY, STEP_56103, STEP_6103, STEP_EXERCISE, STEP_6101, STEP_6022,
                         STEP_56006});
}

bool CDlgExerciseBase::OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data)
{
    const OptionRequest::ReplyHeader reply = OptionRequest::ReadReplyHeader(header);
    // A negative code means failure. Failures end here and never reach the panel base; only a
    // failed exercise request that TakeFailure matches in m_mapPending is logged.
    if (reply.code < 0) {
        if (reply.function == STEP_EXERCISE && OptionRequest::TakeFailure(m_mapPending, reply, this))
            WriteLog(LOG_OPERATION, m_jsAccount, m_traits.failurePrefix + reply.text + m_traits.failureSuffix, "", "");
        return true;
    }
    switch (reply.function) {
    case STEP_EXERCISE:
        // The success line is written only for a reply that matches a request in m_mapPending, so
        // a reply to somebody else's request adds nothing to this page's log.
        if (OptionRequest::TakeReply(m_mapPending, reply))
            WriteLog(LOG_OPERATION, m_jsAccount, m_traits.successLine, "", "");
        break;
    case STEP_EXERCISABLE_QTY:
        ShowExercisableAmount(data);
        break;
    case STEP_6103:
    case STEP_56103:
        UpdatePosition();
        break;
    default:
        CZrDlgOrderPanelBase::OnStepDataReturn(hwnd, header, data);
        break;
    }
    return true;
}

// Both pages finish here. The account fields are added to the caller's item before sending, so the
// logged request includes them, and m_mapPending lets OnStepDataReturn match the reply later.
void CDlgExerciseBase::SendExercise(EntityAccountI& account, Json::Value& item)
{
    OptionRequest::FillExchangeAccount(item, account, m_jsAccount);
    OptionRequest::Send(account, STEP_EXERCISE, item, m_mapPending);
    LogOrderRequest(item, m_jsAccount, m_traits.logPrefix);
}

void CDlgExerciseBase::Notice(const std::string& text)
{
    ZRUI_MsgBox(&m_btnApply, text, "提示", 0, ZRUI_MB_OK);
}

void CDlgExerciseBase::OnPositionTypeClicked()
{
    UpdatePosition();
}

// The hedge flag goes back to its default first. The contract is then cleared through
// SelectContract, the same path typed text takes.
void CDlgExerciseBase::OnBtnReset()
{
    m_cHedgeFlag = m_cDefaultHedgeFlag;
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
    m_cmbContract.SetWindowText("");
    SelectContract("");
}

// An empty code means nothing usable was picked, and the current contract stays.
void CDlgExerciseBase::OnContractSelChange()
{
    const std::string code = PanelFamily::PickedCode(m_cmbContract);
    if (!code.empty())
        SelectContract(code);
}

// Runs on each edit, so a half-typed code that does not yet resolve drops the contract and resets
// the form. The list is narrowed before the text is read back.
void CDlgExerciseBase::OnContractEditChange()
{
    PanelFamily::NarrowPicker(m_cmbContract);
    SelectContract(PanelFamily::PickerText(m_cmbContract));
}

void CDlgExerciseBase::OnHedgeSelChange()
{
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    // A null character stands for no selection and keeps the previous flag.
    if (hedge != '\0')
        m_cHedgeFlag = hedge;
    UpdatePosition();
}

void CDlgExerciseBase::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    FocusPicker();
}

void CDlgExerciseBase::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    if (show)
        FocusPicker();
}

// The window check is needed because focus and show messages can arrive before the picker is
// bound.
void CDlgExerciseBase::FocusPicker()
{
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetFocus();
}

// The traits decide between raw text and a number. Before the box is created the call does
// nothing.
void CDlgExerciseBase::SetQuantityText(const std::string& text)
{
    if (m_editVolume.GetSafeHwnd() == nullptr)
        return;
    if (m_traits.quantityAsText)
        m_editVolume.SetWindowText(text.c_str());
    else
        m_editVolume.SetValue(TextToInt(text));
}

void CDlgExerciseBase::SetExercisableText(const std::string& text)
{
    if (m_stcExercisable.GetSafeHwnd() != nullptr)
        m_stcExercisable.SetWindowText(text.c_str());
}

bool CDlgExerciseBase::IsChecked(const CZrButton2& button) const
{
    // Any state other than unchecked counts as checked, and a control without a window counts as
    // unchecked.
    return button.GetSafeHwnd() != nullptr && button.GetCheck() != BST_UNCHECKED;
}

void CDlgExerciseBase::SetChecked(CZrButton2& button, bool checked)
{
    if (button.GetSafeHwnd() != nullptr)
        button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgExerciseBase::EnableControl(CWnd& control, bool enable)
{
    if (control.GetSafeHwnd() != nullptr)
        control.EnableWindow(enable ? TRUE : FALSE);
}
