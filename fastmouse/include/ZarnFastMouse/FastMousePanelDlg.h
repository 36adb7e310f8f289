#pragma once
// The fast-mouse order panel: a pop-up owned by the host main window that shows one contract as a
// vertical price ladder and turns clicks and drags on its cells into orders, cancellations,
// closes and price changes through the order control. Only its content window creates it:
//
//     auto* panel = new CFastMousePanelDlg();
//     panel->SetContentWindow(Zarn::Utility::Handle<Zarn::Kernel::ContentWindow>(this));
//     panel->Create(3304, mainWindow);
//
// Source files by area: FastMousePanel.cpp (class, map, host hooks), FastMousePanelInit.cpp
// (controls and stored settings), FastMousePanelPaint.cpp (painting, theme),
// FastMousePanelWindow.cpp (layout, caption, funds strip, hiding), FastMousePanelControls.cpp
// (controls, info strip, positions), FastMousePanelOrders.cpp (ladder orders and moves),
// FastMousePanelCancelClose.cpp (ladder cancels and closes), FastMousePanelQuick.cpp (quick
// position actions, refresh), FastMousePanelConditions.cpp (condition-order bulk operations),
// FastMousePanelConditionDialogs.cpp (the condition-order dialogs' entries),
// FastMousePanelPresets.cpp (the quantity presets button).
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/FastMouseback.h>
#include <ZarnFastMouse/GridCallback.h>
#include <ZarnFrame/ContentWindow.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnUtility/Handle.h>

// Window messages the host sends to keep the panel above (or not above) other windows.
inline constexpr UINT WM_FASTMOUSE_TOPMOST = 40096;
inline constexpr UINT WM_FASTMOUSE_NOT_TOPMOST = 40097;

// One caption-strip label read from the profile text "Report"/"FastMouseInfo".
// "name,id,decimals,shown" per '|'-separated record; kept by the integer of the id.
struct FastMouseInfoItem {
    std::string text;     // the label (at most 31 characters)
    std::string link;     // the id text (at most 31 characters)
    int decimals = 0;     // decimal places of the value shown after the label
    bool shown = false;
};

// The rise/fall base setting: which quote field is the reference of changes.
int GetRiseFallBase();

class CFastMousePanelDlg : public CZrDlgOrderPanelBase, public IGridCallback, public IFastMouseback {
    DECLARE_DYNAMIC(CFastMousePanelDlg)

public:
    CFastMousePanelDlg();
    ~CFastMousePanelDlg() override;

    static std::atomic<int> s_nInstances;

    // ---- class, map and host hooks (FastMousePanel.cpp)
    void SetContentWindow(Zarn::Utility::Handle<Zarn::Kernel::ContentWindow> window);
    void QueryMaxOpenVolume();
    void FillHedgeCombo();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnDynData() override;
    using CZrDlgOrderPanelBase::OnDynData;
    void SubscribeMsg() override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    void ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    void OnUserCfgChanged() override;
    void OnGlobalCfgChanged() override;
    bool StepFuncIdFilter(long id, const Json::Value& data) override;
    bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data) override;
    // A number of a host record, given as its decimal text or as a number; 0 when it is neither.
    static double RecordNumber(const Json::Value& record, const char* key);
    // The info-strip static of a dialog id 3423..3430.
    CZrColorStatic2& InfoStatic(UINT id);
    // The ladder refills its condition orders and repaints.
    void RefreshGridConditions();
    // The setting "客户权益栏当前权益的计算及显示方式" into m_iEquityDisplayMode; true when it changed.
    bool ReadEquityDisplayMode(Zarn::Interface::ZRXConfigI& config);

    // ---- controls and stored settings (FastMousePanelInit.cpp)
    void InitUI() override;
    void LoadFastMouseInfo();
    // Centres the panel over the host main window, cascading when several panels are open.
    void PlaceOverMainWindow();
    // Where the next panel opens when more than one is open; shared by every panel.
    static POINT s_ptNextPanel;

    // ---- painting and theme (FastMousePanelPaint.cpp)
    void Paint(CDC* dc, const CRect& client) override;
    void LoadTheme() override;

private:
    // The boxes over the two condition-order columns, within the toolbar frame.
    void DrawConditionBoxes(HDC dc, const RECT& toolbar);

public:
    // ---- window layout, caption, funds strip and hiding (FastMousePanelWindow.cpp)
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnActivate(UINT state, CWnd* other, BOOL minimised);
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnBtnTutorial();
    void OnBtnSidePane();
    void OnBtnCollapse();
    LRESULT OnSetTopMost(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearTopMost(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorBtn(WPARAM wParam, LPARAM lParam);
    void HidePanel();
    void RefreshFunds();
    void LayoutSidePane();
    void DrawCaptionStrip(HDC dc);

private:
    // One control of the bottom group: dx from the client's right edge, dy up from the base line.
    void PlaceControl(int dx, int dy, int width, int height, CWnd* control);
    // n layout units at the panel's DPI factor, halves rounded away from zero.
    int Px(double n) const;
    bool IsActivePanel() const;
    // The caption's background for the panel's activation.
    HBRUSH CaptionBrush() const;
    // What the window frame adds to the client for the panel's own styles.
    SIZE FrameSize() const;
    // The one width the panel takes: frame, margins, side pane and the ladder.
    int PanelWidth() const;

public:
    // ---- controls, info strip and positions (FastMousePanelControls.cpp)
    void SyncPrice(const Json::Value& params) override;
    void OnAccountChanged(const Json::Value& account) override;
    void OnLockUnlock() override;
    void UpdatePosition() override;
    void ContractListChanged() override;
    void PositionListOrdered(const Json::Value& row) override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;
    void OnBtnLock();
    void OnBtnVolume1();
    void OnBtnVolume2();
    void OnBtnVolume3();
    void OnBtnVolume4();
    void OnBtnVolume5();
    void OnBtnAutoOpenClose();
    void OnRadioOpen();
    void OnRadioClose();
    void OnBtnCenterPrice();
    void OnChkAutoCenter();
    void OnContractSelChange();
    void OnHedgeSelChange();
    void OnContractEditChange();
    void OnChkNoConfirm();
    void OnClickModeSelChange();
    // 0 full reset (centres the ladder); 1 after an order; 2 after a close.
    void ResetInputs(int mode);
    void UpdateInfoStrip();
    void UpdateProfitInfo(const Zarn::Interface::QuoteSnapshot& quote);
    void FillContractCombo();

private:
    // The caption of quick-quantity button `buttonId` into the quantity edit.
    void TakeQuickVolume(int buttonId);
    // The quantity edit's whole text selected, and the focus in it.
    void SelectQuantity();
    // The configured default quantity for an open or a close (0: none).
    int DefaultVolume(bool open);
    int LargerClosable() const;
    // `quantity` into the quantity edit; 0 shows 1.
    void ShowQuantity(int quantity);
    // The floating profit of the panel's positions at price `current` (price units), per side;
    // a side without a row keeps its sum empty.
    void SumFloatingProfit(double current, std::optional<double>& longSum, std::optional<double>& shortSum);
    // Part 1 of a profit static: the sum with two decimals, or "--" without one.
    void ShowProfit(CZrColorStatic2& label, const std::optional<double>& sum);

public:
    // ---- ladder orders and moves (FastMousePanelOrders.cpp)
    void OnRowBuy(FastMouseGridRow* row) override;
    void OnRowSell(FastMouseGridRow* row) override;
    void OnDragBuyHang(FastMouseGridRow* from, FastMouseGridRow* to) override;
    void OnDragSellHang(FastMouseGridRow* from, FastMouseGridRow* to) override;
    void OnDragBuyPosition(FastMouseGridRow* from, FastMouseGridRow* to) override;
    void OnDragSellPosition(FastMouseGridRow* from, FastMouseGridRow* to) override;
    void OrderAtPrice(char side, FastMouseGridRow* row);
    void CloseByDrag(char side, FastMouseGridRow* from, FastMouseGridRow* to);
    void ModifyHangPrice(char side, FastMouseGridRow* from, FastMouseGridRow* to);
    int CountClosable(char side);
    void FillTimeConditionList();
    char GetOffsetFlag();
    char GetTimeCondition(char& timeCondition);

private:
    // Indexes into FastMouseGridRow::flags of the cells the ladder actions test.
    static constexpr int kRowLongPosition = 2;
    static constexpr int kRowBuyPending = 3;
    static constexpr int kRowSellPending = 7;
    static constexpr int kRowShortPosition = 8;
    // A price as an order field: the default number form, or the contract's decimals where that
    // form would round it.
    std::string LadderPriceText(double price) const;
    // A record's price field (text or number) in displayed units; 0 when absent.
    static double PriceField(const Json::Value& record, const char* key);
    // Whether the ladder shows a record priced by that field on `row`: the ladder's own rule, so
    // that what is acted on at a row is what the row shows.
    bool ShownOnRow(const Json::Value& record, const char* key, const FastMouseGridRow& row) const;
    // Contract key, "112" = side, "119" = the panel's hedge flag; null without a contract.
    Json::Value SideFilter(char side) const;
    // The engine's cancellable working orders of a filter; null when the engine did not answer.
    Json::Value CancellableOrders(const Json::Value& filter);
    Json::Value SidePositions(const Json::Value& filter);
    int LadderSendFlags() const;

public:
    // ---- ladder cancels and closes (FastMousePanelCancelClose.cpp)
    void OnSumBuy(FastMouseGridTotals*) override {}
    void OnSumSell(FastMouseGridTotals*) override {}
    void OnSumBuyHang(FastMouseGridTotals* totals) override;
    void OnSumSellHang(FastMouseGridTotals* totals) override;
    void OnRowBuyHang(FastMouseGridRow* row) override;
    void OnRowSellHang(FastMouseGridRow* row) override;
    void OnSumBuyPosition(FastMouseGridTotals* totals) override;
    void OnSumSellPosition(FastMouseGridTotals* totals) override;
    void OnRowBuyPosition(FastMouseGridRow* row) override;
    void OnRowSellPosition(FastMouseGridRow* row) override;
    void CancelHangAtPrice(char side, FastMouseGridRow* row);
    void CancelSideHang(char side);
    void ClosePositionAtPrice(char side, FastMouseGridRow* row);
    void CloseSidePosition(char side);

private:
    // The side's cancellable working orders; null without a trade connection or a contract.
    Json::Value SideCancellableOrders(char side);
    // The account's setting "撤单无需确认".
    bool CancelNeedsNoQuestion();
    // Through the order control, with the notice when some could not be cancelled.
    void CancelSelected(const Json::Value& orders);
    // {"40": the configured close price type}; the quick actions close with it too.
    Json::Value CloseOptions();
    // A line of the host's operation log (module "快鼠下单"), when the log service exists.
    void LogOperation(const std::string& action, const std::string& detail) const;

public:
    // ---- quick position actions and refresh (FastMousePanelQuick.cpp)
    void OnBtnRefresh();
    void DoQuickLock();
    void OnBtnOpposite();
    void OnBtnCloseAll();
    void OnBtnCancelAll();
    void OnBtnReset();
    void OnLongPositionClicked();
    void OnShortPositionClicked();
    void OnBuyMaxOpenClicked();
    void OnSellMaxOpenClicked();
    void OnLongLabelClicked();
    void OnShortLabelClicked();
    // {"54", "63", "119"} of the current contract; null without a contract.
    Json::Value QuickContractFilter() const;
    // The positions (with the order control's account) or the cancellable working orders (with
    // the panel's) of a filter; empty for a null filter.
    Json::Value QuickQuery(const Json::Value& filter, bool orders) const;
    // A notice whose %s is the filter's contract code.
    void QuickNotice(const char* format, const Json::Value& filter);
    // side '0' long, '1' short: closes what the base counts as closable on that side.
    void CloseSideByDoubleClick(char side);
    void TakeMaxOpen(int quantity);

    // ---- quantity presets (FastMousePanelPresets.cpp)
    void OnBtnPresetVolume();

    // ---- condition-order bulk operations (FastMousePanelConditions.cpp)
    void OnSumBuyCondition(FastMouseGridTotals* totals) override;
    void OnSumSellCondition(FastMouseGridTotals* totals) override;
    void OnDragBuyCondition(FastMouseGridRow* from, FastMouseGridRow* to) override;
    void OnDragSellCondition(FastMouseGridRow* from, FastMouseGridRow* to) override;
    bool CheckAutoStopParam(int side) override;
    void MoveConditionOrders(int side, const FastMouseGridRow* from, const FastMouseGridRow* to);
    // Deletes, after the user's yes, the live condition orders of side '0' or '1'.
    void DeleteSideConditions(char side);

    // ---- condition-order dialogs' entries (FastMousePanelConditionDialogs.cpp)
    void OnRowBuyCondition(FastMouseGridRow* row) override;
    void OnRowSellCondition(FastMouseGridRow* row) override;
    bool CheckConditionLogin();
    void PopupDlgConditionOne(char side, FastMouseGridRow* row);
    void PopupDlgConditionAll(char side, FastMouseGridRow* row);
    // The login, the host's gate and the contract's support, in this order; false ends the entry.
    bool ConditionEntryAllowed();

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* dx) override;

public:
    CZrColorStatic2 m_stcInfo[8];     // 3423..3430
    CZrButton2 m_btnAuto;             // 1707 "自动"
    CZrButton2 m_btnOpen;             // 1304 "开仓"
    CZrButton2 m_btnClose;            // 1401 "平仓"
    bool m_bCollapsed = false;
    CSkinButton2 m_btnSidePaneLeft;   // 3107
    CZrImageButton2 m_btnTutorial;    // 3417
    CSkinButton2 m_btnSidePaneRight;  // 3110
    CSkinButton2 m_btnClosePanel;     // 3408
    CSkinButton2 m_btnPresetVolume;   // 2507
    CSkinButton2 m_btnRefresh;        // 3407
    CSkinButton2 m_btnCollapse;       // 3409
    CZrButton2 m_chkResetVolume;      // 3416 "下单数量自动复位"
    CZrButton2 m_chkCancelSameSide;   // 3415 "同向下单撤原有挂单"
    CZrButton2 m_chkNoConfirm;        // 3414 "本界面下单无需确认"
    CZrButton2 m_chkAutoCenter;       // 3413 "最新价自动居中"
    CZrButton2 m_chkCloseTodayFirst;  // 3412 "平今优先"
    CZrImageButton2 m_btnLock;        // 2003
    CZrImageButton2 m_btnQuickLock;   // 3419 "锁仓"
    CZrImageButton2 m_btnOpposite;    // 3420 "反手"
    CZrImageButton2 m_btnCloseAll;    // 3421 "全平"
    CZrImageButton2 m_btnCancelAll;   // 3432 "全撤"
    CZrImageButton2 m_btnCenterPrice; // 3422 "最新价格居中"
    CZrImageButton2 m_btnReset;       // 3431 "复位"
    CComboBox m_cmbClickMode;         // 2306 "单击" / "双击"
    CZrComboBox2 m_cmbHedge{0};       // 1704
    CZrStockCombox2 m_cmbContract;    // 1609
    CFastMouseGrid m_wndGrid;
    RECT m_rcRestore{};
    RECT m_rcCaption{};
    Json::Value m_jsFunds;
    int m_iRefPrice = 0;
    COLORREF m_clrAvailable = 0;
    COLORREF m_clrFundsValue = 0;
    COLORREF m_clrFundsHeader = 0;
    COLORREF m_clrFall = 0;
    COLORREF m_clrRise = 0;
    COLORREF m_clrFlat = 0;
    COLORREF m_clrCaptionText = 0;
    double m_dbDpiScale = 1.0;
    bool m_bInitialized = false;
    bool m_bShowConditionColumns = false;
    HFONT m_hCaptionFont = nullptr;
    HFONT m_hFundsFont = nullptr;
    HBRUSH m_hBorderBrush = nullptr;
    HBRUSH m_hActiveBorderBrush = nullptr;
    HBRUSH m_hActiveCaptionBrush = nullptr;
    HBRUSH m_hInactiveCaptionBrush = nullptr;
    CZrAmountHSpinEdit m_editVolume;
    Zarn::Utility::Handle<Zarn::Kernel::ContentWindow> m_hContentWindow;
    int m_iRiseFallBase = 2;
    Gdiplus::Image* m_pCloudImage = nullptr; // the theme's image "快鼠云", not owned
    CFont* m_pBoldFont = nullptr;
    CZrComboBox2 m_cmbTimeCondition{0}; // 1705
    std::map<int, FastMouseInfoItem> m_mapFastMouseInfo;
    CDialog* m_pModalDlg = nullptr;
    int m_iEquityDisplayMode = 0;
};
