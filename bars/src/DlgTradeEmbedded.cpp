// The embedded order panel: the window, its set-up, theme and keys. Contract and prices:
// DlgTradeEmbeddedContract.cpp; orders and resets: DlgTradeEmbeddedOrder.cpp; counts, button
// states and the information line: DlgTradeEmbeddedPosition.cpp.
#include <ZarnBars/DlgTradeEmbedded.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/PanelWindowMessages.h>

// Sets up the embedded order panel's window: message routing, control binding, the two input
// boxes, colours and the focus key. DoDataExchange attaches the dialog's controls, while InitUI
// creates the price and quantity boxes in code and lays them over controls of the template.
// LoadTheme can run repeatedly and before those boxes exist, because it replaces its old brush and
// tests their window handles. KeyUpOrDown leads from the quantity box to the price box.
IMPLEMENT_DYNAMIC(CDlgTradeEmbedded, CZrDlgOrderPanelBase)

CDlgTradeEmbedded::CDlgTradeEmbedded(CWnd* parent, const Json::Value& params)
    : CZrDlgOrderPanelBase(IDD_TRADE_EMBEDDED, parent, params)
{
}

// The resource id is ignored: the delegated constructor fixes the template to IDD_TRADE_EMBEDDED.
CDlgTradeEmbedded::CDlgTradeEmbedded(UINT, CWnd* parent, const Json::Value& params) : CDlgTradeEmbedded(parent, params) {}

CDlgTradeEmbedded::~CDlgTradeEmbedded() = default;

// Supplies the table MFC searches to route messages. Control ids here must match those bound in
// DoDataExchange, or a click reaches the wrong handler.
const AFX_MSGMAP* CDlgTradeEmbedded::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgTradeEmbedded;
    // Static because the map keeps a pointer to the entries, which must outlive this call.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN, &T::OnRefreshPrices>(),
        OnMessage<WM_PANEL_SET_PRICE, &T::OnPriceFromClick>(),
        OnBnClicked<1707, &T::OnBtnAutoOpenClose>(),
        OnBnClicked<1901, &T::OnBtnBuy>(),
        OnBnClicked<1807, &T::OnBtnSell>(),
        OnBnClicked<3008, &T::OnBtnReverse>(),
        OnBnClicked<3007, &T::OnBtnCloseAll>(),
        OnBnClicked<3003, &T::OnBtnCancelAll>(),
        OnBnClicked<1803, &T::OnBtnQueryMaxOpen>(),
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnStnDblClk<1808, &T::OnBuyMaxOpenClicked>(),
        OnStnDblClk<1902, &T::OnSellMaxOpenClicked>(),
        OnStnDblClk<3004, &T::OnShortClosableClicked>(),
        OnStnDblClk<3005, &T::OnLongClosableClicked>(),
    };
    // The link to the base map lets messages without an entry here reach the base panel's
    // handlers.
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgTradeEmbedded::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 1901, m_btnBuy);
    DDX_Control(dx, 1807, m_btnSell);
    DDX_Control(dx, 1808, m_stcOpenBuy);
    DDX_Control(dx, 1902, m_stcOpenSell);
    DDX_Control(dx, 1707, m_btnAuto);
    DDX_Control(dx, 3008, m_btnReverse);
    DDX_Control(dx, 3007, m_btnCloseAll);
    DDX_Control(dx, 3003, m_btnCancelAll);
    DDX_Control(dx, 3004, m_stcCloseShort);
    DDX_Control(dx, 3005, m_stcCloseLong);
    DDX_Control(dx, 1804, m_btnReset);
    DDX_Control(dx, 1803, m_btnQueryMaxOpen);
    DDX_Control(dx, 3006, m_stcInfo);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
    // Raised only after the last control is attached, so code that tests it never sees a
    // half-bound panel.
    m_bControlsBound = true;
}

void CDlgTradeEmbedded::InitUI()
{
    // The quantity stands on the left, the price on the right.
    m_editPrice.Create("", WS_CHILD | WS_VISIBLE, CRect(), this, 1202, 1204);
    m_editVolume.EnableSetting(true);
    m_editVolume.EnablePercent(true);
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1203, 2709);
    m_editVolume.SetMin(1);
    PanelFamily::PlaceOver(*this, m_editPrice, 1802);
    PanelFamily::PlaceOver(*this, m_editVolume, 1709);

    m_btnBuy.SetImageText("买入");
    m_btnSell.SetImageText("卖出");
    m_btnBuy.SetTextColor(0xFFFFFF);
    m_btnSell.SetTextColor(0xFFFFFF);
    // The caption over the price that side would trade at.
    m_btnBuy.SetSplitRate(0.5, 0.5);
    m_btnSell.SetSplitRate(0.5, 0.5);
    ZRUI_InitBtnWithImage2(&m_btnBuy, "嵌入式下单", "买入按钮", 0);
    ZRUI_InitBtnWithImage2(&m_btnSell, "嵌入式下单", "卖出按钮", 0);
    m_btnBuy.ShowWindow(SW_SHOW);
    m_btnSell.ShowWindow(SW_SHOW);
    PanelFamily::SetChecked(m_btnAuto, true);
    // Until its quote window gives it a contract: the placeholders, and nothing that could send.
    UpdatePosition();
}

void CDlgTradeEmbedded::LoadTheme()
{
    // The base theme goes first, so that the panel's own colours set below are the ones that
    // remain.
    CZrDlgOrderPanelBase::LoadTheme();
    // Without the theme's items: dark text on a light panel with a grey edit border.
    COLORREF text = 0x202020;
    COLORREF back = 0xF5F5F5;
    COLORREF border = 0xA0A0A0;
    ThemeColor(text, "嵌入式下单板文字颜色");
    ThemeColor(back, "行情内嵌下单板背景色");
    ThemeColor(border, "交易下单板编辑框默认边框颜色");

    m_clrBackGround = back;
    // The previous brush is released before its handle is overwritten; otherwise each theme change
    // would leak a GDI object.
    if (m_hBkBrush != nullptr)
        ::DeleteObject(m_hBkBrush);
    m_hBkBrush = ::CreateSolidBrush(back);

    // The edit boxes exist only after InitUI, so a theme load before that skips them.
    if (m_editPrice.GetSafeHwnd() != nullptr) {
        m_editPrice.SetTextColor(text, 0);
        m_editPrice.SetBackColor(back, 0xFFFFFF);
        m_editPrice.SetBorderColor(border);
    }
    if (m_editVolume.GetSafeHwnd() != nullptr) {
        m_editVolume.SetTextColor(text);
        m_editVolume.SetBackColor(back);
        m_editVolume.SetBorderColor(border);
    }
    // Text and colour are set in one call, so the current text is read back and passed in again to
    // change only the colour.
    for (CZrColorStatic2* label : {&m_stcOpenBuy, &m_stcOpenSell})
        label->SetColorText(0, label->GetPartText(0), text);

    ZRUI_InitBtnWithImage2_Ex(&m_btnBuy, "嵌入式下单", "买入按钮", 4, 0);
    ZRUI_InitBtnWithImage2_Ex(&m_btnSell, "嵌入式下单", "卖出按钮", 4, 0);
    for (CZrImageButton2* button : {&m_btnReverse, &m_btnCloseAll, &m_btnCancelAll, &m_btnReset, &m_btnQueryMaxOpen}) {
        ZRUI_InitBtnWithImage2(button, "嵌入式下单", "直角按钮", 1);
        // The button image is set in any case, but the text colours only once the control has a
        // window.
        if (button->GetSafeHwnd() == nullptr)
            continue;
        button->SetTextColor(text);
        button->SetSelTextColor(text);
    }

    m_btnAuto.InitDefaultBmps();
    m_btnAuto.SetTextColor(text);
    m_btnAuto.SetBkColor(back);
    m_btnAuto.Invalidate();

    // Starting colours are red for buying, green for selling and grey for disabled, in COLORREF
    // order 0x00BBGGRR. The loop below uses the side's colour for both text and line, replacing
    // the white text InitUI gave if that ran earlier.
    COLORREF buy = 0x0000FF;
    COLORREF sell = 0x008000;
    COLORREF disabled = 0xA0A0A0;
    ThemeColor(buy, "买入交易下单按钮文字颜色");
    ThemeColor(sell, "卖出交易下单按钮文字颜色");
    ThemeColor(disabled, "交易下单按钮禁用态文字颜色");
    const std::pair<CZrTradeButton2*, COLORREF> faces[] = {{&m_btnBuy, buy}, {&m_btnSell, sell}};
    for (const auto& [button, colour] : faces) {
        button->SetTextColor(colour);
        button->SetLineColor(colour);
        button->SetDisableTextColor(disabled);
    }

    for (CZrColorStatic2* label : {&m_stcCloseShort, &m_stcCloseLong})
        label->SetColorText(0, label->GetPartText(0), text);
    m_stcInfo.SetColorText(0, m_stcInfo.GetPartText(0), back);
    m_stcInfo.SetTextBkColor(back);
    m_stcInfo.Invalidate();
    ShowInfoLine();
    // Child windows are included explicitly and the background is erased, so that no control keeps
    // the old colours.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Tab or Enter in the quantity box moves the focus to the price box. The result is 1 only when the
// focus was moved; any other key or focus gives 0.
int CDlgTradeEmbedded::KeyUpOrDown(UINT key)
{
    if (key != VK_TAB && key != VK_RETURN)
        return 0;
    const HWND focus = ::GetFocus();
    // The null test on the focus matters: without it, no focus and an edit box not yet created
    // would compare as equal.
    if (focus == nullptr || focus != m_editVolume.GetEditWnd() || m_editPrice.GetEditWnd() == nullptr)
        return 0;
    ::SetFocus(m_editPrice.GetEditWnd());
    return 1;
}

// Does nothing for a control without a window, so callers can set button states before the
// controls are bound; MFC's EnableWindow expects a window.
void CDlgTradeEmbedded::Enable(CWnd& control, bool on)
{
    if (control.GetSafeHwnd() != nullptr)
        control.EnableWindow(on ? TRUE : FALSE);
}
