// The fast-mouse panel: the class, its message map, control binding and the hooks through which
// the host and the order-panel base drive it.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <cstdlib>
#include <iterator>
#include <type_traits>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/MsgHandler.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/AdvanceDataSvcI.h>
#include <ZarnInterface/GlobalOptionSvcI.h>
#include <ZarnInterface/PanelMessages.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnPanels/FamilyContract.h>

// Routes window messages, host events and trading replies to the ladder and to the price, volume,
// position and funds displays, on top of what the order-panel base does. A new contract comes in
// through OnChangeStock, which hands it to the grid first and then asks the base for data; quotes
// run through OnDynData, which picks the reference price, writes two labels and passes both values
// on to the grid. ProcessZarnMsg and OnStepDataReturn handle some ids here and leave the others to
// the base. The rise/fall mode is held by panel and grid alike, and OnGlobalCfgChanged keeps the
// two equal.
IMPLEMENT_DYNAMIC(CFastMousePanelDlg, CZrDlgOrderPanelBase)

static_assert(!std::is_abstract_v<CFastMousePanelDlg>, "every ladder callback is answered");

// Counts the panel objects from constructor to destructor, so a hidden panel still counts.
std::atomic<int> CFastMousePanelDlg::s_nInstances{0};

CFastMousePanelDlg::CFastMousePanelDlg() : CZrDlgOrderPanelBase(3304, nullptr, Json::Value())
{
    m_dbDpiScale = GetDpiScaleX();
    // OnGlobalCfgChanged compares against this value, so when OnInitDialog calls it with the
    // setting unchanged, the grid gets the mode but OnDynData does not run.
    m_iRiseFallBase = GetRiseFallBase();
    s_nInstances.fetch_add(1);
}

CFastMousePanelDlg::~CFastMousePanelDlg()
{
    delete m_pBoldFont;
    // The panel owns these GDI brushes and, below, the fonts; a null handle is one that was not
    // created.
    for (HBRUSH brush : {m_hBorderBrush, m_hActiveBorderBrush, m_hActiveCaptionBrush, m_hInactiveCaptionBrush})
        if (brush != nullptr)
            ::DeleteObject(brush);
    for (HFONT font : {m_hCaptionFont, m_hFundsFont})
        if (font != nullptr)
            ::DeleteObject(font);
    s_nInstances.fetch_sub(1);
    // Emptied in the destructor's body, thus before the members and the base class are destroyed.
    m_hContentWindow = Zarn::Utility::Handle<Zarn::Kernel::ContentWindow>();
}

const AFX_MSGMAP* CFastMousePanelDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CFastMousePanelDlg;
    // Static because MFC keeps using the returned pointers after the call has ended. Several ids
    // may share a handler: 3107 and 3110 both run OnBtnSidePane.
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
    // The link to the base's map: a message without an entry above is looked up there next.
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

namespace {

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// The step replies the panel follows; the rest go to the base.
const std::set<int> kStepFunctions{56005, 56006, 6013, 6022, 6021, 6014, 6012, 6044};

// These four ids must stay consecutive and in this order, since InfoStatic turns an id into an
// array index by subtracting the first one.
constexpr UINT kStaticLastPrice = 3423;
constexpr UINT kStaticChange = 3424;
constexpr UINT kStaticBuyMaxOpen = 3425;
constexpr UINT kStaticSellMaxOpen = 3426;

} // namespace

// Reads a field that may come as text or as a number. A record that is no object, a missing key or
// a value of another type gives 0, so a caller cannot tell absent from zero.
double CFastMousePanelDlg::RecordNumber(const Json::Value& record, const char* key)
{
    const Json::Value& value = record.isObject() ? record[key] : Json::Value::nullSingleton();
    if (value.isString())
        return TextToDouble(value.asString());
    return value.isNumeric() ? value.asDouble() : 0.0;
}

CZrColorStatic2& CFastMousePanelDlg::InfoStatic(UINT id)
{
    // For example 3426 - 3423 gives index 3. The id must be one of those the loop in
    // DoDataExchange binds, as the index is not checked.
    return m_stcInfo[id - kStaticLastPrice];
}

void CFastMousePanelDlg::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    // Binds the array's statics by counting up from the first id, so the dialog's control ids must
    // run on without a gap for the whole length of the array.
    for (UINT i = 0; i < std::size(m_stcInfo); ++i)
        DDX_Control(dx, static_cast<int>(kStaticLastPrice + i), m_stcInfo[i]);
    DDX_Control(dx, 1707, m_btnAuto);
    DDX_Control(dx, 1304, m_btnOpen);
    DDX_Control(dx, 1401, m_btnClose);
    DDX_Control(dx, 3107, m_btnSidePaneLeft);
    DDX_Control(dx, 3417, m_btnTutorial);
    DDX_Control(dx, 3110, m_btnSidePaneRight);
    DDX_Control(dx, 3408, m_btnClosePanel);
    DDX_Control(dx, 2507, m_btnPresetVolume);
    DDX_Control(dx, 3407, m_btnRefresh);
    DDX_Control(dx, 3409, m_btnCollapse);
    DDX_Control(dx, 3416, m_chkResetVolume);
    DDX_Control(dx, 3415, m_chkCancelSameSide);
    DDX_Control(dx, 3414, m_chkNoConfirm);
    DDX_Control(dx, 3413, m_chkAutoCenter);
    DDX_Control(dx, 3412, m_chkCloseTodayFirst);
    DDX_Control(dx, 2003, m_btnLock);
    DDX_Control(dx, 3419, m_btnQuickLock);
    DDX_Control(dx, 3420, m_btnOpposite);
    DDX_Control(dx, 3421, m_btnCloseAll);
    DDX_Control(dx, 3432, m_btnCancelAll);
    DDX_Control(dx, 3422, m_btnCenterPrice);
    DDX_Control(dx, 3431, m_btnReset);
    DDX_Control(dx, 2306, m_cmbClickMode);
    DDX_Control(dx, 1704, m_cmbHedge);
    DDX_Control(dx, 1609, m_cmbContract);
    DDX_Control(dx, 1705, m_cmbTimeCondition);
}

void CFastMousePanelDlg::SetContentWindow(Zarn::Utility::Handle<Zarn::Kernel::ContentWindow> window)
{
    m_hContentWindow = window;
}

void CFastMousePanelDlg::QueryMaxOpenVolume()
{
    // The labels do not change here; OnQueryMaxOpenCB writes them when the reply comes in.
    QueryMaxOpen("", "1");
}

// Each item carries its hedge flag as a character in the item data, so the flag does not depend on
// an item's position or text.
void CFastMousePanelDlg::FillHedgeCombo()
{
    m_cmbHedge.ResetContent();
    m_cmbHedge.SetItemData(m_cmbHedge.AddString("投机"), '1');
    m_cmbHedge.SetItemData(m_cmbHedge.AddString("保值"), '3');
    // This item depends on the contract, which is why OnChangeStock fills the list again at each
    // contract change.
    if (GetZRXContractSvc()->IsArbitrageAllowed(m_jsContract))
        m_cmbHedge.SetItemData(m_cmbHedge.AddString("套利"), '2');
    // ResetContent dropped the selection, so the panel's current flag is applied to the new list.
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
}

void CFastMousePanelDlg::RefreshGridConditions()
{
    m_wndGrid.FillConditions();
    // The flag is set even while the grid has no window; Invalidate needs one, hence the test
    // below.
    m_wndGrid.m_repaintNeeded = true;
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.Invalidate(FALSE);
}

BOOL CFastMousePanelDlg::OnInitDialog()
{
    CZrDlgOrderPanelBase::OnInitDialog();

    // Set ahead of the three fills below, so that none of them runs with an earlier account.
    m_wndGrid.m_account = m_jsAccount;
    m_wndGrid.FillHang();
    m_wndGrid.FillPositions();
    RefreshGridConditions();

    SetWindowText("快鼠下单面板");
    OnGlobalCfgChanged();
    // The funds strip reckons the equity the stored way from its first drawing on.
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        ReadEquityDisplayMode(*config);
    RefreshFunds();
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.SetFocus();
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->AttachPanelWindow(GetSafeHwnd());
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it from the
    // contract box to the default control.
    return FALSE;
}

// Esc and Cancel never close the panel: only its own close paths hide it.
void CFastMousePanelDlg::OnCancel() {}

// Works from m_quote and the rise/fall mode alone, so it can run again without a new quote, as
// OnGlobalCfgChanged does after a mode change.
void CFastMousePanelDlg::OnDynData()
{
    // The same mapping as the grid's BuildRows and ReferenceOfMode: 1 is the previous settlement,
    // 3 the open, any other mode the previous close. A new mode has to be added in all of them.
    switch (m_iRiseFallBase) {
    case 1:
        m_iRefPrice = m_quote.PreSettlePrice;
        break;
    case 3:
        m_iRefPrice = m_quote.OpenPrice;
        break;
    default:
        m_iRefPrice = m_quote.PreClosePrice;
        break;
    }

    // "--" unless the quote has a last price; each label is set once, to what it ends up showing.
    std::string lastText = "--", changeText = "--";
    COLORREF lastColour = m_clrFlat, changeColour = m_clrFlat;
    const std::int32_t lastRaw = m_quote.LastPrice;
    // With a reference but no last price both labels keep "--", yet the profit display is still
    // updated below.
    const bool priced = lastRaw != 0 || m_iRefPrice != 0;
    if (priced && lastRaw != 0) {
        Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
        const std::int32_t last = advance->NormalizePrice(lastRaw, 0);
        // A scale of 0 counts as 1, so the divisions below stay defined.
        const double scale = m_iPriceScale != 0 ? m_iPriceScale : 1;
        auto colourOf = [this](std::int64_t sign) {
            return sign > 0 ? m_clrRise : (sign < 0 ? m_clrFall : m_clrFlat);
        };
        lastText = DoubleToText(last / scale, m_iDeci);
        lastColour = colourOf(static_cast<std::int64_t>(last) - m_iRefPrice);
        const std::int32_t ref = m_iRefPrice == 0 ? 0 : advance->NormalizePrice(m_iRefPrice, 0);
        // Widened to 64 bits, since the difference of two 32-bit prices may not fit in 32. With
        // scale 10 and one decimal, a normalized last of 35120 against 35000 gives 120, shown as
        // "+12.0".
        const std::int64_t change = static_cast<std::int64_t>(last) - ref;
        changeText = DoubleToText(static_cast<double>(change) / scale, m_iDeci);
        if (change > 0)
            changeText.insert(0, 1, '+');
        changeColour = colourOf(change);
    }
    InfoStatic(kStaticLastPrice).SetColorText(1, lastText, lastColour);
    InfoStatic(kStaticChange).SetColorText(1, changeText, changeColour);
    if (priced)
        UpdateProfitInfo(m_quote);
    // Runs for an unpriced quote too, so that the ladder drops the depth of the quote before. It
    // gets the same reference price the labels used.
    m_wndGrid.OnQuote(m_quote, m_iRefPrice);
}

void CFastMousePanelDlg::SubscribeMsg()
{
    // The base subscribes first, so the test in the loop sees the ids it has taken.
    CZrDlgOrderPanelBase::SubscribeMsg();
    Handle<Zarn::Kernel::MsgHandler> handler = GetMsgHandler();
    if (!handler)
        return;
    // The centre delivers once per subscription: an id the base has taken already stays single.
    for (std::uint32_t id : {kMsgAccountSwitched, kMsgConditionOrdersChanged, kMsgTrade, kMsgPositionsChanged})
        if (!handler->IsSubscribedNormal(id))
            handler->SubscribeNormal(id);
}

bool CFastMousePanelDlg::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // Must come first: the limits printed below are read from the members after the base has
    // handled the reply.
    CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply);
    InfoStatic(kStaticBuyMaxOpen).SetPartText(0, "买开≤ ");
    InfoStatic(kStaticBuyMaxOpen).SetPartText(1, IntToText(m_iMaxOpenBuy));
    InfoStatic(kStaticSellMaxOpen).SetPartText(0, "卖开≤ ");
    InfoStatic(kStaticSellMaxOpen).SetPartText(1, IntToText(m_iMaxOpenSell));
    UpdatePosition();
    return true;
}

// An id with its own case does not reach the base, so such a case has to do all the work the panel
// needs for it.
void CFastMousePanelDlg::ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra)
{
    switch (id) {
    case kMsgConditionOrdersChanged:
        // The message carries an account id; a change in another account's condition orders leaves
        // this ladder alone.
        if (data == JsonGetValue(m_jsAccount, "EAccountID", Json::Value()))
            RefreshGridConditions();
        break;
    case kMsgPositionsChanged:
    case kMsgTrade:
        RefreshFunds();
        break;
    case kMsgOrderChanged:
        UpdatePosition();
        RefreshFunds();
        break;
    case kMsgAccountSwitched:
        OnAccountChanged(data);
        break;
    case kMsgFundsChanged:
        RefreshFunds();
        // The volume that can be opened depends on the funds, so it is asked for again.
        QueryMaxOpenVolume();
        break;
    case MSG_CLOSE_TRADE_WINDOWS_ID:
        HidePanel();
        break;
    default:
        CZrDlgOrderPanelBase::ProcessZarnMsg(id, data, extra);
        break;
    }
}

// Serves two events: a change of contract, and a double-click on a list row that leaves the
// contract as it is. The base's result tells them apart, and each path returns true.
bool CFastMousePanelDlg::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    if (m_bContractValid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());

    if (changed) {
        UpdateInfoStrip();
        FillHedgeCombo();
        // Has to precede the base's OnDynData below: SetStock clears the grid's quote and rebuilds
        // its rows, which would wipe a quote delivered earlier.
        m_wndGrid.SetStock(m_stkCur, m_jsContract, m_iDeci, m_iPriceScale, m_dbPriceTick);
        if (m_stkCur.MarketID >= 0) {
            CZrDlgOrderPanelBase::OnDynData(m_stkCur, Json::Value());
            ResetInputs(0);
            return true;
        }
        // Reached when the new record has a negative market id. The inputs survive only if the
        // panel is locked, its contract is valid and the options do not flag InvalidStk.
        const bool clear = !m_bLocked || !m_bContractValid || JsonGetBool(options, "InvalidStk", false);
        if (clear) {
            // The caller can ask to keep the text, and then only the inputs are reset.
            if (!keepText)
                m_cmbContract.SetWindowText("");
            ResetInputs(0);
        }
        return true;
    }

    if (!m_bContractValid || !PanelFamily::IsOwnRowDoubleClick(*this, record, options))
        return true;

    // A row of the host's lists was double-clicked while this is the active order panel.
    const Json::Value row = JsonGetValue(options, "RowData", Json::Value());
    m_jsSelPosition = row;
    // With automatic open/close off, the double-click switches the panel to closing; with it on,
    // the radio buttons stay as they are.
    if (m_btnAuto.GetCheck() == BST_UNCHECKED) {
        m_btnOpen.SetCheck(BST_UNCHECKED);
        m_btnClose.SetCheck(BST_CHECKED);
    }
    const std::string hedge = JsonGetString(row, "119", "");
    // A row without this field leaves the current flag in force.
    if (!hedge.empty())
        m_cHedgeFlag = hedge[0];
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
    UpdatePosition();
    m_editVolume.SetValue(static_cast<int>(RecordNumber(row, "137")));

    std::int32_t price = static_cast<std::int32_t>(m_iPriceScale * RecordNumber(row, "136"));
    // Zero, which a missing field also gives, leaves the ladder where it is.
    if (price != 0) {
        price = GetAdvanceDataSvc()->NormalizePrice(price, 0);
        const double tickUnits = m_iPriceScale * m_dbPriceTick;
        const std::int32_t step = static_cast<std::int32_t>(tickUnits);
        // A contract without a usable tick has no grid to move the price onto.
        if (step > 0 && price % step != 0)
            price = static_cast<std::int32_t>((price / step + 1) * tickUnits);
        m_wndGrid.CenterOnPrice(price);
    }
    SetActiveWindow();
    return true;
}

void CFastMousePanelDlg::OnUserCfgChanged()
{
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    // Read after the base's call above, so the box shows the flag as it stands once the base has
    // handled the change.
    m_chkNoConfirm.SetCheck(m_bNoConfirm ? BST_CHECKED : BST_UNCHECKED);
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    m_chkCloseTodayFirst.SetCheck(config->GetDefaultCloseOffset("期货") == 121 ? BST_CHECKED : BST_UNCHECKED);
    ResetInputs(0);
    // The mode must be read even without a window, so the read stands first; the repaint follows
    // only when the mode changed.
    if (ReadEquityDisplayMode(*config) && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Stores the setting and returns whether it changed. OnInitDialog ignores the result, since it
// refreshes the funds right afterwards anyway.
bool CFastMousePanelDlg::ReadEquityDisplayMode(ZRXConfigI& config)
{
    std::int32_t mode = m_iEquityDisplayMode;
    config.GetInt("其他设置", "客户权益栏当前权益的计算及显示方式", mode, 1);
    if (mode == m_iEquityDisplayMode)
        return false;
    m_iEquityDisplayMode = mode;
    return true;
}

void CFastMousePanelDlg::OnGlobalCfgChanged()
{
    const int base = GetRiseFallBase();
    // Called even when the panel's own mode is unchanged, because the grid keeps a separate copy;
    // it returns at once if the mode is the same.
    m_wndGrid.SetRiseFallBase(base);
    if (base != m_iRiseFallBase) {
        // Stored before OnDynData, which chooses the reference price by it.
        m_iRiseFallBase = base;
        OnDynData();
    }
}

bool CFastMousePanelDlg::StepFuncIdFilter(long id, const Json::Value& data)
{
    // The set is wider than the switch in OnStepDataReturn: 56005, 6022 and 6044 pass this filter
    // but are then handled by the base.
    return StepFuncIdIn(static_cast<std::uint32_t>(id), data, kStepFunctions);
}

bool CFastMousePanelDlg::OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data)
{
    const std::string funcText = JsonGetString(header, "3", "-1");
    // A header without the field gives -1, and text that is no number gives 0; both fall to the
    // default case and so to the base.
    const int func = std::atoi(funcText.c_str());
    switch (func) {
    case 6012:
    case 6013:
    case 6014:
    case 6021:
        UpdatePosition();
        RefreshFunds();
        break;
    case 56006:
        UpdatePosition();
        // This reply also renews the opening limits, whose labels change once the query is
        // answered.
        QueryMaxOpenVolume();
        break;
    default:
        CZrDlgOrderPanelBase::OnStepDataReturn(hwnd, header, data);
        break;
    }
    return true;
}

int GetRiseFallBase()
{
    Handle<GlobalOptionSvcI> service = GetGlobalOptionSvc();
    // Without the service the mode is 2, which means the previous close; with the service but no
    // stored value it is 1, the previous settlement.
    if (!service)
        return 2;
    Json::Value options;
    service->GetOptions(options, Json::Value());
    const Json::Value quotes = JsonGetValue(options, "行情配置", Json::Value());
    return JsonGetInt(quotes, "内容窗口.公共参数.合约计算涨跌方式", 1);
}
