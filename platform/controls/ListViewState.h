#pragma once
// The state of a list view in report mode and the operations its messages, input and painting
// share.
#include "ControlSupport.h"

#include <vector>

namespace Zarn::Platform::Controls::ListView {

struct Column {
    std::string text;
    int width = 60;
    int format = LVCFMT_LEFT;
};

struct Row {
    std::vector<std::string> texts; // one per column; shorter means empty sub-items
    LPARAM data = 0;
    UINT state = 0;                 // LVIS_* bits and the state image index
};

struct State {
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD exStyle = 0;
    int top = 0;                    // first row shown
    int selectionMark = -1;
    int pressedRow = -2;            // row under the last left press, -2 when none
    bool focused = false;
    HFONT font = nullptr;

    int Count() const { return static_cast<int>(rows.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
};

State* Of(HWND hwnd);

int RowHeight(HWND hwnd, const State& state);
int HeaderHeight(HWND hwnd, const State& state);
int VisibleRows(HWND hwnd, const State& state);
int Focused(const State& state);
bool HasCheckBoxes(const State& state);

// Changes the bits of `mask` in the state of row `index` to those of `value`, with
// LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED, keeping one focused row and, for
// LVS_SINGLESEL, one selected row. Returns false when refused or out of range.
bool ChangeState(HWND hwnd, State& state, int index, UINT value, UINT mask);
// Selects and focuses `index` alone, as a plain click or arrow key does.
void SelectOnly(HWND hwnd, State& state, int index);
void EnsureVisible(HWND hwnd, State& state, int index);
void UpdateScrollBar(HWND hwnd, State& state);

// Row and column under a client point: row -1 below the rows, -2 on the header.
struct Hit {
    int row = -1;
    int column = -1;
    bool onCheckBox = false;
};
Hit HitTest(HWND hwnd, const State& state, POINT point);
RECT RowRect(HWND hwnd, const State& state, int index);
int ColumnLeft(const State& state, int column);

// NMLISTVIEW / NMITEMACTIVATE to the parent.
LRESULT NotifyList(HWND hwnd, UINT code, int row, int column, UINT newState = 0, UINT oldState = 0, UINT changed = 0);
LRESULT NotifyActivate(HWND hwnd, UINT code, int row, int column, POINT point, UINT keyFlags);

LRESULT OnMouse(HWND hwnd, State& state, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnKeyDown(HWND hwnd, State& state, WPARAM key);
void Paint(HWND hwnd, State& state);

} // namespace Zarn::Platform::Controls::ListView
