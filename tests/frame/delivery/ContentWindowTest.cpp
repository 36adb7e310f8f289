/*
 * Checks the base content window: the defaults it answers, the values it stores for the host, its
 * active flag, and its handling of references and data units. The window is used through its
 * interface, as the host would use it. Data units are not stored in the window; it keeps only
 * their identifiers and asks the current kernel for the object at each call. The tests therefore
 * count kernel queries as well as comparing results.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include <ZarnFrame/ContentWindow.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "FakeKernel.h"

namespace {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ParamMap;
using Zarn::Kernel::ContentWindow;
using Zarn::Utility::JsonDataUnit;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;

// Accepts only the 36-character form with lower-case digits and hyphens at positions 8, 13, 18 and
// 23.
bool IsGuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Adds nothing to Shared. It serves to watch reference counts and as an object that is not a
// JsonDataUnit.
class Counted : public Shared {};

TEST(ContentWindowTest, ANewWindowAnswersTheDefaults)
{
    Handle<ContentWindowI> window = MakeShared<ContentWindow>();
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_EQ(window->GetHwnd(), nullptr);
    MSG msg;
    EXPECT_EQ(window->PreTranslateMessage(&msg), FALSE);
    EXPECT_TRUE(window->Reserved9(1, 2, 3));
    EXPECT_FALSE(window->Reserved13(1));
    EXPECT_FALSE(window->Reserved14("text", 1));
    EXPECT_FALSE(window->Reserved15(1));
    EXPECT_FALSE(window->Reserved16(1));
    EXPECT_EQ(window->GetHostObject(), nullptr);
    EXPECT_EQ(window->GetTypeName(), "");
    EXPECT_EQ(window->GetPersistentDataID(0), "");
    EXPECT_EQ(window->GetTransientDataID(0), "");
    EXPECT_EQ(window->GetUserData(), 0);
    EXPECT_EQ(window->BuildMenu(nullptr, 1, 2, 3, {{{"a", "b"}}}), nullptr);
    EXPECT_EQ(window->Reserved31(1, 2), 0);
    // Starts with content so that the null seen afterwards proves the call overwrote it.
    Json::Value out("filled");
    EXPECT_TRUE(window->Reserved32(out));
    EXPECT_TRUE(out.isNull());
    Zarn::Interface::ContentWindowRecord record = window->Reserved34();
    for (std::uint32_t word : record.words)
        EXPECT_EQ(word, 0u);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->IsActive());

    // All three outputs start filled, because a new window must reset them and not merely leave
    // them alone.
    Zarn::QuoteKey key{5, "rb2505", 3, 9};
    std::string text = "old";
    Json::Value json("old");
    window->GetContextRecord(key, text, json);
    EXPECT_EQ(key, window->MakeEmptyContextRecord());
    EXPECT_EQ(key, (Zarn::QuoteKey{-1, "", -1, -1}));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(json.isNull());

    // Operations without an effect leave the state as it was.
    window->SetFocus();
    window->Redraw();
    window->Move(1, 2, 3, 4);
    window->Close({});
    window->Subclass(HwndFromId(5));
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_FALSE(window->IsShown());
}

TEST(ContentWindowTest, EachWindowHasItsOwnFixedGuidId)
{
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        Handle<ContentWindowI> window = MakeShared<ContentWindow>();
        const std::string id = window->GetId();
        EXPECT_TRUE(IsGuidText(id)) << id;
        // Changing the type name or the data identifier must not affect the window's own
        // identifier.
        window->SetTypeName("CWDlgTradePanel");
        window->SetPersistentDataID("p", {});
        EXPECT_EQ(window->GetId(), id);
        ids.insert(id);
    }
    // A set drops duplicates, so twenty entries mean that no two windows shared an identifier.
    EXPECT_EQ(ids.size(), 20u);
}

TEST(ContentWindowTest, StoresWhatTheHostSets)
{
    Handle<ContentWindowI> window = MakeShared<ContentWindow>();
    window->SetParent(HwndFromId(42));
    window->Show(true);
    window->SetUserData(-7);
    window->SetTypeName("CWDlgTradePanel");
    // The extra parameters play no part in the identifier read back below.
    window->SetPersistentDataID("persist-1", {{"ignored", "x"}});
    window->SetTransientDataID("transient-1", {});
    EXPECT_EQ(window->GetParent(), HwndFromId(42));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetUserData(), -7);
    // The argument does not select anything: 3 returns the one stored identifier.
    EXPECT_EQ(window->GetPersistentDataID(3), "persist-1");
    EXPECT_EQ(window->GetTransientDataID(3), "transient-1");
    EXPECT_TRUE(window->IsTypeName("CWDlgTradePanel"));
    // Type names must match exactly, so neither another letter case nor a mere prefix is accepted.
    EXPECT_FALSE(window->IsTypeName("cwdlgtradepanel"));
    EXPECT_FALSE(window->IsTypeName("CWDlgTrade"));
    window->Show(false);
    EXPECT_FALSE(window->IsShown());

    Zarn::QuoteKey key{1, "IF2312", 2, 3};
    Json::Value json;
    json["63"] = "IF2312";
    window->SetContextRecord(key, "context", json);
    Zarn::QuoteKey gotKey;
    std::string gotText, onlyText;
    Json::Value gotJson;
    window->GetContextRecord(gotKey, gotText, gotJson);
    // Reads the same stored text as the full record getter, without the key and the JSON value.
    window->GetContextText(onlyText);
    EXPECT_EQ(gotKey, key);
    EXPECT_EQ(gotText, "context");
    EXPECT_EQ(onlyText, "context");
    EXPECT_EQ(gotJson, json);
}

TEST(ContentWindowTest, UpdateStateSetsTheActiveFlag)
{
    struct Case {
        const char* command;
        ParamMap params;
        bool activeBefore;
        bool activeAfter;
    };
    // UpdateState sets the flag only when State is exactly "Active"; any other value, or none,
    // clears it. Commands are case-sensitive too, so "updatestate" leaves the flag as it was,
    // whether on or off.
    const Case cases[] = {
        {"UpdateState", {{"State", "Active"}}, false, true},
        {"UpdateState", {{"State", "Inactive"}}, true, false},
        {"UpdateState", {{"State", "active"}}, true, false},
        {"UpdateState", {}, true, false},
        {"updatestate", {{"State", "Active"}}, false, false},
        {"updatestate", {{"State", "Inactive"}}, true, true},
        {"NewParam", {{"State", "Active"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Handle<ContentWindowI> window = MakeShared<ContentWindow>();
        // A new window is inactive, so the rows that start active are brought there by the command
        // itself.
        if (c.activeBefore)
            window->ExecuteCommand("UpdateState", {{"State", "Active"}});
        ASSERT_EQ(window->IsActive(), c.activeBefore);
        std::shared_ptr<std::string> answer = window->ExecuteCommand(c.command, c.params);
        // The answer is an empty string and not a null pointer, even for commands that have no
        // effect, so callers can dereference it.
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(*answer, "");
        EXPECT_EQ(window->IsActive(), c.activeAfter);
    }
}

TEST(ContentWindowTest, TheHostObjectIsHeldWithOneReference)
{
    Handle<ContentWindowI> window = MakeShared<ContentWindow>();
    Handle<Shared> first = MakeShared<Counted>(), second = MakeShared<Counted>();
    window->SetHostObject(first);
    // One reference belongs to the local handle and one to the window.
    EXPECT_EQ(first->GetRef(), 2);
    window->SetHostObject(first);
    EXPECT_EQ(first->GetRef(), 2) << "setting the object already held keeps its count";
    window->SetHostObject(second);
    // Replacing the object gives back the window's reference to the old one, leaving just the
    // local handle.
    EXPECT_EQ(first->GetRef(), 1);
    EXPECT_EQ(window->GetHostObject(), second);
    EXPECT_EQ(window->Reserved33(first), 0);
    EXPECT_EQ(first->GetRef(), 1) << "the handle given to Reserved33 is dropped";
    window = nullptr;
    // Destroying the window must release the object it still held.
    EXPECT_EQ(second->GetRef(), 1);
}

TEST(ContentWindowTest, DataUnitsAreLookedUpAtTheKernelEveryTime)
{
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    Handle<JsonDataUnit> persistent = MakeShared<JsonDataUnit>(Json::Value("p"));
    Handle<JsonDataUnit> transient = MakeShared<JsonDataUnit>(Json::Value("t"));
    kernel->objects["p-id"] = persistent;
    kernel->objects["t-id"] = transient;
    // Present in the kernel but of the wrong type, for the last row of the table below.
    kernel->objects["other-id"] = MakeShared<Counted>();

    Handle<ContentWindowI> window = MakeShared<ContentWindow>();
    window->SetPersistentDataID("p-id", {});
    window->SetTransientDataID("t-id", {});
    EXPECT_EQ(window->GetPersistentData(0), nullptr) << "no kernel";
    {
        KernelScope scope(kernel.GetRaw());
        EXPECT_EQ(window->GetPersistentData(0), persistent);
        EXPECT_EQ(window->GetTransientData(0), transient);
        // Two getters, one query each.
        EXPECT_EQ(kernel->queryObjectCalls, 2);

        // The identifier stays the same while the object behind it changes, so a window that
        // remembered its first answer would fail here.
        kernel->objects["p-id"] = MakeShared<JsonDataUnit>();
        EXPECT_NE(window->GetPersistentData(0), persistent) << "no cache";

        struct Case {
            const char* id;
            int queries;
        };
        // An empty identifier returns null without asking the kernel. An unknown one is asked for
        // and not found, and an object that is not a JsonDataUnit is asked for and then refused.
        const Case empty[] = {{"", 0}, {"missing", 1}, {"other-id", 1}};
        for (const Case& c : empty) {
            SCOPED_TRACE(c.id);
            // The counter runs on through the whole test, so each row is measured as a difference.
            int before = kernel->queryObjectCalls;
            window->SetPersistentDataID(c.id, {});
            window->SetTransientDataID(c.id, {});
            EXPECT_EQ(window->GetPersistentData(0), nullptr);
            EXPECT_EQ(window->GetTransientData(0), nullptr);
            // Doubled because the persistent and the transient getter each make the lookup.
            EXPECT_EQ(kernel->queryObjectCalls - before, 2 * c.queries);
        }
    }
}

} // namespace
