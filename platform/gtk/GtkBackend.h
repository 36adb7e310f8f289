#pragma once
// The GTK display: one GTK window per shown top-level window of the window system.
#include <ZarnPlatform/GtkDisplay.h>

#include <gtk/gtk.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct _XGC; // Xlib's GC, kept out of this header with the rest of Xlib's names

namespace Zarn::Platform::Gtk {

// A shown window and what the display last told GTK about it.
struct Shown {
    class Backend* backend = nullptr;
    HWND hwnd = nullptr;
    GtkWidget* widget = nullptr;
    bool activates = true;       // a normal GTK window; otherwise an override-redirect pop-up
    bool shown = false;
    bool topmost = false;
    HWND owner = nullptr;
    std::string caption;
    RECT placed{};               // the geometry last asked of GTK, picture pixels
    std::deque<GdkRectangle> asked; // geometries asked and not yet confirmed, logical pixels
    std::optional<GdkRectangle> reported; // the last geometry GTK reported
    cairo_surface_t* direct = nullptr; // the X window itself, for redrawing damage through Cairo
    // The picture in shared memory the server has attached, for putting damage straight from it.
    std::uint64_t sharedSerial = 0; // the picture's (0: none attached)
    unsigned long sharedSegment = 0; // the server's name of it
    ::_XGC* gc = nullptr;
};

class Backend final : public Display {
public:
    explicit Backend(int scale);
    ~Backend() override;

    bool Serve() override;
    void Wait(int wakeFd, std::chrono::steady_clock::time_point deadline) override;
    void Present() override;

    GtkIMContext* InputMethod() const { return m_im; }
    std::string Preedit(HWND* shownIn) const;

    // GTK's signals (GtkInput.cpp and GtkBackend.cpp); `shown` is the window they came to.
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, Shown* shown);
    static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, Shown* shown);
    static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, Shown* shown);
    static gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, Shown* shown);
    static gboolean OnCrossing(GtkWidget* widget, GdkEventCrossing* event, Shown* shown);
    static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, Shown* shown);
    static gboolean OnFocus(GtkWidget* widget, GdkEventFocus* event, Shown* shown);
    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, Shown* shown);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, Shown* shown);
    static void OnCommit(GtkIMContext* context, const char* text, Backend* backend);
    static void OnPreedit(GtkIMContext* context, Backend* backend);

private:
    Shown* Make(const DisplayLink::TopLevel& window);
    void Sync(Shown& shown, const DisplayLink::TopLevel& window);
    void Place(Shown& shown, const RECT& rect);
    void PresentActivation();
    void PresentCapture();
    void PresentCursor();
    void PresentPictures();
    void Redraw(Shown& shown, cairo_surface_t* picture, const cairo_region_t* damage);
    bool PutShared(Shown& shown, cairo_surface_t* picture, const cairo_region_t* damage);
    void DetachShared(Shown& shown);
    void Forget(Shown& shown);
    void Paint(cairo_t* cr, Shown& shown, cairo_surface_t* picture);
    void PaintPreedit(cairo_t* cr, Shown& shown);
    // What GTK's signals ask of the window system runs after GTK's dispatch has returned, so
    // window procedures never run inside it.
    void Later(std::function<void()> action);
    void RunLater();
    void Activated(HWND hwnd);
    void Configured(Shown& shown, const GdkRectangle& logical);
    POINT ToScreen(double xRoot, double yRoot) const;
    void Stamp(guint32 time);

    int m_scale = 1;
    bool m_shared = false;       // pictures are made in memory the server reads
    std::chrono::steady_clock::time_point m_lastServed{};
    std::unordered_map<HWND, std::unique_ptr<Shown>> m_shown;
    std::vector<std::function<void()>> m_later;
    std::vector<GPollFD> m_pollFds;
    HWND m_presentedActive = nullptr;
    HWND m_grabbed = nullptr;
    HCURSOR m_cursor = nullptr;
    guint32 m_lastEventTime = GDK_CURRENT_TIME;

    GtkIMContext* m_im = nullptr;
    GdkWindow* m_imWindow = nullptr; // the input method's client window
    bool m_inKey = false;        // a key press is being offered to the input method
    std::string m_committed;     // what the input method committed during that press
    std::string m_preedit;
    HWND m_preeditWindow = nullptr;
    RECT m_preeditCaret{};       // screen pixels
};

// Whether the display's X server can read pictures made by MakeSharedPicture (GtkSharedPictures.cpp).
bool ServerReadsPictures(GdkDisplay* display);
// A picture in shared memory for DisplayLink::SetPictureMaker; null when none can be made.
cairo_surface_t* MakeSharedPicture(int width, int height);

// The window system's virtual key of a key event (0 for keys it has none for).
UINT VirtualKeyOf(const GdkEventKey& event);

} // namespace Zarn::Platform::Gtk
