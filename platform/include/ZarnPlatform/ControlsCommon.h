/*
 * Supplies the numbers and records a program exchanges with three common controls by window
 * message; there is no executable logic beyond one bit-shift helper. A caller fills a record, sets
 * its mask bits to say which members count, and sends it with an LVM_, TCM_ or UDM_ message. The
 * controls answer through WM_NOTIFY, with an NMHDR at the front of a larger record whose type
 * follows from hdr.code. The NM_, LVN_, TCN_ and UDN_ codes listed here occupy separate ranges, so
 * one switch can handle them together.
 */
#pragma once
// The common controls: list view (report mode), tab control and up-down control, with their
// records and the WM_NOTIFY codes of Windows.
//
//     LVCOLUMN col{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = 80, .pszText = const_cast<char*>("合约")};
//     SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
#include <ZarnPlatform/WinWindow.h>

// Notification codes shared by the common controls.
inline constexpr UINT NM_FIRST = 0;
// The codes count down from zero in unsigned arithmetic, so they wrap: NM_CLICK is 0xFFFFFFFE, the
// unsigned form of -2. Compare them as UINT; a signed 64-bit variable holding -2 would not match.
inline constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1, NM_CLICK = NM_FIRST - 2, NM_DBLCLK = NM_FIRST - 3,
    NM_RETURN = NM_FIRST - 4, NM_RCLICK = NM_FIRST - 5, NM_RDBLCLK = NM_FIRST - 6,
    NM_SETFOCUS = NM_FIRST - 7, NM_KILLFOCUS = NM_FIRST - 8, NM_CUSTOMDRAW = NM_FIRST - 12;

// Class names.
inline constexpr const char* WC_LISTVIEW = "SysListView32";
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

// List view.
inline constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SMALLICON = 0x2, LVS_LIST = 0x3,
    LVS_TYPEMASK = 0x3, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_SORTASCENDING = 0x10,
    LVS_SORTDESCENDING = 0x20, LVS_SHAREIMAGELISTS = 0x40, LVS_NOLABELWRAP = 0x80,
    LVS_AUTOARRANGE = 0x100, LVS_EDITLABELS = 0x200, LVS_OWNERDATA = 0x1000, LVS_NOSCROLL = 0x2000,
    LVS_NOCOLUMNHEADER = 0x4000, LVS_NOSORTHEADER = 0x8000;
// Extended list view styles travel by LVM_SETEXTENDEDLISTVIEWSTYLE and are not window styles.
// Their bits overlap the LVS_ values, for example LVS_EX_CHECKBOXES and LVS_SINGLESEL are both
// 0x4, so the two sets must not be mixed.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_CHECKBOXES = 0x4, LVS_EX_TRACKSELECT = 0x8,
    LVS_EX_HEADERDRAGDROP = 0x10, LVS_EX_FULLROWSELECT = 0x20, LVS_EX_ONECLICKACTIVATE = 0x40,
    LVS_EX_DOUBLEBUFFER = 0x10000;
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4, LVM_DELETEITEM = LVM_FIRST + 8,
    LVM_DELETEALLITEMS = LVM_FIRST + 9, LVM_GETNEXTITEM = LVM_FIRST + 12,
    LVM_GETITEMRECT = LVM_FIRST + 14, LVM_HITTEST = LVM_FIRST + 18,
    LVM_ENSUREVISIBLE = LVM_FIRST + 19, LVM_DELETECOLUMN = LVM_FIRST + 28,
    LVM_GETCOLUMNWIDTH = LVM_FIRST + 29, LVM_SETCOLUMNWIDTH = LVM_FIRST + 30,
    LVM_GETTOPINDEX = LVM_FIRST + 39, LVM_GETCOUNTPERPAGE = LVM_FIRST + 40,
    LVM_SETITEMSTATE = LVM_FIRST + 43, LVM_GETITEMSTATE = LVM_FIRST + 44,
    LVM_SETITEMCOUNT = LVM_FIRST + 47, LVM_SORTITEMS = LVM_FIRST + 48,
    LVM_GETSELECTEDCOUNT = LVM_FIRST + 50, LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
    LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55, LVM_SUBITEMHITTEST = LVM_FIRST + 57,
    LVM_GETSELECTIONMARK = LVM_FIRST + 66, LVM_SETSELECTIONMARK = LVM_FIRST + 67,
    LVM_SORTITEMSEX = LVM_FIRST + 81,
    // Text is UTF-8 everywhere, so the text-carrying messages have one form, numbered as the
    // wide ones.
    LVM_GETITEM = LVM_FIRST + 75, LVM_SETITEM = LVM_FIRST + 76, LVM_INSERTITEM = LVM_FIRST + 77,
    LVM_FINDITEM = LVM_FIRST + 83, LVM_GETCOLUMN = LVM_FIRST + 95, LVM_SETCOLUMN = LVM_FIRST + 96,
    LVM_INSERTCOLUMN = LVM_FIRST + 97, LVM_GETITEMTEXT = LVM_FIRST + 115,
    LVM_SETITEMTEXT = LVM_FIRST + 116;
inline constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
// Subtraction continues the negative numbering: LVN_ITEMCHANGED is -100 - 1 = -101, stored as
// 0xFFFFFF9B.
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0, LVN_ITEMCHANGED = LVN_FIRST - 1,
    LVN_INSERTITEM = LVN_FIRST - 2, LVN_DELETEITEM = LVN_FIRST - 3,
    LVN_DELETEALLITEMS = LVN_FIRST - 4, LVN_COLUMNCLICK = LVN_FIRST - 8,
    LVN_ITEMACTIVATE = LVN_FIRST - 14, LVN_KEYDOWN = LVN_FIRST - 55;
// Mask bits for LVITEM. They differ from the tab control's: 0x8 means state here but is TCIF_PARAM
// there.
inline constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8,
    LVIF_INDENT = 0x10;
// The low bits are independent flags, while the two masks cover four-bit numbers: the overlay
// index in bits 8 to 11 and the state image index in bits 12 to 15.
inline constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_CUT = 0x4,
    LVIS_DROPHILITED = 0x8, LVIS_OVERLAYMASK = 0xF00, LVIS_STATEIMAGEMASK = 0xF000;
// Moves a state image index into the bits of LVIS_STATEIMAGEMASK. Index 2 gives 0x2000, the
// checked box of a list with LVS_EX_CHECKBOXES, and index 1 gives 0x1000, the unchecked one. Index
// 15 is the largest that fits; 16 gives 0x10000, outside the mask.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) noexcept { return index << 12; }
inline constexpr UINT LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2, LVNI_ABOVE = 0x100,
    LVNI_BELOW = 0x200, LVNI_TOLEFT = 0x400, LVNI_TORIGHT = 0x800;
inline constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8;
inline constexpr int LVCFMT_LEFT = 0x0, LVCFMT_RIGHT = 0x1, LVCFMT_CENTER = 0x2;
// LVHT_ONITEM combines three bits (0x2 | 0x4 | 0x8 = 0xE), so test it with a bitwise and, not with
// equality.
inline constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4,
    LVHT_ONITEMSTATEICON = 0x8, LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8;
inline constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
// Negative so that they cannot be confused with a real pixel width passed to LVM_SETCOLUMNWIDTH.
inline constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;

// Members keep this order because designated initializers must follow declaration order.
struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    // Selects which bits of state are meant; a state bit outside this mask is left alone when
    // setting. To deselect, pass LVIS_SELECTED here and 0 in state.
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    // Size of the buffer at pszText when text is being read; it has no role when text is being
    // set.
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
using LPLVITEM = LVITEM*;

struct LVCOLUMN {
    UINT mask = 0;
    // The default still takes effect only when mask contains LVCF_FMT.
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};
using LPLVCOLUMN = LVCOLUMN*;

// LVFI_STRING makes psz the search key and LVFI_PARAM makes lParam the key.
struct LVFINDINFO {
    UINT flags = 0;
    LPCSTR psz = nullptr;
    LPARAM lParam = 0;
};

// The caller fills pt in client coordinates; the control writes the rest. iItem stays -1 when no
// item is hit.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    // Must remain the first member: a WM_NOTIFY handler receives an NMHDR pointer and casts it to
    // this record after checking the code.
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// Starts with the same members in the same order as NMLISTVIEW and appends the key flags, so keep
// the two layouts in step.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

// Compares two items' lParam values for LVM_SORTITEMS: negative, zero or positive.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortParam);

// Tab control.
inline constexpr DWORD TCS_BUTTONS = 0x100, TCS_FIXEDWIDTH = 0x400, TCS_FOCUSNEVER = 0x8000;
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_DELETEITEM = TCM_FIRST + 8,
    TCM_DELETEALLITEMS = TCM_FIRST + 9, TCM_GETITEMRECT = TCM_FIRST + 10,
    TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12, TCM_HITTEST = TCM_FIRST + 13,
    TCM_ADJUSTRECT = TCM_FIRST + 40, TCM_SETITEMSIZE = TCM_FIRST + 41,
    TCM_GETCURFOCUS = TCM_FIRST + 47, TCM_SETCURFOCUS = TCM_FIRST + 48,
    TCM_GETITEM = TCM_FIRST + 60, TCM_SETITEM = TCM_FIRST + 61, TCM_INSERTITEM = TCM_FIRST + 62;
inline constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
// TCN_SELCHANGING comes before the switch and, on Windows, a TRUE answer prevents it;
// TCN_SELCHANGE comes after it.
inline constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0, TCN_SELCHANGE = TCN_FIRST - 1,
    TCN_SELCHANGING = TCN_FIRST - 2;
inline constexpr UINT TCIF_TEXT = 0x1, TCIF_IMAGE = 0x2, TCIF_PARAM = 0x8, TCIF_STATE = 0x10;
// TCHT_ONITEM is 0x6, two bits for the icon and label parts, so a hit may carry just one of them.
inline constexpr UINT TCHT_NOWHERE = 0x1, TCHT_ONITEM = 0x6;

struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    // -1 means no image, unlike LVITEM where the default is image 0; either counts only with its
    // image mask bit set.
    int iImage = -1;
    LPARAM lParam = 0;
};
using LPTCITEM = TCITEM*;

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};

// Up-down control.
inline constexpr DWORD UDS_WRAP = 0x1, UDS_SETBUDDYINT = 0x2, UDS_ALIGNRIGHT = 0x4,
    UDS_ALIGNLEFT = 0x8, UDS_AUTOBUDDY = 0x10, UDS_ARROWKEYS = 0x20, UDS_HORZ = 0x40,
    UDS_NOTHOUSANDS = 0x80;
// These lie in the WM_USER range, which other window classes reuse, so send them only to an
// up-down control. On Windows the plain range and position messages carry 16-bit values; the forms
// ending in 32 carry full ints.
inline constexpr UINT UDM_SETRANGE = WM_USER + 101, UDM_GETRANGE = WM_USER + 102,
    UDM_SETPOS = WM_USER + 103, UDM_GETPOS = WM_USER + 104, UDM_SETBUDDY = WM_USER + 105,
    UDM_GETBUDDY = WM_USER + 106, UDM_SETRANGE32 = WM_USER + 111, UDM_GETRANGE32 = WM_USER + 112,
    UDM_SETPOS32 = WM_USER + 113, UDM_GETPOS32 = WM_USER + 114;
inline constexpr UINT UDN_FIRST = static_cast<UINT>(-721);
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    // The proposed change, not the new position: iPos 10 with iDelta -1 is heading for 9. On
    // Windows a nonzero answer to UDN_DELTAPOS refuses the step.
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;
