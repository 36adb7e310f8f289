#pragma once
// The state of a combo box, shared by the combo window and its drop-down list window.
#include "ListModel.h"

namespace Zarn::Platform::Controls {

struct ComboState {
    ListModel model;
    int selection = -1;
    int hot = -1;            // the highlighted row of the dropped or simple list
    int top = 0;             // first row shown in the list
    HWND edit = nullptr;     // the edit of simple and drop-down combos (id 1001)
    WNDPROC editProc = nullptr;
    HWND popup = nullptr;    // the drop-down list window
    bool dropped = false;
    int droppedWidth = 0;
    int listHeight = 0;      // pixels of the list below the selection field
    int itemHeight = 0;      // 0: from the font
    int fieldHeight = 0;     // 0: from the item height
    bool extendedUi = false;
    bool focused = false;
    bool quietEdit = false;  // the program is setting the edit's text: no CBN_EDIT*
    bool resizing = false;
    HFONT font = nullptr;
};

inline constexpr int kComboEditId = 1001;

// The drop-down list window: shows `combo`'s list and reports picks back to it.
HWND CreateComboListWindow(HWND combo, ComboState& state);
// Called by the list window when a person picks a row (-1: closed without a pick).
void ComboListPicked(HWND combo, int row);
int ComboItemHeight(ComboState& state);

} // namespace Zarn::Platform::Controls
