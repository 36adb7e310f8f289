// The fast-mouse panel's window: the funds strip in the caption.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnPlatform/Windows.h>

namespace {

// The caption strip drawn by a panel without a window onto a surface of its own, against the
// strip as the layout describes it, drawn by hand with the texts it must show.
class CaptionStrip : public ::testing::Test {
protected:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 25;
    static constexpr COLORREF kBack = 0x402010;

    void SetUp() override
    {
        panel = std::make_unique<CFastMousePanelDlg>();
        panel->m_dbDpiScale = 1.0;
        panel->m_rcCaption = {0, 0, kWidth, kHeight};
        panel->m_hCaptionFont = ::CreateFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        panel->m_hFundsFont = ::CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        panel->m_clrCaptionText = 0xFFFFFF;
        panel->m_clrFundsHeader = 0xC0C0C0;
        panel->m_clrFundsValue = 0x00FFFF;
        panel->m_clrAvailable = 0x00FF00;
        screen = ::CreateCompatibleDC(nullptr);
        for (Surface* s : {&drawn, &expected}) {
            s->dc = ::CreateCompatibleDC(screen);
            s->bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
            s->old = ::SelectObject(s->dc, s->bitmap);
        }
        Clear();
    }

    void Clear()
    {
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH back = ::CreateSolidBrush(kBack);
        for (Surface* s : {&drawn, &expected})
            ::FillRect(s->dc, &all, back);
        ::DeleteObject(back);
    }

    void TearDown() override
    {
        for (Surface* s : {&drawn, &expected}) {
            ::SelectObject(s->dc, s->old);
            ::DeleteObject(s->bitmap);
            ::DeleteDC(s->dc);
        }
        ::DeleteDC(screen);
        panel.reset();
    }

    void Item(int id, const std::string& name, int decimals, bool shown)
    {
        FastMouseInfoItem item;
        item.text = name;
        item.link = std::to_string(id);
        item.decimals = decimals;
        item.shown = shown;
        panel->m_mapFastMouseInfo[id] = item;
    }

    struct Shown {
        std::string label;
        std::string value;
        COLORREF colour;
    };
    // The title, then per item its label and, 5 further, its value; items 15 apart.
    void DrawExpected(const std::vector<Shown>& items)
    {
        HDC dc = expected.dc;
        ::SetBkMode(dc, TRANSPARENT);
        ::SelectObject(dc, panel->m_hCaptionFont);
        const int title = Width(dc, "快鼠下单");
        RECT r{2, 0, title + 2, kHeight};
        ::SetTextColor(dc, 0xFFFFFF);
        ::DrawText(dc, "快鼠下单", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, panel->m_hFundsFont);
        int x = title + 2 + 18;
        for (const Shown& item : items) {
            const int lw = Width(dc, item.label);
            RECT label{x, 2, x + lw, kHeight - 2};
            ::SetTextColor(dc, 0xC0C0C0);
            ::DrawText(dc, item.label.c_str(), -1, &label, DT_VCENTER | DT_SINGLELINE);
            x += lw + 5;
            const int vw = Width(dc, item.value);
            RECT value{x, 2, x + vw, kHeight - 2};
            ::SetTextColor(dc, item.colour);
            ::DrawText(dc, item.value.c_str(), -1, &value, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            x += vw + 15;
        }
    }

    static int Width(HDC dc, const std::string& text)
    {
        RECT r{0, 0, 0, 0};
        ::DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        return r.right;
    }

    // The first pixel where the two strips differ, "blank" when nothing was drawn, or "" when
    // they are the same.
    std::string Difference()
    {
        panel->DrawCaptionStrip(drawn.dc);
        bool inked = false;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                inked = inked || ::GetPixel(drawn.dc, x, y) != kBack;
                if (::GetPixel(drawn.dc, x, y) != ::GetPixel(expected.dc, x, y)) {
                    std::string at(1, '(');
                    at.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
                    return at;
                }
            }
        return inked ? "" : "blank";
    }

    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
    };
    std::unique_ptr<CFastMousePanelDlg> panel;
    HDC screen = nullptr;
    Surface drawn, expected;
};

TEST_F(CaptionStrip, WithoutShownItemsOnlyTheTitleIsDrawn)
{
    Item(97, "权益", 2, false);
    panel->m_jsFunds["7129"] = "1000";
    DrawExpected({});
    EXPECT_EQ(Difference(), "");
}

TEST_F(CaptionStrip, ItemsFollowInTheirOrderWithTheirDecimalsAndColours)
{
    struct Case {
        int mode;
        Json::Value funds;
        std::vector<Shown> shown;
    };
    Json::Value funds(Json::objectValue);
    funds["7129"] = "1000";
    funds["1015"] = "50";
    funds["99"] = "300";
    funds["182"] = "12.345";
    funds["93"] = "640.5";
    const Case cases[] = {
        // The floating profit joins the equity only in display mode 1; item 702 follows it.
        {1, funds, {{"权益", "1050.00", 0x00FFFF}, {"可用权益", "750.00", 0x00FFFF},
                    {"风险度", "12.3", 0x00FFFF}, {"可用", "640", 0x00FF00}}},
        {0, funds, {{"权益", "1000.00", 0x00FFFF}, {"可用权益", "700.00", 0x00FFFF},
                    {"风险度", "12.3", 0x00FFFF}, {"可用", "640", 0x00FF00}}},
        // No funds at all: every value is 0.
        {1, Json::Value(), {{"权益", "0.00", 0x00FFFF}, {"可用权益", "0.00", 0x00FFFF},
                            {"风险度", "0.0", 0x00FFFF}, {"可用", "0", 0x00FF00}}},
    };
    Item(97, "权益", 2, true);
    Item(702, "可用权益", 2, true);
    Item(182, "风险度", 1, true);
    Item(93, "可用", 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Clear();
        panel->m_iEquityDisplayMode = c.mode;
        panel->m_jsFunds = c.funds;
        DrawExpected(c.shown);
        EXPECT_EQ(Difference(), "");
    }
}

TEST_F(CaptionStrip, AHiddenOrUnknownItemTakesNoRoom)
{
    // 97 has no record, 702 is hidden: 182 follows the title directly.
    Item(702, "可用权益", 2, false);
    Item(182, "风险度", 2, true);
    Item(5, "其他", 2, true);
    panel->m_jsFunds["182"] = "0.5";
    DrawExpected({{"风险度", "0.50", 0x00FFFF}});
    EXPECT_EQ(Difference(), "");
}

TEST_F(CaptionStrip, TheDeviceContextKeepsItsFontAndBackgroundMode)
{
    HFONT own = ::CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ before = ::SelectObject(drawn.dc, own);
    ::SetBkMode(drawn.dc, OPAQUE);
    Item(97, "权益", 2, true);
    panel->DrawCaptionStrip(drawn.dc);
    EXPECT_EQ(::GetCurrentObject(drawn.dc, OBJ_FONT), own);
    EXPECT_EQ(::GetBkMode(drawn.dc), OPAQUE);
    ::SelectObject(drawn.dc, before);
    ::DeleteObject(own);
}

} // namespace
