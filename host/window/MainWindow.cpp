#include <ZarnHost/MainWindow.h>

#include <algorithm>
#include <atomic>

#include <ZarnHost/Host.h>
#include <ZarnHost/PanelFunctions.h>
#include <ZarnHost/StockActivity.h>
#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Windows.h>

#include "AccountLists.h"
#include "DockedPanels.h"
#include "HostLayout.h"
#include "HostMenus.h"
#include "QuoteBoard.h"

namespace Zarn::Host {

using Zarn::Utility::Handle;

namespace {

constexpr UINT kAccountChanged = WM_APP + 0x3F10;
constexpr UINT_PTR kRefreshTimer = 0x3F11;
// The work area of the board's embedded order panel: the quote board.
constexpr std::int32_t kBoardWorkArea = 1;

// Sizes at 96 dots per inch.
constexpr int kStripHeight = 32;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kEmbeddedWidth = 224;
constexpr int kEmbeddedHeight = 226;
constexpr int kPageMinWidth = 480;

struct StripButton {
    int id;
    const char* text;
};
constexpr StripButton kButtons[] = {
    {kInstructsButton, "指令"}, {kPanelsButton, "面板"}, {kWindowsButton, "窗口"}, {kLockButton, "锁定交易"}};

// What the engine announces that changes the account's lists or the strip.
constexpr std::uint32_t kWatched[] = {
    Zarn::Interface::kMsgAccountSwitched, Zarn::Interface::kMsgPositionsChanged, Zarn::Interface::kMsgOrderChanged,
    Zarn::Interface::kMsgTrade, Zarn::Interface::kMsgTradingLockChanged};

// On the centre's thread: one wake-up of the main window for any number of changes.
class AccountWatch : public Zarn::Interface::MsgHandlerI {
public:
    explicit AccountWatch(HWND main) : m_main(main) {}

    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    void OnZarnNotify(std::uint32_t, const Json::Value&, const Json::Value&) override
    {
        if (!m_pending.exchange(true))
            PostMessage(m_main, kAccountChanged, 0, 0);
    }
    // The main window took the wake-up; the next change wakes it again.
    void Taken() { m_pending = false; }

private:
    HWND m_main;
    std::atomic<bool> m_pending{false};
};

std::string WindowText(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetTextIfChanged(HWND hwnd, const std::string& text)
{
    if (WindowText(hwnd) != text)
        SetWindowText(hwnd, text.c_str());
}

bool HoldsShownWindow(HWND page)
{
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) != 0)
            return true;
    return false;
}

} // namespace

struct MainWindow::Impl : std::enable_shared_from_this<MainWindow::Impl> {
    explicit Impl(Host& h) : host(h) {}

    bool Build();
    void Teardown();
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Layout();
    void Tick();
    void AccountChanged();
    void UpdateStrip();
    void OnCommand(int id);
    void OnNotify(const NMHDR& header, LPARAM lParam);
    void SelectContract(const Zarn::STKPTR& stk);
    void FollowCurrent();
    void ShowEmbedded();
    RECT EmbeddedSlot() const;
    void ReleaseComponentWindows();

    Host& host;
    HWND main = nullptr;
    HWND page = nullptr;
    WNDPROC previous = nullptr;
    std::vector<HWND> strip;
    HWND accountLine = nullptr;
    QuoteBoard board;
    AccountList positions;
    AccountList orders;
    std::unique_ptr<HostMenus> menus;
    Handle<AccountWatch> watch;
    HWND embedded = nullptr;
    Zarn::STKPTR shown; // the board's contract
    bool selecting = false;
    bool pageInUse = false;
    std::function<void()> closing;
};

namespace {

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow::Impl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const WNDPROC previous = self->previous;
    LRESULT result = 0;
    if (self->OnMessage(message, wParam, lParam, result))
        return result;
    return CallWindowProc(previous, hwnd, message, wParam, lParam);
}

} // namespace

bool MainWindow::Impl::Build()
{
    main = host.Windows().main;
    page = host.Windows().page;
    if (main == nullptr || !IsWindow(main))
        return false;
    Zarn::Platform::RegisterStandardControls();
    for (const StripButton& button : kButtons)
        strip.push_back(CreateWindowEx(0, WC_BUTTON, button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0,
                                       main, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(button.id)), nullptr,
                                       nullptr));
    accountLine = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 0, 0, 0, 0, main,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kAccountLine)), nullptr, nullptr);
    if (!board.Create(main, kQuoteBoard, host) || !positions.Create(main, kPositionList, host, AccountList::Kind::Positions) ||
        !orders.Create(main, kOrderList, host, AccountList::Kind::WorkingOrders))
        return false;
    std::weak_ptr<Impl> weak = weak_from_this();
    menus = std::make_unique<HostMenus>(host, main, [weak] {
        if (auto self = weak.lock())
            self->ShowEmbedded();
    });
    watch = Handle<AccountWatch>(new AccountWatch(main));
    for (std::uint32_t id : kWatched)
        host.Normal().Subscribe(id, watch);

    SetWindowLongPtr(main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainProc)));
    SetTimer(main, kRefreshTimer, kMainWindowRefreshMs, nullptr);
    UpdateStrip();
    Layout();
    return true;
}

void MainWindow::Impl::Teardown()
{
    if (watch != nullptr) {
        for (std::uint32_t id : kWatched)
            host.Normal().Unsubscribe(id, watch);
        watch = nullptr;
    }
    menus.reset();
    if (main == nullptr || !IsWindow(main)) {
        main = nullptr;
        return;
    }
    KillTimer(main, kRefreshTimer);
    if (previous != nullptr)
        SetWindowLongPtr(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    SetWindowLongPtr(main, GWLP_USERDATA, 0);
    // The main window goes back to its plain face: the page fills it again.
    for (HWND hwnd : strip)
        DestroyWindow(hwnd);
    for (HWND hwnd : {accountLine, board.Hwnd(), positions.Hwnd(), orders.Hwnd()})
        if (hwnd != nullptr)
            DestroyWindow(hwnd);
    RECT client{};
    GetClientRect(main, &client);
    if (page != nullptr && IsWindow(page))
        MoveWindow(page, 0, 0, client.right, client.bottom, TRUE);
    main = nullptr;
}

bool MainWindow::Impl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SIZE:
        Layout();
        return true;
    case WM_TIMER:
        if (wParam != kRefreshTimer)
            return false;
        Tick();
        return true;
    case kAccountChanged:
        AccountChanged();
        return true;
    case WM_CLOSE:
        if (!closing)
            return false;
        closing();
        return true;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED || lParam == 0)
            return false;
        OnCommand(LOWORD(wParam));
        return true;
    case WM_NOTIFY:
        if (lParam == 0)
            return false;
        OnNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
        result = 0;
        return true;
    case WM_DESTROY:
        // The host ends its main window: nothing here touches it again.
        if (watch != nullptr)
            for (std::uint32_t id : kWatched)
                host.Normal().Unsubscribe(id, watch);
        watch = nullptr;
        KillTimer(main, kRefreshTimer);
        SetWindowLongPtr(main, GWLP_USERDATA, 0);
        SetWindowLongPtr(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        result = CallWindowProc(previous, main, message, wParam, lParam);
        main = nullptr;
        return true;
    default:
        return false;
    }
}

RECT MainWindow::Impl::EmbeddedSlot() const
{
    RECT client{};
    GetClientRect(main, &client);
    const int pageWidth = pageInUse ? std::max(ScaledPixels(kPageMinWidth), client.right * 2 / 5) : 0;
    const int right = std::max(client.right - pageWidth, ScaledPixels(kEmbeddedWidth));
    const int top = ScaledPixels(kStripHeight);
    return RECT{right - ScaledPixels(kEmbeddedWidth), top, right, top + ScaledPixels(kEmbeddedHeight)};
}

void MainWindow::Impl::Layout()
{
    if (main == nullptr)
        return;
    RECT client{};
    GetClientRect(main, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int gap = ScaledPixels(4);
    int x = gap;
    for (HWND button : strip) {
        MoveWindow(button, x, gap, ScaledPixels(kButtonWidth), ScaledPixels(kButtonHeight), TRUE);
        x += ScaledPixels(kButtonWidth) + gap;
    }
    MoveWindow(accountLine, x + gap, gap, std::max(width - x - 2 * gap, 0), ScaledPixels(kButtonHeight), TRUE);

    const RECT slot = EmbeddedSlot();
    const int top = slot.top;
    const int left = slot.right; // the page's left edge
    const int lists = std::clamp(height * 3 / 10, ScaledPixels(120), ScaledPixels(280));
    const int listsTop = std::max(height - lists, slot.bottom);
    MoveWindow(board.Hwnd(), 0, top, slot.left, std::max(listsTop - top, 0), TRUE);
    if (embedded != nullptr && IsWindow(embedded))
        MoveWindow(embedded, slot.left, slot.top, slot.right - slot.left, slot.bottom - slot.top, TRUE);
    MoveWindow(positions.Hwnd(), 0, listsTop, left / 2, std::max(height - listsTop, 0), TRUE);
    MoveWindow(orders.Hwnd(), left / 2, listsTop, left - left / 2, std::max(height - listsTop, 0), TRUE);
    if (page != nullptr && IsWindow(page))
        MoveWindow(page, left, top, std::max(width - left, 0), std::max(height - top, 0), TRUE);
}

void MainWindow::Impl::Tick()
{
    board.Refresh();
    positions.Refresh();
    FollowCurrent();
    UpdateStrip();
    if (menus != nullptr)
        menus->Prune();
    const bool inUse = page != nullptr && IsWindow(page) && HoldsShownWindow(page);
    if (inUse != pageInUse) {
        pageInUse = inUse;
        Layout();
    }
}

void MainWindow::Impl::AccountChanged()
{
    if (watch != nullptr)
        watch->Taken();
    positions.Refresh();
    orders.Refresh();
    UpdateStrip();
}

void MainWindow::Impl::UpdateStrip()
{
    Handle<Zarn::Interface::ZRXEngineI> engine = EngineService(host);
    if (engine == nullptr)
        return;
    const Json::Value account = engine->GetCurrentAccount();
    const bool locked = engine->IsTradingLocked();
    std::string line = "未登录";
    if (account.isObject())
        line = "账户 " + account["AccountID"].asString() + " " + account["AccountName"].asString();
    if (locked)
        line += "　交易已锁定";
    SetTextIfChanged(accountLine, line);
    SetTextIfChanged(strip.back(), locked ? "解锁交易" : "锁定交易");
}

void MainWindow::Impl::OnCommand(int id)
{
    const auto button = std::find_if(strip.begin(), strip.end(), [&](HWND hwnd) { return GetDlgCtrlID(hwnd) == id; });
    if (button == strip.end() || menus == nullptr)
        return;
    switch (id) {
    case kInstructsButton: menus->Track(HostMenus::Which::Instructs, *button); break;
    case kPanelsButton: menus->Track(HostMenus::Which::Panels, *button); break;
    case kWindowsButton: menus->Track(HostMenus::Which::Windows, *button); break;
    case kLockButton:
        // As the user's lock in a real host: through the engine, which tells the panels.
        if (Handle<Zarn::Interface::ZRXEngineI> engine = EngineService(host))
            engine->SetTradingLocked(!engine->IsTradingLocked());
        UpdateStrip();
        break;
    default: break;
    }
}

void MainWindow::Impl::OnNotify(const NMHDR& header, LPARAM lParam)
{
    if (header.hwndFrom == board.Hwnd() && header.code == LVN_ITEMCHANGED && !selecting) {
        const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
            SelectContract(board.RecordAt(change.iItem));
        return;
    }
    if (header.hwndFrom == positions.Hwnd() && header.code == NM_DBLCLK) {
        const auto& activate = *reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        const Json::Value& row = positions.Record(activate.iItem);
        if (row.isNull())
            return;
        std::weak_ptr<Impl> weak = weak_from_this();
        std::string error;
        ChoosePositionRow(host, row, [weak](const Zarn::STKPTR& stk) {
            if (auto self = weak.lock())
                self->SelectContract(stk);
        }, error);
    }
}

void MainWindow::Impl::SelectContract(const Zarn::STKPTR& stk)
{
    if (!stk.IsValid())
        return;
    if (const int row = board.RowOf(stk); row >= 0 && row != board.Table().Selected()) {
        selecting = true;
        board.Table().Select(row);
        selecting = false;
    }
    shown = stk;
    MakeCurrentContract(host, stk);
    ShowEmbedded();
}

void MainWindow::Impl::FollowCurrent()
{
    // A contract made current elsewhere (a panel, a script) moves the board's selection and its
    // embedded panel; the windows that follow it were told by whoever changed it.
    const Zarn::STKPTR current = CurrentContract(host);
    if (!current.IsValid() || SameContract(current, shown))
        return;
    if (const int row = board.RowOf(current); row >= 0) {
        selecting = true;
        board.Table().Select(row);
        selecting = false;
    }
    shown = current;
    ShowEmbedded();
}

void MainWindow::Impl::ShowEmbedded()
{
    if (!shown.IsValid()) {
        // From the menu before any choice: the board's first contract.
        if (board.Table().RowCount() > 0)
            SelectContract(board.RecordAt(std::max(board.Table().Selected(), 0)));
        return;
    }
    Handle<Zarn::Interface::ZRXI> service = AddinService(host);
    Handle<Zarn::Interface::ZRXEngineI> engine = EngineService(host);
    if (service == nullptr || engine == nullptr || main == nullptr)
        return;
    const Json::Value account = engine->GetCurrentAccount();
    if (account.isNull())
        return;
    const DockedPanel* panel = FindDockedPanel(kEmbeddedPanel);
    auto request = PanelRequest(main, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL, kEmbeddedPanel, panel->name);
    request.nWorkArea = kBoardWorkArea;
    const RECT slot = EmbeddedSlot();
    Json::Value placement = Placement(slot.left, slot.top, slot.right, slot.bottom);
    placement["stk"]["MarketID"] = shown.MarketID;
    placement["stk"]["ZRCode"] = shown.ZRCode;
    placement["stk"]["Market"] = shown.Market;
    placement["stk"]["Serial"] = shown.Serial;
    const std::int32_t made = CallPanelFunction(host, kAddinService, request, account, placement, Json::Value()).value_or(0);
    embedded = made != 0 ? HwndFromId(static_cast<std::uint32_t>(made)) : nullptr;
}

void MainWindow::Impl::ReleaseComponentWindows()
{
    if (embedded != nullptr && IsWindow(embedded)) {
        // A close that names the instance's own window destroys it.
        auto request = PanelRequest(embedded, ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL, kEmbeddedPanel, "");
        request.nWorkArea = kBoardWorkArea;
        CallPanelFunction(host, kAddinService, request, Json::Value(), Json::Value(), Json::Value());
    }
    embedded = nullptr;
    shown = Zarn::STKPTR{};
    if (menus != nullptr)
        menus->Release();
}

MainWindow::MainWindow(Host& host) : m_impl(std::make_shared<Impl>(host))
{
    if (!m_impl->Build())
        m_impl->Teardown();
}

MainWindow::~MainWindow()
{
    m_impl->Teardown();
}

bool MainWindow::IsBuilt() const
{
    return m_impl->main != nullptr;
}

HWND MainWindow::EmbeddedPanel() const
{
    return m_impl->embedded;
}

void MainWindow::ReleaseComponentWindows()
{
    m_impl->ReleaseComponentWindows();
}

void MainWindow::SetCloseHandler(std::function<void()> closing)
{
    m_impl->closing = std::move(closing);
}

} // namespace Zarn::Host
