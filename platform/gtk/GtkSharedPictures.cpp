// The GTK display's pictures in shared memory: made so for a local X server that can read
// them, and their damage put on the X windows straight from them.
#include "GtkBackend.h"

#include <cairo-xlib.h>
#include <X11/extensions/XShm.h>
#include <gdk/gdkx.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace Zarn::Platform::Gtk {
namespace {

// A picture in a shared memory segment, which the X server reads the damage from itself: no
// copy on the way, and no event back (a put is done when the server reaches it, in order).
// The segment is marked for removal as soon as it is made, so it goes with its last
// attachment even if this process dies; Linux lets the server attach it meanwhile.
struct Segment {
    int id = -1;
    void* address = nullptr;
    std::uint64_t serial = 0; // a picture's own, since a freed one's address may come again
};
const cairo_user_data_key_t kSegmentKey{};
std::atomic<std::uint64_t> g_segmentSerial{0};

void* AttachNewSegment(std::size_t size, int* id)
{
    *id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (*id < 0)
        return nullptr;
    void* address = shmat(*id, nullptr, 0);
    shmctl(*id, IPC_RMID, nullptr);
    return address == reinterpret_cast<void*>(-1) ? nullptr : address;
}

// 24-bit pixels in 32 bits, red high: the pictures' own layout.
bool IsPictureLayout(const Visual* visual, int depth)
{
    return depth == 24 && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
}

void ReleaseSegment(void* data)
{
    auto* segment = static_cast<Segment*>(data);
    shmdt(segment->address);
    delete segment;
}

} // namespace

cairo_surface_t* MakeSharedPicture(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride != width * 4)
        return nullptr; // the server's rows of 32-bit pixels have no padding
    auto segment = std::make_unique<Segment>();
    segment->address = AttachNewSegment(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), &segment->id);
    if (!segment->address)
        return nullptr;
    segment->serial = ++g_segmentSerial;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(segment->address),
        CAIRO_FORMAT_RGB24, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        ReleaseSegment(segment.release());
        return nullptr;
    }
    if (cairo_surface_set_user_data(surface, &kSegmentKey, segment.get(), ReleaseSegment) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        ReleaseSegment(segment.release());
        return nullptr;
    }
    segment.release();
    return surface;
}

// Whether the server takes puts from shared memory in the pictures' own layout: the extension,
// a server on this machine (reached through a local socket: a segment's number means nothing
// to a server elsewhere, or names another segment there) that can attach a segment marked for
// removal, and 24-bit pixels in 32 bits in this machine's byte order.
bool ServerReadsPictures(GdkDisplay* display)
{
    ::Display* x = GDK_DISPLAY_XDISPLAY(display);
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(ConnectionNumber(x), reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.ss_family != AF_UNIX)
        return false;
    if (!XShmQueryExtension(x))
        return false;
    const int order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    if (ImageByteOrder(x) != order)
        return false;
    if (!IsPictureLayout(DefaultVisual(x, DefaultScreen(x)), DefaultDepth(x, DefaultScreen(x))))
        return false;
    int count = 0;
    bool packed = false;
    if (XPixmapFormatValues* formats = XListPixmapFormats(x, &count)) {
        for (int i = 0; i < count; ++i)
            packed = packed || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32);
        XFree(formats);
    }
    if (!packed)
        return false;
    XShmSegmentInfo probe{};
    probe.shmaddr = static_cast<char*>(AttachNewSegment(4096, &probe.shmid));
    if (!probe.shmaddr)
        return false;
    probe.readOnly = True;
    gdk_x11_display_error_trap_push(display);
    XShmAttach(x, &probe);
    bool attached = gdk_x11_display_error_trap_pop(display) == 0;
    if (attached) {
        XShmDetach(x, &probe);
        XFlush(x);
    }
    shmdt(probe.shmaddr);
    return attached;
}

// The server reads each damaged rectangle from the picture's segment when it comes to the put.
// A paint meanwhile may change pixels it has yet to read; that paint's own damage is put after
// this one, so what the window ends up showing is the picture as drawn last.
bool Backend::PutShared(Shown& shown, cairo_surface_t* picture, const cairo_region_t* damage)
{
    auto* segment = m_shared ? static_cast<Segment*>(cairo_surface_get_user_data(picture, &kSegmentKey)) : nullptr;
    if (!segment)
        return false;
    GdkWindow* window = gtk_widget_get_window(shown.widget);
    GdkVisual* visual = gdk_window_get_visual(window);
    if (!IsPictureLayout(GDK_VISUAL_XVISUAL(visual), gdk_visual_get_depth(visual)))
        return false;
    ::Display* x = GDK_WINDOW_XDISPLAY(window);
    XShmSegmentInfo info{};
    info.shmid = segment->id;
    info.shmaddr = static_cast<char*>(segment->address);
    info.readOnly = True;
    if (shown.sharedSerial != segment->serial) {
        DetachShared(shown);
        GdkDisplay* display = gdk_window_get_display(window);
        gdk_x11_display_error_trap_push(display);
        XShmAttach(x, &info);
        if (gdk_x11_display_error_trap_pop(display) != 0) {
            // Not after all: this picture and those to come go the ordinary way.
            m_shared = false;
            DisplayLink::SetPictureMaker(nullptr);
            return false;
        }
        shown.sharedSerial = segment->serial;
        shown.sharedSegment = info.shmseg;
    }
    info.shmseg = shown.sharedSegment;
    cairo_surface_flush(picture);
    XImage image{};
    image.width = cairo_image_surface_get_width(picture);
    image.height = cairo_image_surface_get_height(picture);
    image.format = ZPixmap;
    image.data = info.shmaddr;
    image.byte_order = ImageByteOrder(x);
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = cairo_image_surface_get_stride(picture);
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0xff00;
    image.blue_mask = 0xff;
    image.obdata = reinterpret_cast<char*>(&info);
    if (!XInitImage(&image))
        return false;
    ::Window xid = GDK_WINDOW_XID(window);
    if (!shown.gc) {
        XGCValues values{};
        values.graphics_exposures = False;
        shown.gc = XCreateGC(x, xid, GCGraphicsExposures, &values);
    }
    for (int i = 0, n = cairo_region_num_rectangles(damage); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(damage, i, &r);
        const int left = std::max(r.x, 0), top = std::max(r.y, 0);
        const int right = std::min(r.x + r.width, image.width), bottom = std::min(r.y + r.height, image.height);
        if (right > left && bottom > top)
            XShmPutImage(x, xid, shown.gc, &image, left, top, left, top, static_cast<unsigned>(right - left),
                static_cast<unsigned>(bottom - top), False);
    }
    return true;
}

void Backend::DetachShared(Shown& shown)
{
    if (!shown.sharedSerial)
        return;
    XShmSegmentInfo info{};
    info.shmseg = shown.sharedSegment;
    XShmDetach(GDK_WINDOW_XDISPLAY(gtk_widget_get_window(shown.widget)), &info);
    shown.sharedSerial = 0;
    shown.sharedSegment = 0;
}

} // namespace Zarn::Platform::Gtk
