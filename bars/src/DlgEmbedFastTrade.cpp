// The embedded fast pad: the window, its set-up, theme, keyboard and commission line. Orders,
// prices and resets: DlgEmbedFastTradeOrder.cpp; positions, profit and the close column:
// DlgEmbedFastTradePosition.cpp; the bottom line: DlgEmbedFastTradeInfo.cpp.
#include <ZarnBars/DlgEmbedFastTrade.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/PanelWindowMessages.h>

// Builds the pad's window and connects it to its handlers: clicks and panel messages go through
// the message map, while quote and query callbacks arrive as overrides. DoDataExchange attaches
// the template's controls, and InitUI then creates the two number boxes, which the template holds
// only as placeholders. LoadTheme recolours what is there without losing the text shown. On a new
// quote, OnDynData repaints the quote-dependent texts from fields inherited from the base, such as
// the last price, the price scale and the commission rates. Several steps test for a window first,
// because they can be reached before a control has one.
IMPLEMENT_DYNAMIC(CDlgEmbedFastTrade, CZrDlgOrderPanelBase)

CDlgEmbedFastTrade::CDlgEmbedFastTrade(void*, const Json::Value&)
    : CZrDlgOrderPanelBase(IDD_EMBED_FAST_TRADE, nullptr, Json::Value())
{
}

// The caption font needs no explicit release, since m_fontButtons deletes its GDI font in its own
// destructor.
CDlgEmbedFastTrade::~CDlgEmbedFastTrade() = default;

// Replaces the usual map macros with a table of template entries, so each control id is tied to
// its handler at compile time. The ids must stay equal to those in DoDataExchange. The four label
// entries react to double-clicks, which a static control reports only when it has the SS_NOTIFY
// style.
const AFX_MSGMAP* CDlgEmbedFastTrade::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgEmbedFastTrade;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1901, &T::OnBtnBuy>(),
        OnBnClicked<1807, &T::OnBtnSell>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, &T::OnRefreshPricesAndMaxOpen>(),
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnBnClicked<3006, &T::OnClosePlace>(),
        OnBnClicked<4020, &T::OnBtnCloseLong>(),
        OnBnClicked<4019, &T::OnBtnCloseShort>(),
        OnBnClicked<3008, &T::OnBtnReverse>(),
        OnBnClicked<3003, &T::OnBtnCancelAll>(),
        OnBnClicked<3007, &T::OnBtnCloseAll>(),
        OnBnClicked<1803, &T::OnBtnQueryMaxOpen>(),
        OnStnDblClk<1809, &T::OnLongClosableClicked>(),
        OnStnDblClk<1903, &T::OnShortClosableClicked>(),
        OnStnDblClk<1808, &T::OnBuyMaxOpenClicked>(),
        OnStnDblClk<1902, &T::OnSellMaxOpenClicked>(),
    };
    // The base's map function is the fallback, so a message without an entry here is still looked
    // up there. The entry count is passed along, so the table needs no terminating entry.
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgEmbedFastTrade::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1808, m_stcOpenBuy);
    DDX_Control(dx, 1902, m_stcOpenSell);
    DDX_Control(dx, 1809, m_stcLong);
    DDX_Control(dx, 1903, m_stcShort);
    DDX_Control(dx, 3106, m_stcInfo);
    DDX_Control(dx, 3112, m_stcCommission);
    DDX_Control(dx, 1708, m_stcVolume);
    DDX_Control(dx, 1801, m_stcPrice);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 1803, m_btnQueryMaxOpen);
    DDX_Control(dx, 3003, m_btnCancelAll);
    DDX_Control(dx, 1901, m_btnBuy);
    DDX_Control(dx, 1807, m_btnSell);
    DDX_Control(dx, 3006, m_btnClosePlace);
    DDX_Control(dx, 3007, m_btnCloseAll);
    DDX_Control(dx, 3008, m_btnReverse);
    DDX_Control(dx, 4019, m_btnCloseShort);
    DDX_Control(dx, 4020, m_btnCloseLong);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    // Set after the last control is attached, so code that finds it true can use the members bound
    // above. The price and quantity boxes are not covered: they exist only once InitUI has run.
    m_bControlsBound = true;
}

BOOL CDlgEmbedFastTrade::PreTansMsg(MSG* msg)
{
    // The boxes get the wheel first. A message they use ends here and does not reach the base.
    if (PanelFamily::WheelToBoxes(msg, {&m_editVolume, &m_editPrice}))
        return TRUE;
    return CZrDlgOrderPanelBase::PreTansMsg(msg);
}

void CDlgEmbedFastTrade::InitUI()
{
    // The placeholder's rectangle comes in screen coordinates, but a child window is created in
    // its parent's client coordinates, hence the conversion.
    CRect place;
    if (CWnd* item = GetDlgItem(1802)) {
        item->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    // The price box gets a fixed height of 20 units, scaled for the screen, whatever the
    // placeholder's height; the quantity box below keeps its placeholder's full rectangle.
    place.bottom = place.top + ScaledY(20);
    m_editPrice.Create("", WS_CHILD | WS_VISIBLE, place, this, 1202, 1204);

    CRect volume;
    if (CWnd* item = GetDlgItem(1709)) {
        item->GetWindowRect(&volume);
        ScreenToClient(&volume);
    }
    m_editVolume.EnableSetting(true);
    // Percent entry is what lets BuildOrder return false: a percentage cannot become a quantity
    // until the openable count is known.
    m_editVolume.EnablePercent(true);
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, volume, this, 1203, 2709);
    m_editVolume.SetMin(1);
    m_editVolume.SetDlgNumShow(true);

    m_btnBuy.SetOrderButton(1);
    m_btnBuy.SetButtonTitle("买开");
    m_btnSell.SetOrderButton(1);
    m_btnSell.SetButtonTitle("卖开");

    PanelFamily::ShowStartColumn(OneClick());
    m_stcLong.SetDrawFormat(0);
    m_stcShort.SetDrawFormat(0);

    // Without its placeholder, a box stays at the rectangle it was created with.
    if (GetDlgItem(1802) != nullptr)
        PanelFamily::PlaceOver(*this, m_editPrice, 1802);
    if (GetDlgItem(1709) != nullptr)
        PanelFamily::PlaceOver(*this, m_editVolume, 1709);
    // Until its quote window gives it a contract: the placeholders, and nothing that could send.
    UpdatePosition();
    QueryMaxOpenVolume(true);
}

// Can run again on a live pad: labels are recoloured with the text read back from them, so a theme
// change does not blank a count or a position. Each colour starts with a built-in value that
// ThemeColor may replace. COLORREF keeps red in the low byte, so 0x0000FF is red and 0x008000 is
// green.
void CDlgEmbedFastTrade::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    ThemeColor(m_clrBackGround, "行情内嵌下单板背景色");

    COLORREF text = 0;
    COLORREF border = 0xA0A0A0;
    COLORREF editBack = 0xFFFFFF;
    COLORREF spinBack = 0xE0E0E0;
    COLORREF spinSymbol = 0;
    ThemeColor(text, "嵌入式下单板文字颜色");
    ThemeColor(border, "交易下单板编辑框默认边框颜色");
    ThemeColor(editBack, "行情内嵌快感下单板编辑框背景色");
    ThemeColor(spinBack, "行情内嵌快感下单板按钮背景色");
    ThemeColor(spinSymbol, "行情内嵌快感下单板按钮符号色");

    m_stcPrice.SetColorText(0, "价格", text);
    m_stcVolume.SetColorText(0, "数量", text);
    m_stcInfo.SetColorText(0, m_stcInfo.GetPartText(0), text);
    m_stcCommission.SetColorText(0, m_stcCommission.GetPartText(0), text);

    // The box has no window until InitUI creates it, so an earlier theme load skips it.
    if (m_editPrice.GetSafeHwnd() != nullptr) {
        m_editPrice.SetTextColor(0, 0);
        m_editPrice.SetBackColor(editBack, 0xFFFFFF);
        m_editPrice.SetBorderColor(border);
        m_editPrice.SetSpinColors(spinBack, spinSymbol);
    }
    if (m_editVolume.GetSafeHwnd() != nullptr) {
        m_editVolume.SetTextColor(0);
        m_editVolume.SetBackColor(editBack);
        m_editVolume.SetBorderColor(border);
        m_editVolume.SetSpinColors(spinBack, spinSymbol);
    }

    LOGFONTW face = ParseFontDescription({});
    ThemeFont(face, "交易下单按钮文字字体");
    // A negative lfHeight gives the character height, so subtracting 4 enlarges the font: -12
    // becomes -16 before scaling. A positive height would shrink instead.
    int height = static_cast<int>(face.lfHeight) - 4;
    face.lfHeight = ScaleY(height);
    CFont font;
    // If the font cannot be created, the buttons and m_fontButtons keep the old one.
    if (font.CreateFontIndirect(&face)) {
        // The buttons take the new font before the old one goes.
        m_btnBuy.SetFont(&font);
        m_btnSell.SetFont(&font);
        // A control uses the font handle it is given without owning it, so the old font may be
        // deleted only now that neither button uses it. Detach then moves the new handle into the
        // member; otherwise the local object would delete it on leaving this block.
        m_fontButtons.DeleteObject();
        m_fontButtons.Attach(font.Detach());
    }

    ZRUI_UpdateBuyBtnColor(&m_btnBuy);
    ZRUI_UpdateSellBtnColor(&m_btnSell);
    PanelFamily::ColourCloseColumn(m_btnClosePlace, m_btnCloseAll, m_btnCloseLong, m_btnCloseShort, m_btnReverse,
                                   m_btnCancelAll);

    for (CZrImageButton2* button : {&m_btnReset, &m_btnQueryMaxOpen}) {
        ZRUI_InitBtnWithImage2(button, "嵌入式下单", "直角按钮", 1);
        if (button->GetSafeHwnd() != nullptr) {
            button->SetTextColor(text);
            button->SetSelTextColor(text);
        }
    }

    COLORREF buy = 0x0000FF;
    COLORREF sell = 0x008000;
    COLORREF flat = 0x808080;
    ThemeColor(buy, "买入交易下单按钮文字颜色");
    ThemeColor(sell, "卖出交易下单按钮文字颜色");
    ThemeColor(flat, "价格平颜色");
    m_stcOpenBuy.SetDrawFormat(1);
    m_stcOpenBuy.SetColorText(0, m_stcOpenBuy.GetPartText(0), buy);
    m_stcOpenSell.SetDrawFormat(1);
    m_stcOpenSell.SetColorText(0, m_stcOpenSell.GetPartText(0), sell);
    m_stcLong.SetColorText(0, m_stcLong.GetPartText(0), buy);
    m_stcShort.SetColorText(0, m_stcShort.GetPartText(0), sell);
    m_stcLong.SetColorText(1, m_stcLong.GetPartText(1), flat);
    m_stcShort.SetColorText(1, m_stcShort.GetPartText(1), flat);

    // Writes all the parts of the bottom line again in the new colours, replacing the single part
    // coloured above.
    ShowInfoLine();
    ShowPositionText();
    // The background colour may have changed too, so the pad is erased and its child controls are
    // repainted with it.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDlgEmbedFastTrade::SubscribeMsg()
{
    CZrDlgOrderPanelBase::SubscribeMsg();
    PanelFamily::SubscribeFastPadMessages(*this);
}

// Moves the focus between the two boxes and returns 1 when it did, 0 to leave the key to the
// caller. Tab, Enter or Down goes from quantity to price, and Up goes back. Tab in the price box
// returns 0.
int CDlgEmbedFastTrade::KeyUpOrDown(UINT key)
{
    const HWND focus = ::GetFocus();
    // Without this test, a null focus would match a box whose edit window is also null.
    if (focus == nullptr)
        return 0;
    const HWND quantity = m_editVolume.GetEditWnd();
    const HWND price = m_editPrice.GetEditWnd();
    HWND target = nullptr;
    if ((key == VK_TAB || key == VK_RETURN || key == VK_DOWN) && focus == quantity)
        target = price;
    else if (key == VK_UP && focus == price)
        target = quantity;
    if (target == nullptr)
        return 0;
    ::SetFocus(target);
    // The key moved the focus; it must not go on to move it again or to step a box.
    return 1;
}

// Repaints everything that depends on the last price: the profit, the commission, the colour of
// the order's price and the prices on the buttons.
void CDlgEmbedFastTrade::OnDynData()
{
    ShowPositionText();
    ShowCommissionText();
    ShowInfoLine();
    RefreshPrices();
}

bool CDlgEmbedFastTrade::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // An answer the base did not take (for a contract left meanwhile) leaves the counts alone.
    if (!CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply))
        return true;
    // The base must have run first, because the labels are built from its two counts: 12 and 8
    // show as 买开≤12 and 卖开≤8.
    SetLabel(m_stcOpenBuy, FormatText("买开≤%d", m_iMaxOpenBuy));
    SetLabel(m_stcOpenSell, FormatText("卖开≤%d", m_iMaxOpenSell));
    return true;
}

// A new margin rate matters only while the bottom line shows the margin; with a working order
// there, the same order is simply drawn again.
void CDlgEmbedFastTrade::MarginRateCB()
{
    ShowInfoLine();
}

// Shows the commission of one contract for opening, closing and closing today's position. The
// rates come in pairs, a fixed amount and a share of the turnover. With multiplier 10, last price
// 35000 and scale 10, the turnover is 35000, so a pair of 1 and 0.0001 gives 1 + 3.5 = 4.5.
void CDlgEmbedFastTrade::ShowCommissionText()
{
    if (m_stcCommission.GetSafeHwnd() == nullptr)
        return;
    // Cleared before any early return, so the previous contract's figures do not linger. Without a
    // quote, the label's visibility is left as it was.
    m_stcCommission.SetPartText(0, "");
    if (!m_bHasQuote)
        return;
    if (!m_bShowCommission) {
        m_stcCommission.ShowWindow(SW_HIDE);
        return;
    }
    m_stcCommission.ShowWindow(SW_SHOW);
    const double* rate = m_dbCommission;
    // Six rates within 1e-12 of zero count as nothing to show, and the label stays empty. One
    // non-zero rate is enough to show all three figures.
    bool allZero = true;
    for (int i = 0; i < 6; ++i)
        allZero = allZero && rate[i] > -1e-12 && rate[i] < 1e-12;
    // The scale is the divisor below, so zero must stop here.
    if (allZero || m_iPriceScale == 0)
        return;
    const double turnover = m_dbMultiplier * m_iLastPrice / m_iPriceScale;
    std::string text("手续费：开仓");
    text.append(DoubleToText(rate[0] + turnover * rate[1], 2));
    text.append(" 平仓/平今");
    text.append(DoubleToText(rate[2] + turnover * rate[3], 2));
    text.append("/");
    text.append(DoubleToText(rate[4] + turnover * rate[5], 2));
    m_stcCommission.SetPartText(0, text);
}

// Does nothing while the label has no window, so callers need not check.
void CDlgEmbedFastTrade::SetLabel(CZrColorStatic2& label, const std::string& text)
{
    if (label.GetSafeHwnd() != nullptr)
        label.SetPartText(0, text);
}

void CDlgEmbedFastTrade::OnClosePlace()
{
    // 平仓 only holds the top of the close column while nothing is held; it sends nothing.
}

void CDlgEmbedFastTrade::OnBtnReset()
{
    ResetInputs(0);
}

void CDlgEmbedFastTrade::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}

LRESULT CDlgEmbedFastTrade::OnRefreshPrices(WPARAM, LPARAM)
{
    FillTimeConditionList();
    RefreshPrices();
    return 0;
}

// Takes the same steps as OnRefreshPrices, then asks for the openable counts again; the answer
// comes through OnQueryMaxOpenCB.
LRESULT CDlgEmbedFastTrade::OnRefreshPricesAndMaxOpen(WPARAM, LPARAM)
{
    FillTimeConditionList();
    RefreshPrices();
    QueryMaxOpenVolume(false);
    return 0;
}

// The quote window's other quote callbacks carry nothing the pad shows.
void CDlgEmbedFastTrade::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
// These overrides do not call the base, so its own handling of these callbacks does not run for
// this pad.
void CDlgEmbedFastTrade::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgEmbedFastTrade::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void CDlgEmbedFastTrade::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}
