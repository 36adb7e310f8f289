// The self-hedge page as it stands on the screen: the controls of its template, the quantity
// box on its place, and a picture in the theme's colours with the radios' captions drawn.
#include <ZarnOptions/DlgAutoHedge.h>
#include <ZarnPlatform/Testing.h>

#include "OptionsFixture.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

class AutoHedgePicture : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        hedge = Open<CDlgAutoHedge>(2809);
        TypeContract("au2506C768");
        ClickControl(2908);
    }

    CDlgAutoHedge* hedge = nullptr;
};

TEST_F(AutoHedgePicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    struct Case {
        int id;
        bool visible;
        const char* text;
    } cases[] = {
        {1703, true, "交 易 所"}, {1706, true, nullptr},  {2908, true, "期权自对冲"}, {2909, true, "履约后期货自对冲"},
        {1605, true, "合    约"}, {1609, true, nullptr},  {3309, true, "对冲数量"},   {1709, false, nullptr},
        {1804, true, "复位"},     {2907, true, "申请"},   {1203, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Control(c.id), nullptr);
        EXPECT_EQ(Visible(c.id), c.visible);
        if (c.text != nullptr) {
            EXPECT_EQ(Text(c.id), c.text);
        }
    }
    EXPECT_EQ(PageRect(Control(1203)), PageRect(Control(1709)));
    EXPECT_TRUE(Enabled(2907)); // a contract and a type
}

TEST_F(AutoHedgePicture, ThePictureShowsTheButtonsOnThePageAndTheRadiosCaptions)
{
    const std::string path = SnapshotPath("ZARN_AUTOHEDGE_SNAPSHOT", "autohedge.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // Right of the exchange box the page shows its background.
    const CRect exchange = PageRect(Control(1706));
    const std::optional<COLORREF> background =
        ProbePixel(page->GetSafeHwnd(), {exchange.right + 20, exchange.top + exchange.Height() / 2});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, page->m_clrBackGround);

    const CRect apply = PageRect(Control(2907));
    const std::optional<COLORREF> face = ProbePixel(page->GetSafeHwnd(), {apply.left + 4, apply.top + 4});
    ASSERT_TRUE(face.has_value());
    EXPECT_NE(*face, page->m_clrBackGround);

    // The longer radio's caption is drawn: pixels other than the background inside it.
    const CRect radio = PageRect(Control(2909));
    int drawn = 0;
    for (int y = radio.top; y < radio.bottom; ++y)
        for (int x = radio.left; x < radio.right; ++x) {
            const std::optional<COLORREF> pixel = ProbePixel(page->GetSafeHwnd(), {x, y});
            if (pixel && *pixel != page->m_clrBackGround)
                ++drawn;
        }
    EXPECT_GT(drawn, 40);
}

} // namespace
} // namespace OptionsTesting
