// Painting of the list view: header, rows with sub-items, selection, check boxes, grid lines.
#include "ListViewState.h"

#include <algorithm>

namespace Zarn::Platform::Controls::ListView {
namespace {

// Only the two low bits of the format choose the alignment, so other LVCFMT_* flags stored beside
// them have no effect; left and the unused fourth value both give DT_LEFT.
UINT AlignOf(int format)
{
    switch (format & 0x3) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void PaintHeader(HWND hwnd, HDC dc, const State& state, const RECT& client)
{
    int height = HeaderHeight(hwnd, state);
    if (height == 0)
        return;
    RECT band{client.left, 0, client.right, height};
    FillSolid(dc, band, GetSysColor(COLOR_BTNFACE));
    int x = 0;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const Column& column : state.columns) {
        RECT cell{x, 0, x + column.width, height};
        Edge(dc, cell, false);
        RECT text = cell;
        InflateRect(&text, -Scaled(4), 0);
        DrawText(dc, column.text.c_str(), -1, &text, AlignOf(column.format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        x += column.width;
    }
}

// Centres the box vertically in the row and insets it from the left: with a box of 13 in a row 20
// high, it starts 3 pixels below the row's top.
void PaintCheckBox(HDC dc, const RECT& row, UINT state)
{
    int box = Scaled(13);
    int top = row.top + (row.bottom - row.top - box) / 2;
    RECT mark{row.left + Scaled(2), top, row.left + Scaled(2) + box, top + box};
    FillSolid(dc, mark, GetSysColor(COLOR_WINDOW));
    FrameSolid(dc, mark, GetSysColor(COLOR_BTNSHADOW));
    // The state image index sits in bits 12 to 15 of the item state, where 1 is unchecked and 2
    // checked: 0x2000 >> 12 is 2, so the tick is drawn.
    if (((state & LVIS_STATEIMAGEMASK) >> 12) == 2) {
        HPEN pen = CreatePen(PS_SOLID, std::max(1, box / 7), GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        // The tick's corners lie on a 13-unit grid scaled to the box, multiplying before dividing
        // to keep precision. A box of 26 puts them at (6,12), (10,18) and (20,6).
        POINT tick[] = {{mark.left + box * 3 / 13, mark.top + box * 6 / 13},
            {mark.left + box * 5 / 13, mark.top + box * 9 / 13}, {mark.left + box * 10 / 13, mark.top + box * 3 / 13}};
        Polyline(dc, tick, 3);
        // The pen has to leave the DC before DeleteObject, which fails on a selected object.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

} // namespace

void Paint(HWND hwnd, State& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    PaintHeader(hwnd, dc, state, client);

    bool fullRow = (state.exStyle & LVS_EX_FULLROWSELECT) != 0;
    bool showSelection = state.focused || (StyleOf(hwnd) & LVS_SHOWSELALWAYS) != 0;
    int checkWidth = HasCheckBoxes(state) ? Scaled(18) : 0;
    for (int index = state.top; index < state.Count(); ++index) {
        RECT row = RowRect(hwnd, state, index);
        if (row.top >= client.bottom || row.top >= paint.rcPaint.bottom)
            break;
        if (row.bottom <= paint.rcPaint.top)
            continue;
        const Row& data = state.rows[static_cast<std::size_t>(index)];
        bool selected = showSelection && (data.state & LVIS_SELECTED) != 0;
        COLORREF highlight = state.focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
        COLORREF highlightText = state.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        if (selected) {
            RECT lit = row;
            lit.left += checkWidth;
            if (!fullRow && !state.columns.empty())
                lit.right = state.columns.front().width;
            FillSolid(dc, lit, highlight);
        }
        if (checkWidth > 0)
            PaintCheckBox(dc, row, data.state);
        for (std::size_t column = 0; column < state.columns.size(); ++column) {
            int left = ColumnLeft(state, static_cast<int>(column));
            RECT cell{left, row.top, left + state.columns[column].width, row.bottom};
            if (column == 0)
                cell.left += checkWidth;
            bool litText = selected && (fullRow || column == 0);
            SetTextColor(dc, litText ? highlightText : GetSysColor(COLOR_WINDOWTEXT));
            RECT text = cell;
            InflateRect(&text, -Scaled(4), 0);
            const std::string empty;
            const std::string& value = column < data.texts.size() ? data.texts[column] : empty;
            DrawText(dc, value.c_str(), -1, &text, AlignOf(state.columns[column].format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        if ((state.exStyle & LVS_EX_GRIDLINES) != 0) {
            FillSolid(dc, {row.left, row.bottom - 1, row.right, row.bottom}, GetSysColor(COLOR_BTNFACE));
            for (std::size_t column = 1; column <= state.columns.size(); ++column) {
                int x = ColumnLeft(state, static_cast<int>(column)) - 1;
                FillSolid(dc, {x, row.top, x + 1, row.bottom}, GetSysColor(COLOR_BTNFACE));
            }
        }
        if (state.focused && (data.state & LVIS_FOCUSED) != 0)
            FrameSolid(dc, row, GetSysColor(COLOR_BTNSHADOW));
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

} // namespace Zarn::Platform::Controls::ListView
