// The host's frame hands every window a component unregisters to its handler, and the main
// window runs deferred tasks from its message loop only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnHost/HostWindows.h>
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
using Zarn::Utility::Handle;

// Covers both halves of closing a window: the frame tells the handler during UnregisterWindow, and
// the work the handler puts off runs only when messages are pumped.
TEST(HostFrame, AnUnregisteredWindowReachesTheHandlerAndItsTaskRunsFromTheLoop)
{
    TempDir dir;
    HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = "-";
    options.delivery = MsgCentre::Delivery::Manual;
    options.windows = true;
    Host host(options);
    // RunLater posts to the host's windows, so without a main window the rest could not work.
    ASSERT_NE(host.Windows().main, nullptr);

    Handle<ContentWindowI> window(new PlainContentWindow("Plain", host.KernelHandle().GetRaw()));
    host.Frame().RegisterWindow(window, {});
    std::vector<std::string> seen;
    // The handler runs inside the unregister call, so it only queues its follow-up and lets the
    // frame finish first.
    host.Frame().SetUnregisterHandler([&](Handle<ContentWindowI> handed) {
        seen.push_back(handed.GetRaw() == window.GetRaw() ? "handed back" : "another window");
        EXPECT_TRUE(Zarn::Host::RunLater(host.Windows(), [&] { seen.push_back("later"); }));
    });

    host.Frame().UnregisterWindow(window);
    EXPECT_EQ(seen, std::vector<std::string>{"handed back"}) << "the task waits for the loop";
    // Pumping the waiting messages is what runs the queued task; the list grows only here.
    host.Pump().DeliverWaiting();
    EXPECT_EQ(seen, (std::vector<std::string>{"handed back", "later"}));

    host.Frame().UnregisterWindow(window); // no longer registered: nothing to hand back
    host.Pump().DeliverWaiting();
    EXPECT_EQ(seen.size(), 2u);

    ASSERT_TRUE(Zarn::Host::RunLater(host.Windows(), [&] { seen.push_back("dropped"); }));
    // The task was accepted, so its message may still be waiting; the pump that follows must find
    // nothing to run.
    Zarn::Host::DropPendingTasks();
    host.Pump().DeliverWaiting();
    EXPECT_EQ(seen.size(), 2u) << "a dropped task never runs";
}

} // namespace
