#include "ListTable.h"

#include "HostLayout.h"

#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace {


void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

} // namespace

bool ListTable::Create(HWND parent, int id, std::span<const ListColumn> columns)
{
    Zarn::Platform::RegisterStandardControls();
    m_hwnd = CreateWindowEx(0, WC_LISTVIEW, "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    if (m_hwnd == nullptr)
        return false;
    SendMessage(m_hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    int index = 0;
    for (const ListColumn& column : columns) {
        LVCOLUMN record;
        record.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        record.fmt = column.right ? LVCFMT_RIGHT : LVCFMT_LEFT;
        record.cx = ScaledPixels(column.width);
        record.pszText = const_cast<char*>(column.title);
        SendMessage(m_hwnd, LVM_INSERTCOLUMN, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&record));
    }
    m_columns = columns.size();
    return true;
}

void ListTable::SetRows(const std::vector<ListRow>& rows)
{
    if (m_hwnd == nullptr)
        return;
    while (m_rows.size() > rows.size()) {
        m_rows.pop_back();
        SendMessage(m_hwnd, LVM_DELETEITEM, m_rows.size(), 0);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ListRow wanted = rows[r];
        wanted.resize(m_columns);
        const int row = static_cast<int>(r);
        if (r == m_rows.size()) {
            LVITEM item;
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = const_cast<char*>(wanted[0].c_str());
            SendMessage(m_hwnd, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
            m_rows.emplace_back(m_columns);
            m_rows.back()[0] = wanted[0];
        }
        ListRow& shown = m_rows[r];
        for (std::size_t c = 0; c < m_columns; ++c)
            if (shown[c] != wanted[c]) {
                SetCell(m_hwnd, row, static_cast<int>(c), wanted[c]);
                shown[c] = std::move(wanted[c]);
            }
    }
}

int ListTable::Selected() const
{
    if (m_hwnd == nullptr)
        return -1;
    return static_cast<int>(SendMessage(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListTable::Select(int row)
{
    if (m_hwnd == nullptr || row < 0 || row >= RowCount())
        return;
    LVITEM item;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(m_hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessage(m_hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

} // namespace Zarn::Host
