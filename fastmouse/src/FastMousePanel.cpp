// The fast-mouse panel: the class, its message map, control binding and the hooks through which
// the host and the order-panel base drive it.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <iterator>
#include <type_traits>

#include <ZarnFrame/Dpi.h>

IMPLEMENT_DYNAMIC(CFastMousePanelDlg, CZrDlgOrderPanelBase)

static_assert(!std::is_abstract_v<CFastMousePanelDlg>, "every ladder callback is answered");

std::atomic<int> CFastMousePanelDlg::s_nInstances{0};

CFastMousePanelDlg::CFastMousePanelDlg() : CZrDlgOrderPanelBase(3304, nullptr, Json::Value())
{
    m_iRiseFallBase = GetRiseFallBase();
    s_nInstances.fetch_add(1);
}

CFastMousePanelDlg::~CFastMousePanelDlg()
{
    delete m_pBoldFont;
    for (HBRUSH brush : {m_hBorderBrush, m_hActiveBorderBrush, m_hActiveCaptionBrush, m_hInactiveCaptionBrush})
        if (brush != nullptr)
            ::DeleteObject(brush);
    for (HFONT font : {m_hCaptionFont, m_hFundsFont})
        if (font != nullptr)
            ::DeleteObject(font);
    s_nInstances.fetch_sub(1);
}

const AFX_MSGMAP* CFastMousePanelDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CFastMousePanelDlg;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &T::OnSize>(),
        OnWm<WM_DESTROY, &T::OnDestroy>(),
        OnWm<WM_ACTIVATE, &T::OnActivate>(),
        OnWm<WM_NCHITTEST, &T::OnNcHitTest>(),
        OnWm<WM_SETCURSOR, &T::OnSetCursor>(),
        OnWm<WM_SYSCOMMAND, &T::OnSysCommand>(),
        OnWm<WM_LBUTTONDOWN, &T::OnLButtonDown>(),
        OnWm<WM_GETMINMAXINFO, &T::OnGetMinMaxInfo>(),
        OnBnClicked<3417, &T::OnBtnTutorial>(),
        OnBnClicked<3107, &T::OnBtnSidePane>(),
        OnBnClicked<3110, &T::OnBtnSidePane>(),
        OnBnClicked<3408, &T::HidePanel>(),
        OnBnClicked<2003, &T::OnBtnLock>(),
        OnBnClicked<2507, &T::OnBtnPresetVolume>(),
        OnMessage<WM_FASTMOUSE_TOPMOST, &T::OnSetTopMost>(),
        OnMessage<WM_FASTMOUSE_NOT_TOPMOST, &T::OnClearTopMost>(),
        OnBnClicked<3407, &T::OnBtnRefresh>(),
        OnBnClicked<3419, &T::DoQuickLock>(),
        OnBnClicked<3402, &T::OnBtnVolume1>(),
        OnBnClicked<3403, &T::OnBtnVolume2>(),
        OnBnClicked<3404, &T::OnBtnVolume3>(),
        OnBnClicked<3405, &T::OnBtnVolume4>(),
        OnBnClicked<3406, &T::OnBtnVolume5>(),
        OnBnClicked<1707, &T::OnBtnAutoOpenClose>(),
        OnBnClicked<1304, &T::OnRadioOpen>(),
        OnBnClicked<3409, &T::OnBtnCollapse>(),
        OnBnClicked<3420, &T::OnBtnOpposite>(),
        OnBnClicked<1401, &T::OnRadioClose>(),
        OnBnClicked<3421, &T::OnBtnCloseAll>(),
        OnBnClicked<3432, &T::OnBtnCancelAll>(),
        OnBnClicked<3422, &T::OnBtnCenterPrice>(),
        OnBnClicked<3413, &T::OnChkAutoCenter>(),
        OnCbnSelChange<1609, &T::OnContractSelChange>(),
        OnCbnSelChange<1704, &T::OnHedgeSelChange>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
        OnBnClicked<3414, &T::OnChkNoConfirm>(),
        OnCbnSelChange<2306, &T::OnClickModeSelChange>(),
        OnMessage<WM_CTLCOLORBTN, &T::OnCtlColorBtn>(),
        OnStnDblClk<3427, &T::OnLongPositionClicked>(),
        OnStnDblClk<3429, &T::OnShortPositionClicked>(),
        OnBnClicked<3431, &T::OnBtnReset>(),
        OnStnDblClk<3425, &T::OnBuyMaxOpenClicked>(),
        OnStnDblClk<3426, &T::OnSellMaxOpenClicked>(),
        OnStnDblClk<3430, &T::OnShortLabelClicked>(),
        OnStnDblClk<3428, &T::OnLongLabelClicked>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CFastMousePanelDlg::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
}

void CFastMousePanelDlg::SetContentWindow(Zarn::Utility::Handle<Zarn::Kernel::ContentWindow> window)
{
    m_hContentWindow = window;
}

void CFastMousePanelDlg::QueryMaxOpenVolume() {}
void CFastMousePanelDlg::FillHedgeCombo() {}

BOOL CFastMousePanelDlg::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    return FALSE;
}

void CFastMousePanelDlg::OnCancel() {}
void CFastMousePanelDlg::OnDynData() {}
void CFastMousePanelDlg::SubscribeMsg() { CZrDlgOrderPanelBase::SubscribeMsg(); }

bool CFastMousePanelDlg::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    return CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply);
}

void CFastMousePanelDlg::ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra)
{
    CZrDlgOrderPanelBase::ProcessZarnMsg(id, data, extra);
}

bool CFastMousePanelDlg::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    return true;
}

void CFastMousePanelDlg::OnUserCfgChanged() { CZrDlgOrderPanelBase::OnUserCfgChanged(); }
void CFastMousePanelDlg::OnGlobalCfgChanged() {}

bool CFastMousePanelDlg::StepFuncIdFilter(long id, const Json::Value& data)
{
    return CZrDlgOrderPanelBase::StepFuncIdFilter(id, data);
}

bool CFastMousePanelDlg::OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data)
{
    return CZrDlgOrderPanelBase::OnStepDataReturn(hwnd, header, data);
}

int GetRiseFallBase() { return 2; }
