// The MFC-shaped wrappers: handle ownership, temporary wrappers and the CDC helpers that are
// more than one call.
#include "GdiTestSurface.h"

#include <ZarnPlatform/AfxGdi.h>

#include <gtest/gtest.h>

namespace {

// The raw handle is declared outside the inner block so that it can still be queried after the
// CBrush is gone. Type 0 then shows that the destructor deleted the brush.
TEST(GdiAfxTest, WrappersOwnTheirObjectsAndFromHandleDoesNot)
{
    HBRUSH handle;
    {
        CBrush brush(kRed);
        handle = brush;
        ASSERT_EQ(GetObjectType(handle), OBJ_BRUSH);
        CBrush* temporary = CBrush::FromHandle(handle);
        // Asking twice for the same handle yields the same wrapper object.
        EXPECT_EQ(temporary, CBrush::FromHandle(handle));
        EXPECT_EQ(static_cast<HBRUSH>(*temporary), handle);
    }
    EXPECT_EQ(GetObjectType(handle), 0u);

    CFont font;
    ASSERT_TRUE(font.CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体"));
    // Detach empties the wrapper but leaves the font alive. Attach passes ownership to again,
    // whose DeleteObject finally ends it.
    HGDIOBJ detached = font.Detach();
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_EQ(GetObjectType(detached), OBJ_FONT);
    CFont again;
    again.Attach(detached);
    EXPECT_TRUE(again.DeleteObject());
    EXPECT_EQ(GetObjectType(detached), 0u);
}

TEST(GdiAfxTest, SelectObjectHandsBackThePreviousObject)
{
    TestSurface s(20, 20);
    CDC* dc = CDC::FromHandle(s.dc());
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetSafeHdc(), s.dc());
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = dc->SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(static_cast<HGDIOBJ>(*old), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc->GetCurrentPen()->GetSafeHandle(), pen.GetSafeHandle());
    dc->MoveTo(0, 0);
    dc->LineTo(10, 0);
    EXPECT_EQ(s.At(5, 0), kRed);
    // Puts the stock pen back while pen still exists; pen is destroyed at the end of the test.
    dc->SelectObject(old);
    EXPECT_EQ(dc->GetCurrentPen()->GetSafeHandle(), GetStockObject(BLACK_PEN));
}

TEST(GdiAfxTest, SolidAnd3dRectangles)
{
    TestSurface s(30, 30);
    CDC* dc = CDC::FromHandle(s.dc());
    dc->FillSolidRect(2, 2, 10, 10, kRed);
    // The last two numbers are width and height, so 10 x 10 gives 100 pixels. The fill also leaves
    // its colour behind as the background colour.
    EXPECT_EQ(s.Count(kRed), 100);
    EXPECT_EQ(dc->GetBkColor(), kRed);
    RECT rc{15, 15, 25, 25};
    dc->Draw3dRect(&rc, kGreen, kBlue);
    EXPECT_EQ(s.At(15, 15), kGreen);
    EXPECT_EQ(s.At(23, 15), kGreen);
    EXPECT_EQ(s.At(15, 23), kGreen);
    EXPECT_EQ(s.At(24, 15), kBlue);
    EXPECT_EQ(s.At(24, 24), kBlue);
    EXPECT_EQ(s.At(15, 24), kBlue);
    EXPECT_EQ(s.At(20, 20), kWhite);
    // A one-pixel frame of 10 x 10 has 4 x 10 - 4 = 36 pixels: 17 green and 19 blue, as blue takes
    // the top-right and bottom-left corners.
    EXPECT_EQ(s.Count(kGreen) + s.Count(kBlue), 36);
}

TEST(GdiAfxTest, MemoryDcOfTheMfcShape)
{
    TestSurface s(40, 40);
    CDC* target = CDC::FromHandle(s.dc());
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(target));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(target, 20, 20));
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 20, 20, kBlue);
    target->BitBlt(10, 10, 20, 20, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(s.Count(kBlue), 400);
    EXPECT_EQ(s.At(10, 10), kBlue);
    // bitmap is declared after mem and so is destroyed first; deselecting it here means no context
    // holds it by then.
    mem.SelectObject(old);
    // CDC's destructor deletes the memory context; the bitmap is free to go afterwards.
}

} // namespace
