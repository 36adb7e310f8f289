// The quantity presets dialog: its map, the stored groups, the chosen group and the fields'
// range while the user types.
#include <ZarnFastMouse/DlgVolume.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <limits>

#include <json/value.h>

#include <ZarnFrame/ServiceAccess.h>

IMPLEMENT_DYNAMIC(CDlgVolume, CShadowDlg)

namespace {

constexpr const char* kSection = "快鼠配置";
constexpr const char* kGroupKey = "预设组";

// Builds the configuration key of one field. Numbers in keys start at 1, while the field arrays
// start at 0, so callers pass the index plus one.
std::string VolumeKey(int field)
{
    char key[32];
    std::snprintf(key, sizeof key, "预设量%d", field);
    return key;
}

// The number a text begins with (after blanks, with an optional sign), 0 when it begins with
// none. Long digit runs saturate instead of overflowing.
long long LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative values, which a plain char
    // gives for bytes above 127.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Capping at each digit keeps the product small: at most 2147483647 * 10 + 9, which fits in a
    // long long. "12ab" gives 12, "-5" gives -5, and "99999999999" stops at 2147483647.
    constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::string TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text.Str();
}

} // namespace

CDlgVolume::CDlgVolume(CWnd* parent) : CShadowDlg(3306, parent) {}

// The dialog owns its caption font and the two brushes that LoadTheme creates.
CDlgVolume::~CDlgVolume()
{
    if (m_hCaptionFont != nullptr)
        ::DeleteObject(m_hCaptionFont);
    for (HBRUSH brush : {m_hBkgndBrush, m_hCaptionBrush})
        if (brush != nullptr)
            ::DeleteObject(brush);
}

const AFX_MSGMAP* CDlgVolume::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgVolume;
    // Static, because the map returned below keeps a pointer to this table. Messages without an
    // entry here go on to the map of CShadowDlg. The radio buttons share one handler, which looks
    // up the checked one itself.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &T::OnSize>(),
        OnWm<WM_PAINT, &T::OnPaint>(),
        OnWm<WM_DESTROY, &CShadowDlg::OnDestroy>(),
        OnWm<WM_ACTIVATE, &CShadowDlg::OnActivate>(),
        OnWm<WM_NCHITTEST, &CShadowDlg::OnNcHitTest>(),
        OnWm<WM_SETCURSOR, &T::OnSetCursor>(),
        OnWm<WM_ERASEBKGND, &T::OnEraseBkgnd>(),
        OnWm<WM_LBUTTONDOWN, &T::OnLButtonDown>(),
        OnBnClicked<1303, &T::OnGroupRadio>(),
        OnBnClicked<1304, &T::OnGroupRadio>(),
        OnBnClicked<1307, &T::OnGroupRadio>(),
        OnBnClicked<1308, &T::OnGroupRadio>(),
        OnBnClicked<1309, &T::OnGroupRadio>(),
        OnBnClicked<1310, &T::OnGroupRadio>(),
        OnBnClicked<1311, &T::OnGroupRadio>(),
        OnBnClicked<1312, &T::OnGroupRadio>(),
        OnBnClicked<3, &T::OnBtnRestoreDefaults>(),
        OnBnClicked<3408, &T::OnBtnCloseCaption>(),
        OnMessage<WM_CTLCOLORBTN, &T::OnCtlColorBtn>(),
        OnMessage<WM_CTLCOLORSTATIC, &T::OnCtlColorStatic>(),
        // EN_CHANGE of every field: the handler checks the focused one, whichever it is.
        OnEnChange<3410, &T::OnEditChange>(), OnEnChange<1205, &T::OnEditChange>(),
        OnEnChange<3411, &T::OnEditChange>(), OnEnChange<1206, &T::OnEditChange>(),
        OnEnChange<1207, &T::OnEditChange>(), OnEnChange<3412, &T::OnEditChange>(),
        OnEnChange<1208, &T::OnEditChange>(), OnEnChange<3413, &T::OnEditChange>(),
        OnEnChange<1209, &T::OnEditChange>(), OnEnChange<1210, &T::OnEditChange>(),
        OnEnChange<3414, &T::OnEditChange>(), OnEnChange<1211, &T::OnEditChange>(),
        OnEnChange<3415, &T::OnEditChange>(), OnEnChange<1212, &T::OnEditChange>(),
        OnEnChange<1213, &T::OnEditChange>(), OnEnChange<3416, &T::OnEditChange>(),
        OnEnChange<1214, &T::OnEditChange>(), OnEnChange<3417, &T::OnEditChange>(),
        OnEnChange<1215, &T::OnEditChange>(), OnEnChange<1216, &T::OnEditChange>(),
        OnEnChange<3418, &T::OnEditChange>(), OnEnChange<1217, &T::OnEditChange>(),
        OnEnChange<3419, &T::OnEditChange>(), OnEnChange<1218, &T::OnEditChange>(),
        OnEnChange<1219, &T::OnEditChange>(), OnEnChange<3420, &T::OnEditChange>(),
        OnEnChange<1220, &T::OnEditChange>(), OnEnChange<3421, &T::OnEditChange>(),
        OnEnChange<1221, &T::OnEditChange>(), OnEnChange<1222, &T::OnEditChange>(),
        OnEnChange<3422, &T::OnEditChange>(), OnEnChange<1223, &T::OnEditChange>(),
        OnEnChange<3423, &T::OnEditChange>(), OnEnChange<1224, &T::OnEditChange>(),
        OnEnChange<1225, &T::OnEditChange>(), OnEnChange<3424, &T::OnEditChange>(),
        OnEnChange<1226, &T::OnEditChange>(), OnEnChange<3425, &T::OnEditChange>(),
        OnEnChange<1227, &T::OnEditChange>(), OnEnChange<1228, &T::OnEditChange>(),
    };
    static constexpr AFX_MSGMAP map{&CShadowDlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgVolume::DoDataExchange(CDataExchange* dx)
{
    CShadowDlg::DoDataExchange(dx);
    DDX_Control(dx, 3408, m_btnClose);
    // The position of an ID in kFieldIds decides the field's index, and with it the group: field i
    // belongs to group i / kGroupSize. The message map lists the same IDs separately, so a new
    // field needs an entry in both places.
    for (int i = 0; i < kFields; ++i)
        DDX_Control(dx, static_cast<int>(kFieldIds[i]), m_edtVolumes[i]);
}

// The base call comes first because it runs the data exchange that binds the fields; before that
// they have no window to write to. After it come the theme, the stored quantities, the stored
// group and finally the layout.
BOOL CDlgVolume::OnInitDialog()
{
    CShadowDlg::OnInitDialog();
    LoadTheme();
    Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> config = GetZRXConfigSvc();
    for (int n = 1; n <= kFields; ++n) {
        // The built-in default is put in before the lookup. Key n belongs to index n - 1 in both
        // the defaults and the fields.
        std::int32_t volume = kDefaultVolumes[n - 1];
        config->GetInt(kSection, VolumeKey(n), volume, 1);
        SetFieldVolume(n - 1, volume);
    }
    std::int32_t group = 0;
    config->GetInt(kSection, kGroupKey, group, 1);
    // The stored number is used as an array index, so it is checked first. When it is out of range
    // no radio button is checked here.
    if (group >= 0 && group < kGroups)
        CheckDlgButton(static_cast<int>(kRadioIds[group]), BST_CHECKED);
    // CheckDlgButton sends no click notification, so the fields have to be enabled by a direct
    // call.
    OnGroupRadio();
    CenterWindow();
    // Set before the resize, because ResizeBackBuffer leaves the close button alone until this
    // flag is on.
    m_bInitialized = true;
    ResizeBackBuffer();
    return TRUE;
}

// Stores the chosen group and all quantities, and leaves the result for the caller in
// m_iChosenGroup and m_nVolumes. With no group checked these two keep their old values, but the
// quantities are still saved.
void CDlgVolume::OnOK()
{
    Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> config = GetZRXConfigSvc();
    const int group = CheckedGroup();
    if (group >= 0) {
        config->SetValue(kSection, kGroupKey, Json::Value(group));
        // Fields lie group after group. With groups of five, for example, group 2 covers fields 10
        // to 14.
        for (int i = 0; i < kGroupSize; ++i)
            m_nVolumes[i] = FieldVolume(group * kGroupSize + i);
        m_iChosenGroup = group;
    }
    // The fields of the other groups are saved as well, so edits made before switching groups are
    // kept. This comes before the base OnOK, which closes the dialog whose fields are being read.
    for (int n = 1; n <= kFields; ++n)
        config->SetValue(kSection, VolumeKey(n), Json::Value(FieldVolume(n - 1)));
    CShadowDlg::OnOK();
}

// Disables all fields and then enables those of the checked group, so there is no need to know
// which group was active before. With no group checked, they all stay disabled.
void CDlgVolume::OnGroupRadio()
{
    for (CEdit& field : m_edtVolumes)
        field.EnableWindow(FALSE);
    const int group = CheckedGroup();
    if (group < 0)
        return;
    for (int i = 0; i < kGroupSize; ++i)
        m_edtVolumes[group * kGroupSize + i].EnableWindow(TRUE);
}

// Changes the controls alone; the configuration is not touched until OK, so Cancel still brings
// back the stored values.
void CDlgVolume::OnBtnRestoreDefaults()
{
    for (int i = 0; i < kFields; ++i)
        SetFieldVolume(i, kDefaultVolumes[i]);
    // CheckDlgButton does not clear the other buttons of a group, so each one is set explicitly.
    for (int g = 0; g < kGroups; ++g)
        CheckDlgButton(static_cast<int>(kRadioIds[g]), g == 0 ? BST_CHECKED : BST_UNCHECKED);
    OnGroupRadio();
}

void CDlgVolume::OnBtnCloseCaption()
{
    // The caption's close button counts as Cancel: nothing is stored.
    OnCancel();
}

void CDlgVolume::OnEditChange()
{
    // Only what the user types is kept in range; the program's own settings pass unchecked.
    HWND focus = ::GetFocus();
    // The handler gets no control ID, so the field is found by comparing window handles with the
    // focus.
    CEdit* field = nullptr;
    for (CEdit& edit : m_edtVolumes)
        if (edit.GetSafeHwnd() != nullptr && edit.GetSafeHwnd() == focus)
            field = &edit;
    if (field == nullptr)
        return;
    const std::string text = TextOf(*field);
    // An empty field is left alone, so that the user can clear it before typing a new number.
    // FieldVolume settles an empty field on OK.
    if (text.empty())
        return;
    const long long value = LeadingNumber(text);
    // Typing 0 turns into "1", and 1000 into "999". A value within the range leaves the text as
    // typed, including anything after the digits.
    const char* replacement = value < kMinVolume ? "1" : value > kMaxVolume ? "999" : nullptr;
    if (replacement == nullptr)
        return;
    // This raises EN_CHANGE again while the field still has the focus. The nested call finds a
    // value in range and returns, so both replacement texts must stay within kMinVolume and
    // kMaxVolume or the calls would never end.
    field->SetWindowText(replacement);
    // Setting the text puts the caret at the start. Moving it behind the last digit, to 3 for
    // "999", lets the user type on.
    const int end = static_cast<int>(std::char_traits<char>::length(replacement));
    field->SetSel(end, end);
    field->SendMessage(EM_SCROLLCARET);
}

// Returns the lowest checked group, or -1 when none is checked; callers must test for that before
// computing field indexes from it.
int CDlgVolume::CheckedGroup() const
{
    for (int g = 0; g < kGroups; ++g)
        if (IsDlgButtonChecked(static_cast<int>(kRadioIds[g])) == BST_CHECKED)
            return g;
    return -1;
}

std::int32_t CDlgVolume::FieldVolume(int index) const
{
    // An emptied field, or one that still shows an out-of-range stored value, would hand a
    // quick button a quantity no order can use: OK takes the nearest one in range.
    const long long value = LeadingNumber(TextOf(m_edtVolumes[index]));
    // An empty text counts as 0 and is raised to kMinVolume. After the clamp the value fits the
    // narrower return type.
    return static_cast<std::int32_t>(std::clamp<long long>(value, kMinVolume, kMaxVolume));
}

// Writes the number as it is, without a range check, so a stored value outside the range stays
// visible until it is edited or OK is pressed.
void CDlgVolume::SetFieldVolume(int index, std::int32_t volume)
{
    m_edtVolumes[index].SetWindowText(std::to_string(volume).c_str());
}
