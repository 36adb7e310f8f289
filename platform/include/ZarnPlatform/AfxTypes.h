/*
 * Adds constructors, arithmetic and hit testing to the plain Windows structures through
 * inheritance alone. No class here adds a data member or virtual function, so an object converts
 * to a pointer to its base structure and can be handed directly to a window function. Rectangles
 * are half-open: left and top belong to them, right and bottom do not, and the sizes, hit tests
 * and emptiness tests rely on that. Edges are stored exactly as given, so reversed ones stay
 * reversed until NormalizeRect is called.
 */
#pragma once
// CPoint, CSize and CRect: the boundary POINT, SIZE and RECT with MFC's members.
#include <ZarnPlatform/WinWindow.h>

class CSize;
class CRect;

class CPoint : public POINT {
public:
    constexpr CPoint() noexcept : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) noexcept : POINT{x0, y0} {}
    constexpr CPoint(POINT p) noexcept : POINT(p) {}
    // The packed form of mouse messages: signed 16-bit x in the low word, y in the high word.
    explicit CPoint(LPARAM packed) noexcept : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    void SetPoint(int x0, int y0) noexcept { x = x0; y = y0; }
    constexpr bool operator==(const POINT& o) const noexcept { return x == o.x && y == o.y; }
    constexpr bool operator!=(const POINT& o) const noexcept { return !(*this == o); }
    CPoint& operator+=(const POINT& o) noexcept { x += o.x; y += o.y; return *this; }
    CPoint& operator-=(const POINT& o) noexcept { x -= o.x; y -= o.y; return *this; }
    constexpr CPoint operator+(const POINT& o) const noexcept { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const POINT& o) const noexcept { return {x - o.x, y - o.y}; }
    constexpr CPoint operator-() const noexcept { return {-x, -y}; }
    // Non-const only, since the receiver may write through the pointer; a const CPoint does not
    // convert.
    operator LPPOINT() noexcept { return this; }
};

class CSize : public SIZE {
public:
    constexpr CSize() noexcept : SIZE{0, 0} {}
    constexpr CSize(int cx0, int cy0) noexcept : SIZE{cx0, cy0} {}
    constexpr CSize(SIZE s) noexcept : SIZE(s) {}
    constexpr bool operator==(const SIZE& o) const noexcept { return cx == o.cx && cy == o.cy; }
    constexpr bool operator!=(const SIZE& o) const noexcept { return !(*this == o); }
    constexpr CSize operator+(const SIZE& o) const noexcept { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(const SIZE& o) const noexcept { return {cx - o.cx, cy - o.cy}; }
};

class CRect : public RECT {
public:
    constexpr CRect() noexcept : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) noexcept : RECT(r) {}
    // The far edges are exclusive: origin (10, 20) with size 30 x 40 gives right 40 and bottom 60,
    // and Width() returns 30 again.
    constexpr CRect(POINT topLeft, SIZE size) noexcept
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) noexcept
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const noexcept { return right - left; }
    constexpr int Height() const noexcept { return bottom - top; }
    constexpr CSize Size() const noexcept { return {Width(), Height()}; }
    // Views left and top as one point, which relies on the two fields being adjacent and in
    // POINT's order. Writing through the reference moves that corner alone, so the size changes;
    // the const overload returns a copy.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    constexpr CPoint TopLeft() const noexcept { return {left, top}; }
    constexpr CPoint BottomRight() const noexcept { return {right, bottom}; }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const noexcept { return {(left + right) / 2, (top + bottom) / 2}; }
    // Empty when it has no area (width or height zero or negative).
    constexpr bool IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    constexpr bool IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // For (0, 0, 10, 10) the point (9, 9) is inside and (10, 9) is not. Reversed edges contain no
    // point.
    constexpr bool PtInRect(POINT p) const noexcept { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    // Assigns through the RECT base on purpose: a plain *this = *r would pick operator=(const
    // RECT&), which calls back here without end. The pointer must not be null.
    void CopyRect(const RECT* r) noexcept { *static_cast<RECT*>(this) = *r; }
    bool EqualRect(const RECT* r) const noexcept { return *this == *r; }
    void OffsetRect(int dx, int dy) noexcept { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) noexcept { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) noexcept { OffsetRect(s.cx, s.cy); }
    // right must be set first, because Width() still needs the old left. Moving 10..40 to 100
    // gives 100..130; with left set first, Width() would be -60.
    void MoveToX(int x) noexcept { right = x + Width(); left = x; }
    void MoveToY(int y) noexcept { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    // Each side moves by the full amount, so the width grows by 2 * dx.
    void InflateRect(int dx, int dy) noexcept { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
    // Nothing is clamped: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports as
    // empty.
    void DeflateRect(int dx, int dy) noexcept { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    // Call this on a rectangle dragged up or to the left before PtInRect or IsRectEmpty, which
    // treat reversed edges as having no area.
    void NormalizeRect() noexcept;
    // False (and an empty rectangle) when they do not overlap.
    bool IntersectRect(const RECT* a, const RECT* b) noexcept;
    bool UnionRect(const RECT* a, const RECT* b) noexcept;

    constexpr bool operator==(const RECT& o) const noexcept
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const RECT& o) const noexcept { return !(*this == o); }
    CRect& operator=(const RECT& r) noexcept { CopyRect(&r); return *this; }
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }
};
