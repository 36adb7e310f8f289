// Drawing from several threads at once, each on its own surface, sharing fonts, brushes and the
// text layout cache: every thread gets its own complete drawing.
#include "GdiTestSurface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four threads each draw forty rounds on a surface of their own, filling with one shared brush and
// switching between a shared font and one the thread made itself. A thread adds itself to the
// atomic counter only if every round measured some text and kept its cell red, and ink remains in
// the text area at the end. The shared objects are deleted after the joins, when no thread can
// still be using them.
TEST(GdiThreadTest, ThreadsDrawTextAndShapesWithSharedObjects)
{
    HBRUSH shared = CreateSolidBrush(kRed);
    HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    std::atomic<int> complete{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            TestSurface s(120, 40);
            HFONT own = CreateFont(-12 - t, 0, 0, 0, t % 2 ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
            bool ok = true;
            for (int i = 0; i < kRounds; ++i) {
                RECT cell{0, 0, 60, 40};
                FillRect(s.dc(), &cell, shared);
                SelectObject(s.dc(), i % 2 ? font : own);
                SetBkMode(s.dc(), TRANSPARENT);
                RECT text{60, 0, 120, 40};
                // Only five prices occur, 3520 to 3524, so the threads keep asking for the same
                // few texts.
                std::string price = std::to_string(3520 + i % 5);
                DrawText(s.dc(), price.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                SIZE size;
                GetTextExtentPoint32(s.dc(), price.c_str(), static_cast<int>(price.size()), &size);
                ok = ok && size.cx > 0 && s.At(30, 20) == kRed;
                HRGN region = CreateRectRgn(0, 0, i, i);
                DeleteObject(region);
            }
            int dark = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 60; x < 120; ++x)
                    dark += s.At(x, y) != kWhite;
            // A stock font takes the place of the thread's own, which can then be deleted
            // unselected.
            SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
            DeleteObject(own);
            if (ok && dark > 10)
                complete.fetch_add(1);
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(complete.load(), kThreads);
    DeleteObject(shared);
    DeleteObject(font);
}

} // namespace
