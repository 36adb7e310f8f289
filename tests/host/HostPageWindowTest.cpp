// The host's page: a window the host opens there fills it, and fills it again when the page
// changes size with the main window.
#include <gtest/gtest.h>

#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/Handle.h>

#include "TempDir.h"
#include "component/PlainContentWindow.h"

namespace {

using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::PlainContentWindow;
using Zarn::Host::Testing::TempDir;
using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ParamMap;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// Stands in for a real window and keeps a record: Move only notes the rectangle it was given,
// while ExecuteCommand notes the command and still answers through the base class. The test reads
// both lists to count what the page did.
class PlacedWindow : public PlainContentWindow {
public:
    PlacedWindow() : PlainContentWindow("Placed", nullptr) {}
    void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override
    {
        // RECT holds edges, not sizes, so Move(10, 20, 300, 200) is kept as {10, 20, 310, 220}.
        // That makes it directly comparable with a client rectangle.
        moves.push_back(RECT{x, y, x + width, y + height});
    }
    std::shared_ptr<std::string> ExecuteCommand(const std::string& command, const ParamMap& params) override
    {
        commands.push_back(command);
        return PlainContentWindow::ExecuteCommand(command, params);
    }
    std::vector<RECT> moves;
    std::vector<std::string> commands;
};

class OneWindowProvider : public Zarn::Interface::ContentWindowProviderI {
public:
    Handle<ContentWindowI> Create(const std::string&, const ParamMap&) override
    {
        auto window = MakeShared<PlacedWindow>();
        // The raw pointer owns nothing. It is good only as long as a handle to the window exists,
        // and back() is the window made last.
        made.push_back(window.GetRaw());
        return window;
    }
    std::shared_ptr<Zarn::Interface::ParamMapList> GetTypes() override
    {
        return std::make_shared<Zarn::Interface::ParamMapList>();
    }
    std::vector<PlacedWindow*> made;
};

RECT ClientOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(HostPage, AWindowOpenedInThePageFillsItAndFollowsItsSize)
{
    TempDir dir;
    HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = "-";
    options.delivery = MsgCentre::Delivery::Manual;
    options.windows = true;
    Host host(options);
    auto provider = MakeShared<OneWindowProvider>();
    host.ContentWindows().RegisterProvider(provider);
    const HWND page = host.Windows().page;
    ASSERT_NE(page, nullptr);

    Handle<ContentWindowI> opened = host.ContentWindows().OpenInPage("Placed", {});
    ASSERT_NE(opened, nullptr);
    // The same window as `opened`, seen as the recording type. `opened` stays in scope to the end
    // of the test and keeps this reference valid.
    PlacedWindow& window = *provider->made.back();
    EXPECT_EQ(window.GetParent(), page);
    EXPECT_TRUE(window.IsShown());
    ASSERT_EQ(window.moves.size(), 1u);
    EXPECT_TRUE(Same(window.moves[0], ClientOf(page)));
    EXPECT_EQ(window.commands, std::vector<std::string>{"UpdateWindowData"}) << "told to apply its data once in place";

    // The flags make the call ignore the position and the z-order, so only the size changes. No
    // messages are pumped afterwards, so the page must place its window before SetWindowPos
    // returns.
    SetWindowPos(host.Windows().main, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(window.moves.size(), 2u);
    EXPECT_TRUE(Same(window.moves[1], ClientOf(page)));
    // Shows that the page really became narrower; a second move with the old size would fail here.
    EXPECT_LT(window.moves[1].right, window.moves[0].right);

    // A window made for a component is placed by the component, not by the page.
    host.ContentWindows().CreateContentWindow("Placed", {});
    EXPECT_TRUE(provider->made.back()->moves.empty());
    SetWindowPos(host.Windows().main, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(provider->made.back()->moves.empty());
    // Three moves: the opening, 700 by 500 and 800 by 600. The last one proves that the resize did
    // reach the page, so the component window's empty list means it was left alone.
    EXPECT_EQ(window.moves.size(), 3u);
}

} // namespace
