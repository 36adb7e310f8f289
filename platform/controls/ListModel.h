#pragma once
// The items of a list box or of a combo box's list: texts with item data and selection marks,
// sorted insertion, and the searches of LB_FIND* / CB_FIND*.
#include <ZarnPlatform/Windows.h>

#include <string>
#include <vector>

namespace Zarn::Platform::Controls {

class ListModel {
public:
    struct Item {
        std::string text;
        LPARAM data = 0;
        bool selected = false;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    Item& At(int index) { return m_items[static_cast<std::size_t>(index)]; }

    // Appends, or inserts before the first item that sorts after `text` (ASCII case ignored).
    int Add(std::string text, bool sorted);
    // Inserts at `index`; -1 (or the count) appends. -1 for an index past the end.
    int Insert(int index, std::string text);
    bool Remove(int index);
    void Clear() { m_items.clear(); }
    int CountSelected() const;

    // The first item after `start` (wrapping; -1 searches from the top) whose text begins with
    // `prefix` (exact == false) or equals `text` (exact == true), ASCII case ignored; -1 if none.
    int Find(int start, const std::string& text, bool exact) const;

private:
    std::vector<Item> m_items;
};

} // namespace Zarn::Platform::Controls

namespace Zarn::Platform::Controls {

// Draws rows [top, ...) of `model` into `area`: highlighted rows in the selection colours, a
// frame around the caret row when the list has the focus.
void PaintListRows(HDC dc, const RECT& area, const ListModel& model, int top, int itemHeight,
    int caret, bool focused, bool (*highlighted)(const ListModel&, int, int), int highlightArg);

// Highlight rules for PaintListRows: the items marked selected, or the one index given.
bool HighlightMarked(const ListModel& model, int index, int unused);
bool HighlightIndex(const ListModel& model, int index, int selectedIndex);

} // namespace Zarn::Platform::Controls
