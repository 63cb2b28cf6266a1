// The connection and the one Btrieve call: status mapping, waiting on busy
// files, the engine going away, and the start without an engine.
#include "reader_fixture.h"

using namespace btrvtest;

// Checks how engine statuses become results, messages and retries. Most cases order an answer with
// TestEngineFail, call through BTRVExec or btrv::Call, and then compare the result with the number
// of calls that reached the engine and the message boxes shown. Answers to boxes must be queued
// before the call that shows them. The fixture's owner window carries the connection, and State()
// gives access to its settings.
TEST(BtrieveStatus, MapsStatusesToResults)
{
    struct Case {
        int status;
        std::int32_t result;
        // Whether the status asks for the severe-error box. The result alone does not tell: 2, 12,
        // 37 and 84 all give kSevere, but of these just 2 and 12 set it.
        bool box;
    } cases[] = {
        {0, btrv::kOk, false},           {9, btrv::kNotFound, false},        {4, btrv::kNotFound, false},
        {22, btrv::kShortBuffer, false}, {20, btrv::kNoEngine, false},       {84, btrv::kSevere, false},
        {68, btrv::kAccessFailure, false}, {59, btrv::kCreateFailure, false}, {1003, btrv::kConfigFailure, false},
        {5, btrv::kKeyFailure, false},   {2, btrv::kSevere, true},           {12, btrv::kSevere, true},
        {37, btrv::kSevere, false},      {104, btrv::kResult4, false},       {101, btrv::kResultA, false},
    };
    for (const auto& c : cases) {
        bool box = false;
        EXPECT_EQ(btrv::ResultOfStatus(c.status, &box), c.result) << c.status;
        EXPECT_EQ(box, c.box) << c.status;
    }
    EXPECT_EQ(btrv::StatusText(12), "Datei nicht gefunden");
    // Negative numbers are the reader's own errors, outside the engine's statuses; this one
    // reports a missing layout description.
    EXPECT_EQ(btrv::StatusText(-7), "Dateiinfo nicht gefunden");
    EXPECT_EQ(btrv::StatusText(79), "Unbekannter Fehler");
    EXPECT_EQ(btrv::OperationName(33), "StepFirst");
}

TEST_F(ReaderTest, WithoutEngineTheConnectionFailsAndCallsDoNotReachAnEngine)
{
    EXPECT_EQ(dbBtrvInit(owner, 0, 0), 0);  // no client named
    std::string reason;
    EXPECT_EQ(btrv::LoadEngine(owner, &reason), nullptr);
    EXPECT_NE(reason.find("kein Btrieve-Client"), std::string::npos);

    RegistrySetValue(owner, btrv::kEngineKey, btrv::kEngineValue, "libbtrieve.so", 12, 1);
    EXPECT_EQ(dbBtrvInit(owner, 0, 0), 0);  // a bare name is never searched for

    tagDBSTRUCT state;
    // The entry is callable, but this state was not connected. The call count of 0 below shows
    // that the refusal happens before the entry is used.
    state.call = &BTRCALL;
    std::uint8_t position[128] = {};
    EXPECT_EQ(BTRVExec(&state, 0, btrv::opStepFirst, position, nullptr, nullptr, nullptr, 0, 0), btrv::kNoEngine);
    EXPECT_EQ(TestEngineCalls(btrv::opStepFirst), 0);
}

TEST_F(ReaderTest, ConnectionNeedsTheMarkerAndAUsableDataFolder)
{
    NameEngine();
    HWND plain = CreateWindowHandle(nullptr);
    // Both windows share a procedure, so what makes the connection fail here is something the
    // owner has beyond it.
    SetWindowProc(plain, GetWindowProc(owner));
    EXPECT_EQ(dbBtrvInit(plain, 0, 0), 0);
    DestroyWindow(plain);

    std::string saved = dir;
    dir = "relative/folder";
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(dbBtrvInit(owner, 0, 0), 0);
    // The usable folder must be back before the connection below can succeed.
    dir = saved;

    ASSERT_EQ(dbBtrvInit(owner, 0, 0), 1);
    int version = 0, revision = 0;
    EXPECT_EQ(dbBtrvGetVersion(owner, &version, &revision), 1);
    // 6 and 15 are what the test engine answers to the version operation.
    EXPECT_EQ(version, 6);
    EXPECT_EQ(revision, 15);
    EXPECT_EQ(dbBtrvGetVersion(owner, nullptr, &revision), 0);
}

TEST_F(ReaderTest, BusyRecordIsWaitedForThenAskedAbout)
{
    Connect();
    int waits = 0;
    // Replaces the real pause, so the ten waits of 500 ms, five seconds in all, are counted
    // without being spent.
    State()->sleep = [&waits](int ms) {
        EXPECT_EQ(ms, 500);
        ++waits;
    };
    std::uint8_t position[128] = {};
    std::int32_t length = 0;

    // 100 failures outlast the 33 calls made in this test, so the record stays busy throughout.
    TestEngineFail(btrv::opStepNext, 84, 100);
    EXPECT_EQ(BTRVExec(State(), 0, btrv::opStepNext, position, nullptr, &length, nullptr, 0, 0), btrv::kSevere);
    // One first try and ten repeats, with a wait before each repeat.
    EXPECT_EQ(TestEngineCalls(btrv::opStepNext), 11);
    EXPECT_EQ(waits, 10);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());

    // Asked: "retry" waits ten more times, "cancel" gives up.
    qvx::HeadlessMessages().answer(IDRETRY);
    qvx::HeadlessMessages().answer(IDCANCEL);
    // With 1 as second argument the user is asked once the repeats are used up; the 0 above gave
    // up silently.
    EXPECT_EQ(BTRVExec(State(), 1, btrv::opStepNext, position, nullptr, &length, nullptr, 0, 0), btrv::kSevere);
    // Two rounds of 11 calls: the first ends in the box answered with retry, the second in the one
    // answered with cancel.
    EXPECT_EQ(TestEngineCalls(btrv::opStepNext), 11 + 22);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].plain.find("Der Datensatz ist zu Zeit gesperrt !"), std::string::npos);
}

TEST_F(ReaderTest, EngineGoneRefusesEveryLaterCallAndKeyLengthIsCapped)
{
    Connect();
    std::uint8_t position[128] = {};
    char key[300] = {};
    TestEngineFail(-1, 9, 1);
    EXPECT_EQ(BTRVExec(State(), 0, btrv::opStepFirst, position, nullptr, nullptr, key, 300, 0), btrv::kNotFound);
    // The engine takes the key length as one byte. Without the cap, 300 would arrive as 300 - 256
    // = 44.
    EXPECT_EQ(TestEngineLastKeyLength(), 255);

    // Ordered for one call, so the second kNoEngine below comes from the reader's memory of the
    // lost engine and not from another failure.
    TestEngineFail(-1, 95, 1);
    EXPECT_EQ(BTRVExec(State(), 0, btrv::opStepFirst, position, nullptr, nullptr, nullptr, 0, 0), btrv::kNoEngine);
    int before = TestEngineCalls(btrv::opStepFirst);
    EXPECT_EQ(BTRVExec(State(), 0, btrv::opStepFirst, position, nullptr, nullptr, nullptr, 0, 0), btrv::kNoEngine);
    EXPECT_EQ(TestEngineCalls(btrv::opStepFirst), before);
    // Starting at -1 shows that the version is really set to 0.
    int version = -1, revision = -1;
    dbBtrvGetVersion(owner, &version, &revision);
    EXPECT_EQ(version, 0);
}

TEST_F(ReaderTest, SevereStatusShowsTheBoxWithOperationAndRecord)
{
    Connect();
    std::uint8_t position[128] = {};
    // The ordered answer comes before the engine looks at the position block, so no file has to be
    // open.
    TestEngineFail(-1, 2, 1);
    std::int32_t length = 0;
    EXPECT_FALSE(btrv::Call(owner, 0, btrv::opStepFirst, position, nullptr, &length, nullptr, 0, "*ABFPos"));
    EXPECT_EQ(State()->errorFlag, 1);
    auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Schwerer Datenbankfehler");
    EXPECT_NE(shown[0].plain.find("BTrieve Fehler Nr. 2"), std::string::npos);
    EXPECT_NE(shown[0].plain.find("Funktionsnummer: 33 (StepFirst)"), std::string::npos);
    EXPECT_NE(shown[0].plain.find("Recordname : *ABFPos"), std::string::npos);
    EXPECT_NE(shown[0].plain.find("I/O Fehler"), std::string::npos);

    // End of file is no error: the call fails, the error flag is cleared.
    TestEngineFail(-1, 9, 1);
    EXPECT_FALSE(btrv::Call(owner, 0, btrv::opStepFirst, position, nullptr, &length, nullptr, 0, "x"));
    // The flag was 1 after the severe error above, so this proves that it is reset and not merely
    // left alone.
    EXPECT_EQ(State()->errorFlag, 0);
}
