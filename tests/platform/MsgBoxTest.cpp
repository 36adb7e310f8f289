// Message boxes: a real modal dialog with the type's buttons, answered by the automation hook or
// by keys and clicks, and recorded.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/MsgBox.h>

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// Opens message boxes as real windows and checks their results, records, captions, sizes and drawn
// pixels. A box blocks its caller, so each test first installs a ModalAnswerer, whose lambda gets
// the open box. The lambda either returns a button id, which ends the box, or sends keys or a
// click and returns nullopt, so that the box has to end through its own input handling. The
// fixture supplies the owner window and clears the shared modal records before and after each
// test.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        T::ClearModalRecords();
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the owner goes while the
        // environment still exists.
        DestroyWindow(owner);
        T::ClearModalRecords();
    }

    ControlTestEnvironment environment;
    HWND owner = nullptr;
};

TEST_F(MessageBoxes, AnswerAndRecordCarryTextTitleAndType)
{
    // Returning nullopt for other kinds of modal window leaves those unanswered by this hook.
    T::ModalAnswerer answerer([](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        return info.kind == T::ModalKind::MessageBox ? std::optional<INT_PTR>(IDYES) : std::nullopt;
    });
    EXPECT_EQ(MessageBox(owner, "您确认要删除列表内的全部条件单吗？", "提示", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST), IDYES);
    std::vector<T::ModalRecord> records = T::ModalRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].info.kind, T::ModalKind::MessageBox);
    EXPECT_EQ(records[0].info.text, "您确认要删除列表内的全部条件单吗？");
    EXPECT_EQ(records[0].info.title, "提示");
    // The record keeps the whole type value, with the icon and topmost bits as well as the button
    // set.
    EXPECT_EQ(records[0].info.buttons, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST);
    EXPECT_EQ(records[0].info.owner, owner);
    EXPECT_TRUE(records[0].answeredByHook);
    EXPECT_EQ(records[0].result, std::optional<INT_PTR>(IDYES));
    // The owner must accept input again once the modal box has closed.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxes, KeysPickTheDefaultOrCancelAsTheTypeAllows)
{
    struct Case {
        UINT type;
        // Pressed in this order while the box is open.
        std::vector<UINT> keys;
        int result;
    };
    // Enter takes the first button unless MB_DEFBUTTON2 or MB_DEFBUTTON3 moves the default: abort,
    // retry, ignore with the third gives IDIGNORE. In the Yes/No row Esc comes first; had it
    // closed the box, the Enter after it could not produce IDYES.
    const Case cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK, {VK_ESCAPE}, IDOK},                       // the only button answers Esc
        {MB_OKCANCEL, {VK_RETURN}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_YESNO, {VK_ESCAPE, VK_RETURN}, IDYES},         // no Cancel: Esc does nothing
        {MB_YESNOCANCEL, {VK_TAB, VK_RETURN}, IDNO},       // Tab moves to the next button
        {MB_RETRYCANCEL, {VK_RETURN}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
    };
    for (const Case& c : cases) {
        // The answerer lives for one pass of the loop, so its reference to c stays valid and the
        // next case starts with its own.
        T::ModalAnswerer answerer([&c](const T::ModalInfo&) -> std::optional<INT_PTR> {
            for (UINT key : c.keys)
                T::PressKey(key);
            return std::nullopt;
        });
        EXPECT_EQ(MessageBox(owner, "下单手数为0，无法下单！", "错误", c.type), c.result) << c.type;
    }
}

TEST_F(MessageBoxes, ButtonsCarryTheirTextsAndAClickAnswers)
{
    std::vector<std::string> texts;
    T::ModalAnswerer answerer([&texts](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        // The result ids double as control ids, so GetDlgItem finds each button by the value it
        // returns.
        for (int id : {IDOK, IDCANCEL}) {
            HWND button = GetDlgItem(info.window, id);
            char text[32] = {};
            GetWindowText(button, text, sizeof text);
            texts.push_back(text);
        }
        HWND cancel = GetDlgItem(info.window, IDCANCEL);
        // OK is the default button here, so a result of IDCANCEL shows that the click itself was
        // handled.
        T::Click(cancel, CentreOf(cancel));
        return std::nullopt;
    });
    EXPECT_EQ(MessageBox(owner, "确认？", "提示", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::string>{"确定", "取消"}));
}

TEST_F(MessageBoxes, LongTextWidensTheBoxAndANullTitleReadsError)
{
    RECT shortBox{};
    RECT longBox{};
    std::string title;
    T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        RECT r{};
        // The size below is in bytes: the one-character message takes 3 in UTF-8 and lands in
        // shortBox, while the long sentence is far above 10 and lands in longBox.
        GetWindowRect(info.window, &r);
        (info.text.size() < 10 ? shortBox : longBox) = r;
        title = info.title;
        return IDOK;
    });
    MessageBox(owner, "短", nullptr, MB_OK);
    // Checked before the second box opens, because that box overwrites the captured title.
    EXPECT_EQ(title, "错误");
    MessageBox(owner, "该合约未设置自动止损止盈参数，请先在设置中为它设置参数后再下条件单!", "提示", MB_OK | MB_ICONINFORMATION);
    EXPECT_GT(longBox.right - longBox.left, shortBox.right - shortBox.left);
}

TEST_F(MessageBoxes, ColouredTextIsDrawnInItsColour)
{
    // Repaints the box, then scans its text control, found under id 0xFFFF, until a pixel matches.
    // A pixel that cannot be read counts as black, which the red test rejects.
    auto hasInk = [](HWND box, bool (*match)(COLORREF)) {
        T::RepaintTree(box);
        HWND text = GetDlgItem(box, 0xFFFF);
        RECT r{};
        GetClientRect(text, &r);
        for (int y = 0; y < r.bottom; ++y) {
            for (int x = 0; x < r.right; ++x) {
                if (match(T::ProbePixel(text, {x, y}).value_or(0)))
                    return true;
            }
        }
        return false;
    };
    // Thresholds allow for slight differences in shade but reject pale edge pixels: (0xFF, 0x80,
    // 0x80) fails on green and blue.
    auto red = [](COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50; };
    // Both flags start at the value that fails the test, so a hook that never ran cannot pass for
    // a correct drawing.
    bool colouredHasRed = false;
    bool plainHasRed = true;
    T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        (info.title == "红" ? colouredHasRed : plainHasRed) = hasInk(info.window, red);
        return IDOK;
    });
    EXPECT_EQ(MessageBoxColoured(owner, "该合约暂不支持设置条件单！", "红", MB_OK, RGB(0xFF, 0, 0)), IDOK);
    EXPECT_EQ(MessageBox(owner, "该合约暂不支持设置条件单！", "黑", MB_OK), IDOK);
    EXPECT_TRUE(colouredHasRed);
    EXPECT_FALSE(plainHasRed);
}

// Each part in its own colour and font: the first line black, the red part below it only.
TEST_F(MessageBoxes, APartsBoxDrawsEachPartInItsOwnFontAndColour)
{
    auto red = [](COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50; };
    auto dark = [](COLORREF c) { return GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50; };
    // The first and last rows of the text area in which any pixel matches.
    auto inkRows = [](HWND box, auto match) {
        T::RepaintTree(box);
        HWND text = GetDlgItem(box, 0xFFFF);
        RECT r{};
        GetClientRect(text, &r);
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (match(T::ProbePixel(text, {x, y}).value_or(0xFFFFFF))) {
                    // The first matching row is kept and the last one keeps moving: matches in
                    // rows 5, 6 and 20 give {5, 20}.
                    rows.first = rows.first < 0 ? y : rows.first;
                    rows.second = y;
                    // One match settles the row, so the scan goes on with the next.
                    break;
                }
        return rows;
    };
    std::pair<int, int> black{-1, -1};
    std::pair<int, int> redRows{-1, -1};
    RECT small{};
    RECT large{};
    std::vector<T::ModalInfo> seen;
    T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        // The info is copied so that it can be checked after the box has closed.
        seen.push_back(info);
        RECT r{};
        GetWindowRect(info.window, &r);
        // Pixels are examined for the first box; the second supplies just its size.
        if (info.title == "提示") {
            black = inkRows(info.window, dark);
            redRows = inkRows(info.window, red);
            small = r;
        } else {
            large = r;
        }
        return IDOK;
    });
    const std::vector<MessageBoxPart> parts = {{"au2506C768，行权5手，确认吗？", 0, -12, 400, "宋体"},
                                               {"启用行权后期货自对冲", RGB(0xFF, 0, 0), -12, 400, "宋体"}};
    EXPECT_EQ(MessageBoxParts(owner, parts, "提示", MB_OKCANCEL), IDOK);
    // Only the first part grows, from height 12 to 28 and to a bold weight, so a taller box can be
    // put down to that change.
    std::vector<MessageBoxPart> larger = parts;
    larger[0].height = -28;
    larger[0].weight = 700;
    EXPECT_EQ(MessageBoxParts(owner, larger, "大", MB_OKCANCEL), IDOK);

    ASSERT_EQ(seen.size(), 2u);
    // The recorded text joins the parts without a separator, even though they are drawn on
    // separate lines.
    EXPECT_EQ(seen[0].text, "au2506C768，行权5手，确认吗？启用行权后期货自对冲");
    ASSERT_EQ(seen[0].parts.size(), 2u);
    EXPECT_EQ(seen[0].parts[1].colour, RGB(0xFF, 0, 0));
    // Without this check, missing black ink would leave black.second at -1, and the comparison
    // below could pass.
    ASSERT_GE(black.first, 0);
    ASSERT_GE(redRows.first, 0);
    EXPECT_LT(black.second, redRows.first) << "the red part stands on its own line below the first";
    // A larger font for the first part makes the box taller.
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
}

} // namespace
