// The MFC-shaped control wrappers: creation and the members that do more than one message.
#include <ZarnPlatform/Afx.h>

#include <string>

// Turns calls on the wrapper objects into window messages for the controls behind them. The Create
// members meet in one helper that registers the window classes and then creates a child window.
// The other members pack their arguments into a message or a structure on the stack, send it and
// unpack the answer. They keep no copy of texts or items, so a window must have been created
// before they are of use.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

// WS_CHILD is added whatever style the caller passes, so id is taken as a child identifier and not
// as a menu.
BOOL CreateControl(CWnd& wnd, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Must come before CreateEx, which can only find a class name that is already registered.
    Zarn::Platform::RegisterStandardControls();
    return wnd.CWnd::CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

} // namespace

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_BUTTON, caption, style, rect, parent, id);
}

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_STATIC, text, style, rect, parent, id);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_EDIT, "", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // The detour through INT_PTR keeps the sign, so a start of -1 arrives as a negative value,
    // which the edit's EM_SETSEL handler takes as a request to drop the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const
{
    // Zeroed first, so that both results are defined even when nothing answers the message.
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

CPoint CEdit::PosFromChar(UINT index) const
{
    LRESULT packed = SendMessage(EM_POSFROMCHAR, index);
    // The cast to short restores the sign of each half: 0xFFFE becomes -2 and not 65534.
    return {static_cast<short>(LOWORD(static_cast<WPARAM>(packed))), static_cast<short>(HIWORD(static_cast<WPARAM>(packed)))};
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_COMBOBOX, "", style, rect, parent, id);
}

// Asks for the length first and sizes the buffer from it; a negative length is the error answer
// and leaves the text empty.
void CComboBox::GetLBText(int index, CString& text) const
{
    int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetLBText(index, buffer.data());
    buffer.resize(static_cast<std::size_t>(length));
    text = CString(std::move(buffer));
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_LISTBOX, "", style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const
{
    int length = GetTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    // The control writes the text and a terminator, hence one byte more than the length. The
    // resize afterwards drops that byte, so the terminator does not become part of the string.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetText(index, buffer.data());
    buffer.resize(static_cast<std::size_t>(length));
    text = CString(std::move(buffer));
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_LISTVIEW, "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    LVCOLUMN info;
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.fmt = format;
    info.pszText = const_cast<char*>(heading != nullptr ? heading : "");
    // A negative width or subItem means that the caller gave none. Its mask bit then stays clear,
    // which tells the control to ignore the field.
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem >= 0) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::InsertItem(int index, LPCTSTR text)
{
    return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}

// The mask alone decides which arguments count; the others are stored in the item but have no
// effect.
int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data)
{
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<char*>(text != nullptr ? text : "");
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text)
{
    // The row travels in wParam, so the structure needs only the column and the text.
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text != nullptr ? text : "");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int bufferSize) const
{
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = bufferSize;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // Texts are short; grow until the copy is not cut.
    for (int size = 256;; size *= 4) {
        std::string buffer(static_cast<std::size_t>(size), '\0');
        int copied = GetItemText(index, subItem, buffer.data(), size);
        // A copy that keeps UTF-8 characters whole can stop up to three bytes early, so a result
        // close to the buffer size may have been cut. With 256 bytes, up to 251 are accepted and
        // 252 or more lead to a retry with 1024. The second test ends the loop at 64 MiB, before
        // size can overflow.
        if (copied < size - 4 || size > (1 << 24)) {
            // A negative answer becomes an empty string.
            buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
            return CString(std::move(buffer));
        }
    }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

// Returns 0 on failure, which looks the same as a stored 0.
DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEM item;
    item.state = state;
    item.stateMask = mask;
    // Sign extension keeps an index of -1 intact, by which list views address all items at once.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(static_cast<INT_PTR>(index)), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    // A POSITION holds the index plus one, so that row 0 is not mistaken for the null that ends a
    // loop; -1 for nothing found becomes null.
    return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(first + 1));
}

// Returns the row that the position names and moves the position on to the next selected one. With
// rows 2 and 5 selected, the position runs 3, 6, null while the calls return 2 and 5.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    int index = static_cast<int>(reinterpret_cast<std::intptr_t>(position)) - 1;
    int next = GetNextItem(index, LVNI_SELECTED);
    position = reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next + 1));
    return index;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    int index = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags != nullptr)
        *flags = info.flags;
    return index;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const
{
    if (rect == nullptr)
        return FALSE;
    // The message reads the wanted part of the item from the left field before it overwrites the
    // rectangle.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_TABCONTROL, "", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text != nullptr ? text : "");
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    LRESULT old = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
    // The previous size comes back packed in one value, width in the low word and height in the
    // high word.
    return {LOWORD(static_cast<WPARAM>(old)), HIWORD(static_cast<WPARAM>(old))};
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, UPDOWN_CLASS, "", style, rect, parent, id);
}
