// The manual-exercise page as it stands on the screen: the controls of its template, the
// quantity box on its place, and a picture in the theme's colours with the note in red.
#include <ZarnOptions/DlgExercise.h>
#include <ZarnPlatform/Testing.h>

#include "OptionsFixture.h"

using namespace Zarn::Platform::Testing;

namespace OptionsTesting {
namespace {

class ExercisePicture : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        exercise = Open<CDlgExercise>(1701);
        TypeContract("m2505-C-2900");
    }

    CDlgExercise* exercise = nullptr;
};

TEST_F(ExercisePicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    const ControlShown cases[] = {
        {2607, true}, {1502, true}, {1804, true}, {1605, true}, {2803, true}, {2309, true}, {3311, true},
        {2406, true}, {3401, true}, {1308, true}, {1508, true}, {3310, true}, {1709, false}, {3609, true},
        {1203, true}, // the quantity box made at run time
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    EXPECT_EQ(PageRect(Control(1203)), PageRect(Control(1709)));
    EXPECT_EQ(Text(1605), "合    约");
    EXPECT_EQ(Text(1502), "行权");
}

TEST_F(ExercisePicture, ThePictureShowsTheButtonsOnThePageAndTheNoteInRed)
{
    const std::string path = SnapshotPath("ZARN_EXERCISE_SNAPSHOT", "exercise.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // Right of the exercisable quantity the page shows its background.
    const CRect exercisable = PageRect(Control(2309));
    const std::optional<COLORREF> background =
        ProbePixel(page->GetSafeHwnd(), {exercisable.right + 20, exercisable.top + exercisable.Height() / 2});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, page->m_clrBackGround);

    const CRect apply = PageRect(Control(1502));
    const std::optional<COLORREF> face = ProbePixel(page->GetSafeHwnd(), {apply.left + 4, apply.top + 4});
    ASSERT_TRUE(face.has_value());
    EXPECT_NE(*face, page->m_clrBackGround);

    // Some of the note's glyphs are drawn in pure red.
    const CRect note = PageRect(Control(3609));
    int red = 0;
    for (int y = note.top; y < note.bottom; ++y)
        for (int x = note.left; x < note.right; ++x) {
            const std::optional<COLORREF> pixel = ProbePixel(page->GetSafeHwnd(), {x, y});
            if (pixel && GetRValue(*pixel) > 200 && GetGValue(*pixel) < 60 && GetBValue(*pixel) < 60)
                ++red;
        }
    EXPECT_GT(red, 20);
}

} // namespace
} // namespace OptionsTesting
