// The GTK display on a virtual display (run by with_xvfb.sh): windows shown, placed, titled and
// painted as the window system has them; input, the input method and capture from GTK.
#include <ZarnPlatform/GtkDisplay.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace P = Zarn::Platform;
namespace T = Zarn::Platform::Testing;

namespace {

// Windows of this class act as probes. Each one paints itself in a flat colour that the test
// chose, so reading one screen pixel tells which window, and which of its pictures, has arrived
// there.
constexpr const char* kSolid = "ZarnDisplayTestSolid";

// A GTK critical is a call on something dead or never made: it ends the test run.
const bool g_criticalsFatal = [] {
    // This runs while the program's globals are initialised, before main, so it also covers the
    // opening of the display in the suites' set-up. G_LOG_FATAL_MASK stays in the mask to keep
    // GLib's errors fatal next to the criticals.
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    return true;
}();

// The position is in client coordinates of the window that got the press. A null hwnd means no
// press since the record was last cleared.
struct Press {
    HWND hwnd = nullptr;
    POINT at{};
};
Press g_lastPress;

// Fills its client area with the colour kept in its user data; remembers the last left press.
LRESULT CALLBACK SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The press is only noted here. The message goes on to DefWindowProc below like any other.
    if (message == WM_LBUTTONDOWN)
        g_lastPress = Press{hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
    if (message == WM_PAINT) {
        // BeginPaint marks the damaged area as valid. Without it the window would stay damaged and
        // WM_PAINT would keep coming, so pumping until idle could not end.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Nonzero says the background is done. WM_PAINT fills the whole client area, so a default
    // erase would add nothing.
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The tests of a suite share one attached display, while every test makes and destroys its own
// windows. A derived fixture is a suite of its own to GoogleTest, so the static set-up and
// tear-down run again for it unless it hides them.
class GtkDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        auto display = P::OpenGtkDisplay(why);
        ASSERT_NE(display, nullptr) << why;
        // The plain pointer is taken before the move below gives the ownership away. It is valid
        // only until DetachDisplay, which is why the tear-down clears it.
        s_display = display.get();
        P::AttachDisplay(std::move(display));
        RegisterSolid();
    }
    static void RegisterSolid()
    {
        WNDCLASS wc;
        wc.lpfnWndProc = SolidProc;
        wc.lpszClassName = kSolid;
        RegisterClass(&wc); // fails harmlessly when a suite before registered it
    }
    static void TearDownTestSuite()
    {
        P::DetachDisplay();
        s_display = nullptr;
    }
    void TearDown() override
    {
        T::ResetInput();
        // An observer may capture locals of the test body by reference, as the damage test's does.
        // Left in place, a later redraw would call it with those locals gone.
        P::SetRedrawObserver(nullptr);
    }

    // Makes a probe window from edges, not from a size: {100, 100, 500, 300} is 400 wide and 200
    // high. With a parent it becomes a child placed in the parent's client area, without one a
    // popup placed on the screen.
    static HWND Solid(HWND parent, RECT r, COLORREF colour, const char* caption = "", DWORD style = WS_VISIBLE)
    {
        style |= parent ? WS_CHILD : WS_POPUP;
        // Created hidden even when WS_VISIBLE was asked for, because SolidProc reads the colour
        // from the user data. Shown at once, the window could paint its first picture before the
        // colour is stored.
        HWND hwnd = CreateWindowEx(0, kSolid, caption, style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
            r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        if (style & WS_VISIBLE)
            ShowWindow(hwnd, SW_SHOW);
        return hwnd;
    }
    // Serves the thread (and so the display) until `done` holds; false after three seconds.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit at three seconds even if the system time is changed
        // during a run.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) {
            T::PumpUntilIdle();
            // The condition is tried after each round of pumping and may run many times. Callers
            // use this to look a window up again each time and keep the result, as in `gw =
            // GtkWindowTitled(...)`.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Finds the GTK side of a window by its caption, hidden windows included. The pointer is
    // borrowed, and with two equal titles the later one in the list wins, so windows that exist
    // together need different captions.
    static GtkWindow* GtkWindowTitled(const std::string& title)
    {
        GtkWindow* found = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l; l = l->next) {
            const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
            if (t && title == t)
                found = GTK_WINDOW(l->data);
        }
        // Frees only the list. The windows in it belong to GTK.
        g_list_free(all);
        return found;
    }
    // Mapped as far as the X server is concerned, not just asked to be.
    static bool Mapped(GtkWindow* window)
    {
        // The order of the tests matters: the null check lets callers pass a failed lookup
        // straight in, and a mapped widget is sure to have the GDK window that the last test
        // reads.
        return window && gtk_widget_get_mapped(GTK_WIDGET(window)) &&
            !(gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(window))) & GDK_WINDOW_STATE_WITHDRAWN);
    }
    // Gives the place on the screen and the size in GTK's logical units. These are device pixels
    // divided by the scale, so the tests divide their Win32 numbers by Scale() before comparing.
    static GdkRectangle Placed(GtkWindow* window)
    {
        GdkRectangle r{};
        GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(window));
        gdk_window_get_origin(gw, &r.x, &r.y);
        r.width = gdk_window_get_width(gw);
        r.height = gdk_window_get_height(gw);
        return r;
    }
    // The colour on the screen at a point, as 0x00BBGGRR.
    static COLORREF ScreenPixel(POINT at)
    {
        // Reads from the root window, so this is what the screen really shows there, including
        // another window lying on top. The point is in logical units.
        GdkPixbuf* pixel = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at.x, at.y, 1, 1);
        // RGB() leaves the top byte zero, so this value equals no real colour. A failed read
        // therefore never matches, and a waiting PumpUntil simply tries again.
        if (!pixel)
            return 0xFFFFFFFF;
        const guchar* p = gdk_pixbuf_get_pixels(pixel);
        COLORREF c = RGB(p[0], p[1], p[2]);
        g_object_unref(pixel);
        return c;
    }
    // GDK_SCALE unset, zero or not a number counts as 1, which keeps the divisions by the scale
    // valid.
    static int Scale() { return std::max(1, std::atoi(std::getenv("GDK_SCALE") ? std::getenv("GDK_SCALE") : "1")); }

    static P::Display* s_display;
};

P::Display* GtkDisplay::s_display = nullptr;

TEST_F(GtkDisplay, TheDisplaysScaleSetsTheDpiAndTheWindowsLogicalSize)
{
    // With GDK_SCALE=2 the DPI must be 192, and the window from 100 to 500 across and 100 to 300
    // down must be a GTK window at x 50, 200 wide and 100 high.
    EXPECT_EQ(GetProcessDpi(), 96 * Scale());
    HWND w = Solid(nullptr, {100, 100, 500, 300}, RGB(0, 0, 255), "缩放");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("缩放")); }));
    GdkRectangle r = Placed(gw);
    EXPECT_EQ(r.x, 100 / Scale());
    EXPECT_EQ(r.width, 400 / Scale());
    EXPECT_EQ(r.height, 200 / Scale());
    DestroyWindow(w);
}

TEST_F(GtkDisplay, AShownWindowIsAnUndecoratedGtkWindowOfItsPlaceSizeAndCaption)
{
    HWND w = Solid(nullptr, {120, 140, 420, 340}, RGB(0, 128, 0), "下单确认");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("下单确认")); }));
    EXPECT_FALSE(gtk_window_get_decorated(gw));
    if (Scale() == 1) {
        GdkRectangle r = Placed(gw);
        EXPECT_EQ(r.x, 120);
        EXPECT_EQ(r.y, 140);
        EXPECT_EQ(r.width, 300);
        EXPECT_EQ(r.height, 200);
    }

    SetWindowText(w, "委托");
    // Comparing with gw shows that the same GTK window was retitled, not replaced by a new one.
    EXPECT_TRUE(PumpUntil([&] { return GtkWindowTitled("委托") == gw; }));
    SetWindowPos(w, nullptr, 200, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(PumpUntil([&] { return Placed(gw).x == 200 / Scale() && Placed(gw).y == 220 / Scale(); }));
    ShowWindow(w, SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !Mapped(gw); }));

    // The extra reference keeps the object's memory valid while DestroyWindow runs. GTK lists
    // hidden toplevels too, so finding no such title afterwards means the window was destroyed and
    // not just unmapped.
    g_object_ref(gw);
    DestroyWindow(w);
    T::PumpUntilIdle();
    EXPECT_EQ(GtkWindowTitled("委托"), nullptr);
    g_object_unref(gw);
}

TEST_F(GtkDisplay, PlacesFollowTheLastAskedAndAWindowManagersMoveIsTakenOver)
{
    HWND w = Solid(nullptr, {100, 400, 300, 500}, RGB(0, 0, 0), "位置");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("位置")); }));
    int s = Scale();
    // Moves in quick succession: the reports of the earlier ones must not pull the window back.
    for (int x : {120, 160, 200, 240}) {
        SetWindowPos(w, nullptr, x, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        T::PumpUntilIdle();
    }
    // Reaching 240 is only half of the check. GetWindowRect then shows that the window system's
    // own record was not set back by a late report of 120, 160 or 200.
    EXPECT_TRUE(PumpUntil([&] { return Placed(gw).x == 240 / s; }));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 240);

    // A move nobody in the window system asked for, as a window manager makes it.
    gtk_window_move(gw, 300 / s, 460 / s);
    // The move was made in whole logical units, so it comes back as a multiple of the scale. At
    // scale 3, 460 becomes 153 units and returns as 459. The call inside the condition also
    // refreshes r, so the failure message prints the last place seen.
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(w, &r) && r.left == 300 / s * s && r.top == 460 / s * s; }))
        << r.left << "," << r.top;
    DestroyWindow(w);
}

TEST_F(GtkDisplay, TheKeyboardGivenToAWindowActivatesItUnlessAModalDialogDisablesIt)
{
    HWND first = Solid(nullptr, {1000, 100, 1200, 200}, RGB(0, 0, 0), "甲");
    HWND second = Solid(nullptr, {1000, 300, 1200, 400}, RGB(0, 0, 0), "乙");
    GtkWindow* a = nullptr;
    GtkWindow* b = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(a = GtkWindowTitled("甲")) && Mapped(b = GtkWindowTitled("乙")); }));
    // The window shown last is the active one, so the focus change below has something to change.
    ASSERT_EQ(GetActiveWindow(), second);

    // The focus is asked for through GDK, not through SetActiveWindow, so the window system can
    // learn of it only from the display's report.
    gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(a)), GDK_CURRENT_TIME);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == first; }));

    EnableWindow(first, FALSE);
    SetActiveWindow(second);
    // The wait lets the keyboard really arrive at the second window. Otherwise the attempt on the
    // disabled one would not start from a settled state.
    ASSERT_TRUE(PumpUntil([&] { return gtk_window_is_active(b); }));
    gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(a)), GDK_CURRENT_TIME);
    // The disabled window stays inactive and the active one gets the keyboard back.
    EXPECT_TRUE(PumpUntil([&] { return gtk_window_is_active(b); }));
    EXPECT_EQ(GetActiveWindow(), second);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(GtkDisplay, ThePictureReachesTheScreenAndARepaintRedrawsOnlyItsDamage)
{
    HWND top = Solid(nullptr, {300, 300, 500, 420}, RGB(255, 0, 0), "画面");
    // The child has its parent's colour at first. In screen pixels it covers 320 to 360 by 330 to
    // 350, so the probe at (340, 340) lies inside it and the one at (400, 400) only in the parent.
    HWND child = Solid(top, {20, 30, 60, 50}, RGB(255, 0, 0));
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("画面")); }));
    int s = Scale();
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({(300 + 100) / s, (300 + 100) / s}) == RGB(255, 0, 0); }));

    std::vector<RECT> redrawn;
    // Installed only after the first picture is on the screen, so the painting of the new window
    // is not counted.
    P::SetRedrawObserver([&](HWND hwnd, const RECT& r, long) {
        if (hwnd == top)
            redrawn.push_back(r);
    });
    // Storing a colour repaints nothing by itself. The InvalidateRect that follows causes the
    // redraw, and its damage is expected as the child's rectangle in the top window's coordinates.
    SetWindowLongPtr(child, GWLP_USERDATA, RGB(0, 0, 255));
    InvalidateRect(child, nullptr, TRUE);
    ASSERT_TRUE(PumpUntil([&] { return !redrawn.empty(); }));
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0].left, 20);
    EXPECT_EQ(redrawn[0].top, 30);
    EXPECT_EQ(redrawn[0].right, 60);
    EXPECT_EQ(redrawn[0].bottom, 50);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({(300 + 40) / s, (300 + 40) / s}) == RGB(0, 0, 255); }));
    // The parent outside the child must still be red, so the partial update did not disturb the
    // rest of the picture.
    EXPECT_EQ(ScreenPixel({(300 + 100) / s, (300 + 100) / s}), RGB(255, 0, 0));
    DestroyWindow(top);
}

TEST_F(GtkDisplay, AResizedWindowsNewPictureReachesTheScreen)
{
    HWND top = Solid(nullptr, {300, 500, 400, 560}, RGB(0, 128, 0), "放大");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("放大")); }));
    int s = Scale();
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({350 / s, 530 / s}) == RGB(0, 128, 0); }));
    // A new size is a new picture: painted anew, all of it shown, the old part and the new.
    SetWindowLongPtr(top, GWLP_USERDATA, RGB(128, 0, 128));
    // The window grows from 100 by 60 to 240 by 140 and then reaches to (540, 640). The point
    // (350, 530) lies in the old part and (520, 620) only in the new one. Nothing is invalidated
    // here, so the old part changes colour only if the resize itself repaints everything.
    SetWindowPos(top, nullptr, 0, 0, 240, 140, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(PumpUntil([&] {
        return ScreenPixel({350 / s, 530 / s}) == RGB(128, 0, 128) && ScreenPixel({520 / s, 620 / s}) == RGB(128, 0, 128);
    }));
    DestroyWindow(top);
}

// The shared memory segments this process made that still exist (with the server's attachments
// or its own), from the system's list of them.
int SegmentsOfThisProcess()
{
    std::ifstream list("/proc/sysvipc/shm");
    std::string line;
    std::getline(list, line); // the heading
    int count = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, perms = 0, size = 0, creator = 0;
        // Of each row only the fifth field, the process id of the creator, decides. The four
        // before it are read just to get there, and a row that does not parse is not counted.
        if (fields >> key >> id >> perms >> size >> creator && creator == getpid())
            ++count;
    }
    return count;
}

TEST_F(GtkDisplay, PicturesOfWindowsThatGoLeaveNoSharedMemoryBehind)
{
    // Segments that are already there are the baseline, since the display and earlier tests may
    // hold some. The final check allows fewer as well, because some of those may go in the
    // meantime.
    const int before = SegmentsOfThisProcess();
    for (int round = 0; round < 6; ++round) {
        const std::string caption = "来去" + std::to_string(round);
        HWND top = Solid(nullptr, {700, 500, 780, 560}, RGB(0, 0, 128 + round), caption.c_str());
        GtkWindow* gw = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled(caption)); }));
        SetWindowPos(top, nullptr, 0, 0, 90, 70, SWP_NOMOVE | SWP_NOZORDER); // the old picture goes
        T::PumpUntilIdle();
        DestroyWindow(top);
    }
    // A segment may be released only after further display events are served, so the count is
    // polled and not taken once.
    EXPECT_TRUE(PumpUntil([&] { return SegmentsOfThisProcess() <= before; }))
        << SegmentsOfThisProcess() << " segments, " << before << " before";
}

TEST_F(GtkDisplay, ThePointersPressesReachTheWindowUnderIt)
{
    HWND w = Solid(nullptr, {600, 100, 800, 200}, RGB(200, 200, 200), "点击");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("点击")); }));
    // Cleared so that a press left from earlier cannot satisfy the wait.
    g_lastPress = Press{};
    // A click through the X server's test extension, as a person's mouse makes it, in the
    // device pixels that the window system counts in too.
    ASSERT_EQ(std::system("xdotool mousemove 630 140 click 1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return g_lastPress.hwnd == w; }));
    // The window's corner is at (600, 100) and a popup of this style has no frame, so the click at
    // (630, 140) is (30, 40) in client coordinates. Nothing is divided by the scale because both
    // sides count device pixels.
    EXPECT_EQ(g_lastPress.at.x, 30);
    EXPECT_EQ(g_lastPress.at.y, 40);
    DestroyWindow(w);
}

TEST_F(GtkDisplay, ACaptureGrabsThePointerUntilReleased)
{
    HWND w = Solid(nullptr, {100, 600, 300, 700}, RGB(0, 0, 0), "抓取");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("抓取")); }));
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    SetCapture(w);
    // The grab is asked of GDK's pointer device itself, so the test sees its effect on the display
    // and not just the window system's note of who has the capture.
    EXPECT_TRUE(PumpUntil([&] { return gdk_display_device_is_grabbed(display, pointer); }));
    ReleaseCapture();
    EXPECT_TRUE(PumpUntil([&] { return !gdk_display_device_is_grabbed(display, pointer); }));
    DestroyWindow(w);
}

TEST_F(GtkDisplay, TheWindowSystemsCursorShowsOverItsWindows)
{
    HWND w = Solid(nullptr, {400, 800, 600, 900}, RGB(0, 0, 0), "光标");
    GtkWindow* gw = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(gw = GtkWindowTitled("光标")); }));
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(gw));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    T::PumpUntilIdle();
    GdkCursor* arrow = gdk_window_get_cursor(window);
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    T::PumpUntilIdle();
    GdkCursor* beam = gdk_window_get_cursor(window);
    // A null cursor means that the GDK window has none of its own and takes its parent's. That is
    // acceptable for the arrow, but the text beam has to be set explicitly.
    EXPECT_NE(beam, nullptr);
    EXPECT_NE(beam, arrow);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    DestroyWindow(w);
}

// Gives each test a shown top window with a focused edit inside, and the means to send keys
// through GTK as a keyboard would. The set-up waits for the GTK window because Key needs its GDK
// window.
class InputMethod : public GtkDisplay {
protected:
    void SetUp() override
    {
        top = Solid(nullptr, {700, 500, 1000, 600}, RGB(240, 240, 240), "输入法");
        edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, top, nullptr, nullptr, nullptr);
        SetFocus(edit);
        ASSERT_TRUE(PumpUntil([&] { return Mapped(window = GtkWindowTitled("输入法")); }));
    }
    void TearDown() override
    {
        // Destroying the top window takes the edit with it. This comes before the base tear-down,
        // while the display is still attached.
        DestroyWindow(top);
        GtkDisplay::TearDown();
    }
    std::string EditText() const
    {
        char text[128] = {};
        GetWindowText(edit, text, sizeof text);
        return text;
    }
    // A key as the keyboard would send it through GTK to the window.
    void Key(guint keyval, GdkModifierType state, bool press)
    {
        GdkEvent* event = gdk_event_new(press ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
        GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(window));
        // gdk_event_free drops a reference on the event's window, so the event must own one.
        event->key.window = GDK_WINDOW(g_object_ref(gw));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        // The key code is looked up for the current keyboard layout, because code handling the
        // event may go by the code and not only by the key value. A key that the layout lacks
        // keeps code 0.
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
            count > 0)
            event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        // Delivered directly to the widget, without the X server, so it is handled before the call
        // returns and does not depend on which window has the keyboard.
        gtk_widget_event(GTK_WIDGET(window), event);
        gdk_event_free(event);
    }
    void Type(guint keyval, GdkModifierType state = static_cast<GdkModifierType>(0))
    {
        Key(keyval, state, true);
        Key(keyval, state, false);
    }
    HWND top = nullptr;
    HWND edit = nullptr;
    GtkWindow* window = nullptr;
};

TEST_F(InputMethod, TextTheInputMethodCommitsReachesTheFocusedEdit)
{
    GtkIMContext* im = P::InputMethodOf(*s_display);
    ASSERT_NE(im, nullptr);
    // Emits the signal an input method sends when a text is finished, so the path from commit to
    // edit is tested without any key or composing.
    g_signal_emit_by_name(im, "commit", "买入");
    EXPECT_TRUE(PumpUntil([&] { return EditText() == "买入"; })) << EditText();
}

TEST_F(InputMethod, KeysTypeIntoTheEditAndComposingShowsAtTheCaretUntilCommitted)
{
    Type(GDK_KEY_c);
    Type(GDK_KEY_u);
    ASSERT_TRUE(PumpUntil([&] { return EditText() == "cu"; })) << EditText();

    // The plain input method composes a character by its code: Ctrl+Shift+U, the digits, space.
    auto chord = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    // The state passed with a key is what was held before that key, as X reports it: nothing for
    // Control going down, Control for Shift going down, both for Shift going up.
    Key(GDK_KEY_Control_L, static_cast<GdkModifierType>(0), true);
    Key(GDK_KEY_Shift_L, GDK_CONTROL_MASK, true);
    Type(GDK_KEY_U, chord);
    Key(GDK_KEY_Shift_L, chord, false);
    Key(GDK_KEY_Control_L, GDK_CONTROL_MASK, false);
    for (guint k : {GDK_KEY_4, GDK_KEY_e, GDK_KEY_7, GDK_KEY_0})
        Type(k);
    T::PumpUntilIdle();
    HWND shownIn = nullptr;
    // The composing text is the letter u followed by the digits typed. It is reported for the top
    // window, not for the edit that has the focus.
    EXPECT_EQ(P::PreeditOf(*s_display, &shownIn), "u4e70");
    EXPECT_EQ(shownIn, top);
    EXPECT_EQ(EditText(), "cu"); // nothing reaches the edit while composing

    Type(GDK_KEY_space);
    // The digits 4e70 are the code point U+4E70, the character 买. It must land after the "cu"
    // typed before, and the composing text must then be empty.
    EXPECT_TRUE(PumpUntil([&] { return EditText() == "cu买"; })) << EditText();
    EXPECT_EQ(P::PreeditOf(*s_display), "");
}

// The display's end, with a window still shown and holding the keyboard (as a live session
// ends): the input method is let go of after the windows, not before. The test attaches and
// detaches its own display.
class GtkDisplayEnd : public GtkDisplay {
protected:
    // Hides the base version, so no display is opened for the suite and s_display stays null here.
    // Only the window class is needed in advance.
    static void SetUpTestSuite() { RegisterSolid(); }
    static void TearDownTestSuite() {}
};

TEST_F(GtkDisplayEnd, ADisplayDetachedWhileItsWindowHasTheKeyboardEndsWithoutCriticals)
{
    // Without this setting a critical during the detach would only be logged and the test would
    // pass, so it is checked first.
    ASSERT_TRUE(g_criticalsFatal);
    std::string why;
    auto display = P::OpenGtkDisplay(why);
    ASSERT_NE(display, nullptr) << why;
    P::AttachDisplay(std::move(display));
    HWND top = Solid(nullptr, {100, 700, 300, 780}, RGB(0, 0, 0), "结束");
    GtkWindow* shown = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return Mapped(shown = GtkWindowTitled("结束")); }));
    gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(shown)), GDK_CURRENT_TIME);
    // The keyboard must really have arrived, or the detach below would not meet a focused window,
    // which is the case under test.
    ASSERT_TRUE(PumpUntil([&] { return gtk_window_is_active(shown); })) << "the window never got the keyboard";
    // The order is the point of the test: the display goes while the window still exists, and the
    // window is destroyed afterwards with no display attached.
    P::DetachDisplay();
    DestroyWindow(top);
}

} // namespace
