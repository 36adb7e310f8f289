// The fast panel: the window, its set-up, theme, keyboard ring and focus. Contract, prices and
// resets: DlgFastTradeContract.cpp; positions and the close place: DlgFastTradePosition.cpp;
// orders and position actions: DlgFastTradeOrder.cpp.
#include <ZarnPanels/DlgFastTrade.h>

#include <cstdlib>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/PanelWindowMessages.h>

IMPLEMENT_DYNAMIC(CDlgFastTrade, CZrDlgOrderPanelBase)

CDlgFastTrade::CDlgFastTrade(UINT templateId, CWnd* parent, const Json::Value& account)
    : CZrDlgOrderPanelBase(templateId, parent, account)
{
}

CDlgFastTrade::~CDlgFastTrade() = default;

// The table is static constexpr data, so the returned pointer stays valid after the call. A
// message that matches no entry here goes on to the base panel's map.
const AFX_MSGMAP* CDlgFastTrade::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgFastTrade;
    // The quick-volume buttons share one range entry, 4021 to 4025, and their handler gets the id
    // to tell them apart. The list has no closing entry; the map takes its length from std::size.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnCbnSelChange<1609, &T::OnContractSelChange>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
        OnCbnSelChange<1704, &T::OnHedgeSelChange>(),
        OnBnClicked<1803, &T::OnBtnQueryMaxOpen>(),
        OnBnClicked<1901, &T::OnBtnBuy>(),
        OnBnClicked<1807, &T::OnBtnSell>(),
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnBnClicked<2003, &T::OnBtnLock>(),
        OnBnClicked<1805, &T::OnBtnRequestQuote>(),
        OnBnClicked<2509, &T::OnBtnCloudCondition>(),
        OnBnClicked<4020, &T::OnBtnCloseLong>(),
        OnBnClicked<4019, &T::OnBtnCloseShort>(),
        OnBnClicked<3008, &T::OnBtnReverse>(),
        OnBnClicked<3003, &T::OnBtnCancelAll>(),
        OnBnClicked<3007, &T::OnBtnCloseAll>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, &T::OnRefreshPricesAndMaxOpen>(),
        OnBnClicked<3006, &T::OnClosePlace>(),
        OnCommandRange<4021, 4025, &T::OnBtnQuickVolume>(),
        OnMessage<WM_PANEL_SETTINGS_CHANGED, &T::OnReloadSettingsShared>(),
        OnStnDblClk<1808, &T::OnBuyMaxOpenClicked>(),
        OnStnDblClk<1902, &T::OnSellMaxOpenClicked>(),
        OnStnDblClk<1809, &T::OnLongClosableClicked>(),
        OnStnDblClk<1903, &T::OnShortClosableClicked>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// Ties the template's controls to their members; the price, protective-price and quantity boxes
// are created in InitUI instead. DDX_Control subclasses a control only while its member has no
// window, so a later UpdateData does not bind again.
void CDlgFastTrade::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1609, m_cmbContract);
    DDX_Control(dx, 2003, m_btnLock);
    DDX_Control(dx, 1704, m_cmbHedge);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    DDX_Control(dx, 2509, m_btnCloudCondition);
    DDX_Control(dx, 1808, m_stcOpenBuy);
    DDX_Control(dx, 1902, m_stcOpenSell);
    DDX_Control(dx, 1809, m_stcLong);
    DDX_Control(dx, 1903, m_stcShort);
    DDX_Control(dx, 1901, m_btnBuy);
    DDX_Control(dx, 1807, m_btnSell);
    DDX_Control(dx, 3007, m_btnCloseAll);
    DDX_Control(dx, 3003, m_btnCancelAll);
    DDX_Control(dx, 3006, m_btnClosePlace);
    DDX_Control(dx, 4019, m_btnCloseShort);
    DDX_Control(dx, 4020, m_btnCloseLong);
    DDX_Control(dx, 3008, m_btnReverse);
    DDX_Control(dx, 1803, m_btnQueryMaxOpen);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 1805, m_btnRequestQuote);
    DDX_Control(dx, 3106, m_stcMargin);
    DDX_Control(dx, 3112, m_stcCommission);
    // Relies on consecutive ids: i = 0 binds 4021 and i = 4 binds 4025, the same range the message
    // map routes to OnBtnQuickVolume.
    for (int i = 0; i < 5; ++i)
        DDX_Control(dx, 4021 + i, m_btnQuick[i]);
    m_bControlsBound = true;
}

BOOL CDlgFastTrade::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();
    PanelFamily::ReadTraditionalMode(*this);
    PanelFamily::FocusPicker(m_cmbContract);
    return FALSE; // the panel set the focus
}

BOOL CDlgFastTrade::PreTansMsg(MSG* msg)
{
    // The quantity and price boxes are offered the message before the base class; once they take
    // it, TRUE keeps the base class from handling it a second time.
    if (PanelFamily::WheelToBoxes(msg, {&m_editVolume, &m_editPrice}))
        return TRUE;
    return CZrDlgOrderPanelBase::PreTansMsg(msg);
}

void CDlgFastTrade::InitUI()
{
    // These boxes have no DDX_Control binding, so they must be created before anything themes,
    // reads or focuses them.
    OrderFamily::CreateEntryBoxes(*this, m_editPrice, m_editProtectPrice, m_editVolume);

    m_btnBuy.SetImageText("买开");
    m_btnSell.SetImageText("卖开");
    m_btnBuy.SetSplitRate(0.5, 0.5);
    m_btnSell.SetSplitRate(0.5, 0.5);

    PanelFamily::ShowStartColumn(OneClick());

    // The position labels stand under their buttons, whatever width the buttons were given.
    const std::pair<CZrColorStatic2*, CWnd*> under[] = {{&m_stcLong, &m_btnBuy}, {&m_stcShort, &m_btnSell}};
    // GetWindowRect gives screen coordinates, while MoveWindow on a child needs the parent's
    // client coordinates, hence both conversions. A button at left 10 and 80 wide, with a label at
    // top 60 and 14 high, puts the label at (10, 60), 80 by 14.
    for (const auto& [label, button] : under) {
        CRect place;
        CRect own;
        button->GetWindowRect(&place);
        label->GetWindowRect(&own);
        ScreenToClient(&place);
        ScreenToClient(&own);
        label->MoveWindow(place.left, own.top, place.Width(), own.Height());
        label->SetDrawFormat(1);
    }

    FillContractCombo(m_jsAccount);
    FillHedgeCombo();

    AdjustChildStyles(GetSafeHwnd());
}

void CDlgFastTrade::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    m_cmbHedge.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);

    // The parser's result for an empty description stands when the theme names no font; only a
    // height that came from the theme is scaled.
    LOGFONTW face = ParseFontDescription({});
    if (ThemeFont(face, "交易下单按钮文字字体")) {
        int height = static_cast<int>(face.lfHeight);
        face.lfHeight = ScaleY(height);
    }
    CFont font;
    // Both buttons get the new font before the old one is deleted, because a window goes on using
    // the handle it was given. Detach moves ownership to m_fontButtons, so the local destructor
    // does not delete the font. If creation fails, the former font stays.
    if (font.CreateFontIndirect(&face)) {
        m_btnBuy.SetFont(&font);
        m_btnSell.SetFont(&font);
        m_fontButtons.DeleteObject();
        m_fontButtons.Attach(font.Detach());
    }
    for (CZrTradeButton2* button : {&m_btnBuy, &m_btnSell}) {
        button->SetTextColor(0xFFFFFF);
        button->SetDisableTextColor(0xFFFFFF);
    }
    UpdateProtectPriceMode();

    PanelFamily::ColourCloseColumn(m_btnClosePlace, m_btnCloseAll, m_btnCloseLong, m_btnCloseShort, m_btnReverse,
                                   m_btnCancelAll);
    ZRUI_InitBtnWithImage2(&m_btnCloudCondition, "系统公共", "直角按钮", 1);
    for (CZRColorButton* button : {&m_btnReset, &m_btnQueryMaxOpen, &m_btnRequestQuote})
        ZRUI_UpdateCommonBtnColor(button);
    for (CZRColorButton& button : m_btnQuick)
        ZRUI_UpdateCommonBtnColor(&button);

    OrderFamily::ThemeEntryBoxes(*this, m_editPrice, m_editProtectPrice, m_editVolume);
    m_cmbContract.Invalidate();

    // Without the theme's colours the buy side is red and the sell side green.
    COLORREF buy = 0x0000FF;
    COLORREF sell = 0x008000;
    ThemeColor(buy, "买入交易下单按钮文字颜色");
    ThemeColor(sell, "卖出交易下单按钮文字颜色");
    const std::pair<CZrColorStatic2*, COLORREF> labels[] = {
        {&m_stcOpenBuy, buy}, {&m_stcLong, buy}, {&m_stcOpenSell, sell}, {&m_stcShort, sell}};
    // SetColorText takes text and colour together, so each label's own text is read back and
    // passed again; a theme change thus keeps the quantities on show.
    for (const auto& [label, colour] : labels)
        label->SetColorText(0, label->GetPartText(0), colour);
    m_stcOpenBuy.SetDrawFormat(1);
    m_stcOpenSell.SetDrawFormat(1);
    RedrawWindow();
}

void CDlgFastTrade::SubscribeMsg()
{
    CZrDlgOrderPanelBase::SubscribeMsg();
    PanelFamily::SubscribeFastPadMessages(*this);
}

// Moves the focus round a ring: Tab, Enter and Down go from picker to quantity to price and back
// to the picker, and Up goes the other way. The hedge list is no stop on the ring but can be left:
// forward to the quantity, Up to the picker. Returns 0 when the focus was not moved.
int CDlgFastTrade::KeyUpOrDown(UINT key)
{
    const HWND focus = ::GetFocus();
    const HWND picker = m_cmbContract.GetEditWnd();
    const HWND hedge = m_cmbHedge.GetSafeHwnd();
    const HWND quantity = m_editVolume.GetEditWnd();
    const HWND price = m_editPrice.GetEditWnd();
    // The picker counts as focused through its edit window or the combo itself. GetFocus can
    // return null, and the first test keeps that from matching a picker without a window.
    const bool pickerFocused = focus != nullptr && (focus == picker || focus == m_cmbContract.GetSafeHwnd());
    HWND target = nullptr;
    if (key == VK_TAB || key == VK_RETURN || key == VK_DOWN) {
        if (pickerFocused) {
            // The typed code is the contract chosen, as a pick from the list would make it.
            const std::string text = PanelFamily::PickerText(m_cmbContract);
            // An empty picker leaves the contract as it was and only passes the focus on.
            if (!text.empty()) {
                // Written back first, since OnContractSelChange takes the contract from the
                // picker.
                m_cmbContract.SetWindowText(text.c_str());
                OnContractSelChange();
            }
            target = quantity;
        } else if (focus == hedge || focus == quantity) {
            target = focus == hedge ? quantity : price;
        } else if (focus == price) {
            target = picker; // round to the start of the ring
        }
    } else if (key == VK_UP) {
        if (focus == hedge || focus == quantity)
            target = picker;
        else if (focus == price)
            target = quantity;
        else if (pickerFocused)
            target = price; // round to the end of the ring
    }
    // Reached with null when the focus is outside the ring or the next box has no window; the key
    // is then left to the caller.
    if (target == nullptr)
        return 0;
    ::SetFocus(target);
    // The key moved the focus; it must not go on to move it again or to step a box.
    return 1;
}

// Hiding resets nothing. Each showing puts the focus on the picker and makes a full reset, so a
// quantity typed before the panel was hidden does not carry over.
void CDlgFastTrade::OnShowWindow(BOOL show, UINT status)
{
    CZrDlgOrderPanelBase::OnShowWindow(show, status);
    if (!show)
        return;
    PanelFamily::FocusPicker(m_cmbContract);
    ResetInputs(0);
}

void CDlgFastTrade::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
    PanelFamily::FocusPicker(m_cmbContract);
}

LRESULT CDlgFastTrade::OnReloadSettingsShared(WPARAM, LPARAM)
{
    PanelFamily::ReloadWorkMode(*this);
    return 1;
}

void CDlgFastTrade::OnClosePlace()
{
    // 平仓 only holds the close place; it sends nothing.
}

// The button's caption is its quantity. atoi reads the leading digits, so "10" sets 10, while a
// caption that does not start with a number gives 0.
void CDlgFastTrade::OnBtnQuickVolume(UINT id)
{
    CWnd* button = GetDlgItem(static_cast<int>(id));
    if (button == nullptr)
        return;
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    PanelFamily::SetQuantity(m_editVolume, std::atoi(static_cast<const char*>(text)));
}
