/*
 * Holds the list edits and text searches of ListModel, then the painter that draws its rows.
 * Indices stay dense: an insertion or removal shifts each later item by one, so an index kept from
 * an earlier call may name another item. PaintListRows leaves the choice of lit rows to a
 * callback, so one painter serves both marked items and a single selected index.
 */
#include "ListModel.h"

#include "ControlSupport.h"

#include <algorithm>

namespace Zarn::Platform::Controls {

int ListModel::Add(std::string text, bool sorted)
{
    std::size_t at = m_items.size();
    if (sorted) {
        at = 0;
        // Equal texts are passed over, so a duplicate lands after those already there: adding "b"
        // to "a", "B", "c" returns 2. The scan relies on the items already being in order.
        while (at < m_items.size() && CompareNoCase(m_items[at].text, text) <= 0)
            ++at;
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(text), 0, false});
    return static_cast<int>(at);
}

int ListModel::Insert(int index, std::string text)
{
    if (index == -1 || index == Count())
        index = Count();
    else if (index < 0 || index > Count())
        return -1;
    m_items.insert(m_items.begin() + index, Item{std::move(text), 0, false});
    return index;
}

bool ListModel::Remove(int index)
{
    if (!Valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

int ListModel::CountSelected() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.selected; }));
}

int ListModel::Find(int start, const std::string& text, bool exact) const
{
    int count = Count();
    if (count == 0)
        return -1;
    // With 4 items and start 2 the visits go 3, 0, 1, 2, so the start item is tested last and can
    // still match.
    int from = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < count; ++step) {
        int index = (from + step) % count;
        const std::string& candidate = At(index).text;
        if (exact ? CompareNoCase(candidate, text) == 0 : StartsWithNoCase(candidate, text))
            return index;
    }
    return -1;
}

} // namespace Zarn::Platform::Controls

namespace Zarn::Platform::Controls {

void PaintListRows(HDC dc, const RECT& area, const ListModel& model, int top, int itemHeight,
    int caret, bool focused, bool (*highlighted)(const ListModel&, int, int), int highlightArg)
{
    COLORREF textColour = GetTextColor(dc);
    SetBkMode(dc, TRANSPARENT);
    for (int index = std::max(top, 0); index < model.Count(); ++index) {
        int y = area.top + (index - top) * itemHeight;
        if (y >= area.bottom)
            break;
        // The last row is cut at the area's bottom edge when it fits only partly.
        RECT row{area.left, y, area.right, std::min<LONG>(y + itemHeight, area.bottom)};
        bool lit = highlighted(model, index, highlightArg);
        if (lit)
            FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
        RECT text = row;
        text.left += 2;
        DrawText(dc, model.At(index).text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (focused && index == caret)
            FrameSolid(dc, row, GetSysColor(COLOR_BTNSHADOW));
    }
    SetTextColor(dc, textColour);
}

bool HighlightMarked(const ListModel& model, int index, int)
{
    return model.At(index).selected;
}

bool HighlightIndex(const ListModel&, int index, int selectedIndex)
{
    return index == selectedIndex;
}

} // namespace Zarn::Platform::Controls
