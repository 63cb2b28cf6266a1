// The participant context on the fixture company: start and stop, login
// with checked passwords, the order-processing defaults and the context's
// small services.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "utils/intl.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using qvx::fixture::FixtureCompany;
namespace k = ids::KtrWin;

namespace {

// Follows a participant through the context: the host supplies the number, KtStart or a login
// marks the row in "sTln" as active at this terminal, and KtStop or a change of participant
// releases it. The tests compare three places that must agree: the context, the host's number and
// the stored row. The row is read anew through participant(), and longOf and textOf take single
// fields from it. Order-processing constants are checked in the same way, in the context's record
// and by the row count of their table.
LONG longOf(const tagWUXRECORD* r, WORD field)
{
    LONG v = 0;
    GetFieldValue(r, field, &v);
    return v;
}

// GetFieldValue is given no length, so the text must fit into the 260 bytes. The zeroed buffer
// makes a field that yields nothing read as "".
std::string textOf(const tagWUXRECORD* r, WORD field)
{
    char buffer[260] = {};
    GetFieldValue(r, field, buffer);
    return buffer;
}

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessMessages().reset();
        // Set before a test calls KtStart, which enters the company in the list kept there.
        SetSettingsPath(company_.folder() + "/settings.ini");  // this test's own company list
    }
    void TearDown() override
    {
        // Runs after every test, including those that have already stopped the context or did not
        // start one.
        KtStop(window(), FALSE);
        SetSettingsPath("");
        HeadlessMessages().reset();
    }
    HWND window() { return company_.window(); }

    // The participant's stored row.
    RecordPtr participant(LONG number)
    {
        RecordPtr r(dbCreateOpenRecord(window(), nullptr, "sTln", 1));
        SetFieldValue(r.get(), k::TlnNr, &number);
        // An empty pointer means that no row has this number. Many callers pass the result
        // straight on to longOf and so rely on the row being there.
        return r && dbFind(r.get(), k::TlnNr) ? std::move(r) : nullptr;
    }
    void addParticipant(LONG number, const char* name, const char* password)
    {
        RecordPtr r(dbCreateOpenRecord(window(), nullptr, "sTln", 1));
        SetFieldValue(r.get(), k::TlnNr, &number);
        SetFieldValue(r.get(), k::TlnName, name);
        // The row holds the hash; the plain password is needed again only for the login.
        SetFieldValue(r.get(), k::TlnPassword, HashPassword(password).c_str());
        // Stored at index 1 of the rights, where the fast login test reads it back through
        // KtGetRights.
        const DWORD word = 0x4000;
        SetVectorFieldValue(r.get(), k::TlnRights, 1, &word);
        ASSERT_TRUE(dbStore(r.get(), k::TlnNr));
    }

    FixtureCompany company_{{.libraries = {"KtUtils"}}};
};

TEST_F(ContextTest, StartLogsTheHostsParticipantInAndOpensHisCompany)
{
    // With TRUE as the last argument the start reports success without creating a context.
    EXPECT_TRUE(KtStart(window(), FALSE, TRUE));
    EXPECT_FALSE(GetTlnInfo(window(), nullptr));  // skipped: nothing made

    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &info));
    EXPECT_EQ(info->GetTlnNr(), 1);
    char path[260] = {};
    info->GetMandantDatei(path, sizeof path);
    EXPECT_EQ(path, company_.companyFile());
    EXPECT_EQ(KtGetLand(window()), 49);
    // Participant 1 has every bit set at index 0, while index 50 yields no rights.
    EXPECT_EQ(KtGetRights(window(), 0), 0xFFFFFFFFu);
    EXPECT_EQ(KtGetRights(window(), 50), 0u);

    RecordPtr row = participant(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(longOf(row.get(), k::TlnActive), 1);
    EXPECT_NE(longOf(row.get(), k::TlnTerminalID), 0);
    EXPECT_FALSE(textOf(row.get(), k::TlnComputer).empty());

    // The company entered the company list.
    std::string order, file;
    ASSERT_TRUE(RegistryGetString(window(), "Mandanten", "Reihenfolge", order, 0));
    EXPECT_EQ(order, "a");
    ASSERT_TRUE(RegistryGetString(window(), "Mandanten", "Dateia", file, 0));
    EXPECT_EQ(file, company_.companyFile());

    // A second start finds the context and logs nobody in again.
    const LONG terminal = longOf(row.get(), k::TlnTerminalID);
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    CTlnInfo* again = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &again));
    // The same object is returned, and the unchanged terminal id in the row shows that no second
    // login was written.
    EXPECT_EQ(again, info);
    EXPECT_EQ(longOf(participant(1).get(), k::TlnTerminalID), terminal);

    // The context survives the stop with TRUE. The one with FALSE removes it and clears the active
    // mark in the row.
    EXPECT_TRUE(KtStop(window(), TRUE));
    EXPECT_TRUE(GetTlnInfo(window(), nullptr));
    EXPECT_TRUE(KtStop(window(), FALSE));
    EXPECT_FALSE(GetTlnInfo(window(), nullptr));
    EXPECT_EQ(longOf(participant(1).get(), k::TlnActive), 0);  // logged out
}

TEST_F(ContextTest, StartWithoutAParticipantOfTheHostFails)
{
    // The host names no participant. The start fails but leaves a context with number 0, which is
    // why it is stopped before the second half; otherwise the next start would find it.
    SetTeilnehmer(window(), 0, nullptr);
    EXPECT_FALSE(KtStart(window(), FALSE, FALSE));
    LONG number = -1;
    ASSERT_TRUE(KtGetTlnNr(window(), &number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(longOf(participant(1).get(), k::TlnActive), 0);
    KtStop(window(), FALSE);

    // Without participant 1 the installation is broken: no context at all.
    ASSERT_TRUE(dbDelete(participant(1).get(), k::TlnNr));
    EXPECT_FALSE(KtStart(window(), FALSE, FALSE));
    EXPECT_FALSE(GetTlnInfo(window(), nullptr));
    // Exactly one message for both failed starts: the missing participant of the host is not
    // reported, the missing row 1 is.
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("nicht ordnungsgemäß installiert"), std::string::npos);
}

TEST_F(ContextTest, PasswordsAreCheckedAgainstTheirHash)
{
    addParticipant(2, "Anna", "Geheim1");
    // No KtStart comes before this: checking a password works without a context. Upper and lower
    // case count, and a null password is refused like a wrong one.
    LONG number = 0;
    EXPECT_FALSE(KtCheckTln(window(), "Anna", "geheim1", &number));
    EXPECT_FALSE(KtCheckTln(window(), "Anna", nullptr, &number));
    EXPECT_FALSE(KtCheckTln(window(), "Niemand", "Geheim1", &number));
    EXPECT_FALSE(KtCheckTln(window(), "Test", "", &number));  // no stored hash matches nothing
    ASSERT_TRUE(KtCheckTln(window(), "Anna", "Geheim1", &number));
    EXPECT_EQ(number, 2);
    // The fixture's participant logs in with his password.
    ASSERT_TRUE(KtCheckTln(window(), "Test", "Test-Kennwort", &number));
    EXPECT_EQ(number, 1);
}

TEST_F(ContextTest, FastLoginWithADamagedCompanyKeepsTheParticipant)
{
    addParticipant(2, "Anna", "Geheim1");
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    // The three results are told apart below: 0 for a refused login, -1 for a participant who is
    // logged in but whose company cannot be opened, 1 when both succeed.
    EXPECT_EQ(KtFastLogin(window(), "Anna", "falsch", nullptr), 0);

    const std::string damaged = company_.folder() + "/kaputt.ktr";
    std::ofstream(damaged) << "keine Datenbank";
    EXPECT_EQ(KtFastLogin(window(), "Anna", "Geheim1", damaged.c_str()), -1);
    LONG number = 0;
    KtGetTlnNr(window(), &number);
    // Despite the -1 the change of participant stands: context and host hold 2, and participant 1
    // is logged out.
    EXPECT_EQ(number, 2);
    EXPECT_EQ(GetTeilnehmerNr(window()), 2);
    EXPECT_EQ(longOf(participant(1).get(), k::TlnActive), 0);
    ASSERT_FALSE(HeadlessMessages().shown().empty());
    EXPECT_NE(HeadlessMessages().shown().back().plain.find("beschädigt"), std::string::npos);

    // The same participant can log in again with an intact file; the failed attempt does not block
    // the next.
    EXPECT_EQ(KtFastLogin(window(), "Anna", "Geheim1", company_.companyFile().c_str()), 1);
    EXPECT_EQ(KtGetRights(window(), 1), 0x4000u);
}

TEST_F(ContextTest, AParticipantActiveElsewhereIsTakenOnlyWhenTheUserAgrees)
{
    addParticipant(2, "Anna", "Geheim1");
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    RecordPtr anna = participant(2);
    // Makes the row look as if Anna were working at another terminal; any id other than this
    // terminal's will do.
    const LONG active = 1, elsewhere = 4711;
    SetFieldValue(anna.get(), k::TlnActive, &active);
    SetFieldValue(anna.get(), k::TlnTerminalID, &elsewhere);
    ASSERT_TRUE(dbUpdate(anna.get(), k::TlnNr));

    HeadlessMessages().answer(IDNO);
    EXPECT_FALSE(KtSetTln(window(), 2));
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("bereits aktiv"), std::string::npos);
    // Declining must leave the other terminal's entry in the row as it was.
    EXPECT_EQ(longOf(participant(2).get(), k::TlnTerminalID), elsewhere);
    LONG number = 0;
    KtGetTlnNr(window(), &number);
    EXPECT_EQ(number, 1);  // declined: the context and the host keep participant 1
    EXPECT_EQ(GetTeilnehmerNr(window()), 1);

    HeadlessMessages().answer(IDYES);
    EXPECT_TRUE(KtSetTln(window(), 2));
    // Agreeing takes the participant over by replacing the terminal id in the row.
    EXPECT_NE(longOf(participant(2).get(), k::TlnTerminalID), elsewhere);

    // Back at the same terminal no question is asked.
    ASSERT_TRUE(KtSetTln(window(), 1));
    LONG mine = 0;
    // TermId is the id this terminal writes into the rows. Together with the active mark it gives
    // a row that was left logged in at this very place.
    ASSERT_TRUE(RegistryGetValue(window(), nullptr, "TermId", &mine, 3, 1));
    RecordPtr again = participant(2);
    SetFieldValue(again.get(), k::TlnActive, &active);
    SetFieldValue(again.get(), k::TlnTerminalID, &mine);
    ASSERT_TRUE(dbUpdate(again.get(), k::TlnNr));
    // Drops the earlier messages, so that the check for none covers just the last change.
    HeadlessMessages().reset();
    EXPECT_TRUE(KtSetTln(window(), 2));
    EXPECT_TRUE(HeadlessMessages().shown().empty());
}

TEST_F(ContextTest, CountryCodesAreReadAsTelephoneCodes)
{
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    // The code is stored with a trailing zero, 490 for 49. The second pass puts 0 into the
    // context's copy and still expects 49, which can then come only from the database.
    for (LONG stored : {490L, 0L}) {
        tagWUXRECORD* fkonst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &fkonst, TRUE));
        const LONG inDatabase = 490;
        // The database gets 490 in both passes. The value under test is set after KtUpdate and so
        // stays in the copy.
        SetFieldValue(fkonst, k::FKonstLaendercode, &inDatabase);
        ASSERT_TRUE(KtUpdate(window()));
        // The context's copy: 0 is reread from the database once.
        SetFieldValue(fkonst, k::FKonstLaendercode, &stored);
        EXPECT_EQ(KtGetLand(window()), 49) << stored;
    }
}

TEST_F(ContextTest, HostQuestions)
{
    struct Case {
        const char* code;
        // Digits and letters are both accepted, the letters here in either case; a code that is
        // not known, or none, gives 0.
        LONG type;
    } const cases[] = {{"1", 1}, {"4", 4}, {"f", 5}, {"6", 6}, {"E", 7}, {"k", 7}, {"9", 9}, {"2", 0}, {"", 0}};
    for (const Case& c : cases) {
        company_.frame().variant_code = c.code;
        EXPECT_EQ(KtGetAppType(window()), c.type) << c.code;
    }
    tagKDATE date{};
    company_.frame().install_date = "";
    EXPECT_FALSE(KtGetInstDate(window(), &date));
    // Two parts do not make a date, and an empty text is refused as well. In "15.03.01" the year
    // 01 becomes 2001.
    company_.frame().install_date = "1.1";
    EXPECT_FALSE(KtGetInstDate(window(), &date));
    company_.frame().install_date = "15.03.01";
    ASSERT_TRUE(KtGetInstDate(window(), &date));
    EXPECT_EQ(date.year, 2001);
}

// The defaults by variant and regional country.
TEST_F(ContextTest, OrderProcessingDefaultsFollowVariantAndCountry)
{
    // Variant 6 brings the craft settings, 9 and 5 go without stock. Country 41 turns the tax
    // option off and rounds with 2, 43 rounds with 3, and 410 gets the same tax and rounding as
    // 41.
    struct Case {
        const char* variant;
        int country;
        LONG stock, craft, tax, rounding;
        const char* timeGroup;
    } const cases[] = {
        {"1", 49, 1, 0, 1, 0, ""}, {"6", 49, 1, 1, 1, 0, "Zeit 1"}, {"9", 49, 0, 0, 1, 0, ""},
        {"5", 41, 0, 0, 0, 2, ""}, {"1", 43, 1, 0, 1, 3, ""},       {"1", 410, 1, 0, 0, 2, ""},
    };
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &info));
    for (const Case& c : cases) {
        company_.frame().variant_code = c.variant;
        // Starts from the current regional settings and changes the country alone.
        tagINTL intl = *GetIntl();
        intl.iCountry = c.country;
        ASSERT_TRUE(SetIntl(&intl));
        RecordPtr rows(dbCreateOpenRecord(window(), nullptr, "*sABFKons", 1));
        // The table is reset so that GetFKAbf has to build the defaults for this case instead of
        // finding the row of the previous one.
        ASSERT_TRUE(dbReset(rows.get()));
        tagWUXRECORD* r = info->GetFKAbf(FALSE, TRUE);
        // Restored before the next assertion, so that a missing record cannot end the test with
        // the case's country still in force.
        SetIntl(nullptr);
        ASSERT_TRUE(r) << c.variant;
        const std::string what = std::string(c.variant) + "/" + std::to_string(c.country);
        EXPECT_EQ(longOf(r, k::FKAbfMitLager), c.stock) << what;
        EXPECT_EQ(longOf(r, k::FKAbfOptMenge), c.stock) << what;
        EXPECT_EQ(longOf(r, k::FKAbfMitNeMetall), c.craft) << what;
        // The document type follows from the craft setting: 7 with it, 2 without.
        EXPECT_EQ(longOf(r, k::FKAbfDocDrucktyp), c.craft ? 7 : 2) << what;
        EXPECT_EQ(longOf(r, k::FKAbfOptSteuer), c.tax) << what;
        EXPECT_EQ(longOf(r, k::FKABFRundungSumme), c.rounding) << what;
        EXPECT_EQ(textOf(r, k::FKAbfZeitGrp1), c.timeGroup) << what;
        EXPECT_EQ(textOf(r, k::FKAbfNrRechnung), "R000001") << what;
        EXPECT_EQ(textOf(r, k::FKAbfNrPreisanfrage), "F000001") << what;
        EXPECT_EQ(textOf(r, k::FKAbfPreisGrp3), "Pauschal 3") << what;
        LONG unit = 0;
        GetVectorFieldValue(r, k::FKAbfPreisEinheit, 3, &unit);
        EXPECT_EQ(unit, 1000) << what;
        // Building the defaults stores them, and as a single row.
        EXPECT_EQ(dbGetRecordCount(rows.get()), 1) << what;
    }
}

// Changing the constants changes the company's one row.
TEST_F(ContextTest, OrderProcessingConstantsStayOneRow)
{
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    tagWUXRECORD* r = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &r, TRUE));
    tagWUXRECORD* second = nullptr;
    EXPECT_FALSE(KtGetFKAbf(window(), &second, TRUE));  // already locked
    const LONG copies = 3;
    SetFieldValue(r, k::FKAbfKopienRechnung, &copies);
    // Storing also releases the lock, since the request that follows succeeds.
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    ASSERT_TRUE(KtGetFKAbf(window(), &r, TRUE));
    // Releases the second lock without a change; the value stored before must survive it.
    EXPECT_TRUE(KtUnlockFKAbf(window()));
    CTlnInfo* info = nullptr;
    GetTlnInfo(window(), &info);
    // Fetched again through the context after the unlock, so the 3 is the stored value and not an
    // edit still pending.
    EXPECT_EQ(longOf(info->GetFKAbf(FALSE, TRUE), k::FKAbfKopienRechnung), 3);
    RecordPtr rows(dbCreateOpenRecord(window(), nullptr, "*sABFKons", 3));
    EXPECT_EQ(dbGetRecordCount(rows.get()), 1);
}

}  // namespace
