// The shared services of the ledger: pots of tax keys, the texts of the
// origin codes, account information and collective accounts, short names,
// and the voucher-number lock held by two holders, in one process and in
// two.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/tests/tax_fixture.h"
#include "forms/qvxform.h"
#include "ids/KtFibuTest.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "win/module.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace t = ids::KtFibuTest;
namespace k = ids::KtrWin;
using Texts = std::vector<std::string>;

// Runs the ledger services against the company behind window() and checks the return code apart
// from the out parameters, since some calls report success without changing anything. The pot test
// works on a record that pots() prepares and keys() reads back, while the account and payment
// tests first store their rows and then look them up. Two plain tests try VoucherLockPath and
// FileLock without a fixture. The last test takes the same lock through SemWaitFibu and
// SemFreeFibu, with a FileLock on the same path standing in for another holder.
class LedgerServices : public LedgerTest {
protected:
    // Marks each key slot with -1, the value that stands for a free slot in the layouts compared
    // below. If the record can't be created, the loop is skipped and the caller's assertion stops
    // the test.
    qvx::RecordPtr pots()
    {
        qvx::RecordPtr r(CreateRecord(window(), ModuleFind("KtFibuTest"), "$tTopf"));
        for (int slot = 0; r && slot < kPotSlots; ++slot) {
            const LONG free = -1;
            SetVectorFieldValue(r.get(), t::TopfIdx, slot, &free);
        }
        return r;
    }
    // Copies the whole key vector so that a test can compare the full layout, untouched slots
    // included. The copy starts with zeros, so a slot that is not filled by the read shows as 0
    // and is not mistaken for a free one.
    std::vector<LONG> keys(const tagWUXRECORD* r)
    {
        std::vector<LONG> k(kPotSlots);
        for (int slot = 0; slot < kPotSlots; ++slot) GetVectorFieldValue(r, t::TopfIdx, slot, &k[slot]);
        return k;
    }
};

TEST_F(LedgerServices, PotsHoldOneAmountPerTaxKeyInTenSlots)
{
    qvx::RecordPtr r = pots();
    ASSERT_TRUE(r);
    // A new key takes the first free slot: key 1 goes to slot 0 and key 2 to slot 1. The second
    // write to key 1 must find slot 0 again instead of claiming slot 2.
    EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 1, Amount(19)), 1);
    EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 2, Amount(7)), 1);
    EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 1, Amount(38)), 1);  // replaces key 1
    // The return value 1 does not prove that anything was stored. Only the later lookup of key 3,
    // which returns 0, shows that no slot was taken.
    EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 3, Currency()), 1);  // a null amount: nothing
    // Starts at an amount that no check expects, so a lookup that leaves it unwritten can't pass.
    Currency value(-1);
    EXPECT_EQ(GetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 1, &value), 1);
    EXPECT_EQ(value, Amount(38));
    EXPECT_EQ(GetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 3, &value), 0);
    EXPECT_EQ(value, Amount(38));  // untouched
    // SetTopfWertEx writes a null amount into the key's slot and leaves a
    // free slot free.
    EXPECT_EQ(SetTopfWertEx(r.get(), t::TopfBetrag, t::TopfIdx, 2, Currency()), 1);
    // Key 2 is still found, with a null amount. This differs from key 3, which has no slot and
    // returns 0.
    EXPECT_EQ(GetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 2, &value), 1);
    EXPECT_EQ(value, Currency());
    EXPECT_EQ(SetTopfWertEx(r.get(), t::TopfBetrag, t::TopfIdx, 4, Currency()), 1);
    // Key 4 had no slot before, so its null amount claims none and slots 2 to 9 stay at -1.
    EXPECT_EQ(keys(r.get()), (std::vector<LONG>{1, 2, -1, -1, -1, -1, -1, -1, -1, -1}));
    // Keys 10 to 17 are eight new keys, just enough for the eight free slots beside keys 1 and 2.
    for (LONG key = 10; key < 18; ++key) EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, key, Amount(1)), 1);
    const std::vector<LONG> full = keys(r.get());
    // With all ten slots taken, a new key must be refused with 0 and must not push out an existing
    // one, so the keys are compared before and after.
    EXPECT_EQ(SetTopfWert(r.get(), t::TopfBetrag, t::TopfIdx, 99, Amount(1)), 0);  // an eleventh key
    EXPECT_EQ(keys(r.get()), full);
}

TEST_F(LedgerServices, OriginCodesHaveTheirShortTexts)
{
    struct Case {
        LONG code;
        const char* text;
    };
    // The API codes run from 32 to 47 and show the code less 31, so 47 gives API 16. Codes in the
    // gaps or outside the ranges, such as 12, 19, 48 and -3, expect the caller's own text back,
    // still with return value 1.
    const Case cases[] = {{1, "Manuell"}, {2, "Auto"},           {3, "St.Korr"}, {11, "DATEV"}, {15, "Mahnung"},
                          {16, "Auto"},   {17, "AutoUmbuchung"}, {18, "ABF"},    {32, "API 1"}, {47, "API 16"},
                          {0, "alt"},     {12, "alt"},           {19, "alt"},    {48, "alt"},   {-3, "alt"}};
    for (const Case& c : cases) {
        // Set anew for each case; otherwise a text left by the case before could hide whether an
        // unknown code writes anything.
        std::string text = "alt";
        EXPECT_EQ(GetBuchFlagText(c.code, &text), 1);
        EXPECT_EQ(text, c.text) << c.code;
    }
    EXPECT_EQ(GetBuchFlagText(1, nullptr), 0);
}

TEST_F(LedgerServices, AccountInformationAndCollectiveAccounts)
{
    StoreAccount(window(), AccountRow{"S840000", "Erlöse 19 %", 'E', false, 'U'});
    StoreAccount(window(), AccountRow{"S140000", "Forderungen", 'B', true});
    // The 1 and 3 match the tax key and group given to D10000 below. That match is what leads its
    // collective account lookup to S140000.
    masterdata::test::StoreKey(window(), masterdata::test::KeyRow{1, 3, "Inland", 0, false, "S140000"});
    {
        qvx::RecordPtr person(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(person);
        const char kind = 'D';
        const LONG group = 3, key = 1, currency = 2;
        SetFieldValue(person.get(), k::PersKtoNummer, "D10000");
        SetFieldValue(person.get(), k::PersKtoKurzbez, "Müller");
        SetFieldValue(person.get(), k::PersKtoArt, &kind);
        SetFieldValue(person.get(), k::PersKtoGruppe, &group);
        SetFieldValue(person.get(), k::PersKtoStSchl, &key);
        SetFieldValue(person.get(), k::PersKtoDefWaehrungIdx, &currency);
        ASSERT_TRUE(dbStore(person.get(), k::PersKtoNummer));
        // The same record is stored again under a second number, so D20000 keeps the kind, tax key
        // and currency of D10000 and differs only in its number and group.
        SetFieldValue(person.get(), k::PersKtoNummer, "D20000");
        const LONG noGroup = 7;
        SetFieldValue(person.get(), k::PersKtoGruppe, &noGroup);
        ASSERT_TRUE(dbStore(person.get(), k::PersKtoNummer));
    }
    std::string name;
    char kind = 0, calculation = 0;
    LONG key = 0, currency = 0;
    // Not null at the start, so the null balance expected for D10000 must really be written by the
    // call.
    Currency balance(5);
    EXPECT_EQ(GetKontoInfo(window(), "D10000", 2024, &balance, &name, &kind, &calculation, &key, &currency, FALSE), 1);
    EXPECT_EQ(name, "Müller");
    EXPECT_EQ(kind, 'D');
    EXPECT_EQ(calculation, 'E');  // empty counts as E
    EXPECT_EQ(key, 1);
    EXPECT_EQ(currency, 2);
    EXPECT_EQ(balance, Currency());  // no balance row
    {
        // The year's balance is the sum of its period balances, the closing
        // period included.
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(row);
        const LONG year = 2024;
        SetFieldValue(row.get(), k::SaldenKonto, "S840000");
        SetFieldValue(row.get(), k::SaldenJahr, &year);
        const tagCY january = Amount(-100).Cy(), march = (-Amount(19, 50)).Cy(), closing = Amount(5).Cy();
        // The slots count from 0, so January is 0, March is 2 and the closing period 12 follows
        // December. The expected balance is -100.00 - 19.50 + 5.00 = -114.50.
        SetVectorFieldValue(row.get(), k::SaldenSaldo, 0, &january);
        SetVectorFieldValue(row.get(), k::SaldenSaldo, 2, &march);
        SetVectorFieldValue(row.get(), k::SaldenSaldo, 12, &closing);
        ASSERT_TRUE(dbStore(row.get(), k::SaldenMainIndex));
    }
    EXPECT_EQ(GetKontoInfo(window(), "S840000", 2024, &balance, &name, &kind, &calculation, &key, &currency, FALSE), 1);
    EXPECT_EQ(balance, -Amount(114, 50));
    EXPECT_EQ(name, "Erlöse 19 %");
    EXPECT_EQ(calculation, 'U');
    // The variable still held 2 from the call for D10000, so the -1 for a general account is
    // written by this call.
    EXPECT_EQ(currency, -1);
    // The last argument decides whether a collective account is accepted: S140000 gives 0 with
    // FALSE and 1 with TRUE. Results the caller does not want may be passed as null.
    EXPECT_EQ(GetKontoInfo(window(), "S140000", 2024, nullptr, &name, nullptr, nullptr, nullptr, nullptr, FALSE), 0);
    EXPECT_EQ(GetKontoInfo(window(), "S140000", 2024, nullptr, &name, nullptr, nullptr, nullptr, nullptr, TRUE), 1);
    EXPECT_EQ(GetKontoInfo(window(), "M10000", 2024, nullptr, &name, nullptr, nullptr, nullptr, nullptr, TRUE), 0);
    // An account that isn't found clears the name, so no text from an earlier call is left in it.
    EXPECT_EQ(name, "");

    std::string collective = "alt";
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, "D10000", &collective), 1);
    EXPECT_EQ(collective, "S140000");
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, "D20000", &collective), 0);  // group 7 has no entry
    EXPECT_EQ(collective, "");
    // S840000 is a general account and therefore has no collective account to find.
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, "S840000", &collective), 0);

    // TRUE looks among the personal accounts, FALSE among the general ones.
    EXPECT_EQ(FindKontoKurzBez(window(), TRUE, "D10000", &name), 1);
    EXPECT_EQ(name, "Müller");
    EXPECT_EQ(FindKontoKurzBez(window(), FALSE, "S140000", &name), 1);
    EXPECT_EQ(name, "Forderungen");
    EXPECT_EQ(FindKontoKurzBez(window(), FALSE, "S999999", &name), 0);
}

// The payment of an invoice carries the invoice's voucher number as a whole
// word in its text; the invoice's own text does not count.
TEST_F(LedgerServices, ThePaymentOfAnInvoiceIsFoundByItsWholeVoucherNumber)
{
    const PERIODE jan = MakePeriode(1, 2025), feb = MakePeriode(2, 2025);
    StorePosting(window(), 1, jan, "D10000", "Rechnung RE-17", "RE-17");
    StorePosting(window(), 2, jan, "D10000", "Zahlung RE-170", "");
    StorePosting(window(), 3, feb, "D10000", "Zahlung RE-17 Müller", "");
    StorePosting(window(), 4, jan, "D10000", "Rechnung 1", "1");
    StorePosting(window(), 5, jan, "S120000", "Miete 11/2025 Konto 1100", "");
    // Read as a wildcard, the star in X*9 would match the XY9 of posting 7 on the same account.
    StorePosting(window(), 6, jan, "D10001", "Rechnung X*9", "X*9");
    StorePosting(window(), 7, feb, "D10001", "Zahlung XY9", "");
    // Posting 8 has an empty voucher number. A search for an empty text could match the text of
    // posting 9 on the same account, so the service must stop before searching.
    StorePosting(window(), 8, jan, "D10002", "Rechnung ohne Beleg", "");
    StorePosting(window(), 9, feb, "D10002", "Zahlung 50%", "");
    // In SQL LIKE an underscore stands for any one character, so an unescaped 50_ would match the
    // 50% of posting 9.
    StorePosting(window(), 10, jan, "D10002", "Rechnung 50_", "50_");
    struct Case {
        DWORD number;
        PERIODE periode;
        DWORD wantNumber;
        PERIODE wantPeriode;
    };
    const Case cases[] = {
        {1, jan, 3, feb},    // not RE-170, not the invoice itself
        {4, jan, 0, jan},    // "1" inside other numbers does not count
        {6, jan, 0, jan},    // the star is a character, no wildcard
        {10, jan, 0, jan},   // nor is the underscore
        {8, jan, 0, jan},    // no voucher number: nothing to look for
        {99, jan, 0, jan},   // no such posting
        {3, jan, 0, jan},    // posting 3 is in February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The period goes in as that of the invoice and comes back as that of the payment, so each
        // case needs a copy it can change. Posting 1 turns January into February; a search without
        // a result leaves the period as it was.
        PERIODE periode = c.periode;
        EXPECT_EQ(FindZahleingangZuBuchung(window(), c.number, &periode), c.wantNumber);
        EXPECT_EQ(periode, c.wantPeriode);
    }
}

TEST_F(LedgerServices, TheFormHeaderCarriesCompanyTitleAndParticipant)
{
    HFORM form = FormInit(window(), "Test");
    // Stops the test on a null form, because the checks below read its fields directly.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FillFormHeader(window(), form, "OP-Liste"), 1);
    EXPECT_EQ(form->SysFields[5], "MUSTER");
    EXPECT_EQ(form->SysFields[6], "Test");
    EXPECT_EQ(form->SysFields[8], "OP-Liste");
    FormExit(form);
}

TEST(VoucherLock, TheLockFileSitsBesideTheCompanyFile)
{
    // The extension is cut off and FSucht.sem is appended to what remains, so /daten/Firma.ktr
    // gives /daten/FirmaFSucht.sem.
    EXPECT_EQ(VoucherLockPath("/daten/Firma.ktr"), "/daten/FirmaFSucht.sem");
    // The dot belongs to the folder and does not count as an extension. Without an extension the
    // result is the bare file name, with no folder.
    EXPECT_EQ(VoucherLockPath("/daten.alt/Firma"), "FSucht.sem");
    EXPECT_EQ(VoucherLockPath("Firma"), "FSucht.sem");
}

TEST(VoucherLock, OneHolderAtATimeInOneProcessAndInTwo)
{
    const std::string path = ledger::test::PicturePath("lock") + "FSucht.sem";
    std::filesystem::remove(path);
    {
        // The file's mere existence must not count as a held lock, or a crash would block all
        // later holders.
        std::ofstream stale(path);  // a lock file left by a crashed holder
    }
    FileLock first, second;
    int error = 0;
    // tryLock returns 1 when the lock is taken, 0 when someone else holds it and -1 on an error,
    // whose code goes into the second argument.
    ASSERT_EQ(first.tryLock(path, &error), 1) << error;
    // The lock must also keep out a second object in the same process. POSIX record locks made
    // with fcntl belong to the process and would let this one through.
    EXPECT_EQ(second.tryLock(path, &error), 0);
    // Another process waits as well, and gets the lock once it is free.
    const auto childTries = [&] {
        const pid_t child = fork();
        if (child == 0) {
            FileLock other;
            int why = 0;
            // Reports through the exit status and leaves with _exit, so the child runs neither the
            // destructors nor the rest of the test program. Its lock ends with the process, which
            // lets second take it later.
            _exit(other.tryLock(path, &why) == 1 ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        // A child ended by a signal counts as a failed try, not as a success.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(childTries());
    first.unlock();
    EXPECT_TRUE(childTries());
    EXPECT_EQ(second.tryLock(path, &error), 1);
    EXPECT_EQ(first.tryLock(path, &error), 0);
    // The folder is missing, so the lock file can't be created. That must be told apart from a
    // lock held elsewhere, which gives 0.
    EXPECT_EQ(first.tryLock("/nicht/vorhanden/FSucht.sem", &error), -1);
    EXPECT_NE(error, 0);
}

TEST_F(LedgerServices, SemWaitFibuWaitsForTheHolderAndCanBeCancelled)
{
    char company[260] = "";
    ASSERT_TRUE(GetMandantInfo(window(), 0, company, nullptr, sizeof company));
    // Has to be the very path that SemWaitFibu locks, or the other holder below would not stand in
    // its way.
    const std::string path = VoucherLockPath(company);
    EXPECT_EQ(SemWaitFibu(window()), 1);
    // The lock must be given back here, or the other holder could not take it next.
    EXPECT_EQ(SemFreeFibu(window()), 1);
    FileLock otherWorkstation;
    int error = 0;
    ASSERT_EQ(otherWorkstation.tryLock(path, &error), 1);
    // Cancels the wait at once. The holder sits in this same thread and can't let go while
    // SemWaitFibu waits.
    qvx::HeadlessProgress().cancelAfter(0);
    EXPECT_EQ(SemWaitFibu(window()), 0);
    const auto shown = qvx::HeadlessProgress().shown();
    // Just one progress window in all: the first, undisturbed SemWaitFibu showed none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Bitte warten!");
    EXPECT_EQ(shown[0].texts.front(), "Suche freie Belegnummer...");
    otherWorkstation.unlock();
    // The cancelled wait left nothing behind that would block a new one.
    EXPECT_EQ(SemWaitFibu(window()), 1);
    EXPECT_EQ(SemFreeFibu(window()), 1);
}

}  // namespace
}  // namespace ledger::test
