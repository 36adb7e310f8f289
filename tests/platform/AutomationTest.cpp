// The automation a script or test drives the window system with, besides input: the record of
// drawn text, the idle hook a waiting loop calls, the entries a window offers, and picking in a
// list with the mouse.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace Testing = Zarn::Platform::Testing;

namespace {

// What the painted window shows: a label drawn straight onto it, and a value drawn into a
// memory context first and copied on, as the ladder and the panels draw.
std::string g_value = "3512.0";

// Text reaches the window in two ways here: 最新 is written at 4,2, and g_value is drawn at 0,0 of a
// bitmap that is then copied to 40,2. The tests rest on these positions and on the two colours.
LRESULT CALLBACK PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x20, 0x40, 0x60));
    // The length counts bytes: two characters of three bytes each in UTF-8.
    TextOut(dc, 4, 2, "最新", 6);
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is made to match the window's DC; a fresh memory DC holds a monochrome bitmap,
    // and one made to match that would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT area{0, 0, 100, 20};
    FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0xE0, 0x30, 0x2C));
    DrawText(memory, g_value.c_str(), -1, &area, DT_SINGLELINE | DT_LEFT | DT_TOP);
    BitBlt(dc, 40, 2, 100, 20, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd, &ps);
    return 0;
}

// Each test gets a popup with the painted window as its child at 20,30, which is the offset
// between their client coordinates.
class Automation : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc;
        wc.lpfnWndProc = PaintingProc;
        wc.lpszClassName = "AutomationPainting";
        RegisterClass(&wc);
        top = CreateWindowEx(0, "#32770", "top", WS_POPUP | WS_VISIBLE, 10, 10, 300, 120, nullptr, nullptr, nullptr,
                             nullptr);
        ASSERT_NE(top, nullptr);
        painted = CreateWindowEx(0, "AutomationPainting", "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 40, top, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(painted, nullptr);
        Testing::PumpUntilIdle();
    }
    void TearDown() override
    {
        // A hook set by a test holds references to its locals, gone by now, so it is removed
        // before anything can wait again.
        Testing::SetIdleHook(nullptr);
        if (IsWindow(top))
            DestroyWindow(top);
        // The value is shared by all tests of the fixture, and one of them changes it.
        g_value = "3512.0";
    }
    static std::vector<std::string> Texts(const std::vector<Testing::DrawnText>& drawn)
    {
        std::vector<std::string> texts;
        for (const auto& t : drawn)
            texts.push_back(t.text);
        return texts;
    }

    HWND top = nullptr;
    HWND painted = nullptr;
};

TEST_F(Automation, DrawnTextIsKeptOnlyWhileAskedForAndFollowsThePixels)
{
    Testing::RepaintTree(top);
    EXPECT_TRUE(Testing::DrawnTexts(painted).empty()); // nobody asked

    // Recording lasts as long as this object, and what was painted before it is not made up for;
    // hence the second repaint.
    Testing::DrawnTextRecord record;
    Testing::RepaintTree(top);
    const auto drawn = Testing::DrawnTexts(painted);
    ASSERT_EQ(Texts(drawn), (std::vector<std::string>{"最新", "3512.0"}));
    EXPECT_EQ(drawn[0].colour, RGB(0x20, 0x40, 0x60));
    EXPECT_EQ(drawn[1].colour, RGB(0xE0, 0x30, 0x2C));
    // The copied text lies where the copy put it, in the window's client coordinates.
    EXPECT_EQ(drawn[0].rect.left, 4);
    EXPECT_EQ(drawn[1].rect.left, 40);
    EXPECT_EQ(drawn[1].rect.top, 2);

    // A repaint replaces what was drawn there; the parent reads its children's texts, offset.
    g_value = "3513.0";
    // UpdateWindow paints at once, without a message loop, but only if some part of the window is
    // invalid.
    InvalidateRect(painted, nullptr, TRUE);
    UpdateWindow(painted);
    // Two texts, not four: the white fill and the new drawing take the place of the old ones.
    EXPECT_EQ(Texts(Testing::DrawnTexts(painted)), (std::vector<std::string>{"最新", "3513.0"}));
    const auto inParent = Testing::DrawnTexts(top);
    ASSERT_EQ(Texts(inParent), (std::vector<std::string>{"最新", "3513.0"}));
    // The child stands at 20,30 and the label at 4,2 in it, so the parent sees 24,32.
    EXPECT_EQ(inParent[0].rect.left, 24);
    EXPECT_EQ(inParent[0].rect.top, 32);
}

TEST_F(Automation, AWaitingModalLoopRunsTheIdleHookUntilItEndsTheDialog)
{
    // The hook works inside the dialog as a script line would: a click on OK, once the dialog's
    // own loop waits.
    constexpr DialogItemTemplate items[] = {
        {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | BS_PUSHBUTTON, .x = 5, .y = 5, .cx = 40, .cy = 14},
    };
    const DialogTemplate dialog{.id = 9411, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 60, .cy = 30,
                                .fontFace = "宋体", .fontSize = 9, .items = items};
    DialogRecorder recorder;
    recorder.handler = [](HWND d, UINT message, WPARAM wParam, LPARAM, INT_PTR*) {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
            EndDialog(d, IDOK);
        return false;
    };
    int idles = 0;
    // An empty answer leaves the dialog to its own loop, which is the one under test.
    Testing::ModalAnswerer inside([](const Testing::ModalInfo&) { return std::optional<INT_PTR>(); });
    Testing::SetIdleHook([&] {
        ++idles;
        // DialogBoxIndirectParam does not return while the dialog is up, so the hook finds it as
        // the active window.
        HWND shown = GetActiveWindow();
        HWND ok = shown != nullptr ? GetDlgItem(shown, IDOK) : nullptr;
        // Only the first call can click; false says that nothing was done, true that there is
        // input to handle.
        if (ok == nullptr || idles > 1)
            return false;
        Testing::Click(ok, POINT{5, 5});
        return true;
    });
    // If the click were lost the loop would wait for good; the guard bounds the wait, and 0 takes
    // it off again afterwards.
    Testing::SetMessageWaitGuard(2000);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialog, top, RecordingDialogProc, 0), IDOK);
    Testing::SetMessageWaitGuard(0);
    EXPECT_FALSE(Testing::MessageWaitGuardFired());
    EXPECT_GE(idles, 1);
}

TEST_F(Automation, EntriesGoWithTheirWindow)
{
    std::vector<double> seen;
    Testing::OfferEntry(painted, "OnRowBuyCondition", [&](const std::vector<double>& args, std::string& error) {
        if (args.size() != 1) {
            error = "takes one price";
            return false;
        }
        seen = args;
        return true;
    });
    std::string error;
    EXPECT_TRUE(Testing::CallEntry(painted, "OnRowBuyCondition", {3512.0}, error));
    EXPECT_EQ(seen, std::vector<double>{3512.0});
    EXPECT_FALSE(Testing::CallEntry(painted, "OnRowBuyCondition", {}, error));
    EXPECT_EQ(error, "takes one price");
    EXPECT_FALSE(Testing::CallEntry(painted, "OnSumBuyCondition", {}, error));
    EXPECT_EQ(Testing::EntryNames(painted), std::vector<std::string>{"OnRowBuyCondition"});

    // Nothing withdraws the entry by hand. The last call has the one argument the entry wants, so
    // it fails only because the window is gone.
    DestroyWindow(painted);
    EXPECT_TRUE(Testing::EntryNames(painted).empty());
    EXPECT_FALSE(Testing::CallEntry(painted, "OnRowBuyCondition", {1.0}, error));
}

TEST(AutomationPick, AnItemIsPickedWithTheMouseOnlyInAListAPersonCanReach)
{
    enum : int { kCombo = 501, kList = 502 };
    constexpr DialogItemTemplate items[] = {
        {.id = kCombo, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, .x = 5, .y = 5, .cx = 80, .cy = 40},
        {.id = kList, .className = "LISTBOX", .style = WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL, .x = 90, .y = 5, .cx = 60, .cy = 30},
    };
    const DialogTemplate layout{.id = 9412, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 160, .cy = 80,
                                .fontFace = "宋体", .fontSize = 9, .items = items};
    DialogRecorder recorder;
    HWND dialog = CreateDialogIndirectParam(nullptr, &layout, nullptr, RecordingDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, kCombo);
    HWND list = GetDlgItem(dialog, kList);
    // Thirty items are far more than either list shows at once, and they end at index 29, which
    // makes 30 the first that does not exist.
    for (int i = 0; i < 30; ++i) {
        const std::string text = "item " + std::to_string(i);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    PumpDialog(dialog);
    // Notices from creating and filling the dialog are dropped, so the count below is the pick's
    // alone.
    recorder.Clear();

    // Far down the short list: it is scrolled to, then clicked; the parent hears once.
    EXPECT_EQ(Testing::Pick(combo, 25), Testing::PickResult::Picked);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 25);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    const std::vector<UINT> codes = recorder.CodesFrom(kCombo);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(CBN_SELCHANGE)), 1);

    EXPECT_EQ(Testing::Pick(list, 20), Testing::PickResult::Picked);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 20);

    // CB_SETCURSEL would still work on a disabled combo; a pick goes by the mouse and must not, so
    // 25 stays selected and the parent hears nothing.
    EnableWindow(combo, FALSE);
    recorder.Clear();
    EXPECT_EQ(Testing::Pick(combo, 3), Testing::PickResult::Unreachable);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 25);
    EXPECT_TRUE(recorder.notices.empty());
    // The combo is still disabled, so the missing item is found out before the question of reach.
    EXPECT_EQ(Testing::Pick(combo, 30), Testing::PickResult::NoSuchItem);
    EXPECT_EQ(Testing::Pick(dialog, 0), Testing::PickResult::NotAList);
    DestroyWindow(dialog);
}

} // namespace
