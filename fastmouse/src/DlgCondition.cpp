// The condition-order editor: the opener fills the members, the dialog shows them, keeps the
// radios, the automatic-stop box and the priority radios consistent, and hands back what the
// user chose on OK.
#include <ZarnFastMouse/DlgCondition.h>

#include <cstdlib>
#include <string>

#include <json/value.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ServiceAccess.h>

namespace {

// Keeps one order's choices in members that the opener sets before the window is shown and reads
// after it closes. PrepareNewCondition fills them for a new order, OnInitDialog copies them to the
// controls, and OnOK reads the controls back. MakeConditionParam then makes the request record,
// with GetOrderDirection turning the position's side into the direction to trade. The click
// handlers change members at once, so the values count as the user's decision only after OK; a
// cancelled editor can leave them altered.
constexpr int kEditAmount = 3426;
constexpr int kRadioOpen = 1304;
constexpr int kRadioClose = 1401;
constexpr int kChkAutoStop = 1907;
constexpr int kBtnSettings = 2604;
constexpr int kRadioTodayFirst = 3709;
constexpr int kRadioYesterdayFirst = 3708;
constexpr int kBtnCaptionClose = 3408;

} // namespace

IMPLEMENT_DYNAMIC(CDlgCondition, CShadowDlg)

CDlgCondition::CDlgCondition(CWnd* parent)
    : CShadowDlg(IDD_CONDITION_ORDER, parent), m_chrome(m_dbDpiScale)
{
}

CDlgCondition::~CDlgCondition() = default;

const AFX_MSGMAP* CDlgCondition::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgCondition;
    // The range entry covers the ids from 1304 to 1401, so controls numbered in between reach
    // OnOffsetRadio too and are turned away there.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &T::OnSize>(),
        OnWm<WM_PAINT, &T::OnPaint>(),
        OnWm<WM_ERASEBKGND, &T::OnEraseBkgnd>(),
        OnWm<WM_LBUTTONDOWN, &T::OnCaptionDrag>(),
        OnBnClicked<kBtnCaptionClose, &T::OnBtnClose>(),
        OnBnClicked<kBtnSettings, &T::OnBtnStopParamSettings>(),
        OnCommandRange<kRadioOpen, kRadioClose, &T::OnOffsetRadio>(),
        OnBnClicked<kChkAutoStop, &T::OnChkAutoStop>(),
        OnWm<WM_CTLCOLOR, &T::OnCtlColor>(),
    };
    static constexpr AFX_MSGMAP map{&CShadowDlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgCondition::DoDataExchange(CDataExchange* dx)
{
    CShadowDlg::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, kBtnCaptionClose, m_btnClose);
    DDX_Control(dx, kBtnSettings, m_btnSettings);
}

BOOL CDlgCondition::OnInitDialog()
{
    CShadowDlg::OnInitDialog();
    LoadTheme();
    SetWindowText(m_strCaption.c_str());
    SetDlgItemInt(kEditAmount, static_cast<UINT>(m_iAmount), TRUE);
    // The labels name the position, not the order: side '0' is a long position, so closing it
    // sells. Another side keeps the texts the controls already have.
    if (m_iDestDirect == '0') {
        SetDlgItemText(kRadioOpen, "开多仓");
        SetDlgItemText(kRadioClose, "平多仓(卖出平多头持仓)");
    } else if (m_iDestDirect == '1') {
        SetDlgItemText(kRadioOpen, "开空仓");
        SetDlgItemText(kRadioClose, "平空仓(买入平空头持仓)");
    }
    CheckDlgButton(kChkAutoStop, m_bAutoStop ? BST_CHECKED : BST_UNCHECKED);
    ShowOffset();
    CheckDlgButton(kRadioTodayFirst, m_bCloseTodayFirst ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRadioYesterdayFirst, m_bCloseTodayFirst ? BST_UNCHECKED : BST_CHECKED);
    for (CZrImageButton2* button : {&m_btnOK, &m_btnSettings, &m_btnCancel})
        ZRUI_InitBtnWithImage2(button, "系统公共", "直角按钮", 1);
    CenterWindow();
    m_bInitialized = true;
    // The size came before the controls were bound; place the close button now.
    m_chrome.Layout(*this, m_btnClose, m_bInitialized);
    return TRUE;
}

void CDlgCondition::LoadTheme()
{
    m_chrome.LoadTheme(m_btnClose);
}

void CDlgCondition::ShowOffset()
{
    // Disabling the automatic-stop box leaves its tick and m_bAutoStop as they are, so going back
    // to opening restores the earlier choice.
    CheckDlgButton(kRadioOpen, m_bClosePosition ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kRadioClose, m_bClosePosition ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* box = GetDlgItem(kChkAutoStop))
        box->EnableWindow(m_bClosePosition ? FALSE : TRUE);
    ShowPriorityRadios();
}

void CDlgCondition::ShowPriorityRadios()
{
    // The radios show only when the stop of an opening order can use them. m_bCloseTodayFirst
    // keeps its value while they are hidden.
    const int show = m_bSHFEContract && !m_bClosePosition && m_bAutoStop ? SW_SHOW : SW_HIDE;
    for (int id : {kRadioTodayFirst, kRadioYesterdayFirst}) {
        if (CWnd* radio = GetDlgItem(id))
            radio->ShowWindow(show);
    }
}

void CDlgCondition::OnOffsetRadio(UINT id)
{
    // A click on the radio that is already checked keeps the choice.
    if (id != kRadioOpen && id != kRadioClose)
        return;
    m_bClosePosition = id == kRadioClose;
    ShowOffset();
}

void CDlgCondition::OnChkAutoStop()
{
    // The parameters are looked up on each click, by the position's side and not the order's
    // direction. A null callback counts as not configured, and a refusal leaves m_bAutoStop
    // unchanged.
    const bool configured = m_pFastMouseback != nullptr && m_pFastMouseback->CheckAutoStopParam(m_iDestDirect);
    if (!configured) {
        ZRUI_MsgBox(this, "该合约未设置自动止损止盈参数!", "提示", 0xFF0000, 0x40);
        return;
    }
    m_bAutoStop = !m_bAutoStop;
    CheckDlgButton(kChkAutoStop, m_bAutoStop ? BST_CHECKED : BST_UNCHECKED);
    ShowPriorityRadios();
}

void CDlgCondition::OnBtnStopParamSettings()
{
    auto instructs = GetInstructSvc();
    if (!instructs)
        return;
    Json::Value params(Json::objectValue);
    // The window handle travels as decimal text, so a receiver that needs the window has to parse
    // it back.
    params["Caller"] = std::to_string(reinterpret_cast<std::uintptr_t>(m_hWnd));
    params["MainTab"] = m_iLoginType;
    params["SubTab"] = 11;
    Json::Value result;
    instructs->Execute(result, "OpenParaConfig", params, Json::Value());
}

void CDlgCondition::OnOK()
{
    CString text;
    GetDlgItemText(kEditAmount, text);
    const long amount = std::strtol(text.GetString(), nullptr, 10);
    // Digits are read up to the first other character: "5 lots" gives 5, while empty text, "abc"
    // and "-3" end as 0 and are refused.
    m_iAmount = amount > 0 && amount <= INT32_MAX ? static_cast<std::int32_t>(amount) : 0;
    // Returning before the base call keeps the window open. m_iAmount already holds 0 at this
    // point, while the three choices below have not been read.
    if (m_iAmount <= 0) {
        ZRUI_MsgBox(this, "下单手数为0，无法下单！", "错误", 0, 0x40);
        return;
    }
    m_bAutoStop = IsDlgButtonChecked(kChkAutoStop) == BST_CHECKED;
    m_bClosePosition = IsDlgButtonChecked(kRadioClose) == BST_CHECKED;
    m_bCloseTodayFirst = IsDlgButtonChecked(kRadioTodayFirst) == BST_CHECKED;
    CShadowDlg::OnOK();
}

// Opening trades in the direction of the side and closing trades against it: side '0' gives '0' to
// open and '1' to close. ConditionFitsRow makes the same turn when it matches stored orders, so
// the two must change together.
int CDlgCondition::GetOrderDirection() const
{
    if (!m_bClosePosition)
        return m_iDestDirect;
    if (m_iDestDirect == '0')
        return '1';
    if (m_iDestDirect == '1')
        return '0';
    return m_iDestDirect;
}

void CDlgCondition::OnSize(UINT, int, int)
{
    Default();
    m_chrome.Layout(*this, m_btnClose, m_bInitialized);
}

void CDlgCondition::OnPaint()
{
    m_chrome.Paint(*this, m_strCaption);
}

BOOL CDlgCondition::OnEraseBkgnd(CDC*)
{
    // A nonzero answer tells Windows that no erasing is needed, which avoids a flash of background
    // before OnPaint draws.
    return TRUE;
}

void CDlgCondition::OnCaptionDrag(UINT, CPoint point)
{
    m_chrome.CaptionDrag(*this, point);
    Default();
}

void CDlgCondition::OnBtnClose()
{
    OnCancel();
}

HBRUSH CDlgCondition::OnCtlColor(CDC*, CWnd*, UINT kind)
{
    return m_chrome.CtlColor(*this, kind);
}

void PrepareNewCondition(CDlgCondition& editor, int side, IFastMouseback* callback, bool shfeContract, int loginType,
                         const std::string& caption)
{
    // Has to run before the window is created, because OnInitDialog copies these members to the
    // controls once.
    editor.m_strCaption = caption;
    editor.m_iAmount = 1;
    editor.m_bAutoStop = false;
    editor.m_bClosePosition = false;
    editor.m_bCloseTodayFirst = true;
    editor.m_iLoginType = loginType;
    editor.m_iDestDirect = side;
    editor.m_bSHFEContract = shfeContract;
    editor.m_pFastMouseback = callback;
}

ConditionOrderParam MakeConditionParam(const CDlgCondition& editor, std::int32_t conditionId, double price,
                                       bool shfeContract, char16_t hedgeFlag)
{
    ConditionOrderParam param;
    param.iConditionID = conditionId;
    param.iAmount = editor.m_iAmount;
    param.iDestDirect = editor.GetOrderDirection();
    param.fRealPrice = price;
    param.bAutoStopLoss = editor.m_bAutoStop;
    param.bClosePosition = editor.m_bClosePosition;
    // The editor's preset is true even where the radios never show, so it is masked here;
    // BuildDocument then writes "3" into the stop's OffsetFlag.
    param.bCloseTodayFirst = shfeContract && editor.m_bCloseTodayFirst;
    param.chHedgeFlag = hedgeFlag;
    return param;
}
