// The accounts file: each malformed account is refused with a message that names it and the
// member, and a hash iteration count beyond the bound is refused before any login can hang.
#include <gtest/gtest.h>
#include <json/value.h>

#include "../../host/engine/PasswordHash.h"
#include "../../host/engine/TradingEngine.h"
#include "../../host/market/ContractCatalogue.h"
#include "../../host/market/MarketSimulator.h"
#include "../support/Json.h"

namespace Zarn::Host {
namespace {

// Feeds account files to the trading engine and checks which it loads, which it refuses and with
// what message, then checks the password hashing that logins rest on. The account tests start from
// one sound document, break or repeat a single thing in it and hand it to LoadAccounts. The hash
// tests need no engine: they compare digests with known values and the two SHA-256 routines with
// each other.
struct EngineAccounts : ::testing::Test {
    ContractCatalogue catalogue;
    std::unique_ptr<MarketSimulator> market;
    std::unique_ptr<TradingEngine> engine;

    // Each object is built on the ones before it, and the members are declared in the same order,
    // so they are destroyed in reverse and the engine goes first. The clock stands at 0
    // throughout.
    void SetUp() override
    {
        std::string error;
        // The path is relative, so the tests must run from the folder that holds data. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(catalogue.LoadFile("data/contracts.json", &error)) << error;
        market = std::make_unique<MarketSimulator>(catalogue, [] { return 0; }, 7);
        engine = std::make_unique<TradingEngine>(catalogue, *market, [] { return 0; });
    }

    // One sound account whose password is "secret" with `iterations` rounds.
    static Json::Value SoundAccounts(int iterations = 10)
    {
        Json::Value root = TestSupport::ParseJson(R"({"Accounts": [{"AccountID": "7001", "AccountName": "测试",
            "LoginType": 1, "PreBalance": 100000, "Password": {"Salt": "ab12"},
            "ExchangeAccounts": [{"54": "SHFE", "52": "007001", "161": "0017"}],
            "Positions": [{"54": "SHFE", "63": "au2506", "112": "1", "119": "1", "Volume": 2}]}]})");
        root["Accounts"][0]["Password"]["Iterations"] = iterations;
        // The digest is computed with the same salt and round count that the record states; if the
        // two differed, the right password would not log in.
        root["Accounts"][0]["Password"]["Digest"] = Pbkdf2Sha256Hex("secret", "ab12", iterations);
        return root;
    }
};

TEST_F(EngineAccounts, RefusesEachBrokenAccountNamingIt)
{
    // The first row is the control: with no path and no message the document stays sound and must
    // load, so each later refusal is owed to the one member its row changes.
    struct Case {
        const char* what;
        const char* path;  // "Member" of the account, "Password/Member" or "Positions/Member" of its first
        // Quotes inside the text decide the type: 7001 is parsed as a number, while "zz9999" with
        // its own quotes is parsed as a text.
        const char* value; // JSON; null removes the member
        // Only a fragment of the expected error. An account whose id cannot be read is named by
        // its place, counted from 1; once the id is known the message uses it, as in "account
        // 7001".
        const char* message;
    } cases[] = {
        {"sound", nullptr, nullptr, nullptr},
        {"no id", "AccountID", nullptr, "account #1: \"AccountID\" must be a text"},
        {"id as a number", "AccountID", "7001", "account #1: \"AccountID\" must be a text"},
        {"empty id", "AccountID", R"("")", "\"AccountID\" is empty"},
        {"name as an object", "AccountName", "{}", "account 7001: \"AccountName\" must be a text"},
        {"balance as text", "PreBalance", R"("1e5")", "\"PreBalance\" must be a number"},
        {"login type beyond 32 bits", "LoginType", "4294967296", "\"LoginType\" must be a whole number"},
        {"password not an object", "Password", R"("secret")", "\"Password\" must be an object"},
        {"salt as a number", "Password/Salt", "12", "password: \"Salt\" must be a text"},
        {"no iteration count", "Password/Iterations", nullptr, "password: \"Iterations\" is missing"},
        {"two billion iterations", "Password/Iterations", "2000000000", "\"Iterations\" must be a whole number from 1 to 1000000"},
        {"zero iterations", "Password/Iterations", "0", "\"Iterations\" must be a whole number from 1"},
        {"exchange accounts not a list", "ExchangeAccounts", R"({"54": "SHFE"})", "\"ExchangeAccounts\" must be a list"},
        {"position of an unknown contract", "Positions/63", R"("zz9999")", "position zz9999: no contract zz9999 on SHFE"},
        {"position volume as text", "Positions/Volume", R"("2")", "position au2506: \"Volume\" must be a whole number"},
        {"position volume beyond an order's", "Positions/Volume", "3000000000", "\"Volume\" must be a whole number from 1 to 999999999"},
        {"position without volume", "Positions/Volume", nullptr, "position au2506: \"Volume\" is missing"},
        {"position direction unknown", "Positions/112", R"("2")", "\"112\" must be \"0\" or \"1\""},
    };
    for (const Case& t : cases) {
        // Built afresh for each row, so the damage done by one row never carries over to the next.
        Json::Value root = SoundAccounts();
        if (t.path != nullptr) {
            std::string path = t.path;
            Json::Value* record = &root["Accounts"][0];
            // Splits a path once: "Password/Salt" moves record to the Password object and leaves
            // "Salt" as the member to change. A path without a slash stays on the account itself.
            if (auto slash = path.find('/'); slash != std::string::npos) {
                const std::string outer = path.substr(0, slash);
                // Positions is a list, so the step goes on to its first entry; Password is an
                // object and is used directly.
                record = outer == "Positions" ? &(*record)["Positions"][0] : &(*record)[outer];
                path = path.substr(slash + 1);
            }
            if (t.value == nullptr)
                record->removeMember(path);
            else
                (*record)[path] = TestSupport::ParseJson(t.value);
        }
        std::string error;
        // Loading must succeed exactly when the row has no message, so one line covers the control
        // and the refusals.
        EXPECT_EQ(engine->LoadAccounts(root, &error), t.message == nullptr) << t.what;
        if (t.message != nullptr) {
            EXPECT_NE(error.find(t.message), std::string::npos) << t.what << ": " << error;
        }
    }
}

TEST_F(EngineAccounts, ASoundFileLoadsAndItsPasswordLogsIn)
{
    std::string error;
    ASSERT_TRUE(engine->LoadAccounts(SoundAccounts(), &error)) << error;
    // Login returns 0 on success. The wrong password is tried first, which also shows that one
    // failed attempt does not block the right one after it.
    EXPECT_NE(engine->Login("7001", "wrong", nullptr), 0);
    EXPECT_EQ(engine->Login("7001", "secret", nullptr), 0);
}

TEST_F(EngineAccounts, AnAccountListedTwiceIsRefused)
{
    Json::Value root = SoundAccounts();
    // Both entries are sound on their own, so the repeated id is the only ground for refusal.
    root["Accounts"].append(root["Accounts"][0]);
    std::string error;
    EXPECT_FALSE(engine->LoadAccounts(root, &error));
    EXPECT_NE(error.find("account 7001: listed twice"), std::string::npos) << error;
}

TEST(PasswordHash, AnIterationCountBeyondTheBoundNeverMatches)
{
    // The record is refused before the hash runs, so this returns at once instead of hanging.
    PasswordRecord record{"ab12", Pbkdf2Sha256Hex("secret", "ab12", 1), kMaxHashIterations + 1};
    EXPECT_FALSE(VerifyPassword(record, "secret"));
    // The stored digest was made with one round, so once the count says 1 the same record
    // verifies: its salt and digest were right all along.
    record.Iterations = 1;
    EXPECT_TRUE(VerifyPassword(record, "secret"));
}

// Published PBKDF2-HMAC-SHA256 vectors (32-byte key), a longer password and salt among them,
// and SHA-256's own (an empty text, one block, two blocks).
TEST(PasswordHash, DigestsAreTheStandardOnes)
{
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* digest;
    } cases[] = {
        {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"},
    };
    // The password and round count are printed on failure, since two rows share both texts and
    // differ only in the rounds.
    for (const Case& c : cases)
        EXPECT_EQ(Pbkdf2Sha256Hex(c.password, c.salt, c.iterations), c.digest) << c.password << " " << c.iterations;
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes do not fit one 64-byte block: the padding mark and the 8-byte length bring
    // them to 65, so a second block is needed.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // The processor's SHA instructions, where used, and the portable code agree on every
    // length through four blocks (each way the padding falls).
    std::string data;
    // The text is n bytes long on pass n, as the next byte is added after the comparison. The
    // range takes in both sides of each padding edge: 55 bytes still fit one block (55 + 1 + 8 =
    // 64), 56 do not.
    for (int n = 0; n <= 256; ++n) {
        EXPECT_EQ(Sha256Hex(data), Sha256HexPortable(data)) << n << " bytes";
        // Gives a fixed pattern, 11, 48, 85 and so on, wrapping at 256. As 37 is odd, 256 passes
        // in a row yield each byte value once.
        data.push_back(static_cast<char>(n * 37 + 11));
    }
    // Agreement alone would not show that the shared result is right, so the portable code is also
    // held against a known digest.
    EXPECT_EQ(Sha256HexPortable("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace Zarn::Host
