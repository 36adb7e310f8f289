// Single-line edits: typing with EN_UPDATE / EN_CHANGE, the limit, number-only, read-only and
// password edits, the selection and the focus notifications.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;

namespace {

// Drives single-line EDIT controls inside a dialog and checks their text, selection, modify flag
// and notification codes. The fixture builds the dialog from one template, lets its messages run
// and empties the recorder, so a test starts with no codes left from creation. Input goes in
// either as simulated keys or as control messages from the program, and the tests compare how the
// control treats the two. Results are read back through the dialog item functions and through the
// codes recorded per control id. The number parsing test builds its own dialog, because it looks
// only at values and needs no recorder.
enum : int { kText = 201, kNumber = 202, kReadOnly = 203, kPassword = 204 };

constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
// The tab order follows this array, and the focus test relies on it: Tab goes from kText to
// kNumber and then to kReadOnly.
constexpr DialogItemTemplate kItems[] = {
    {.id = kText, .className = "EDIT", .text = "", .style = kEditStyle, .x = 5, .y = 5, .cx = 80, .cy = 12},
    {.id = kNumber, .className = "EDIT", .text = "", .style = kEditStyle | ES_NUMBER, .x = 5, .y = 20, .cx = 80, .cy = 12},
    {.id = kReadOnly, .className = "EDIT", .text = "只读", .style = kEditStyle | ES_READONLY, .x = 5, .y = 35, .cx = 80, .cy = 12},
    {.id = kPassword, .className = "EDIT", .text = "", .style = kEditStyle | ES_PASSWORD, .x = 5, .y = 50, .cx = 80, .cy = 12},
};
constexpr DialogTemplate kTemplate{.id = 9301, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 100, .cy = 70,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class Edits : public ::testing::Test {
protected:
    // Creating and showing the dialog can itself cause notifications, so the messages are pumped
    // first and the recorder is cleared last.
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the
        // handle without checking it.
        ASSERT_NE(dialog, nullptr);
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override { DestroyWindow(dialog); }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    std::string Text(int id) const
    {
        char buffer[256] = {};
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    // The focus change is pumped and its codes are cleared before the keys are sent, so only codes
    // caused by typing remain. Each call therefore also drops what was recorded earlier. Tests
    // that set a selection first depend on SetFocus leaving that selection in place.
    void TypeInto(int id, const std::string& text)
    {
        SetFocus(Item(id));
        PumpDialog(dialog);
        recorder.Clear();
        Testing::TypeText(text);
        PumpDialog(dialog);
    }
    // Reads the range through the two pointers, which carry full DWORDs; the packed return value
    // has only 16 bits for each end. Equal values mean a bare caret with nothing selected.
    std::pair<DWORD, DWORD> Selection(int id) const
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // Members are destroyed in reverse order, so the environment outlives the recorder. TearDown
    // destroys the dialog while both still exist.
    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(Edits, EachTypedCharacterSendsUpdateThenChange)
{
    TypeInto(kText, "a买");
    EXPECT_EQ(Text(kText), "a买");
    // The two characters give two pairs, although the second one takes several bytes; a pair for
    // each byte would make this list longer.
    EXPECT_EQ(recorder.CodesFrom(kText), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    // The caret counts characters, not bytes.
    EXPECT_EQ(Selection(kText), (std::pair<DWORD, DWORD>{2, 2}));
    EXPECT_EQ(SendMessage(Item(kText), EM_GETMODIFY, 0, 0), TRUE);
}

TEST_F(Edits, LimitCutsTypingAndReportsMaxText)
{
    SendMessage(Item(kText), EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(Item(kText), EM_GETLIMITTEXT, 0, 0), 3);
    // With a limit of 3, the keys 1, 2 and 3 are accepted and send EN_CHANGE, while 4 and 5 are
    // refused and send EN_MAXTEXT, hence the counts 3 and 2.
    TypeInto(kText, "12345");
    EXPECT_EQ(Text(kText), "123");
    std::vector<UINT> codes = recorder.CodesFrom(kText);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
    // Replacing a selection may use the room it frees; the program's own text is not limited.
    SendMessage(Item(kText), EM_SETSEL, 1, 3);
    // The selection covers "23". The x replaces it and leaves "1x", the y fills the third place,
    // and the z is refused.
    TypeInto(kText, "xyz");
    EXPECT_EQ(Text(kText), "1xy");
    SetDlgItemText(dialog, kText, "longer than three");
    EXPECT_EQ(Text(kText), "longer than three");
    // A limit of 0 asks for the control's largest size, not for an edit that takes nothing. The
    // check sets only a lower bound, so the exact size may change.
    SendMessage(Item(kText), EM_LIMITTEXT, 0, 0);
    EXPECT_GT(SendMessage(Item(kText), EM_GETLIMITTEXT, 0, 0), 0x10000);
}

TEST_F(Edits, KindsRefuseWhatTheyMustNotTake)
{
    struct Case {
        int id;
        std::string typed;
        std::string shown;
    };
    // ES_NUMBER lets digits through one key at a time, so "1a2-3." leaves "123"; the minus sign
    // and the point are dropped as well.
    const Case cases[] = {
        {kNumber, "1a2-3.", "123"},
        {kReadOnly, "改", "只读"},
        {kPassword, "pw9", "pw9"}, // stored as typed, drawn masked
    };
    for (const Case& c : cases) {
        TypeInto(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id;
    }
    EXPECT_EQ(SendMessage(Item(kPassword), EM_GETPASSWORDCHAR, 0, 0), static_cast<LRESULT>('*'));
    EXPECT_TRUE(recorder.CodesFrom(kReadOnly).empty());
    // The program may still replace a read-only edit's text.
    SendMessage(Item(kReadOnly), EM_SETSEL, 0, -1);
    // ES_READONLY stops the user's keys but not this message. The whole text is selected
    // beforehand, so the new character replaces it instead of being inserted.
    SendMessage(Item(kReadOnly), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("新"));
    EXPECT_EQ(Text(kReadOnly), "新");
}

TEST_F(Edits, BackspaceAndDeleteRemoveTheSelectionOrOneCharacter)
{
    TypeInto(kText, "期货下单");
    // The caret stands at the end after typing, so Backspace takes the last character with all its
    // bytes. Delete after Home takes the first one in the same way.
    Press(dialog, VK_BACK);
    EXPECT_EQ(Text(kText), "期货下");
    Press(dialog, VK_HOME);
    Press(dialog, VK_DELETE);
    EXPECT_EQ(Text(kText), "货下");
    SendMessage(Item(kText), EM_SETSEL, 0, -1);
    Press(dialog, VK_BACK);
    EXPECT_EQ(Text(kText), "");
}

TEST_F(Edits, SelectionMessagesClampAndMayRunBackwards)
{
    SetDlgItemText(dialog, kText, "12345");
    struct Case {
        INT_PTR start;
        LPARAM end;
        std::pair<DWORD, DWORD> selection;
    };
    const Case cases[] = {
        {1, 3, {1, 3}},
        {3, 1, {1, 3}},   // reported low to high
        {0, -1, {0, 5}},  // -1: to the end
        {2, 99, {2, 5}},
    };
    for (const Case& c : cases) {
        SendMessage(Item(kText), EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(Selection(kText), c.selection) << c.start << "," << c.end;
    }
    // The last case left 2 to 5 selected. With null pointers the message still returns the range,
    // start in the low word and end in the high word.
    EXPECT_EQ(SendMessage(Item(kText), EM_GETSEL, 0, 0), MAKELRESULT(2, 5));
    SendMessage(Item(kText), EM_SETSEL, static_cast<WPARAM>(-1), 0); // drops the selection
    auto [start, end] = Selection(kText);
    EXPECT_EQ(start, end);
    // Typing replaces a selection.
    SendMessage(Item(kText), EM_SETSEL, 1, 4);
    // Positions 1 to 4 cover "234", so the x takes their place between the 1 and the 5.
    TypeInto(kText, "x");
    EXPECT_EQ(Text(kText), "1x5");
}

TEST_F(Edits, ProgramTextSendsChangeAndResetsModify)
{
    TypeInto(kText, "a");
    // Drops the codes sent for the typed "a". What remains comes from setting the text, which
    // sends one pair for the whole string, not one for each character.
    recorder.Clear();
    SetDlgItemText(dialog, kText, "12");
    EXPECT_EQ(recorder.CodesFrom(kText), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(SendMessage(Item(kText), EM_GETMODIFY, 0, 0), FALSE);
    BOOL translated = FALSE;
    EXPECT_EQ(GetDlgItemInt(dialog, kText, &translated, TRUE), 12u);
    EXPECT_TRUE(translated);
}

TEST_F(Edits, FocusMovesSendKillThenSetFocus)
{
    SetFocus(Item(kText));
    PumpDialog(dialog);
    recorder.Clear();
    Press(dialog, VK_TAB);
    EXPECT_EQ(recorder.CodesFrom(kText), std::vector<UINT>{EN_KILLFOCUS});
    EXPECT_EQ(recorder.CodesFrom(kNumber), std::vector<UINT>{EN_SETFOCUS});
    // Tab selects the whole text of the edit it reaches.
    SetDlgItemText(dialog, kReadOnly, "abc");
    // The focus is on kNumber after the first Tab, so this one reaches kReadOnly: a read-only edit
    // is still a tab stop.
    Press(dialog, VK_TAB);
    EXPECT_EQ(Selection(kReadOnly), (std::pair<DWORD, DWORD>{0, 3}));
}

TEST(DialogItemInt, ParsesNumbersWithBlanksAndRefusesTheRest)
{
    ControlTestEnvironment environment;
    HWND dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // Signed parsing stops at 2147483647 and unsigned parsing at 4294967295, so each range is
    // tested just past its end. A refused text gives 0, which is also a valid number, so only the
    // translated flag tells the two apart.
    const Case cases[] = {
        {" 42 ", TRUE, 42, TRUE},
        {"-7", TRUE, static_cast<UINT>(-7), TRUE},
        {"-7", FALSE, 0, FALSE},
        {"12abc", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, kText, c.text);
        // Starts as neither TRUE nor FALSE, so the comparison fails if the call leaves the flag
        // unwritten.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, kText, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // The cast wraps -15 to 4294967281; the TRUE argument makes the function read it as signed
    // again and write "-15".
    SetDlgItemInt(dialog, kText, static_cast<UINT>(-15), TRUE);
    char text[16] = {};
    GetDlgItemText(dialog, kText, text, sizeof text);
    EXPECT_STREQ(text, "-15");
    DestroyWindow(dialog);
}

} // namespace
