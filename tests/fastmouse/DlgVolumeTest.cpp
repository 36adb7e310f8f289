// The quantity presets dialog on its own: run modally over the stand-in host's settings, driven
// from the automation hook as a person would drive it.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <json/value.h>

#include <ZarnFastMouse/DlgVolume.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../host/TempDir.h"

namespace {

namespace T = Zarn::Platform::Testing;

// The settings section that holds both the chosen group and the forty quantities.
constexpr const char* kSection = "快鼠配置";
using V = CDlgVolume;

// Keys count from 1 while kFieldIds and kDefaultVolumes count from 0, so the field at index 25 is
// stored under FieldKey(26).
std::string FieldKey(int n)
{
    return "预设量" + std::to_string(n);
}

// The result is in the window's own client coordinates, the form in which the tests hand points to
// T::Click.
POINT CentreOf(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

// Every test gets its own host and settings, seeds values with Store, and drives one or more modal
// runs through Run. The outcome is then read in two places: the settings, through Stored, and the
// group and quantities the dialog leaves in its members.
class DlgVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zarn::Host::HostOptions options;
        // The settings live in the fixture's temporary directory, so nothing stored by one test is
        // seen by the next. Within a test they persist, which the tests with several runs have to
        // allow for.
        options.settingsPath = dir.Path("settings.json");
        options.logPath = std::string(1, '-');
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        host = std::make_unique<Zarn::Host::Host>(options);
        SetKernel(host->KernelHandle().GetRaw());
        owner = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr, nullptr, nullptr);
        // Bounds the wait for messages, so a dialog that nobody ends makes Run report a failure
        // instead of hanging the test program.
        T::SetMessageWaitGuard(3000);
        T::ClearModalRecords();
    }

    void TearDown() override
    {
        T::SetMessageWaitGuard(0);
        T::ClearModalRecords();
        DestroyWindow(owner);
        // The global kernel pointer is cleared before the host goes, so it never refers to a
        // destroyed host.
        SetKernel(nullptr);
        host.reset();
    }

    // Runs the dialog; `act` drives it once it shows and must end it.
    INT_PTR Run(const std::function<void(CDlgVolume&, HWND)>& act)
    {
        // The answerer has to be in place before DoModal and alive during it. Its nullopt means it
        // supplies no result itself, so the dialog ends only through what `act` did to it.
        T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
            EXPECT_EQ(info.templateId, 3306);
            act(*dlg, info.window);
            return std::nullopt;
        });
        const INT_PTR result = dlg->DoModal();
        EXPECT_FALSE(T::MessageWaitGuardFired()) << "the dialog was left running";
        return result;
    }

    void Store(const std::string& key, int value) { host->Config().SetValue(kSection, key, Json::Value(value)); }
    // A key that was never written comes back as a null value, which lets the tests tell "not
    // stored" from a stored 0.
    Json::Value Stored(const std::string& key) const { return host->Config().Store().Get(kSection, key); }

    static HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
    static std::string Text(HWND dialog, int id)
    {
        char text[64] = {};
        GetWindowText(Item(dialog, id), text, sizeof text);
        return text;
    }
    static bool Checked(HWND dialog, int id) { return SendMessage(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Pumping after the click lets its handlers finish before the caller looks at the dialog
    // again.
    static void Press(HWND dialog, int id)
    {
        T::Click(Item(dialog, id), CentreOf(Item(dialog, id)));
        T::PumpUntilIdle();
    }
    // The field emptied, clicked into and typed into as a person would.
    static void TypeInto(HWND dialog, int field, const std::string& text)
    {
        // `field` is an index from 0 into kFieldIds, not a control id. The field's group must be
        // enabled first, because the click is what gives it the focus and the typed keys go to the
        // focused window.
        HWND edit = Item(dialog, static_cast<int>(V::kFieldIds[field]));
        T::Click(edit, CentreOf(edit));
        T::PumpUntilIdle();
        SetWindowText(edit, "");
        T::TypeText(text);
        T::PumpUntilIdle();
    }
    // The groups whose fields are enabled, as a bit per group; a group counts only when all five are.
    static unsigned EnabledGroups(HWND dialog)
    {
        // Bit g stands for group g, so group 4 alone gives 16 and no editable group gives 0.
        unsigned groups = 0;
        for (int g = 0; g < V::kGroups; ++g) {
            int enabled = 0;
            for (int f = 0; f < V::kGroupSize; ++f)
                enabled += IsWindowEnabled(Item(dialog, static_cast<int>(V::kFieldIds[g * V::kGroupSize + f]))) ? 1 : 0;
            // A partly enabled group is reported here and also left out of the mask, so it cannot
            // pass for an editable one.
            EXPECT_TRUE(enabled == 0 || enabled == V::kGroupSize) << "group " << g << " is half enabled";
            if (enabled == V::kGroupSize)
                groups |= 1u << g;
        }
        return groups;
    }
    static int CheckedRadio(HWND dialog)
    {
        // Stays -1 when no radio is checked, which is the expected state for a stored group out of
        // range.
        int checked = -1;
        for (int g = 0; g < V::kGroups; ++g)
            if (Checked(dialog, static_cast<int>(V::kRadioIds[g]))) {
                EXPECT_EQ(checked, -1) << "two groups checked";
                checked = g;
            }
        return checked;
    }

    Zarn::Host::Testing::TempDir dir;
    std::unique_ptr<Zarn::Host::Host> host;
    HWND owner = nullptr;
    // Created with the fixture, before SetUp has made a host, so the settings are read only when
    // the dialog runs. This is why a test can call Store first and still see its values. Tests
    // that run the dialog repeatedly build a new one for each run.
    std::unique_ptr<CDlgVolume> dlg = std::make_unique<CDlgVolume>(nullptr);
};

TEST_F(DlgVolumeTest, FirstUseShowsTheBuiltInTableWithOnlyTheFirstGroupEditable)
{
    const INT_PTR result = Run([&](CDlgVolume&, HWND d) {
        for (int i = 0; i < V::kFields; ++i)
            EXPECT_EQ(Text(d, static_cast<int>(V::kFieldIds[i])), std::to_string(V::kDefaultVolumes[i])) << "field " << i + 1;
        EXPECT_EQ(CheckedRadio(d), 0);
        EXPECT_EQ(EnabledGroups(d), 1u);
        EXPECT_EQ(Text(d, 1303), "第一组");
        EXPECT_EQ(Text(d, 1312), "第八组");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(V::kDefaultVolumes[V::kFields - 1], 999);
    // Showing the built-in table does not write it: after a cancel the settings are still empty.
    EXPECT_TRUE(Stored("预设组").isNull());
    EXPECT_TRUE(Stored(FieldKey(1)).isNull());
}

TEST_F(DlgVolumeTest, StoredGroupPicksTheRadioAndStoredValuesShowUnchecked)
{
    // Groups count from 0 to 7. The values 8 and -1 lie just outside, and the dialog then checks
    // nothing instead of falling back to the first group.
    struct Case {
        int stored;
        int radio; // -1: none checked, nothing editable
    } cases[] = {{0, 0}, {4, 4}, {7, 7}, {8, -1}, {-1, -1}};
    for (const Case& c : cases) {
        Store("预设组", c.stored);
        Store(FieldKey(1), 0);     // the program's own values are shown as stored
        Store(FieldKey(40), 1500);
        Store(FieldKey(32), 77);
        dlg = std::make_unique<CDlgVolume>(nullptr);
        Run([&](CDlgVolume&, HWND d) {
            EXPECT_EQ(CheckedRadio(d), c.radio) << "stored " << c.stored;
            // The negative case is split off because shifting by -1 would be undefined.
            EXPECT_EQ(EnabledGroups(d), c.radio < 0 ? 0u : 1u << c.radio) << "stored " << c.stored;
            EXPECT_EQ(Text(d, 3410), "0");
            EXPECT_EQ(Text(d, 1228), "1500");
            EXPECT_EQ(Text(d, 1223), "77"); // field 32: group 7's second
            Press(d, IDCANCEL);
        });
    }
}

TEST_F(DlgVolumeTest, ARadioClickMakesOnlyItsGroupEditable)
{
    Run([&](CDlgVolume&, HWND d) {
        // Radio ids do not run in step with the groups: 1304 is group 1, 1307 is group 2 and 1309
        // is group 4. Code that needs a group's radio has to go through kRadioIds.
        Press(d, 1309);
        EXPECT_EQ(CheckedRadio(d), 4);
        EXPECT_EQ(EnabledGroups(d), 1u << 4);
        Press(d, 1304);
        EXPECT_EQ(CheckedRadio(d), 1);
        EXPECT_EQ(EnabledGroups(d), 1u << 1);
        Press(d, IDCANCEL);
    });
}

TEST_F(DlgVolumeTest, TypingKeepsTheFocusedFieldWithinOneTo999)
{
    // The check runs after each character. For "00" the first 0 becomes 1 and the second is
    // appended, giving 10. For "1000" the text is fine up to 100 and turns into 999 at the last
    // digit. An empty field is left empty, so a person can clear it before typing.
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"1000", "999"}, {"9999", "999"}, {"250", "250"}, {"1", "1"}, {"", ""}, {"00", "10"}};
    Run([&](CDlgVolume&, HWND d) {
        for (const Case& c : cases) {
            TypeInto(d, 2, c.typed);
            HWND edit = Item(d, static_cast<int>(V::kFieldIds[2]));
            EXPECT_EQ(Text(d, static_cast<int>(V::kFieldIds[2])), c.shown) << "typed " << c.typed;
            DWORD from = 0, to = 0;
            SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            const DWORD end = static_cast<DWORD>(std::string(c.shown).size());
            // Equal ends at the text's length mean a caret behind the last digit with nothing
            // selected. If a correction sent the caret to the front, "00" would end up as "01".
            EXPECT_EQ(from, end) << "typed " << c.typed;
            EXPECT_EQ(to, end) << "typed " << c.typed;
        }
        // A field changed by the program while another has the focus is not checked.
        SetWindowText(Item(d, 1208), "0");
        // The last TypeInto left the focus in another field, so this 0 stays as written.
        EXPECT_EQ(Text(d, 1208), "0");
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(Stored(FieldKey(3)).isNull());
}

TEST_F(DlgVolumeTest, RestoreDefaultsShowsTheTableAndFirstGroupButStoresNothing)
{
    // Group 5 owns the indexes 25 to 29, so storing it makes field 25 editable for the typing
    // below.
    Store("预设组", 5);
    Store(FieldKey(7), 33);
    Run([&](CDlgVolume&, HWND d) {
        TypeInto(d, 25, "444");
        Press(d, 3);
        for (int i = 0; i < V::kFields; ++i)
            EXPECT_EQ(Text(d, static_cast<int>(V::kFieldIds[i])), std::to_string(V::kDefaultVolumes[i])) << "field " << i + 1;
        EXPECT_EQ(CheckedRadio(d), 0);
        EXPECT_EQ(EnabledGroups(d), 1u);
        Press(d, IDCANCEL);
    });
    // The restored table exists only on screen. After the cancel the settings hold what was
    // seeded, and the typed 444 has left no trace.
    EXPECT_EQ(Stored("预设组"), Json::Value(5));
    EXPECT_EQ(Stored(FieldKey(7)), Json::Value(33));
    EXPECT_TRUE(Stored(FieldKey(26)).isNull());
}

TEST_F(DlgVolumeTest, EveryWayOfCancellingStoresNothingAndHandsNothingBack)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> cancel;
    } cases[] = {
        {"取消", [](HWND d) { Press(d, IDCANCEL); }},
        {"close button", [](HWND d) { Press(d, 3408); }},
        {"posted cancel (the trading lock)", [](HWND d) { PostMessage(d, WM_COMMAND, IDCANCEL, 0); }},
        {"escape", [](HWND) { T::PressKey(VK_ESCAPE); }},
        {"enter on the default button", [](HWND) { T::PressKey(VK_RETURN); }},
    };
    // Each case gets a new dialog, so the values checked below cannot be left over from an earlier
    // run.
    for (const Case& c : cases) {
        dlg = std::make_unique<CDlgVolume>(nullptr);
        const INT_PTR result = Run([&](CDlgVolume&, HWND d) {
            // The eighth group must be chosen first: field 39 is its last one and is disabled
            // until then.
            Press(d, 1312);
            TypeInto(d, 39, "5");
            // The posted cancel is merely queued here, and the dialog's own loop takes it up
            // later. For the Enter case the focus is still in the edited field, and the key must
            // reach the cancelling button, not OK.
            c.cancel(d);
        });
        EXPECT_EQ(result, IDCANCEL) << c.name;
        // A group of -1 and quantities of 0 tell the opener that nothing was chosen.
        EXPECT_EQ(dlg->m_iChosenGroup, -1) << c.name;
        EXPECT_EQ(dlg->m_nVolumes[4], 0) << c.name;
        EXPECT_TRUE(Stored("预设组").isNull()) << c.name;
        EXPECT_TRUE(Stored(FieldKey(40)).isNull()) << c.name;
    }
}

TEST_F(DlgVolumeTest, OkStoresTheCheckedGroupAndAllFortyAndHandsBackThatGroup)
{
    // Differs from the table's first value, so finding 9 again shows that OK writes what is
    // displayed, even for a group that is not checked.
    Store(FieldKey(1), 9);
    const INT_PTR result = Run([&](CDlgVolume&, HWND d) {
        Press(d, 1312);
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Stored("预设组"), Json::Value(7));
    for (int n = 1; n <= V::kFields; ++n)
        EXPECT_EQ(Stored(FieldKey(n)), Json::Value(n == 1 ? 9 : V::kDefaultVolumes[n - 1])) << FieldKey(n);
    EXPECT_EQ(dlg->m_iChosenGroup, 7);
    // The eighth group's own values, indexes 35 to 39 of the table. The 9 in the first group does
    // not appear among them.
    const std::int32_t expected[] = {200, 400, 600, 800, 999};
    for (int i = 0; i < V::kGroupSize; ++i)
        EXPECT_EQ(dlg->m_nVolumes[i], expected[i]);
}

TEST_F(DlgVolumeTest, OkTakesTheEditedValuesOfTheCheckedGroup)
{
    Run([&](CDlgVolume&, HWND d) {
        Press(d, 1307);
        // Group 2 covers the indexes 10 to 14, stored under keys 11 to 15. Its first and last
        // fields are edited and the three between keep their defaults, which gives 7, 10, 15, 20,
        // 999.
        TypeInto(d, 10, "7");
        TypeInto(d, 14, "1000");
        Press(d, IDOK);
    });
    EXPECT_EQ(Stored("预设组"), Json::Value(2));
    EXPECT_EQ(Stored(FieldKey(11)), Json::Value(7));
    EXPECT_EQ(Stored(FieldKey(15)), Json::Value(999));
    const std::int32_t expected[] = {7, 10, 15, 20, 999};
    for (int i = 0; i < V::kGroupSize; ++i)
        EXPECT_EQ(dlg->m_nVolumes[i], expected[i]);
}

TEST_F(DlgVolumeTest, OkWithNoGroupCheckedStoresOnlyTheFields)
{
    // 12 is beyond the last group, so no radio is checked. OK must then leave this value as it is
    // instead of storing a group nobody picked.
    Store("预设组", 12);
    Run([&](CDlgVolume&, HWND d) {
        // A failed assertion leaves only this lambda, not the test. The dialog would then stay
        // open until the wait guard ends it.
        ASSERT_EQ(CheckedRadio(d), -1);
        Press(d, IDOK);
    });
    EXPECT_EQ(Stored("预设组"), Json::Value(12));
    EXPECT_EQ(Stored(FieldKey(40)), Json::Value(999));
    EXPECT_EQ(dlg->m_iChosenGroup, -1);
    for (std::int32_t volume : dlg->m_nVolumes)
        EXPECT_EQ(volume, 0);
}

// An emptied field, or a stored quantity outside 1..999 still on show, would become a quick
// button that orders nothing or more than the dialog allows: OK keeps them in range.
TEST_F(DlgVolumeTest, OkNeverStoresOrHandsBackAQuantityOutsideOneTo999)
{
    // These values reach the fields without being typed, so the check made while typing does not
    // touch them and the limit has to be applied by OK.
    Store(FieldKey(2), 0);
    Store(FieldKey(3), 1500);
    Store(FieldKey(4), -3);
    Run([&](CDlgVolume&, HWND d) {
        ASSERT_EQ(CheckedRadio(d), 0);
        TypeInto(d, 0, "");
        EXPECT_EQ(Text(d, 3410), "");
        Press(d, IDOK);
    });
    // In order: the emptied field becomes 1, 0 becomes 1, 1500 becomes 999, -3 becomes 1, and the
    // untouched fifth field keeps its default of 5. The settings and the values handed back must
    // agree.
    const std::int32_t expected[] = {1, 1, 999, 1, 5};
    for (int i = 0; i < V::kGroupSize; ++i) {
        EXPECT_EQ(Stored(FieldKey(i + 1)), Json::Value(expected[i])) << FieldKey(i + 1);
        EXPECT_EQ(dlg->m_nVolumes[i], expected[i]);
    }
}

TEST_F(DlgVolumeTest, CaptionBandIsPaintedAndDragsTheDialogWhileTheBodyDoesNot)
{
    dlg->m_strCaption = "预设下单数量";
    Run([&](CDlgVolume& v, HWND d) {
        T::RepaintTree(d);
        RECT client;
        GetClientRect(d, &client);
        EXPECT_EQ(v.m_rcCaption, CRect(0, 0, client.right, 31));
        const auto caption = T::ProbePixel(d, {client.right / 2, 3});
        const auto body = T::ProbePixel(d, {client.right / 2, client.bottom - 3});
        // The probes return optional colours, so both are checked before they are dereferenced
        // below.
        ASSERT_TRUE(caption && body);
        EXPECT_EQ(*caption, 0x6D4A2Fu); // "主框架标题栏背景颜色"
        EXPECT_EQ(*body, 0xF9F6F4u);    // "主框架弹出式窗口背景颜色"
        // The close button is a square at the caption's right end.
        RECT close;
        GetWindowRect(Item(d, 3408), &close);
        // The rectangle is mapped as two points, from screen to client coordinates.
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&close), 2);
        EXPECT_EQ(CRect(close), CRect(client.right - 31, 0, client.right, 31));

        // The press is handled before the hand moves on, as it would be under a person's hand.
        auto drag = [&](POINT from, POINT to) {
            RECT before, after;
            GetWindowRect(d, &before);
            T::MouseDown(d, from);
            // Messages are dispatched only up to and including the button press, so the dialog
            // knows where the drag began before the move is sent.
            for (MSG msg; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);) {
                DispatchMessage(&msg);
                if (msg.message == WM_LBUTTONDOWN)
                    break;
            }
            T::MouseMove(d, to);
            T::PumpUntilIdle();
            T::MouseUp(d, to);
            T::PumpUntilIdle();
            GetWindowRect(d, &after);
            // The result is how far the window moved, not where it ended up. From (40, 15) to (70,
            // 35) in the caption gives (30, 20).
            return CPoint(after.left - before.left, after.top - before.top);
        };
        EXPECT_EQ(drag({40, 15}, {70, 35}), CPoint(30, 20));
        // Half the client height lies below the 31-pixel caption, so the same gesture must leave
        // the window where it is.
        EXPECT_EQ(drag({5, client.bottom / 2}, {30, client.bottom / 2}), CPoint(0, 0));
        Press(d, IDCANCEL);
    });
}

} // namespace
