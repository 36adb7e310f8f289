#include "HostMenus.h"

#include <algorithm>
#include <memory>

#include <ZarnHost/Host.h>
#include <ZarnHost/MainWindow.h>
#include <ZarnHost/PanelFunctions.h>
#include <ZarnHost/StockActivity.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnPlatform/Menu.h>
#include <ZarnPlatform/MsgBox.h>
#include <ZarnPlatform/Windows.h>

#include "DockedPanels.h"
#include "HostLayout.h"
#include "PanelFrames.h"

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ParamMap;
using Zarn::Interface::ZRXEngineI;
using Zarn::Interface::ZRXI;
using Zarn::Utility::Handle;

namespace {

// A content window that brings no size of its own starts in a frame this large.
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 360;

UINT FirstCommand(HostMenus::Which which)
{
    switch (which) {
    case HostMenus::Which::Instructs: return kFirstInstructCommand;
    case HostMenus::Which::Panels: return kFirstPanelCommand;
    case HostMenus::Which::Windows: return kFirstWindowCommand;
    }
    return 0;
}

std::string Value(const ParamMap& map, const char* key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string();
}

} // namespace

HostMenus::HostMenus(Host& host, HWND main, std::function<void()> showEmbedded)
    : m_host(host), m_main(main), m_showEmbedded(std::move(showEmbedded))
{
}

HostMenus::~HostMenus()
{
    for (const Page& page : m_pages)
        if (IsWindow(page.frame))
            DestroyWindow(page.frame);
    for (const auto& [number, frame] : m_dockFrames)
        if (IsWindow(frame))
            DestroyWindow(frame);
}

std::vector<HostMenus::Entry> HostMenus::Entries(Which which) const
{
    std::vector<Entry> entries;
    switch (which) {
    case Which::Instructs:
        for (const ParamMap& instruct : m_host.Instructs().ListInstructs()) {
            const std::string name = Value(instruct, "Instruct");
            const std::string shown = Value(instruct, "Name");
            if (!name.empty())
                entries.push_back({shown.empty() ? name : shown, name, 0});
        }
        break;
    case Which::Panels:
        if (AddinService(m_host) != nullptr)
            for (const DockedPanel& panel : DockedPanels())
                entries.push_back({panel.name, "", panel.number});
        break;
    case Which::Windows: {
        for (const ParamMap& type : m_host.ContentWindows().ListTypes()) {
            const std::string name = Value(type, "Type");
            std::string shown = Value(type, "MenuName");
            if (shown.empty())
                shown = Value(type, "Name");
            if (!name.empty())
                entries.push_back({shown.empty() ? name : shown, name, 0});
        }
        // Two types under one name are told apart by their type names.
        for (Entry& entry : entries)
            if (std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == entry.text; }) > 1)
                entry.text += " (" + entry.name + ")";
        break;
    }
    }
    return entries;
}

void HostMenus::Track(Which which, HWND button)
{
    const std::vector<Entry> entries = Entries(which);
    const UINT first = FirstCommand(which);
    HMENU menu = CreatePopupMenu();
    if (entries.empty())
        AppendMenu(menu, MF_STRING | MF_GRAYED, 0, "（无）");
    for (std::size_t i = 0; i < entries.size(); ++i)
        AppendMenu(menu, MF_STRING, first + static_cast<UINT>(i), entries[i].text.c_str());
    RECT below{};
    GetWindowRect(button, &below);
    const UINT picked = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, below.left, below.bottom, 0,
                                       m_main, nullptr);
    DestroyMenu(menu);
    if (picked >= first && picked < first + entries.size())
        Run(which, entries[picked - first]);
}

void HostMenus::Run(Which which, const Entry& entry)
{
    switch (which) {
    case Which::Instructs: {
        Json::Value result;
        m_host.Instructs().Execute(result, entry.name, Json::Value(), Json::Value());
        return;
    }
    case Which::Panels:
        if (EnsureLogin())
            ShowDockedPanel(entry);
        return;
    case Which::Windows:
        if (EnsureLogin())
            OpenContentWindow(entry);
        return;
    }
}

bool HostMenus::EnsureLogin()
{
    Handle<ZRXEngineI> engine = EngineService(m_host);
    if (engine == nullptr)
        return false;
    if (!engine->GetCurrentAccount().isNull())
        return true;
    // As the add-in's instructs do: the host's login runs, and the request goes on only after
    // a login.
    Json::Value params(Json::objectValue);
    params["MainLogin"] = "1";
    params["InvokeType"] = "1";
    Json::Value result;
    m_host.Instructs().Execute(result, "ZRXIShowLogin", params, Json::Value());
    return !engine->GetCurrentAccount().isNull();
}

void HostMenus::ShowDockedPanel(const Entry& entry)
{
    Handle<ZRXI> service = AddinService(m_host);
    Handle<ZRXEngineI> engine = EngineService(m_host);
    const DockedPanel* panel = FindDockedPanel(entry.panel);
    if (service == nullptr || engine == nullptr || panel == nullptr)
        return;
    if (panel->number == kEmbeddedPanel) {
        if (m_showEmbedded)
            m_showEmbedded();
        return;
    }
    const Json::Value account = engine->GetCurrentAccount();
    if (panel->number == kExerciseContainer) {
        // Modal over the main window, placed as the add-in's own "102-1515" places it.
        auto request = PanelRequest(m_main, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL, panel->number, "行权\\自对冲");
        CallPanelFunction(m_host, kAddinService, request, account, Placement(0, 0, 500, 500), Json::Value());
        return;
    }
    HWND& frame = m_dockFrames[panel->number];
    if (frame == nullptr || !IsWindow(frame)) {
        const int number = panel->number;
        PanelFrameHooks hooks;
        hooks.resized = [this, number](int width, int height) {
            auto it = m_dockPanels.find(number);
            if (it != m_dockPanels.end() && IsWindow(it->second))
                MoveWindow(it->second, 0, 0, width, height, TRUE);
        };
        hooks.closing = [this, number](HWND closing) {
            auto request = PanelRequest(closing, ZRXTemplate::FUNC_HIDE_DOCKED_PANEL, number, "");
            CallPanelFunction(m_host, kAddinService, request, Json::Value(), Json::Value(), Json::Value());
            ShowWindow(closing, SW_HIDE);
        };
        frame = CreatePanelFrame(m_main, panel->name, ScaledPixels(panel->width), ScaledPixels(panel->height),
                                 std::move(hooks));
        if (frame == nullptr)
            return;
    }
    RECT client{};
    GetClientRect(frame, &client);
    auto request = PanelRequest(frame, ZRXTemplate::FUNC_SHOW_DOCKED_PANEL, panel->number, panel->name);
    const std::int32_t shown = CallPanelFunction(m_host, kAddinService, request, account,
                                                 Placement(0, 0, client.right, client.bottom), Json::Value())
                                   .value_or(0);
    if (shown == 0) {
        MessageBox(m_main, (std::string("无法打开") + panel->name).c_str(), "提示", MB_OK);
        return;
    }
    m_dockPanels[panel->number] = HwndFromId(static_cast<std::uint32_t>(shown));
    ShowWindow(frame, SW_SHOW);
    SetActiveWindow(frame);
}

void HostMenus::OpenContentWindow(const Entry& entry)
{
    // The frame is known once made; its hooks find their page through it.
    auto made = std::make_shared<HWND>(nullptr);
    PanelFrameHooks hooks;
    hooks.resized = [this, made](int width, int height) {
        for (const Page& page : m_pages)
            if (page.frame == *made && page.window != nullptr)
                page.window->Move(0, 0, width, height);
    };
    hooks.closing = [this](HWND closing) { ClosePage(closing); };
    HWND frame = CreatePanelFrame(m_main, entry.text, ScaledPixels(kPageWidth), ScaledPixels(kPageHeight),
                                  std::move(hooks));
    if (frame == nullptr)
        return;
    *made = frame;
    Handle<ContentWindowI> window =
        m_host.ContentWindows().CreateContentWindow(entry.name, {{"PageHwnd", std::to_string(HwndToId(frame))}});
    if (window == nullptr) {
        DestroyWindow(frame);
        MessageBox(m_main, ("没有组件提供窗口类型 " + entry.name).c_str(), "提示", MB_OK);
        return;
    }
    m_pages.push_back({frame, window});
    // The frame takes the size the window was made with.
    if (HWND dialog = window->GetHwnd()) {
        RECT rect{};
        GetWindowRect(dialog, &rect);
        if (rect.right > rect.left && rect.bottom > rect.top)
            SizePanelFrame(frame, rect.right - rect.left, rect.bottom - rect.top);
    }
    RECT client{};
    GetClientRect(frame, &client);
    window->Move(0, 0, client.right, client.bottom);
    window->Show(true);
    // A window opened now follows the host's contract from the start.
    const Zarn::STKPTR current = CurrentContract(m_host);
    if (current.IsValid()) {
        Json::Value options(Json::objectValue);
        options["ActivityFromMarket"] = true;
        ChangeStock(m_host, window, current, options);
    }
    ShowWindow(frame, SW_SHOW);
    SetActiveWindow(frame);
}

void HostMenus::ClosePage(HWND frame)
{
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& page) { return page.frame == frame; });
    if (it == m_pages.end())
        return;
    Handle<ContentWindowI> window = std::move(it->window);
    m_pages.erase(it);
    if (window != nullptr)
        m_host.ContentWindows().CloseWindow(window);
    window = nullptr;
    if (IsWindow(frame))
        DestroyWindow(frame);
}

void HostMenus::Prune()
{
    const auto open = m_host.ContentWindows().Windows();
    std::vector<HWND> gone;
    for (const Page& page : m_pages)
        if (std::none_of(open.begin(), open.end(), [&](const auto& w) { return w.GetRaw() == page.window.GetRaw(); }))
            gone.push_back(page.frame);
    for (HWND frame : gone)
        ClosePage(frame);
}

void HostMenus::Release()
{
    while (!m_pages.empty())
        ClosePage(m_pages.back().frame);
    for (const auto& [number, frame] : m_dockFrames)
        if (IsWindow(frame))
            ShowWindow(frame, SW_HIDE);
    m_dockPanels.clear();
}

} // namespace Zarn::Host
