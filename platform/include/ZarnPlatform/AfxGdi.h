/*
 * Wraps drawing handles in objects that forward to the global functions, passing their handle as
 * the first argument. Created handles go through Attach, and the base destructors call
 * DeleteObject or DeleteDC, so a class that borrows a window's context must Detach it first and
 * give it back with the matching call. Selecting an object returns the previous one, which the
 * caller keeps and selects again before its own object is destroyed. CMemDC shows the whole cycle:
 * create, select, draw, copy, put back. Pens, colours, origins and clipping live in the context
 * behind the handle, not in the wrapper.
 */
#pragma once
// MFC-shaped wrappers of the drawing interface: CGdiObject and its pens, brushes, fonts,
// bitmaps and regions; CDC; and, with the window classes, CPaintDC, CClientDC, CWindowDC and
// the double-buffering CMemDC.
//
//     CPaintDC dc(this);
//     CMemDC mem(dc, this);                 // draws off screen, copies on destruction
//     CFont* old = mem.GetDC().SelectObject(&m_font);
//     mem.GetDC().DrawText("卖出", &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
//     mem.GetDC().SelectObject(old);
//
// FromHandle returns a wrapper that belongs to the calling thread and does not own the handle.
// An owning wrapper deletes its object when destroyed.
#include <ZarnPlatform/Gdi.h>

class CDC;

// Holds one handle at a time, null when empty. Copying is deleted because two wrappers of one
// handle would both delete it.
class CGdiObject {
public:
    CGdiObject() = default;
    // The derived wrappers rely on this destructor and add none. Select an object out of its
    // context before its wrapper goes out of scope.
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    static CGdiObject* FromHandle(HGDIOBJ handle);
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    operator HGDIOBJ() const noexcept { return m_hObject; }
    // The leading :: is needed here and in the wrappers below: without it the name would find the
    // member itself instead of the global function.
    int GetObject(int size, void* buffer) const { return ::GetObject(m_hObject, size, buffer); }
    UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
    BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot return the BOOL, so test GetSafeHandle() for null where creation may
    // fail.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CPen* FromHandle(HPEN handle);
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
    // An unchecked cast: the base Attach accepts any kind of handle, so the caller must attach
    // only a pen. The other wrappers' conversions carry the same condition.
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, because a COLORREF is a plain integer and would otherwise turn into a brush
    // unasked.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    static CBrush* FromHandle(HBRUSH handle);
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
    BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT handle);
    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
    // The height's sign matters: TextEngine takes -16 as a character height of 16 pixels, and 16
    // as the height of the whole line, which gives smaller letters.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* face)
    {
        return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                   charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    // A size in tenths of a point, converted with the DPI of `dc` (the screen's when null).
    BOOL CreatePointFont(int pointSize, const char* face, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP handle);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN handle);
    BOOL CreateRectRgn(int left, int top, int right, int bottom) { return Attach(::CreateRectRgn(left, top, right, bottom)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    // Writes the result into this wrapper's region, which must already exist; CreateRectRgn(0, 0,
    // 0, 0) is enough to start with. Both a and b are dereferenced whatever the mode, so neither
    // may be null.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn(*this, static_cast<HRGN>(a->GetSafeHandle()), static_cast<HRGN>(b->GetSafeHandle()), mode);
    }
    // Overwrites the region already held and does not create one, so an empty wrapper needs a
    // Create call first.
    int CopyRgn(const CRgn* src) { return ::CombineRgn(*this, static_cast<HRGN>(src->GetSafeHandle()), nullptr, RGN_COPY); }
    void SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }
    // The int is a kind of region, such as NULLREGION or SIMPLEREGION, and not a BOOL.
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const { return ::RectInRegion(*this, rect); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    operator HRGN() const noexcept { return static_cast<HRGN>(m_hObject); }
};

// Two wrappers of the same HDC see each other's changes, since the drawing state belongs to the
// context.
class CDC {
public:
    CDC() = default;
    // Deletes a memory context it holds; a window context is released by its own class.
    virtual ~CDC() { DeleteDC(); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hdc);
    BOOL Attach(HDC hdc);
    HDC Detach();
    HDC GetSafeHdc() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }

    // A null dc passes a null handle, which in GDI asks for a context compatible with the screen.
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL DeleteDC();
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number that SaveDC returned, so keep it for as long as the state may need
    // restoring.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // The overload is chosen by the argument's type, so the previous object comes back as the same
    // type and can be passed straight in again. That wrapper comes from FromHandle and is not the
    // caller's to delete.
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
    CGdiObject* SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(Select(object)); }
    // A region is not swapped like the other objects: it becomes the clip, the result is a kind of
    // region and there is no old object to put back. Null removes the clip.
    int SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

    // Returns the previous colour, so a caller can restore it afterwards. The other setters of
    // colours and modes work the same way.
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    // The previous origin comes back by value and fits the POINT overload, which makes restoring
    // it one call.
    POINT SetViewportOrg(int x, int y) { POINT p; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
    POINT SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    // The result is the origin before the move, not the new one.
    POINT OffsetViewportOrg(int dx, int dy) { POINT p; ::OffsetViewportOrgEx(m_hDC, dx, dy, &p); return p; }
    POINT GetViewportOrg() const { POINT p; ::GetViewportOrgEx(m_hDC, &p); return p; }
    // Names the logical point that falls on the viewport's origin: after SetWindowOrg(100, 50),
    // with the viewport at (0, 0), drawing at (100, 50) lands on the first pixel. CMemDC depends
    // on this.
    POINT SetWindowOrg(int x, int y) { POINT p; ::SetWindowOrgEx(m_hDC, x, y, &p); return p; }
    POINT SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    POINT GetWindowOrg() const { POINT p; ::GetWindowOrgEx(m_hDC, &p); return p; }

    // The right and bottom edges are excluded, as GDI does: {0, 0, 10, 10} covers pixels 0 to 9
    // each way.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // Fills with `color` through the background colour, which it leaves set to `color`.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Takes two corners, whereas PatBlt and the bitmap copies below take a corner with a width and
    // a height.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL RoundRect(LPCRECT rc, POINT corner) { return ::RoundRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom, corner.x, corner.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rc) { return ::Ellipse(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    POINT MoveTo(int x, int y) { POINT p; ::MoveToEx(m_hDC, x, y, &p); return p; }
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Starts at the current position and moves it to the end point, which GDI leaves undrawn: from
    // (0, 0), LineTo(10, 0) colours x = 0 to 9.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
    POINT GetCurrentPosition() const { POINT p; ::GetCurrentPositionEx(m_hDC, &p); return p; }
    // Joins the last point to the first and fills the inside; Polyline does neither.
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    // The mesh is untyped because its elements depend on the mode: GRADIENT_TRIANGLE for
    // triangles, GRADIENT_RECT for the two rectangle modes. The meshCount argument counts those
    // elements, not the vertices.
    BOOL GradientFill(TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, DWORD mode)
    {
        return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    // A null src suits operations that read no source, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
    }
    // With AC_SRC_ALPHA the source colours must already be multiplied by their alpha: full red at
    // half opacity is stored as about 128, not 255.
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, blend);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }

    // The rectangle is not const because DT_CALCRECT writes the measured size into it.
    int DrawText(const char* text, int count, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, count, rect, format); }
    int DrawText(const char* text, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, -1, rect, format); }
    BOOL TextOut(int x, int y, const char* text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
    // The length comes from CodePoints and not from strlen, since counts here are in characters:
    // "卖出" is 2, though it takes 6 bytes.
    BOOL TextOut(int x, int y, const char* text) { return ::TextOut(m_hDC, x, y, text, CodePoints(text)); }
    // When dx is not null it holds one advance for each character counted; null leaves the font's
    // own spacing.
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, UINT count, const int* dx)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
    }
    // Measures with the font selected at the time, so select the font before measuring.
    SIZE GetTextExtent(const char* text, int count) const { SIZE s; ::GetTextExtentPoint32(m_hDC, text, count, &s); return s; }
    SIZE GetTextExtent(const char* text) const { return GetTextExtent(text, CodePoints(text)); }
    SIZE GetOutputTextExtent(const char* text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }

    // Can only shrink the clip. To widen it again, select another region or restore a saved state.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rc) { return ::IntersectClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rc) { return ::ExcludeClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    // The mode says how the region joins the current clip: RGN_AND narrows it, RGN_OR widens it
    // and RGN_COPY replaces it.
    int SelectClipRgn(CRgn* region, int mode)
    {
        return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
    }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

private:
    // Turns a null wrapper into a null handle, so the typed overloads above need no check of their
    // own.
    HGDIOBJ Select(CGdiObject* object) { return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr); }
    static int CodePoints(const char* text);
};

// Window contexts and double buffering, with the window classes.
#if __has_include(<ZarnPlatform/AfxWnd.h>)
#include <ZarnPlatform/AfxWnd.h>
#include <ZarnPlatform/WinPaint.h>

// Ties BeginPaint and EndPaint to one scope, so it belongs in the handling of WM_PAINT; use
// CClientDC to draw at other times.
class CPaintDC : public CDC {
public:
    // The window must not be null here, unlike in CClientDC. The handle is kept because the
    // destructor needs the same window.
    explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
    ~CPaintDC() override
    {
        // EndPaint gives the context back, so the handle is taken out before ~CDC could call
        // DeleteDC on it.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
    // Filled by BeginPaint and handed to EndPaint unchanged; rcPaint in it is the area that needs
    // drawing.
    PAINTSTRUCT m_ps;
    HWND m_hWnd;
};

class CClientDC : public CDC {
public:
    // A null window asks GetDC for the context of the whole screen.
    explicit CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) { Attach(::GetDC(m_hWnd)); }
    // Detach empties the wrapper and yields the handle to release in one step, which leaves ~CDC
    // nothing to delete.
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};

// Covers the frame and caption as well, so (0, 0) is the corner of the window and not of its
// client area.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};

// Draws into an off-screen bitmap of the rectangle (the window's client area) and copies it to
// the target context when destroyed.
class CMemDC {
public:
    CMemDC(CDC& dc, CWnd* wnd) : m_target(dc)
    {
        RECT rc;
        wnd->GetClientRect(&rc);
        Begin(rc);
    }
    CMemDC(CDC& dc, const RECT& rect) : m_target(dc) { Begin(rect); }
    ~CMemDC()
    {
        // Source and target coordinates are the same because Begin moved the origin of m_dc. The
        // copy must come first, while the bitmap is still selected.
        m_target.BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, &m_dc,
                        m_rect.left, m_rect.top, SRCCOPY);
        // Members are destroyed in reverse order, m_bitmap before m_dc, so the bitmap has to be
        // out of the context by the end of this body.
        m_dc.SelectObject(m_old);
    }
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;
    CDC& GetDC() { return m_dc; }
    BOOL IsMemDC() const { return TRUE; }

private:
    // Lets drawing code keep the target's coordinates. For {100, 50, 300, 150} the bitmap is 200
    // by 100 and the point (100, 50) is its first pixel. The target's pixels are not copied in,
    // yet the whole rectangle is copied back, so the caller must paint all of it.
    void Begin(const RECT& rect)
    {
        m_rect = rect;
        m_dc.CreateCompatibleDC(&m_target);
        // Made from the target and not from m_dc, because a new memory context in GDI starts with
        // a monochrome bitmap and would pass that format on.
        m_bitmap.CreateCompatibleBitmap(&m_target, rect.right - rect.left, rect.bottom - rect.top);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.SetWindowOrg(rect.left, rect.top);
    }
    // Only a reference, so the target context must outlive this object, whose destructor draws to
    // it.
    CDC& m_target;
    CDC m_dc;
    CBitmap m_bitmap;
    // The bitmap m_dc held at first, kept so that the destructor can put it back.
    CBitmap* m_old = nullptr;
    RECT m_rect;
};
#endif
