#pragma once
// A report-mode list view of the host's windows (quote board, positions, working orders):
// columns made once, rows given whole as texts. Only cells whose text changed are set, and the
// list view repaints only the rows that changed.
#include <span>
#include <string>
#include <vector>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

struct ListColumn {
    const char* title;
    int width; // pixels at 96 dots per inch
    bool right = false;
};

using ListRow = std::vector<std::string>;

class ListTable {
public:
    // A child list view of `parent` with control id `id`; false when it cannot be made.
    bool Create(HWND parent, int id, std::span<const ListColumn> columns);
    HWND Hwnd() const { return m_hwnd; }

    // Makes the list show `rows`: rows are added or removed at the end, changed cells set.
    void SetRows(const std::vector<ListRow>& rows);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const ListRow& Row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }

    // The selected row, -1 when none.
    int Selected() const;
    // Selects and focuses `row` alone and scrolls it into view.
    void Select(int row);

private:
    HWND m_hwnd = nullptr;
    std::size_t m_columns = 0;
    std::vector<ListRow> m_rows;
};

} // namespace Zarn::Host
