// The Dalian self-hedge page: modes and scope levels, the picker by level from the code maps,
// the quantity rules, the help links, the checks, confirmation and the request.
#include <ZarnOptions/DlgAutoHedgeDL.h>

#include <algorithm>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// One row for each entry of the mode box. The selected index of that box is used directly as the
// index into kModes, and the flags decide which scope buttons OnModeSelChange shows, which code
// maps fill the picker, whether a quantity can be typed and how the confirmation is worded.
struct DceMode {
    const char* text;
    const char* type;      // "981"
    bool offersContract;   // 合约 (else 全部)
    bool offersUnderlying; // 标的
    bool takesQuantity;    // at 合约 with 是
    bool futures;          // the futures maps and texts
};

// The order is fixed: Mode() returns the position in this table, and ModeTakes tests the positions
// 0 to 3 by number. Moving or inserting a row means changing those tests too. The type text goes
// into the request as it stands, and it does not follow the row order: row 1 sends "4" and row 2
// sends "3".
constexpr DceMode kModes[] = {
    {"期权自对冲", "1", true, true, true, false},
    {"行权后期货自对冲", "4", false, true, false, false},
    {"履约后期货自对冲", "3", false, true, false, false},
    {"期货自对冲", "5", true, false, true, true},
};

// Serves twice: as the upper limit for a typed quantity, and as the volume sent when the chosen
// mode and scope take no quantity.
constexpr long long kMaxQuantity = 99999999;

// True when the code stands in at least one of the map's lists, whatever group it belongs to. The
// keys are not compared, so the caller has to choose the map that fits the record.
bool Lists(const Zarn::Interface::TextListMap& map, const std::string& code)
{
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) {
        return std::find(entry.second.begin(), entry.second.end(), code) != entry.second.end();
    });
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgAutoHedgeDL, CDlgSelfHedgeBase)

CDlgAutoHedgeDL::CDlgAutoHedgeDL(CWnd* parent, const Json::Value& params) : CDlgSelfHedgeBase(4028, parent, params) {}

CDlgAutoHedgeDL::~CDlgAutoHedgeDL() = default;

const AFX_MSGMAP* CDlgAutoHedgeDL::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgAutoHedgeDL;
    // Both answer buttons, 2911 and 2912, go straight to UpdateQuantityState, because the answer
    // changes nothing else on the page. Messages not listed here are looked up in the base page's
    // map.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnCbnSelChange<1609, &T::OnContractSelChange>(),
        OnBnClicked<2907, &T::OnBtnApply>(),
        OnCbnSelChange<3450, &T::OnModeSelChange>(),
        OnBnClicked<3453, &T::OnLevelProductClicked>(),
        OnBnClicked<2910, &T::OnLevelUnderlyingClicked>(),
        OnBnClicked<3452, &T::OnLevelContractClicked>(),
        OnBnClicked<3454, &T::OnLevelAllClicked>(),
        OnBnClicked<2911, &T::UpdateQuantityState>(),
        OnBnClicked<2912, &T::UpdateQuantityState>(),
        OnWm<WM_SETCURSOR, &T::OnSetCursor>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
        OnBnClicked<3451, &T::OnLevelHelpClicked>(),
        OnBnClicked<3449, &T::OnModeHelpClicked>(),
    };
    static constexpr AFX_MSGMAP map{&CDlgSelfHedgeBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgAutoHedgeDL::DoDataExchange(CDataExchange* dx)
{
    CDlgSelfHedgeBase::DoDataExchange(dx);
    DDX_Control(dx, 3450, m_cmbMode);
    DDX_Control(dx, 2911, m_btnYes);
    DDX_Control(dx, 2912, m_btnNo);
    DDX_Control(dx, 3452, m_btnContract);
    DDX_Control(dx, 3453, m_btnProduct);
    DDX_Control(dx, 2910, m_btnUnderlying);
    DDX_Control(dx, 3454, m_btnAll);
    m_bControlsBound = true;
}

BOOL CDlgAutoHedgeDL::OnInitDialog()
{
    CDlgSelfHedgeBase::OnInitDialog();
    FocusPicker();
    return FALSE; // the page set the focus
}

// The order matters. The account is fetched before LoadCodeMaps reads it, and the mode box is
// filled and set to its first row before OnModeSelChange, which reads the mode and fills the
// picker from the maps.
void CDlgAutoHedgeDL::InitUI()
{
    CDlgSelfHedgeBase::InitUI();
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->GetCurrentAccount(m_jsAccount);
    CreateQuantityBox();
    SetChecked(m_btnYes, false);
    SetChecked(m_btnNo, false);
    m_cmbMode.ResetContent();
    for (const DceMode& mode : kModes)
        m_cmbMode.AddString(mode.text);
    m_cmbMode.SetCurSel(0);
    LoadCodeMaps();
    OnModeSelChange();
}

void CDlgAutoHedgeDL::LoadCodeMaps()
{
    m_maps = LoadDceCodeMaps(m_jsAccount);
}

// Gives -1 when the box has no window, has no selection or reports an index outside the table. A
// result of 0 or more can therefore index kModes directly, and callers test for a negative value
// first.
int CDlgAutoHedgeDL::Mode() const
{
    const int mode = m_cmbMode.GetSafeHwnd() != nullptr ? m_cmbMode.GetCurSel() : -1;
    return mode >= 0 && mode < static_cast<int>(std::size(kModes)) ? mode : -1;
}

CDlgAutoHedgeDL::Level CDlgAutoHedgeDL::CheckedLevel() const
{
    if (IsChecked(m_btnProduct))
        return Level::Product;
    if (IsChecked(m_btnUnderlying))
        return Level::Underlying;
    if (IsChecked(m_btnContract))
        return Level::Contract;
    if (IsChecked(m_btnAll))
        return Level::All;
    return Level::None;
}

// Moves a button onto the rectangle of another control. GetWindowRect answers in screen
// coordinates while MoveWindow on a child expects those of the parent's client area, hence the
// conversion. Nothing moves if either window is absent.
void CDlgAutoHedgeDL::PlaceLikeControl(CWnd& control, int placeId)
{
    CWnd* place = GetDlgItem(placeId);
    if (place == nullptr || control.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    control.MoveWindow(&rect, TRUE);
}

// Puts the page into the starting state of the selected mode: product scope, answer yes, nothing
// picked and the apply button off. Reset, an account change and a new contract list come through
// here too, so a choice made earlier does not survive any of them.
void CDlgAutoHedgeDL::OnModeSelChange()
{
    const int mode = Mode();
    if (mode >= 0) {
        const DceMode& m = kModes[mode];
        m_btnContract.ShowWindow(m.offersContract ? SW_SHOW : SW_HIDE);
        m_btnProduct.ShowWindow(SW_SHOW);
        m_btnUnderlying.ShowWindow(m.offersUnderlying ? SW_SHOW : SW_HIDE);
        // The buttons share two places beside the product button. Row 0 offers underlying and
        // contract, so the account-wide button is hidden and the contract button takes its
        // rectangle, 3454. Rows 1 and 2 put underlying at 3455, row 3 puts contract there, and in
        // these three the account-wide button stays visible.
        m_btnAll.ShowWindow(m.offersContract && m.offersUnderlying ? SW_HIDE : SW_SHOW);
        if (m.offersUnderlying)
            PlaceLikeControl(m_btnUnderlying, 3455);
        if (m.offersContract)
            PlaceLikeControl(m_btnContract, m.offersUnderlying ? 3454 : 3455);
    }
    SetChecked(m_btnProduct, true);
    SetChecked(m_btnContract, false);
    SetChecked(m_btnUnderlying, false);
    SetChecked(m_btnAll, false);
    SetChecked(m_btnYes, true);
    SetChecked(m_btnNo, false);

    FillContractCombo();
    ClearPicker();
    EnableControl(m_cmbContract, true);
    EnableControl(m_stcContract, true);
    EnableControl(m_editVolume, true);
    EnableControl(m_stcQuantity, true);

    // Product is the one button checked at this point, so the first call sets the caption and
    // fills the picker. The other three find their button unchecked and run just LevelTail.
    OnLevelProductClicked();
    OnLevelUnderlyingClicked();
    OnLevelContractClicked();
    OnLevelAllClicked();
    EnableControl(m_btnApply, false);
}

// Shared by the four scope handlers. A null label stands for the account-wide scope, which has
// nothing to pick, so the caption is disabled instead of renamed. An unchecked button leaves
// caption and picker alone, which lets OnModeSelChange call all four handlers in a row.
void CDlgAutoHedgeDL::TakeLevel(CZrButton2& radio, const char* label)
{
    if (IsChecked(radio)) {
        EnableControl(m_stcContract, label != nullptr);
        if (label != nullptr && m_stcContract.GetSafeHwnd() != nullptr)
            m_stcContract.SetWindowText(label);
        FillContractCombo();
    }
    LevelTail();
}

// Sets the answer back to yes, so a no given for one scope is not carried into the next.
// UpdateQuantityState comes last because it reads that answer.
void CDlgAutoHedgeDL::LevelTail()
{
    InitMemberData();
    SetChecked(m_btnYes, true);
    SetChecked(m_btnNo, false);
    UpdateQuantityState();
}

void CDlgAutoHedgeDL::OnLevelProductClicked() { TakeLevel(m_btnProduct, "品    种"); }
void CDlgAutoHedgeDL::OnLevelUnderlyingClicked() { TakeLevel(m_btnUnderlying, "标    的"); }
void CDlgAutoHedgeDL::OnLevelContractClicked() { TakeLevel(m_btnContract, "合    约"); }
void CDlgAutoHedgeDL::OnLevelAllClicked() { TakeLevel(m_btnAll, nullptr); }

// A quantity applies when the mode takes one, the scope is contract and the answer is yes. With
// row 0 and contract scope, yes enables the box and puts 1 in it, while no disables and empties
// it. The enabled state of the box is then the flag that Confirmation, OnChangeStock and
// OnBtnApply test, so it must not be changed for other reasons.
void CDlgAutoHedgeDL::UpdateQuantityState()
{
    const int mode = Mode();
    if (mode < 0)
        return;
    const bool on = kModes[mode].takesQuantity && IsChecked(m_btnContract) && IsChecked(m_btnYes);
    EnableControl(m_editVolume, on);
    EnableControl(m_stcQuantity, on);
    if (on) {
        // This also runs when yes is clicked again, so a quantity typed before is replaced by 1.
        SetQuantity(1);
    } else if (m_editVolume.GetSafeHwnd() != nullptr) {
        SetQuantity(0);
        m_editVolume.SetWindowText("");
    }
}

// Loads the picker for the current mode and scope. Products are a flat list, underlyings and
// futures contracts are grouped by product, and option contracts have three levels: product,
// series, contract. The apply button goes off first and stays off until a pick turns it on, except
// in the account-wide scope.
void CDlgAutoHedgeDL::FillContractCombo()
{
    m_cmbContract.Clear();
    if (m_cmbContract.GetSafeHwnd() != nullptr)
        m_cmbContract.ResetContent();
    EnableControl(m_cmbContract, true);
    EnableControl(m_btnApply, false);
    const int mode = Mode();
    const Level level = CheckedLevel();
    if (mode < 0 || level == Level::None)
        return;
    // Nothing has to be picked for the whole account, so the picker is disabled and the request
    // can be sent at once.
    if (level == Level::All) {
        EnableControl(m_cmbContract, false);
        EnableControl(m_btnApply, true);
        return;
    }
    const bool futures = kModes[mode].futures;
    bool list = false;
    if (level == Level::Product) {
        m_cmbContract.SetLevel1(futures ? m_maps.futuresProductCodes : m_maps.optionProductCodes);
        list = true;
    } else if (futures) {
        if (level == Level::Contract) {
            m_cmbContract.SetLevel1(m_maps.futuresProductGroups);
            m_cmbContract.SetLevel2(m_maps.futuresProductContracts);
        }
    } else if (level == Level::Underlying) {
        m_cmbContract.SetLevel1(m_maps.optionProductGroups);
        m_cmbContract.SetLevel2(m_maps.optionUnderlyings);
    } else {
        m_cmbContract.SetLevel1(m_maps.optionProductGroups);
        m_cmbContract.SetLevel2(m_maps.optionProductSeries);
        m_cmbContract.SetLevel3(m_maps.optionSeriesContracts);
    }
    if (m_cmbContract.GetSafeHwnd() == nullptr)
        return;
    // The products are a closed list, while the other scopes also accept typed codes. The low
    // style bits hold the type, 2 for an editable box and 3 for a fixed list: taking 2 away and
    // adding 3 gives 3, and taking 3 away and adding 2 gives 2. Windows fixes the type when a
    // combo box is created, so the changed bits take effect through the window made by
    // RecreateContractCombo, which reads them back with GetStyle.
    if (list)
        m_cmbContract.ModifyStyle(CBS_DROPDOWN, CBS_DROPDOWNLIST);
    else
        m_cmbContract.ModifyStyle(CBS_DROPDOWNLIST, CBS_DROPDOWN);
    RecreateContractCombo();
}

// Replaces the picker's window by a new one with the same style bits, place, id, font, entries,
// and selection or text, then attaches m_cmbContract to it. Everything is read from the old window
// before it is destroyed. If the new window can't be made, the old one stays attached and the
// result is FALSE.
BOOL CDlgAutoHedgeDL::RecreateContractCombo()
{
    if (m_cmbContract.GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* parent = m_cmbContract.GetParent();
    if (parent == nullptr)
        return FALSE;
    const DWORD style = m_cmbContract.GetStyle();
    const DWORD exStyle = m_cmbContract.GetExStyle();
    CRect rect;
    // The height given when a combo box is created includes its drop-down list. The plain window
    // rectangle covers just the closed box and would leave the new list without room.
    m_cmbContract.GetDroppedControlRect(&rect);
    parent->ScreenToClient(&rect);
    const int id = m_cmbContract.GetDlgCtrlID();
    CFont* font = m_cmbContract.GetFont();
    // The order among siblings is also the tab order in a dialog. The neighbour above is noted
    // now, since it can't be asked for once the old window is gone.
    const HWND before = ::GetWindow(m_cmbContract.GetSafeHwnd(), GW_HWNDPREV);
    const int selected = m_cmbContract.GetCurSel();
    std::string kept;
    if (selected >= 0) {
        kept = m_cmbContract.GetLBText(selected);
    } else {
        char text[256] = {};
        ::GetWindowText(m_cmbContract.GetSafeHwnd(), text, sizeof text);
        kept = text;
    }

    // For a child window the menu argument carries the control id. Keeping the id lets the message
    // map entries and lookups by id reach the new window.
    const HWND made = ::CreateWindowEx(exStyle, "COMBOBOX", "", style, rect.left, rect.top, rect.Width(), rect.Height(),
                                       parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       nullptr, nullptr);
    if (made == nullptr)
        return FALSE;
    if (font != nullptr)
        ::SendMessage(made, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), FALSE);
    for (int i = 0; i < m_cmbContract.GetCount(); ++i) {
        // The item data goes to the index that the new box returns, not to i, because a sorted box
        // may insert the text at another position. For the same reason the selection is restored
        // by its text further down.
        const LRESULT index = ::SendMessage(made, CB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(m_cmbContract.GetLBText(i).c_str()));
        ::SendMessage(made, CB_SETITEMDATA, static_cast<WPARAM>(index),
                      static_cast<LPARAM>(m_cmbContract.GetItemData(i)));
    }
    if (selected >= 0) {
        const LRESULT found = ::SendMessage(made, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(kept.c_str()));
        // Only an exact match: the search ignores case, the kept selection does not.
        if (found >= 0) {
            char text[256] = {};
            ::SendMessage(made, CB_GETLBTEXT, static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(text));
            if (kept == text)
                ::SendMessage(made, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        }
    } else {
        ::SetWindowText(made, kept.c_str());
    }
    // A window object holds one handle at a time, so the old window has to go before the object
    // can take over the new one.
    m_cmbContract.DestroyWindow();
    m_cmbContract.SubclassWindow(made);
    ::SetWindowPos(made, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// Tells whether the record's kind fits the mode and scope. Row 0 needs an option at contract
// scope, rows 0 to 2 refuse an option at underlying scope, and row 3 refuses options at every
// scope. A futures contract in row 0 is thus refused as a contract but accepted as an underlying.
// Without the options service a record counts as not being an option.
bool CDlgAutoHedgeDL::ModeTakes(const Zarn::STKPTR& record) const
{
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    const bool option = options != nullptr && options->IsOptionContract(record);
    const int mode = Mode();
    const Level level = CheckedLevel();
    if (mode == 0 && level == Level::Contract && !option)
        return false;
    if (mode >= 0 && mode <= 2 && level == Level::Underlying && option)
        return false;
    return !(mode == 3 && option);
}

// Turns picked or typed text into a contract record and passes it to OnChangeStock. Text that is
// not found, a contract outside self-hedging and one that the mode does not take all end in
// RefuseContract. The last argument asks for the text to be kept, as the user may still be typing.
void CDlgAutoHedgeDL::SelectContract(const std::string& text)
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    if (catalogue == nullptr || GetOptionsDataSvc() == nullptr)
        return;
    const PanelFamily::ContractOfText found = PanelFamily::LookUpContract(m_jsAccount, text);
    if (found.record.MarketID < 0 || !catalogue->IsDceSelfHedgeContract(found.details) || !ModeTakes(found.record)) {
        RefuseContract();
        return;
    }
    OnChangeStock(found.record, Json::Value(), true);
}

// Takes a contract from the picker or from outside the page. False means that the record does not
// fit the mode or is not a self-hedge contract. True is also returned when the record is ignored,
// for instance at product scope, where no single contract is wanted.
bool CDlgAutoHedgeDL::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    Handle<OptionsDataSvcI> optionsData = GetOptionsDataSvc();
    const Level level = CheckedLevel();
    if (catalogue == nullptr || optionsData == nullptr || record.MarketID < 0 ||
        (level != Level::Contract && level != Level::Underlying))
        return true;
    if (!ModeTakes(record))
        return false;
    Json::Value inAccount;
    catalogue->GetAccountContractInfo(inAccount, m_jsAccount, record);
    Json::Value details;
    catalogue->GetContractInfo(details, inAccount);
    if (!catalogue->IsDceSelfHedgeContract(details))
        return false;

    const bool ok = CDlgSelfHedgeBase::OnChangeStock(record, options, keepText);
    // Evaluated after the base call so that it sees the state which that call leaves behind.
    const bool picking = m_bContractValid && IsEnabled(m_cmbContract);
    std::string code;
    if (picking) {
        code = JsonGetString(m_jsContractInfo, FID_CONTRACT, "");
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    }
    if (ok && picking) {
        // The map has to match what the picker offers. An option is looked for among the series
        // contracts, a future at underlying scope among the option underlyings, and a future at
        // contract scope among the futures contracts.
        const auto& lists = optionsData->IsOptionContract(record) ? m_maps.optionSeriesContracts
                            : level == Level::Underlying        ? m_maps.optionUnderlyings
                                                                : m_maps.futuresProductContracts;
        if (Lists(lists, code)) {
            EnableControl(m_btnApply, true);
        } else {
            // The contract is valid but not in the lists loaded for this account, so the page
            // drops it and the request can't be sent.
            InitMemberData();
            EnableControl(m_btnApply, false);
        }
    } else if (ok) {
        EnableControl(m_btnApply, false);
    } else if (picking) {
        EnableControl(m_btnApply, true);
    }
    if (IsEnabled(m_editVolume))
        SetQuantity(1);
    return true;
}

// The maps are loaded for one account, so they are reloaded after the base page has handled the
// change and before OnModeSelChange fills the picker from them.
void CDlgAutoHedgeDL::OnAccountChanged(const Json::Value& account)
{
    CDlgSelfHedgeBase::OnAccountChanged(account);
    LoadCodeMaps();
    m_cmbMode.SetCurSel(0);
    OnModeSelChange();
}

// The mode stays as it is, but the scope returns to product and the pick is lost, since the old
// code may no longer be listed.
void CDlgAutoHedgeDL::ContractListChanged()
{
    LoadCodeMaps();
    OnModeSelChange();
}

void CDlgAutoHedgeDL::OnBtnReset()
{
    // A selection set by the program sends no change notification, so the handler is called
    // directly afterwards.
    m_cmbMode.SetCurSel(0);
    OnModeSelChange();
}

// A product comes from a fixed list and needs no lookup, so picking one enables the apply button
// at once. At the other scopes the picked code goes through the same checks as typed text, and an
// empty code is ignored.
void CDlgAutoHedgeDL::OnContractSelChange()
{
    if (CheckedLevel() == Level::Product) {
        EnableControl(m_btnApply, true);
        return;
    }
    const std::string code = PanelFamily::PickedCode(m_cmbContract);
    if (!code.empty())
        SelectContract(code);
}

// Runs on each edit of the text, so a half-typed code that the lookup does not know ends in
// RefuseContract until it is complete. A fixed list has no edit field and sends no such
// notification, which keeps product scope out of here.
void CDlgAutoHedgeDL::OnContractEditChange()
{
    PanelFamily::NarrowPicker(m_cmbContract);
    SelectContract(PickerText());
}

BOOL CDlgAutoHedgeDL::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    const HWND over = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    if (over != nullptr && (over == ::GetDlgItem(GetSafeHwnd(), 3449) || over == ::GetDlgItem(GetSafeHwnd(), 3451))) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
        // TRUE ends the handling of the message. Passing it on would let the default handling put
        // the normal cursor back.
        return TRUE;
    }
    return CDlgSelfHedgeBase::OnSetCursor(wnd, hitTest, message);
}

// The argument is the name of a configured link, not an address. The configuration service turns
// it into the address that the shell opens, and without that service the click does nothing.
void CDlgAutoHedgeDL::OpenHelp(const char* link)
{
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config == nullptr)
        return;
    std::string url;
    config->GetLinkUrl(link, url, 1);
    ::ShellExecute(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

void CDlgAutoHedgeDL::OnLevelHelpClicked() { OpenHelp("大商所自对冲颗粒度说明链接"); }
void CDlgAutoHedgeDL::OnModeHelpClicked() { OpenHelp("大商所自对冲方式说明链接"); }

// Builds the question shown before sending and needs a valid mode, which OnBtnApply checks
// beforehand. For X in row 0 at contract scope with quantity 5 it reads 对（X）期权合约，申请期权自对冲（5手），确认吗？
// With the answer no the quantity box is disabled, so it becomes 对所有（X）期权合约，申请不进行期权自对冲，确认吗？
std::string CDlgAutoHedgeDL::Confirmation(const std::string& text) const
{
    const DceMode& mode = kModes[Mode()];
    const bool quantity = IsEnabled(m_editVolume);
    std::string scope;
    switch (CheckedLevel()) {
    case Level::Product:
        scope = FormatText(mode.futures ? "（%s）品种内的所有期货合约" : "（%s）品种内的所有期权合约", text.c_str());
        break;
    case Level::Underlying:
        scope = FormatText("以（%s）为标的的所有期权合约", text.c_str());
        break;
    case Level::Contract:
        if (mode.futures)
            scope = FormatText(quantity ? "（%s）合约" : "所有（%s）合约", text.c_str());
        else
            scope = FormatText(quantity ? "（%s）期权合约" : "所有（%s）期权合约", text.c_str());
        break;
    case Level::All:
        scope = mode.futures ? "账户内所有期货合约" : "账户内所有期权合约";
        break;
    case Level::None:
        break;
    }
    std::string confirmation("对");
    confirmation.append(scope).append(IsChecked(m_btnYes) ? "，申请" : "，申请不进行").append(mode.text);
    if (quantity)
        confirmation.append("（").append(m_editVolume.GetText()).append("手）");
    confirmation.append("，确认吗？");
    return confirmation;
}

// Checks the input, asks for confirmation, rechecks the password and then builds and sends the
// request. Each failed step returns before anything is sent and leaves the entries on the page for
// another try.
void CDlgAutoHedgeDL::OnBtnApply()
{
    if (!OptionRequest::PassTradingGate(m_jsAccount, GetSafeHwnd()))
        return;
    const int mode = Mode();
    if (mode < 0)
        return;
    const Level level = CheckedLevel();
    const std::string text = PickerText();
    // An empty picker stops the request with a message for the scope. In the account-wide scope no
    // message is set, and the request goes on without a pick.
    if (text.empty()) {
        const char* missing = level == Level::Product      ? "请选择对冲品种！"
                              : level == Level::Underlying ? "请选择对冲标的！"
                              : level == Level::Contract   ? "请选择对冲合约！"
                                                           : nullptr;
        if (missing != nullptr) {
            Notice(missing, m_cmbContract);
            return;
        }
    }
    const bool withQuantity = IsEnabled(m_editVolume);
    if (withQuantity) {
        const std::string typed = m_editVolume.GetText();
        const long long quantity = TextToInt(typed); // clamped, never wrapped
        // An empty box and 0 give the first message, while 100000000 gives the range message
        // below. The smallest quantity accepted is 1 and the largest is 99999999.
        if (typed.empty() || quantity <= 0) {
            Notice("请输入对冲数量！", m_editVolume);
            return;
        }
        if (quantity > kMaxQuantity) {
            Notice("对冲数量范围：1~99999999，请重新输入！", m_editVolume);
            return;
        }
    }
    if (!Confirm(Confirmation(text), "确认提示"))
        return;
    Handle<EntityAccountI> account = Account();
    if (account == nullptr)
        return;
    if (!OptionRequest::RecheckPassword(m_jsAccount, "自对冲入口", "大商所自对冲：密码验证失败，自对冲申请终止。"))
        return;

    Json::Value item(Json::objectValue);
    item[FID_EXCHANGE] = "DCE";
    item[FID_VOLUME] = withQuantity ? m_editVolume.GetText() : IntToText(static_cast<int>(kMaxQuantity));
    item[FID_SELF_HEDGE_TYPE] = kModes[mode].type;
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    switch (level) {
    case Level::Product: {
        const auto& codes = kModes[mode].futures ? m_maps.futuresProductCodes : m_maps.optionProductCodes;
        // The map is keyed by the text in the picker and yields the product code for the request.
        // For text that is not in the map the field is left out.
        if (const auto found = codes.find(text); found != codes.end())
            item[FID_PRODUCT] = found->second;
        break;
    }
    case Level::Underlying: {
        if (const auto found = m_maps.underlyingIds.find(text); found != m_maps.underlyingIds.end())
            item[FID_UNDERLYING] = found->second;
        Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
        if (catalogue != nullptr && options != nullptr) {
            Json::Value key;
            catalogue->GetRelatedKey(key, m_stkCur);
            // The product is taken from the first related option that the account has data for. If
            // there is none, or its product is empty, the product of the chosen contract is used
            // below.
            std::vector<Zarn::STKPTR> related;
            options->QueryOptionList(related, key);
            for (const Zarn::STKPTR& option : related) {
                Json::Value inAccount;
                catalogue->GetAccountContractInfo(inAccount, m_jsAccount, option);
                if (!inAccount.isNull()) {
                    item[FID_PRODUCT] = JsonGetString(inAccount, FID_PRODUCT, "");
                    break;
                }
            }
        }
        if (JsonGetString(item, FID_PRODUCT, "").empty())
            item[FID_PRODUCT] = JsonGetString(m_jsContractInfo, FID_PRODUCT, "");
        break;
    }
    case Level::Contract:
        if (kModes[mode].futures) {
            Json::Value contract;
            if (catalogue != nullptr)
                catalogue->FindContract(contract, m_jsAccount, text);
            Json::Value platform;
            account->GetAccountInfo(platform, "PlatformInfo");
            // The checks run from the outside in: array, second element, object, member. Each
            // makes the next access valid, and if one fails the product is sent. Just the value
            // 206 leaves it out.
            const bool withoutProduct = !platform.isNull() && platform.isArray() && platform.size() > 1 &&
                                        platform[1].isObject() && platform[1].isMember("813") &&
                                        TextToInt(JsonGetString(platform[1], "813", "0")) == 206;
            if (!withoutProduct)
                item[FID_PRODUCT] = JsonGetString(contract, FID_PRODUCT, "");
        }
        item[FID_CONTRACT] = text;
        break;
    case Level::All:
        item[FID_CONTRACT] = "";
        item[FID_PRODUCT] = "";
        break;
    case Level::None:
        break;
    }
    item[FID_APPLY_HEDGE] = IsChecked(m_btnYes) ? "1" : "0";
    SendSelfHedge(*account, item);
    // Comes after sending because it clears the picker and the quantity and returns to the first
    // mode.
    OnBtnReset();
    StartFollowUps();
}
