// The GTK display: opening it, serving GLib's events in the window system's waits, and keeping
// one GTK window per shown top-level window in step with the window system.
#include "GtkBackend.h"

#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

#include <cairo-xlib.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace Zarn::Platform::Gtk {
namespace {

std::mutex g_observerMutex;
RedrawObserver g_observer;

constexpr int kServeRounds = 64; // GLib sources that keep re-arming must not hold the thread
constexpr auto kServeEvery = std::chrono::milliseconds(1);

struct CursorName {
    LPCSTR id;
    const char* name;
};
// The standard cursors by their CSS names; a resource cursor (no picture here) shows the arrow.
const CursorName kCursors[] = {
    {IDC_IBEAM, "text"}, {IDC_WAIT, "wait"}, {IDC_CROSS, "crosshair"}, {IDC_SIZENWSE, "nwse-resize"},
    {IDC_SIZENESW, "nesw-resize"}, {IDC_SIZEWE, "ew-resize"}, {IDC_SIZENS, "ns-resize"}, {IDC_SIZEALL, "move"},
    {IDC_NO, "not-allowed"}, {IDC_HAND, "pointer"}, {IDC_APPSTARTING, "progress"},
};

const char* CursorNameOf(HCURSOR cursor)
{
    for (const CursorName& c : kCursors) {
        if (LoadCursor(nullptr, c.id) == cursor)
            return c.name;
    }
    return "default";
}

bool SameRect(const GdkRectangle& a, const GdkRectangle& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

Backend::Backend(int scale)
    : m_scale(scale)
    , m_im(gtk_im_multicontext_new())
{
    g_signal_connect(m_im, "commit", G_CALLBACK(OnCommit), this);
    g_signal_connect(m_im, "preedit-changed", G_CALLBACK(OnPreedit), this);
    g_signal_connect(m_im, "preedit-end", G_CALLBACK(OnPreedit), this);
    m_shared = ServerReadsPictures(gdk_display_get_default());
    if (m_shared)
        DisplayLink::SetPictureMaker(MakeSharedPicture);
}

Backend::~Backend()
{
    if (m_shared)
        DisplayLink::SetPictureMaker(nullptr); // those made stay good as ordinary pictures
    if (m_grabbed)
        gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
    // The windows first: forgetting the one the input method serves tells the input method.
    for (auto& [hwnd, shown] : m_shown)
        Forget(*shown);
    m_shown.clear();
    gtk_im_context_set_client_window(m_im, nullptr);
    g_object_unref(m_im);
    gdk_display_flush(gdk_display_get_default());
}

bool Backend::Serve()
{
    // A busy thread passes here between every two messages; looking at the X connection is a
    // system call, and input a millisecond later is as good. An idle thread waits in Wait,
    // which watches the connection anyway.
    auto now = std::chrono::steady_clock::now();
    if (now - m_lastServed < kServeEvery)
        return false;
    m_lastServed = now;
    bool any = false;
    for (int round = 0; round < kServeRounds && g_main_context_iteration(nullptr, FALSE); ++round)
        any = true;
    RunLater();
    return any;
}

void Backend::Wait(int wakeFd, std::chrono::steady_clock::time_point deadline)
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return; // another thread runs GLib's default context: never on the UI thread's watch
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    std::vector<GPollFD>& fds = m_pollFds; // kept: a busy thread waits a thousand times a second
    fds.resize(std::max<std::size_t>(fds.capacity(), 8));
    gint timeout = -1;
    gint count = 0;
    while ((count = g_main_context_query(context, priority, &timeout, fds.data(), static_cast<gint>(fds.size()))) >
           static_cast<gint>(fds.size()))
        fds.resize(static_cast<std::size_t>(count));
    fds.resize(static_cast<std::size_t>(count));
    fds.push_back(GPollFD{wakeFd, G_IO_IN, 0});
    if (deadline != std::chrono::steady_clock::time_point::max()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        gint until = static_cast<gint>(std::clamp<long long>(left, 0, INT_MAX));
        timeout = timeout < 0 ? until : std::min(timeout, until);
    }
    g_poll(fds.data(), static_cast<guint>(fds.size()), timeout);
    if (fds.back().revents & G_IO_IN) {
        eventfd_t drained = 0;
        eventfd_read(wakeFd, &drained);
    }
    fds.pop_back();
    if (g_main_context_check(context, priority, fds.data(), count))
        g_main_context_dispatch(context);
    g_main_context_release(context);
    m_lastServed = std::chrono::steady_clock::now();
    RunLater();
}

void Backend::Later(std::function<void()> action)
{
    m_later.push_back(std::move(action));
}

void Backend::RunLater()
{
    while (!m_later.empty()) {
        std::vector<std::function<void()>> now;
        now.swap(m_later);
        for (auto& action : now)
            action();
    }
}

void Backend::Present()
{
    std::vector<DisplayLink::TopLevel> windows = DisplayLink::TopLevels();
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        bool alive = std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.hwnd == it->first; });
        if (alive) {
            ++it;
            continue;
        }
        if (m_grabbed == it->first) {
            gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
            m_grabbed = nullptr;
        }
        if (m_preeditWindow == it->first)
            m_preeditWindow = nullptr;
        Forget(*it->second);
        it = m_shown.erase(it);
    }
    // Bottom first, so windows shown together stack as the window system stacks them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto found = m_shown.find(it->hwnd);
        Shown* shown = found != m_shown.end() ? found->second.get() : nullptr;
        if (shown && shown->activates != it->activates) {
            Forget(*shown); // the kind of GTK window is fixed when it is made
            m_shown.erase(found);
            shown = nullptr;
        }
        if (!shown && !it->visible)
            continue;
        if (!shown)
            shown = Make(*it);
        Sync(*shown, *it);
    }
    PresentActivation();
    PresentCapture();
    PresentCursor();
    PresentPictures();
}

void Backend::PresentCursor()
{
    HCURSOR cursor = GetCursor();
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    GdkCursor* shape = gdk_cursor_new_from_name(gdk_display_get_default(), CursorNameOf(cursor));
    for (auto& [hwnd, shown] : m_shown) {
        if (GdkWindow* window = gtk_widget_get_window(shown->widget))
            gdk_window_set_cursor(window, shape);
    }
    if (shape)
        g_object_unref(shape);
}

Shown* Backend::Make(const DisplayLink::TopLevel& window)
{
    auto shown = std::make_unique<Shown>();
    shown->backend = this;
    shown->hwnd = window.hwnd;
    shown->activates = window.activates;
    GtkWidget* widget = gtk_window_new(window.activates ? GTK_WINDOW_TOPLEVEL : GTK_WINDOW_POPUP);
    shown->widget = widget;
    GtkWindow* gw = GTK_WINDOW(widget);
    gtk_window_set_decorated(gw, FALSE);
    gtk_widget_set_app_paintable(widget, TRUE);
    if (!window.activates)
        gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_POPUP_MENU);
    else if (window.toolWindow)
        gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_UTILITY);
    else if (window.owner)
        gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_skip_taskbar_hint(gw, window.owner != nullptr || window.toolWindow || !window.activates);
    gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                      GDK_STRUCTURE_MASK);
    Shown* raw = shown.get();
    g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), raw);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButton), raw);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButton), raw);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), raw);
    g_signal_connect(widget, "scroll-event", G_CALLBACK(OnScroll), raw);
    g_signal_connect(widget, "enter-notify-event", G_CALLBACK(OnCrossing), raw);
    g_signal_connect(widget, "leave-notify-event", G_CALLBACK(OnCrossing), raw);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKey), raw);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKey), raw);
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocus), raw);
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocus), raw);
    g_signal_connect(widget, "configure-event", G_CALLBACK(OnConfigure), raw);
    g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), raw);
    Place(*raw, window.rect);
    m_shown.emplace(window.hwnd, std::move(shown));
    return raw;
}

void Backend::Place(Shown& shown, const RECT& rect)
{
    GdkRectangle logical{rect.left / m_scale, rect.top / m_scale,
        std::max(1, static_cast<int>(rect.right - rect.left) / m_scale),
        std::max(1, static_cast<int>(rect.bottom - rect.top) / m_scale)};
    GtkWindow* gw = GTK_WINDOW(shown.widget);
    gtk_window_move(gw, logical.x, logical.y);
    if (!gtk_widget_get_realized(shown.widget))
        gtk_window_set_default_size(gw, logical.width, logical.height);
    gtk_window_resize(gw, logical.width, logical.height);
    shown.placed = rect;
    shown.asked.push_back(logical);
    if (shown.asked.size() > 16)
        shown.asked.pop_front();
}

void Backend::Sync(Shown& shown, const DisplayLink::TopLevel& window)
{
    GtkWindow* gw = GTK_WINDOW(shown.widget);
    if (!EqualRect(&shown.placed, &window.rect))
        Place(shown, window.rect);
    if (shown.caption != window.caption) {
        shown.caption = window.caption;
        gtk_window_set_title(gw, window.caption.c_str());
    }
    if (shown.topmost != window.topmost) {
        shown.topmost = window.topmost;
        gtk_window_set_keep_above(gw, window.topmost);
    }
    if (shown.owner != window.owner) {
        shown.owner = window.owner;
        auto owner = m_shown.find(window.owner);
        gtk_window_set_transient_for(gw, owner != m_shown.end() ? GTK_WINDOW(owner->second->widget) : nullptr);
    }
    if (window.visible != shown.shown) {
        shown.shown = window.visible;
        if (window.visible) {
            gtk_window_set_focus_on_map(gw, GetActiveWindow() == window.hwnd);
            gtk_widget_show(shown.widget);
            m_cursor = nullptr; // its GDK window takes the current shape too
        } else {
            gtk_widget_hide(shown.widget);
        }
    }
}

void Backend::PresentActivation()
{
    HWND active = GetActiveWindow();
    if (active == m_presentedActive)
        return;
    auto it = m_shown.find(active);
    if (it == m_shown.end() || !it->second->shown || !it->second->activates)
        return; // presented once it is shown
    m_presentedActive = active;
    gtk_window_present_with_time(GTK_WINDOW(it->second->widget), m_lastEventTime);
}

// The capture holds the pointer past the edges of its window: a drag on the ladder follows
// the hand anywhere on the screen, and a click outside a shown menu reaches the menu.
void Backend::PresentCapture()
{
    HWND capture = GetCapture();
    HWND top = capture ? GetAncestor(capture, GA_ROOT) : nullptr;
    auto it = m_shown.find(top);
    if (it == m_shown.end() || !gtk_widget_get_mapped(it->second->widget))
        top = nullptr;
    if (top == m_grabbed)
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    if (m_grabbed)
        gdk_seat_ungrab(seat);
    m_grabbed = nullptr;
    if (top && gdk_seat_grab(seat, gtk_widget_get_window(it->second->widget), GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE,
                   nullptr, nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS)
        m_grabbed = top;
}

void Backend::PresentPictures()
{
    struct Redrawn {
        HWND hwnd;
        RECT extents;
        long pixels;
    };
    std::vector<Redrawn> redrawn;
    for (auto& [hwnd, shown] : m_shown) {
        if (!shown->shown)
            continue;
        DisplayLink::Picture picture = DisplayLink::TakePicture(hwnd);
        // A window not mapped yet is drawn whole by its first expose.
        if (picture.damage && !cairo_region_is_empty(picture.damage) && gtk_widget_get_mapped(shown->widget)) {
            Redraw(*shown, picture.surface, picture.damage);
            cairo_rectangle_int_t e;
            cairo_region_get_extents(picture.damage, &e);
            long pixels = 0;
            for (int i = 0, n = cairo_region_num_rectangles(picture.damage); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(picture.damage, i, &r);
                pixels += static_cast<long>(r.width) * r.height;
            }
            redrawn.push_back({hwnd, RECT{e.x, e.y, e.x + e.width, e.y + e.height}, pixels});
        }
        if (picture.damage)
            cairo_region_destroy(picture.damage);
        if (picture.surface)
            cairo_surface_destroy(picture.surface);
    }
    if (redrawn.empty())
        return;
    gdk_display_flush(gdk_display_get_default());
    RedrawObserver observer;
    {
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer) {
        for (const Redrawn& r : redrawn)
            observer(r.hwnd, r.extents, r.pixels);
    }
}

// The damaged part goes straight onto the X window: from the picture's own memory when the
// server shares it, else as one upload of the picture's pixels. GDK's own frame (an off-screen
// copy first) would cost as much again.
void Backend::Redraw(Shown& shown, cairo_surface_t* picture, const cairo_region_t* damage)
{
    const bool preedit = shown.hwnd == m_preeditWindow && !m_preedit.empty();
    if (!preedit && PutShared(shown, picture, damage))
        return;
    GdkWindow* window = gtk_widget_get_window(shown.widget);
    int width = cairo_image_surface_get_width(picture);
    int height = cairo_image_surface_get_height(picture);
    if (!shown.direct) {
        shown.direct = cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
            GDK_VISUAL_XVISUAL(gdk_window_get_visual(window)), width, height);
    } else if (cairo_xlib_surface_get_width(shown.direct) != width || cairo_xlib_surface_get_height(shown.direct) != height) {
        cairo_xlib_surface_set_size(shown.direct, width, height);
    }
    cairo_t* cr = cairo_create(shown.direct);
    gdk_cairo_region(cr, damage);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    if (preedit) {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, m_scale, m_scale);
        PaintPreedit(cr, shown);
    }
    cairo_destroy(cr);
    cairo_surface_flush(shown.direct);
}

void Backend::Forget(Shown& shown)
{
    // The input method must not keep a window that goes.
    if (m_imWindow && m_imWindow == gtk_widget_get_window(shown.widget)) {
        gtk_im_context_set_client_window(m_im, nullptr);
        m_imWindow = nullptr;
    }
    if (shown.direct) {
        cairo_surface_destroy(shown.direct);
        shown.direct = nullptr;
    }
    if (gtk_widget_get_realized(shown.widget)) {
        DetachShared(shown);
        if (shown.gc)
            XFreeGC(GDK_WINDOW_XDISPLAY(gtk_widget_get_window(shown.widget)), shown.gc);
    }
    shown.gc = nullptr;
    gtk_widget_destroy(shown.widget);
}

void Backend::Paint(cairo_t* cr, Shown& shown, cairo_surface_t* picture)
{
    if (picture) {
        cairo_save(cr);
        if (m_scale != 1)
            cairo_scale(cr, 1.0 / m_scale, 1.0 / m_scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (shown.hwnd == m_preeditWindow && !m_preedit.empty())
        PaintPreedit(cr, shown);
}

gboolean Backend::OnDraw(GtkWidget*, cairo_t* cr, Shown* shown)
{
    cairo_surface_t* picture = DisplayLink::PictureOf(shown->hwnd);
    shown->backend->Paint(cr, *shown, picture);
    if (picture)
        cairo_surface_destroy(picture);
    return TRUE;
}

gboolean Backend::OnConfigure(GtkWidget*, GdkEventConfigure* event, Shown* shown)
{
    shown->backend->Configured(*shown, GdkRectangle{event->x, event->y, event->width, event->height});
    return FALSE;
}

// GTK reports every geometry it was asked for, in order, and those the window manager chose.
// One that was asked for confirms it and every earlier one; only one nobody asked for (the
// window manager placed or moved the window) moves the window system's window. A geometry
// may be reported twice (the server's notice and GTK's own): the repeat changes nothing, and
// taken for a window manager's move it would pull the window back from a newer place.
void Backend::Configured(Shown& shown, const GdkRectangle& logical)
{
    if (shown.reported && SameRect(*shown.reported, logical))
        return;
    shown.reported = logical;
    auto asked = std::find_if(shown.asked.begin(), shown.asked.end(), [&](const auto& a) { return SameRect(a, logical); });
    if (asked != shown.asked.end()) {
        shown.asked.erase(shown.asked.begin(), asked + 1);
        return;
    }
    shown.asked.clear();
    RECT rect{logical.x * m_scale, logical.y * m_scale, (logical.x + logical.width) * m_scale,
        (logical.y + logical.height) * m_scale};
    shown.placed = rect;
    HWND hwnd = shown.hwnd;
    Later([hwnd, rect] {
        RECT now{};
        if (GetWindowRect(hwnd, &now) && !EqualRect(&now, &rect))
            SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

gboolean Backend::OnDelete(GtkWidget*, GdkEvent*, Shown* shown)
{
    // The window manager's close (Alt+F4, the task bar) is the window's own close.
    PostMessage(shown->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

void Backend::Activated(HWND hwnd)
{
    // The window system's active window stays what the window manager made active, unless a
    // modal dialog disables it: then the dialog is presented again.
    if (!IsWindow(hwnd) || GetActiveWindow() == hwnd)
        return;
    if (!IsWindowEnabled(hwnd)) {
        m_presentedActive = nullptr;
        return;
    }
    m_presentedActive = hwnd;
    SetActiveWindow(hwnd);
}

POINT Backend::ToScreen(double xRoot, double yRoot) const
{
    return POINT{static_cast<LONG>(xRoot * m_scale), static_cast<LONG>(yRoot * m_scale)};
}

void Backend::Stamp(guint32 time)
{
    if (time != GDK_CURRENT_TIME)
        m_lastEventTime = time;
}

std::string Backend::Preedit(HWND* shownIn) const
{
    if (shownIn)
        *shownIn = m_preedit.empty() ? nullptr : m_preeditWindow;
    return m_preedit;
}

} // namespace Zarn::Platform::Gtk

namespace Zarn::Platform {

std::unique_ptr<Display> OpenGtkDisplay(std::string& error)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        error = "no display: DISPLAY is not set";
        return nullptr;
    }
    // Windows are placed by screen coordinates, which only the X11 backend allows.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) {
        error = std::string("cannot open the display ") + name;
        return nullptr;
    }
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    int scale = monitor ? std::max(1, gdk_monitor_get_scale_factor(monitor)) : 1;
    SetProcessDpi(96 * scale);
    return std::make_unique<Gtk::Backend>(scale);
}

void SetRedrawObserver(RedrawObserver observer)
{
    std::lock_guard lock(Gtk::g_observerMutex);
    Gtk::g_observer = std::move(observer);
}

GtkIMContext* InputMethodOf(Display& display)
{
    auto* backend = dynamic_cast<Gtk::Backend*>(&display);
    return backend ? backend->InputMethod() : nullptr;
}

std::string PreeditOf(Display& display, HWND* shownIn)
{
    auto* backend = dynamic_cast<Gtk::Backend*>(&display);
    return backend ? backend->Preedit(shownIn) : std::string();
}

} // namespace Zarn::Platform
