// The toolbar bar: the window, its set-up, theme, size, focus rules, lock and hide button.
// Contract and prices: DlgFutureMiniContract.cpp; orders: DlgFutureMiniOrder.cpp; positions and
// the floating profit: DlgFutureMiniPosition.cpp.
#include <ZarnBars/DlgFutureMini.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/PanelWindowMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// Builds and paints the bar's window and passes clicks, focus and messages to the handlers that
// trade. The controls come from two places: DoDataExchange binds those of the dialog template and
// then sets m_bControlsBound, while InitUI creates the price and quantity boxes and lays them over
// placeholders. Resize and LoadTheme therefore test for the flag or for a window before they touch
// a control. Mouse presses on the bar or its children end in KeepInputFocus, so typing goes to an
// input and not to a button. LoadTheme sets m_clrText, which OnCtlColor uses for the static texts.
IMPLEMENT_DYNAMIC(CDlgFutureMini, CZrDlgOrderPanelBase)

// The creator sets the account afterwards.
CDlgFutureMini::CDlgFutureMini(CWnd* parent) : CZrDlgOrderPanelBase(IDD_FUTURE_MINI, parent, Json::Value()) {}

// The id and the JSON value are ignored: whatever is passed, the bar is built from IDD_FUTURE_MINI
// with a null account.
CDlgFutureMini::CDlgFutureMini(UINT, CWnd* parent, const Json::Value&) : CDlgFutureMini(parent) {}

CDlgFutureMini::~CDlgFutureMini() = default;

// Messages without an entry go on to the base's map through the function pointer. The ids must
// agree with those in DoDataExchange: 1901, for example, is m_btnBuy in both.
const AFX_MSGMAP* CDlgFutureMini::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgFutureMini;
    // The two refresh messages share one handler. A static control reports double-clicks just when
    // it has the SS_NOTIFY style, which 3113 and 3114 need for their entries.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_CTLCOLOR, &T::OnCtlColor>(),
        OnCbnEditChange<2007, &T::OnContractEditChange>(),
        OnCbnSelChange<2007, &T::OnContractSelChange>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, &T::OnRefreshPrices>(),
        OnBnClicked<1901, &T::OnBtnBuy>(),
        OnBnClicked<1807, &T::OnBtnSell>(),
        OnBnClicked<2102, &T::OnBtnClose>(),
        OnBnClicked<1106, &T::OnBtnReverse>(),
        OnBnClicked<1108, &T::OnBtnCancelAll>(),
        OnBnClicked<2003, &T::OnBtnLock>(),
        OnBnClicked<3006, &T::OnBtnHideBar>(),
        OnBnClicked<2505, &T::OnBtnQueryMaxOpen>(),
        OnWm<WM_PARENTNOTIFY, &T::OnParentNotify>(),
        OnWm<WM_LBUTTONDOWN, &T::OnLButtonDown>(),
        OnWm<WM_RBUTTONDOWN, &T::OnRButtonDown>(),
        OnStnDblClk<3113, &T::OnBuyMaxOpenClicked>(),
        OnStnDblClk<3114, &T::OnSellMaxOpenClicked>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgFutureMini::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 2007, m_cmbContract);
    DDX_Control(dx, 3006, m_btnHide);
    DDX_Control(dx, 1008, m_stcPosition);
    DDX_Control(dx, 3113, m_stcMaxBuy);
    DDX_Control(dx, 3114, m_stcMaxSell);
    DDX_Control(dx, 1901, m_btnBuy);
    DDX_Control(dx, 1807, m_btnSell);
    DDX_Control(dx, 2102, m_btnClose);
    DDX_Control(dx, 2003, m_btnLock);
    DDX_Control(dx, 2505, m_btnQueryMaxOpen);
    DDX_Control(dx, 1108, m_btnCancelAll);
    DDX_Control(dx, 1106, m_btnReverse);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    // Set last, because a size message can arrive during creation, and Resize must not touch
    // controls that are not attached yet.
    m_bControlsBound = true;
}

// Keys reach the bar through the base's PreTansMsg; the dialog's own pre-translation would eat
// Enter and Esc that the toolbar's owner expects.
BOOL CDlgFutureMini::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CDlgFutureMini::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    // Has to follow the base's OnInitDialog, during which the picker is bound to its window.
    PanelFamily::FocusPicker(m_cmbContract);
    return FALSE; // the bar set the focus
}

void CDlgFutureMini::InitUI()
{
    m_stcPosition.SetBkColor(0xE0E0E0);
    m_stcPosition.ShowWindow(SW_SHOW);
    m_editPrice.Create("", WS_CHILD | WS_VISIBLE, CRect(), this, 1202, 1204);
    m_editVolume.EnableSetting(true);
    m_editVolume.EnablePercent(true);
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1203, 0);
    m_editVolume.SetMin(1);
    PanelFamily::PlaceOver(*this, m_editPrice, 1802);
    PanelFamily::PlaceOver(*this, m_editVolume, 1709);
    FillContractCombo(m_jsAccount);
    // Until a contract is chosen: the placeholders, and nothing that could send.
    UpdatePosition();
    QueryMaxOpenVolume(true);
}

void CDlgFutureMini::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    ThemeColor(m_clrBackGround, "工具栏下单板背景颜色");
    // The brush belongs to the bar. Without this, a brush would be leaked each time the theme is
    // loaded again.
    if (m_hBkBrush != nullptr)
        ::DeleteObject(m_hBkBrush);
    m_hBkBrush = ::CreateSolidBrush(m_clrBackGround);

    COLORREF text = m_clrText;
    ThemeColor(text, "工具栏下单条文字颜色");
    COLORREF border = 0xA0A0A0;
    ThemeColor(border, "交易下单板编辑框默认边框颜色");
    for (CZrSpinEditBase* box : {static_cast<CZrSpinEditBase*>(&m_editPrice), static_cast<CZrSpinEditBase*>(&m_editVolume)}) {
        // The boxes are made in InitUI, so a theme loaded without them skips their colours.
        if (box->GetSafeHwnd() == nullptr)
            continue;
        box->SetTextColor(text, 0);
        box->SetBackColor(m_clrBackGround, 0xFFFFFF);
        box->SetBorderColor(border);
    }
    // The part's own text is handed back, so the colour changes and the quantity or the dashes
    // stay.
    m_stcMaxBuy.SetColorText(0, m_stcMaxBuy.GetPartText(0), text);
    m_stcMaxSell.SetColorText(0, m_stcMaxSell.GetPartText(0), text);

    ZRUI_InitBtnWithImage2_Ex(&m_btnBuy, "工具栏下单", "买入按钮", 4, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_btnSell, "工具栏下单", "卖出按钮", 4, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_btnClose, "工具栏下单", "平仓按钮", 4, 0);
    for (CZrImageButton2* button : {static_cast<CZrImageButton2*>(&m_btnCancelAll),
                                    static_cast<CZrImageButton2*>(&m_btnReverse), &m_btnQueryMaxOpen})
        ZRUI_InitBtnWithImage2(button, "工具栏下单", "直角按钮", 1);
    // The face is drawn from m_bLocked, so loading a theme does not make a locked bar look
    // unlocked.
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
    m_btnHide.SetBgImageInfo(ThemeSkin("工具栏下单", "关闭按钮"), 3);

    COLORREF buyText = 0x0000C0;
    COLORREF sellText = 0x00A000;
    COLORREF closeText = 0xC06000;
    COLORREF buttonText = 0;
    COLORREF disabled = 0xA0A0A0;
    ThemeColor(buyText, "工具栏下单条买开按钮文字颜色");
    ThemeColor(sellText, "工具栏下单条卖开按钮文字颜色");
    ThemeColor(closeText, "工具栏下单条平仓按钮文字颜色");
    ThemeColor(buttonText, "工具栏下单板按钮文字颜色");
    ThemeColor(disabled, "交易下单按钮禁用态文字颜色");
    const std::pair<CZrImageButton2*, COLORREF> faces[] = {
        {&m_btnBuy, buyText},         {&m_btnSell, sellText},      {&m_btnClose, closeText},
        {&m_btnCancelAll, buttonText}, {&m_btnReverse, buttonText}, {&m_btnQueryMaxOpen, buttonText}};
    for (const auto& [button, colour] : faces) {
        button->SetTextColor(colour);
        button->SetSelTextColor(colour);
    }
    m_cmbContract.SetTextColors(buttonText, buttonText, buttonText, 0xFFFFFF);
    // These are the same five buttons that EnableOrderButtons switches; the query button is not
    // among them and needs no disabled colour here.
    for (CZrImageButton2* button : {static_cast<CZrImageButton2*>(&m_btnBuy), static_cast<CZrImageButton2*>(&m_btnSell),
                                    static_cast<CZrImageButton2*>(&m_btnClose),
                                    static_cast<CZrImageButton2*>(&m_btnCancelAll),
                                    static_cast<CZrImageButton2*>(&m_btnReverse)})
        button->SetDisableTextColor(disabled);

    m_clrText = text;
    // Part 0 is the long side and part 1 the short side. The callbacks keep a plain this, which
    // holds because the position text is a member of the bar.
    m_stcPosition.SetColorTextEx(0, m_clrText, nullptr, [this](const Json::Value& part) { OnCloseLongClicked(part); });
    m_stcPosition.SetColorTextEx(1, m_clrText, nullptr, [this](const Json::Value& part) { OnCloseShortClicked(part); });

    // The picker shows its normal face; the library's picker keeps one background colour.
    COLORREF pickerBack = 0xFFFFFF;
    ThemeColor(pickerBack, "工具栏下单条合约选择框常态颜色");
    m_cmbContract.SetBkColor(pickerBack);
    m_cmbContract.SetDropImage(ThemeSkin("控件公共", "反色更多"), 1);

    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDlgFutureMini::Resize(UINT type, int cx, int cy)
{
    if (!m_bControlsBound)
        return;
    CZrDlgOrderPanelBase::Resize(type, cx, cy);
    ShowProfitText();
    if (m_btnHide.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_btnHide.GetWindowRect(&rect);
    // Keeps the button 2 pixels from the right edge: a bar 800 wide and a button 16 wide give 800
    // - 16 - 2 = 782. Just the width of the screen rectangle is used, so it needs no conversion to
    // client coordinates, and SWP_NOSIZE makes the zero sizes harmless.
    m_btnHide.SetWindowPos(nullptr, cx - rect.Width() - 2, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets the text colour of static controls and leaves the choice of the background brush to the
// base.
HBRUSH CDlgFutureMini::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    if (kind == CTLCOLOR_STATIC && dc != nullptr)
        dc->SetTextColor(m_clrText);
    return CZrDlgOrderPanelBase::OnCtlColor(dc, wnd, kind);
}

void CDlgFutureMini::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    // The bar's own window takes no typing, so focus that lands on it is handed to the picker.
    PanelFamily::FocusPicker(m_cmbContract);
}

// Leaves the focus alone while the user is in the price or quantity box, or when GetFocus gives
// null because no window of this thread has it. From anywhere else, such as a button just clicked,
// it goes to the picker.
void CDlgFutureMini::KeepInputFocus()
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr || focus == m_editPrice.GetEditWnd() || focus == m_editVolume.GetEditWnd())
        return;
    PanelFamily::FocusPicker(m_cmbContract);
}

void CDlgFutureMini::OnLButtonDown(UINT flags, CPoint point)
{
    KeepInputFocus();
    CZrDlgOrderPanelBase::OnLButtonDown(flags, point);
}

void CDlgFutureMini::OnRButtonDown(UINT flags, CPoint point)
{
    KeepInputFocus();
    CZrDlgOrderPanelBase::OnRButtonDown(flags, point);
}

void CDlgFutureMini::OnParentNotify(UINT message, LPARAM lParam)
{
    CZrDlgOrderPanelBase::OnParentNotify(message, lParam);
    // The event is in the low word; for some events the high word carries more, such as a child's
    // id, so the whole value cannot be compared. This path is needed because a click on a child
    // does not reach the bar's own OnLButtonDown.
    const UINT event = LOWORD(message);
    if (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN || event == WM_XBUTTONDOWN)
        KeepInputFocus();
}

void CDlgFutureMini::OnBtnLock()
{
    m_bLocked = !m_bLocked;
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
}

void CDlgFutureMini::OnBtnHideBar()
{
    Handle<InstructSvcI> instructs = GetInstructSvc();
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    // Both services are needed before anything is changed, so the flag is not set without the
    // command that hides the frame.
    if (instructs == nullptr || engine == nullptr)
        return;
    engine->SetNamedFlag("TradeMiniShow", 1);
    Json::Value params(Json::objectValue);
    params["FrameCW"] = "CWDlgTradeMini";
    Json::Value result;
    instructs->Execute(result, "HideFrameCW", params, Json::Value());
}

void CDlgFutureMini::ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra)
{
    // The position message is used up here and does not go on to the base.
    if (id == MSG_POSITIONS_CHANGED)
        UpdatePosition();
    else
        CZrDlgOrderPanelBase::ProcessZarnMsg(id, data, extra);
}

void CDlgFutureMini::Enable(CWnd& button, bool on)
{
    if (button.GetSafeHwnd() != nullptr)
        button.EnableWindow(on ? TRUE : FALSE);
}

// Switches the buttons that act on orders. Lock, hide and the openable query stay usable, even
// when OnChangeStock finds no valid contract.
void CDlgFutureMini::EnableOrderButtons(bool on)
{
    for (CWnd* button : {static_cast<CWnd*>(&m_btnBuy), static_cast<CWnd*>(&m_btnSell), static_cast<CWnd*>(&m_btnClose),
                         static_cast<CWnd*>(&m_btnCancelAll), static_cast<CWnd*>(&m_btnReverse)})
        Enable(*button, on);
}

// This and the next three handlers are empty; the bar does its work per tick in OnDynData, which
// renews the profit and the box's prices.
void CDlgFutureMini::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgFutureMini::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgFutureMini::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgFutureMini::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
