#pragma once
// The price ladder of the fast-mouse panel: a custom-drawn child window with one row per price
// step from limit-up (row 0) down to limit-down, nine columns per row, and a header band and a
// totals band above the rows. Prices are scaled integers (displayed price x price scale).
//
//     CFastMouseGrid grid;
//     grid.InitColumns();
//     grid.UpdateColumnLayout(false);
//     grid.Create(nullptr, "ZarnGrid", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER,
//                 CRect(0, 0, grid.GetRequiredWidth(), grid.FitHeight(700)), parent, 1);
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnFastMouse/PopupChrome.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnPlatform/Afx.h>

class IGridCallback;
namespace FastMouseDraw {
class CellTexts;
}

// One cell text: up to 11 characters and the terminator, kept as UTF-8.
struct FastMouseGridText {
    char bytes[48] = {};
    void Set(const std::string& text) { Set(text.data(), text.size()); }
    void Set(const char* text, std::size_t size);
    std::string Get() const { return bytes; }
};

struct FastMouseGridColumn {
    bool visible = true;
    std::int32_t width = 0;
    std::int32_t id = 0;
    COLORREF headerBack = 0;
    COLORREF headerText = 0;
    COLORREF cellBack = 0;
    COLORREF cellText = 0;
    COLORREF hoverBack = 0;
    COLORREF hoverText = 0;
    COLORREF zoneTop = 0;
    COLORREF zoneBottom = 0;
    FastMouseGridText title;
};

// Column ids; every behaviour keys on them, not on the position.
enum FastMouseColumnId : std::int32_t {
    kColLongCondition = 1,
    kColLongPosition = 2,
    kColBuyPending = 3,
    kColBid = 4,
    kColPrice = 5,
    kColAsk = 6,
    kColSellPending = 7,
    kColShortPosition = 8,
    kColShortCondition = 9,
};

struct FastMouseGridRow {
    // 0 long condition, 1 long bold, 2 long position, 3 buy pending, 4 bid, 5 has a price,
    // 6 ask, 7 sell pending, 8 short position, 9 short bold, 10 short condition.
    std::uint8_t flags[11] = {};
    std::int32_t positionDate = 0;
    std::int32_t longConditionLast = 0;
    std::int32_t longConditionTotal = 0;
    std::int32_t longHeld = 0;
    std::int32_t longClosable = 0;
    std::int32_t buyPending = 0;
    // Depth volumes are 64-bit: a quote may carry more than 2^31 lots at a level.
    std::int64_t bidVolume = 0;
    std::int32_t bidLevel = 0;
    std::int32_t price = 0;
    double priceValue = 0.0;
    std::int32_t askLevel = 0;
    std::int64_t askVolume = 0;
    std::int32_t sellPending = 0;
    std::int32_t shortClosable = 0;
    std::int32_t shortHeld = 0;
    std::int32_t shortConditionTotal = 0;
    std::int32_t shortConditionLast = 0;
    // In column order 1 to 9.
    FastMouseGridText texts[9];
};

struct FastMouseGridTotals {
    std::uint8_t flags[11] = {};
    std::int32_t longConditionTotal = 0;
    std::int32_t longHeld = 0;
    std::int32_t longClosable = 0;
    std::int32_t buyPending = 0;
    std::int64_t bidSum = 0;
    std::int64_t bestBidVolume = 0;
    std::int64_t bestAskVolume = 0;
    std::int64_t askSum = 0;
    std::int32_t sellPending = 0;
    std::int32_t shortClosable = 0;
    std::int32_t shortHeld = 0;
    std::int32_t shortConditionTotal = 0;
    // Long condition, long position, buy pending, bid sum, ask sum, sell pending, short
    // position, short condition.
    FastMouseGridText texts[8];
};

class CFastMouseGrid : public CWnd {
    DECLARE_DYNAMIC(CFastMouseGrid)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr std::int32_t kUnknownPrice = 0x7FFFFFFF;
    // At most this many rows: a contract whose limits lie further apart (a tick far too fine
    // for its price) gets the rows around its last price, as far as this many reach.
    static constexpr int kMaxRows = 20001;

    CFastMouseGrid();
    ~CFastMouseGrid() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void InitColumns();
    void UpdateColumnLayout(bool repaint);
    int GetRequiredWidth() const;
    int FitHeight(int available) const;
    bool GetHeaderCellRect(int index, RECT& out) const;
    void CenterOnPrice(std::int32_t price);
    void BuildRows();
    void BuildPlaceholderRows();
    void UpdateScrollBar();

    void SetStock(const Zarn::STKPTR& stock, const Json::Value& contract, std::int32_t decimals,
                  std::int32_t priceScale, double tickSize);
    void OnQuote(const Zarn::Interface::QuoteSnapshot& quote, std::int32_t referencePrice);
    void SetRiseFallBase(std::int32_t mode);
    void FillPositions();
    void FillHang();
    void FillConditions();
    void ClearPositions();
    void ClearHang();
    void ClearConditions();
    // The account's orders, positions and condition orders onto the rows, in this order.
    void FillOverlays();
    // The row an item priced `price` (displayed units) is placed on: the nearest row closer than
    // one step, the higher-priced on a tie; -1 outside the limits or between rows.
    int NearestRow(double price) const;
    // Whether an item priced `price` is placed on a row of `row`'s price.
    bool PlacesOn(double price, const FastMouseGridRow& row) const;
    int BestBidRow() const { return m_bestBidRow; }
    // The band, row and column under a client point into the hover cell; repaints on a change.
    void HitTest(POINT p);
    // A press and release (click mode 0) or a double click (mode 1) on one cell, to the callback.
    void DispatchClick();
    // While a drag is under way: the valid-drop cursor over a cell of the drag target's column,
    // the invalid-drop cursor elsewhere.
    void UpdateDragCursor();
    // The callbacks of the hidden condition columns, offered to automation by name (with the
    // prices of the rows they act on).
    void OfferEntries();
    bool EntryReady(const std::vector<double>& args, std::size_t arity, std::string& error) const;
    bool EntryRow(double price, FastMouseGridRow& out, std::string& error) const;
    int BestAskRow() const { return m_bestAskRow; }

    // Height of every band and row slot.
    int RowHeight() const { return m_rowHeight; }
    // The row shown in slot k of a client area `clientHeight` high, -1 past the rows.
    int RowOfSlot(int slot, int clientHeight) const;
    int VisibleSlots() const;
    // The first row of a scaled price, -1 when no row has it (and always for placeholder rows).
    int RowOfPrice(std::int32_t price) const;
    // How many prices the rows have: one per row on a usable tick.
    std::size_t MappedPrices() const { return m_mappedPrices; }
    const std::vector<int>& GridLines() const { return m_gridLines; }

    std::int32_t m_lastPrice = 0;
    Zarn::STKPTR m_stock;
    std::int32_t m_referencePrice = 0;
    POINT m_pressCell{-1, -1}; // x: row, y: column index
    POINT m_hoverCell{-1, -1};
    std::int32_t m_limitDown = 0;
    std::int32_t m_priceScale = 1;
    std::int32_t m_limitUp = 0;
    std::int32_t m_firstRow = 0;
    std::int32_t m_lastMarkerRow = -1;
    std::int32_t m_dragTarget = 0;
    std::int32_t m_clickMode = 0;
    bool m_autoCenter = false;
    bool m_repaintNeeded = false;
    bool m_leaveTracking = false;
    bool m_showConditionColumns = false;
    bool m_hoverClickable = false;
    COLORREF m_colorBack = 0;
    COLORREF m_colorBodyLine = 0;
    COLORREF m_colorHeaderLine = 0;
    COLORREF m_colorFall = 0;
    COLORREF m_colorRise = 0;
    COLORREF m_colorFlat = 0;
    COLORREF m_colorProfit = 0;
    COLORREF m_colorLoss = 0;
    COLORREF m_colorEven = 0;
    double m_scale = 1.0;
    double m_tickSize = 0.0;
    std::int32_t m_decimals = 0;
    std::int32_t m_hoverBand = 0; // 0 outside, 1 header, 2 totals, 3 rows
    std::int32_t m_pressBand = 0;
    std::vector<FastMouseGridRow> m_rows;
    FastMouseGridTotals m_totals;
    std::vector<FastMouseGridColumn> m_columns;
    // The quote the rows are built from, and its rise/fall mode (1: offset 4, 3: offset 32,
    // otherwise offset 0 is the reference price).
    Zarn::Interface::QuoteSnapshot m_quote;
    std::int32_t m_riseFallMode = 0;
    IGridCallback* m_callback = nullptr;
    Json::Value m_account;
    Json::Value m_contract;
    char m_hedgeFlag = '\0';
    // The add-in's cursor resources 102 (grab-scroll), 103 (valid drop), 104 (invalid drop).
    static constexpr int kCursorGrabScroll = 102, kCursorDropValid = 103, kCursorDropInvalid = 104;
    HCURSOR m_handCursor = ::LoadCursor(nullptr, IDC_HAND);
    HCURSOR m_dragCursors[3] = {LoadModuleCursor(kCursorGrabScroll), LoadModuleCursor(kCursorDropValid),
                                LoadModuleCursor(kCursorDropInvalid)};

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    // A drag of the user's items from the press cell, in a message loop of its own while the grid
    // holds the capture; a drop onto `target` (a column id) goes to the callback.
    void DragCells(std::int32_t source, std::int32_t target);
    // Grab-scroll from a press in the price column at `start`: dragging down shows higher prices;
    // Escape or a lost capture puts the old position back.
    void DragScrollPrice(POINT start);

private:
    static HCURSOR LoadModuleCursor(int id);
    // GetMessage for the drags' own loops; false ends the drag (a quit is posted again).
    static bool NextDragMessage(MSG& msg);
    // After a drag the cursor is asked of the window again, as it would be on the next move.
    void RestoreCursor();
    // The frame that AdjustWindowRect adds for WS_BORDER | WS_VSCROLL.
    static SIZE FrameSize();
    int ClientHeight() const;
    void Repaint();

    // Cell state handed from DrawBuffer to DrawCell.
    struct CellState {
        bool hover = false;
        bool dropTarget = false;
        bool topSlot = false;
        bool bottomSlot = false;
        bool buyZone = false;
        bool sellZone = false;
        COLORREF zone = 0;
        bool backgroundDrawn = false; // the column's cell background already covers the cell
    };
    enum Font { kFontHeader, kFontTotals, kFontHang, kFontDepth, kFontPrice, kFontPriceBold, kFontBadge,
                kFontPosition, kFontPositionBold, kFontCondition, kFontCount };
    void LoadTheme();
    // The window's picture brought up to date on `dc` (the paint's context): all of it while
    // the repaint-needed flag is set, otherwise the damage recorded since the last paint. The
    // window keeps its pixels between paints; whatever else took them (a move, a resize, a show)
    // asks for an erase, which asks for all of it.
    void DrawBuffer(HDC dc, bool all);
    // The client rectangle, and the layout its slots are reckoned in.
    struct Layout;
    Layout CurrentLayout(const RECT& client) const;
    void DrawTotalsCell(HDC dc, FastMouseDraw::CellTexts& text, const FastMouseGridColumn& column, const RECT& cell);
    void DrawCell(HDC dc, FastMouseDraw::CellTexts& text, const FastMouseGridColumn& column, const FastMouseGridRow& row,
                  const RECT& cell, const CellState& state);
    void DrawPriceCell(HDC dc, FastMouseDraw::CellTexts& text, const FastMouseGridColumn& column,
                       const FastMouseGridRow& row, const RECT& cell, const CellState& state);
    // The scroll position set and read back into the first row.
    void ScrollTo(int position);

    // ---- what the window lacks since the last paint (FastMouseGridDamage.cpp)
    // The slots DrawBuffer paints in a client `clientHeight` high, and the row slot k shows.
    int PaintedSlots(int clientHeight) const;
    int ShownInSlot(int slot, int clientHeight) const;
    // The cell of `row` in the column at index `column`, in every slot that shows the row.
    void DamageCell(int row, int column);
    // The column at index `column` in every slot.
    void DamageColumn(int column);
    void DamageTotals(int column);
    // The line at the top of a slot (the last-price line is drawn over one of them).
    void DamageSlotLine(int slot);
    void DamageMarker(int markerRow);
    void DamageHoverCell();
    // The damaged areas made invalid in the window, so that the next paint draws and copies them.
    void FlushDamage();
    // Depth, marker, last and reference price of a quote against the ones before it, as damage.
    struct QuoteLook {
        struct Depth {
            int row;
            std::uint8_t bid, ask;
            std::int64_t bidVolume, askVolume;
            std::int32_t bidLevel, askLevel;
        };
        std::vector<Depth> depth;
        int bestBid, bestAsk, marker;
        std::int32_t last, reference;
    };
    QuoteLook Look() const;
    void DamageQuote(const QuoteLook& before);

    struct Damage {
        bool any = false;
        std::uint16_t header = 0, totals = 0;  // column indexes, one bit each
        std::vector<std::uint16_t> slots;      // per painted slot
        std::vector<std::uint8_t> lines;       // per slot: the line at its top
        // What of it the window has been told of already.
        std::uint16_t headerShown = 0, totalsShown = 0;
        std::vector<std::uint16_t> slotsShown;
        std::vector<std::uint8_t> linesShown;
        void Clear();
    };
    Damage m_damage;
    struct Layout {
        int firstRow = -1, width = -1, height = -1;
        std::size_t rows = 0;
        const FastMouseGridRow* data = nullptr;
        bool operator==(const Layout&) const = default;
    };
    Layout m_paintedLayout;
    // Left edge of each column (-1 while hidden), as UpdateColumnLayout lays them out.
    std::vector<int> m_columnLeft;
    // The rows FillPositions placed positions on: their colour follows the last price.
    std::vector<int> m_positionRows;

    HFONT m_fonts[kFontCount] = {};

    int m_bestBidRow = -1;
    int m_bestAskRow = -1;

    // The first row at or below a scaled price (rows.size() when none): the rows fall by one step
    // each, so the row is reckoned from the price and checked against its neighbours.
    std::size_t FirstRowAtOrBelow(std::int32_t price) const;

    int m_rowHeight = 24;
    // The built rows: row 0's scaled price before it was cut to an integer, the step between
    // rows, and how many distinct prices they hold; placeholder rows have none.
    bool m_rowsPriced = false;
    double m_topPrice = 0.0;
    double m_rowStep = 0.0;
    std::size_t m_mappedPrices = 0;
    // The rows the last quote marked with depth: the next quote clears these only.
    std::vector<int> m_depthRows;
    std::vector<int> m_gridLines;
};
