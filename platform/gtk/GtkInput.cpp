// GTK's input as the window system's raw input: pointer, wheel, crossing, keys, focus, and the
// input method's committed and composing text.
#include "GtkBackend.h"

#include <ZarnPlatform/Windows.h>

namespace Zarn::Platform::Gtk {
namespace {

int ButtonIndex(guint button)
{
    switch (button) {
    case GDK_BUTTON_PRIMARY: return 0;
    case GDK_BUTTON_SECONDARY: return 1;
    case GDK_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// What a key types on the person's layout, when it is a printable character.
char32_t PrintableOf(const GdkEventKey& event)
{
    char32_t ch = gdk_keyval_to_unicode(event.keyval);
    return (ch >= 0x20 && ch != 0x7F) ? ch : 0;
}

std::size_t CodePoints(const std::string& utf8)
{
    return static_cast<std::size_t>(g_utf8_strlen(utf8.c_str(), static_cast<gssize>(utf8.size())));
}

} // namespace

gboolean Backend::OnButton(GtkWidget*, GdkEventButton* event, Shown* shown)
{
    // GTK's own double and triple presses are left out: the window system times double-clicks.
    int button = ButtonIndex(event->button);
    if (button < 0 || (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE))
        return TRUE;
    shown->backend->Stamp(event->time);
    POINT at = shown->backend->ToScreen(event->x_root, event->y_root);
    DisplayLink::PointerInput(DisplayLink::Pointer::Move, at);
    DisplayLink::PointerInput(event->type == GDK_BUTTON_PRESS ? DisplayLink::Pointer::Down : DisplayLink::Pointer::Up,
        at, button);
    return TRUE;
}

gboolean Backend::OnMotion(GtkWidget*, GdkEventMotion* event, Shown* shown)
{
    shown->backend->Stamp(event->time);
    DisplayLink::PointerInput(DisplayLink::Pointer::Move, shown->backend->ToScreen(event->x_root, event->y_root));
    return TRUE;
}

gboolean Backend::OnScroll(GtkWidget*, GdkEventScroll* event, Shown* shown)
{
    int delta = event->direction == GDK_SCROLL_UP ? WHEEL_DELTA : event->direction == GDK_SCROLL_DOWN ? -WHEEL_DELTA : 0;
    if (delta == 0)
        return TRUE;
    shown->backend->Stamp(event->time);
    POINT at = shown->backend->ToScreen(event->x_root, event->y_root);
    DisplayLink::PointerInput(DisplayLink::Pointer::Move, at);
    DisplayLink::PointerInput(DisplayLink::Pointer::Wheel, at, 0, delta);
    return TRUE;
}

// Entering and leaving are moves to where the pointer now is: the window system finds the
// window under it (or none) and sends the mouse-leave its tracking asked for.
gboolean Backend::OnCrossing(GtkWidget*, GdkEventCrossing* event, Shown* shown)
{
    if (event->mode != GDK_CROSSING_NORMAL)
        return TRUE;
    shown->backend->Stamp(event->time);
    DisplayLink::PointerInput(DisplayLink::Pointer::Move, shown->backend->ToScreen(event->x_root, event->y_root));
    return TRUE;
}

// Each key goes to the input method first. A press it turns into one character at once is
// that key typing that character; longer or later commits arrive as text (OnCommit).
gboolean Backend::OnKey(GtkWidget*, GdkEventKey* event, Shown* shown)
{
    Backend& self = *shown->backend;
    self.Stamp(event->time);
    UINT vk = VirtualKeyOf(*event);
    bool down = event->type == GDK_KEY_PRESS;
    bool wasComposing = !self.m_preedit.empty();
    self.m_inKey = down;
    self.m_committed.clear();
    bool taken = gtk_im_context_filter_keypress(self.m_im, event);
    self.m_inKey = false;
    std::string committed = std::move(self.m_committed);
    self.m_committed.clear();
    if (!down) {
        // A release the input method keeps still lets go of a key the window system saw go down.
        if (vk && (!taken || (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000)))
            DisplayLink::KeyInput(vk, false);
        return TRUE;
    }
    if (!taken) {
        char32_t ch = PrintableOf(*event);
        if (vk)
            DisplayLink::KeyInput(vk, true, ch);
        else if (ch) {
            char utf8[8] = {};
            DisplayLink::TextInput(std::string(utf8, static_cast<std::size_t>(g_unichar_to_utf8(ch, utf8))));
        }
        return TRUE;
    }
    if (committed.empty())
        return TRUE; // composing: the preedit shows it
    if (vk && !wasComposing && CodePoints(committed) == 1)
        DisplayLink::KeyInput(vk, true, g_utf8_get_char(committed.c_str()));
    else
        DisplayLink::TextInput(committed);
    return TRUE;
}

gboolean Backend::OnFocus(GtkWidget* widget, GdkEventFocus* event, Shown* shown)
{
    Backend& self = *shown->backend;
    HWND hwnd = shown->hwnd;
    if (event->in) {
        self.m_imWindow = gtk_widget_get_window(widget);
        gtk_im_context_set_client_window(self.m_im, self.m_imWindow);
        gtk_im_context_focus_in(self.m_im);
        self.Later([&self, hwnd] { self.Activated(hwnd); });
        return FALSE;
    }
    gtk_im_context_focus_out(self.m_im);
    self.Later([&self] {
        // Keys held while the keyboard went to another program are never released here.
        for (auto& [other, s] : self.m_shown) {
            if (gtk_window_is_active(GTK_WINDOW(s->widget)))
                return;
        }
        DisplayLink::ReleaseKeys();
    });
    return FALSE;
}

void Backend::OnCommit(GtkIMContext*, const char* text, Backend* backend)
{
    if (!text || !*text)
        return;
    if (backend->m_inKey)
        backend->m_committed += text;
    else
        DisplayLink::TextInput(text);
}

// The composing text is drawn over the window at the caret of the focus, where the candidate
// window of the input method is told to appear too.
void Backend::OnPreedit(GtkIMContext* context, Backend* backend)
{
    gchar* text = nullptr;
    gtk_im_context_get_preedit_string(context, &text, nullptr, nullptr);
    std::string preedit = text ? text : "";
    g_free(text);
    HWND was = backend->m_preeditWindow;
    backend->m_preedit = preedit;
    backend->m_preeditWindow = nullptr;
    RECT caret{};
    if (!preedit.empty() && DisplayLink::CaretRect(&caret)) {
        backend->m_preeditWindow = GetAncestor(GetFocus(), GA_ROOT);
        backend->m_preeditCaret = caret;
        auto it = backend->m_shown.find(backend->m_preeditWindow);
        if (it != backend->m_shown.end()) {
            RECT placed = it->second->placed;
            int s = backend->m_scale;
            GdkRectangle at{(caret.left - placed.left) / s, (caret.top - placed.top) / s, 1,
                std::max(1, static_cast<int>(caret.bottom - caret.top) / s)};
            gtk_im_context_set_cursor_location(context, &at);
        }
    }
    for (HWND hwnd : {was, backend->m_preeditWindow}) {
        auto it = backend->m_shown.find(hwnd);
        if (it != backend->m_shown.end())
            gtk_widget_queue_draw(it->second->widget);
    }
}

void Backend::PaintPreedit(cairo_t* cr, Shown& shown)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(shown.widget, m_preedit.c_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    double x = static_cast<double>(m_preeditCaret.left - shown.placed.left) / m_scale;
    double caretHeight = static_cast<double>(m_preeditCaret.bottom - m_preeditCaret.top) / m_scale;
    double y = static_cast<double>(m_preeditCaret.top - shown.placed.top) / m_scale + (caretHeight - height) / 2;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 0.88);
    cairo_rectangle(cr, x, y, width + 2, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + 1, y);
    pango_cairo_show_layout(cr, layout);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 1, y + height - 0.5);
    cairo_line_to(cr, x + 1 + width, y + height - 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

} // namespace Zarn::Platform::Gtk
