/*
 * Puts a company into a state in which a dunning run has something to do, starts the run and reads
 * its effects back from the records and the recorded print output. SetUp prepares levels, fee
 * account and one customer; a test then adds further customers and invoices, calls run() and
 * compares levels, dates, printed text or whole dumps. Customers have to be stored before their
 * invoices are dunned, since mark and group decide who gets a letter. The storing helpers return
 * nothing because they use ASSERT macros: a failure leaves only the helper, and the test body goes
 * on.
 */
#pragma once
// The fixture of the dunning tests: the posting fixture with dunning levels
// 0-3, a fee account in the ledger constants, customers with addresses and
// dunning marks, and invoices posted through the engine whose items take
// part in dunning. Helpers read back what a run wrote and take a snapshot
// of the whole company file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/dunning_run.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/tests/terms_support.h"
#include "KtUtils/periods.h"
#include "forms/output.h"
#include "ids/KtMain1.h"

namespace ledger::test {

// SetUp stores this account and enters it in the ledger constants; a test of a bad fee account
// overrides only the constant.
inline constexpr char kFeeAccount[] = "S860000";
// The fiscal year of the dunning tests: the fixture company's books begin
// with it.
inline constexpr LONG kDunningYear = 2026;
// This customer and the next two are only numbers here: SetUp does not store them, so a test that
// needs one calls storeCustomer first.
inline constexpr char kForeignCustomer[] = "D000002";
inline constexpr char kStatementCustomer[] = "D000003";
inline constexpr char kUndunnedCustomer[] = "D000004";

struct DunningLevel {
    DWORD number;
    const char* name;
    int fee;  // whole units, or per cent when percent
    bool percent;
    // The days count twice. Added to the print date they give the payment deadline (30.6. plus 10
    // is 10.7.), and they hold the next letter back: after level 1 on 1.5. a run on 5.5. passes
    // the item over.
    LONG days;
    const char* text;
};

// Filled by position in the tests, so the order of the fields matters; group and currency come
// last because they have defaults and are mostly left out.
struct Customer {
    const char* number;
    const char* name;
    const char* city;
    LONG country;
    LONG mark;  // 0 no dunning, 1 letters, 2 statements
    LONG group = 1;
    LONG currency = kLedgerCurrency;
};

class DunningTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        storeYear(kDunningYear);
        company().frame().global_forms = KONTORA_FORMS;
        // The recording output is shared by the whole process. Without this reset a test could
        // find the pages or the job count of the one before it.
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::forms::DefaultRecordingOutput().jobs = 0;
        StoreAccount(window(), {kFeeAccount, "Mahngebühren", 'E'});
        // Levels 1 and 2 charge a fixed 5 and 10, level 3 charges 5 per cent of the letter total.
        // The $X in the first text has no value and must vanish from the print.
        for (const DunningLevel& l :
             {DunningLevel{0, "Nicht gemahnt", 0, false, 0, ""},
              DunningLevel{1, "Zahlungserinnerung", 5, false, 10, "Bitte zahlen Sie bis zum $Z (Stand $S)$X."},
              DunningLevel{2, "2. Mahnung", 10, false, 10, "Wir bitten um Zahlung bis $Z."},
              DunningLevel{3, "Letzte Mahnung", 5, true, 7, "Letzte Mahnung vor dem Inkasso."}})
            storeLevel(l);
        // Comes after StoreAccount, so the constants name an account that exists.
        setLedgerConstants(kFeeAccount);
        storeCustomer({kCustomer, "Kunde Eins GmbH", "Augsburg", 49, 1});
    }

    void storeLevel(const DunningLevel& l)
    {
        namespace m = ids::KtMain1;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktmain1::Instance(), "$sMahn", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), m::MahnNr, &l.number);
        SetFieldValue(r.get(), m::MahnBez, l.name);
        SetFieldValue(r.get(), m::MahnGeb, &Amount(l.fee).Cy());
        SetFieldValue(r.get(), m::MahnFrist, &l.days);
        // The field is handed over by address, so the one-byte bool is first widened to a BOOL
        // variable of the size the field expects.
        const BOOL percent = l.percent;
        SetFieldValue(r.get(), m::MahnBerechArt, &percent);
        // The text goes into the same open record and therefore has to be set before dbStore
        // writes it.
        ASSERT_TRUE(ktmain1::PutMahnText(r.get(), 49, l.text));
        ASSERT_TRUE(dbStore(r.get(), m::MahnNr));
    }

    void setLedgerConstants(const char* feeAccount, bool footerForm = false)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        // The current constants are read first, so that writing the record back changes the fee
        // account and the footer flag and keeps the rest.
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), f::FKFibuMahnKto, feeAccount);
        const BOOL footer = footerForm;
        SetFieldValue(r.get(), f::FKPrintInFooter, &footer);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }

    // The customer with address and dunning mark (stored or updated).
    void storeCustomer(const Customer& c)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, c.number);
        // The lookup has to come before the other fields are set, because a hit loads the stored
        // row into the record and would overwrite them. The result decides below between update
        // and store, which lets a test call this again for the customer of SetUp.
        const bool exists = dbFind(r.get(), k::PersKtoNummer);
        const char kind = 'D';
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, c.name);
        SetFieldValue(r.get(), k::PersKtoName1, c.name);
        SetFieldValue(r.get(), k::PersKtoStrasse, "Lindenweg 7");
        SetFieldValue(r.get(), k::PersKtoLandPlz, "86150");
        SetFieldValue(r.get(), k::PersKtoOrt, c.city);
        SetFieldValue(r.get(), k::PersKtoLaendercode, &c.country);
        SetFieldValue(r.get(), k::PersKtoMahnkz, &c.mark);
        SetFieldValue(r.get(), k::PersKtoGruppe, &c.group);
        SetFieldValue(r.get(), k::PersKtoDefWaehrungIdx, &c.currency);
        SetFieldValue(r.get(), k::PersKtoAnrede, "Sehr geehrte Damen und Herren,");
        if (exists) {
            ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
        } else {
            ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer));
        }
    }

    // The company's dunning payment forms and mail text.
    void setCompany(LONG paymentKind, const char* mailText = "")
    {
        tagWUXRECORD* company = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &company, TRUE));
        // The number of the bank that storeHouseBank() stores; the two helpers have to agree on
        // it.
        const LONG bank = 1;
        SetFieldValue(company, ids::KtrWin::FKonstMahnZVKZahlArt, &paymentKind);
        SetFieldValue(company, ids::KtrWin::FKonstMahnZVKHausbankNr, &bank);
        SetFieldValue(company, ids::KtrWin::FKonstMahnZVKVZKonst, "Mahnung $A");
        SetFieldValue(company, ids::KtrWin::FKonstMahnZVKVZVar, "Rg. $O");
        SetFieldValue(company, ids::KtrWin::FKonstFMailText, &mailText);  // a memo takes the text's address
        ASSERT_TRUE(KtUpdate(window()));
    }

    // House bank 1, the payee of the payment forms.
    void storeHouseBank()
    {
        namespace k = ids::KtrWin;
        // Stores without looking for an existing row, unlike storeCustomer, so it is meant to be
        // called once per test.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 1));
        ASSERT_TRUE(r);
        const LONG number = 1;
        SetFieldValue(r.get(), k::hbNummer, &number);
        SetFieldValue(r.get(), k::hbKurzbez, "HAUSBANK");
        SetFieldValue(r.get(), k::hbBankBezeichnung, "Stadtsparkasse München");
        SetFieldValue(r.get(), k::hbName, "Muster GmbH");
        SetFieldValue(r.get(), k::hbBankKonto, "123456789");
        SetFieldValue(r.get(), k::hbBankleitzahl, "70150000");
        SetFieldValue(r.get(), k::hbBESRNr, "01-12345-6");
        ASSERT_TRUE(dbStore(r.get(), k::hbNummer));
    }

    // An invoice of the customer as an item that takes part in dunning (due
    // on its date) or, with flags 0, one that does not.
    void invoice(const char* konto, const char* nummer, const tagKDATE& date, int amount, DWORD flags = 1)
    {
        // The handle carries the posting through a fixed order: open, begin, the lines, the open
        // item, end, close. A negative amount runs through the same steps and yields a credit, as
        // with -19.
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        PERIODE periode = 0;
        ASSERT_TRUE(DateToPeriode(window(), &date, &periode));
        const tagCY betrag = Amount(amount).Cy();
        // Revenue at 19 % with the tax as an automatic line.
        const Currency gross = Amount(amount);
        Currency tax = gross.GetPercent(Currency(19), 0);
        // Rounded before it is subtracted, so that net and tax in the revenue line add up to
        // exactly the gross amount of the customer line.
        tax.Round(2, 0);
        ASSERT_TRUE(
            BuchungBegin(h, periode, ktfibu::kOpArtRA, konto, nummer, date, "Warenlieferung", 'U', 'H', 1, 0, 0, 0));
        ASSERT_TRUE(BuchungAddBuchZeile(h, konto, kRevenue, gross, Currency(), 0, Currency(), 1));
        ASSERT_TRUE(BuchungAddBuchZeile(h, kRevenue, konto, Currency(), gross - tax, kKeyOutput19, tax, 1));
        // The item gets the gross amount as its open sum, and the address of flags decides whether
        // dunning sees it.
        const bool added = BuchungAddOp(h, 1, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                        nullptr, 0, &flags, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr);
        std::string error;
        // The error text is fetched through the handle before the assertion, which would leave the
        // function at once.
        if (!added) BuchungGetError(h, &error);
        ASSERT_TRUE(added) << error;
        ASSERT_NE(BuchungEnd(h, nullptr), 0u);
        ASSERT_EQ(BuchungClose(h, 1), 1);
    }

    // The final or information run over all customers and groups.
    LONG run(LONG mode, const tagKDATE& printDate, const tagKDATE& keyDate, bool fees = true, BOOL letters = TRUE,
             BOOL statements = TRUE, const char* first = "", const char* last = "")
    {
        // The group range 0 to 99 takes in groups 1 and 2 of the tests. The result is 1 when the
        // run completed with something to print, and 0 when nobody was chosen or the run stopped.
        return FibuMahnListe(window(), mode, letters, statements, first, last, 0, 99, printDate, keyDate,
                             fees ? TRUE : FALSE, nullptr);
    }

    LONG level(const char* konto, const char* nummer)
    {
        qvx::RecordPtr item = ktfibu::detail::FindOpoItem(window(), konto, nummer);
        // A missing item gives -1, so that it cannot pass for an item at level 0, which exists but
        // was never dunned.
        return item ? qvx::LongField(item.get(), ids::KtFibu::OpMainMahnKz) : -1;
    }
    tagKDATE lastDunning(const char* konto, const char* nummer)
    {
        qvx::RecordPtr item = ktfibu::detail::FindOpoItem(window(), konto, nummer);
        // A missing item gives the zero date, which no comparison with a real dunning date
        // accepts.
        return item ? ValueOf<tagKDATE>(item.get(), ids::KtFibu::OpLastMahnung) : tagKDATE{};
    }

    // Text of all pages of the last job.
    static std::string printed()
    {
        std::string all;
        // Each customer is a job of its own and only the last one is kept, so after a run over
        // several customers this is the letter of the last; the others show only in the job count.
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText() + "\n";
        return all;
    }

    // Every table of the company file as SQL text.
    std::string companyDump()
    {
        const std::string out = PicturePath("dunning-dump.sql");
        // Needs the sqlite3 program on the search path. It opens the file read-only, so taking the
        // snapshot cannot itself cause a difference. Each call overwrites the same output file,
        // which is why the text is returned and not the path.
        const std::string command = "sqlite3 -readonly '" + company().companyFile() + "' .dump > '" + out + "'";
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value. It also keeps two failed dumps from passing as equal.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The lines of one dump missing in the other ("-" before, "+" after).
inline std::string DumpDifference(const std::string& before, const std::string& after)
{
    auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        // std::set_difference requires sorted input. Sorting also makes the order of rows
        // irrelevant, so a row that merely moved is no difference.
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> a = lines(before), b = lines(after);
    std::vector<std::string> gone, added;
    // Repeated lines are counted: one that occurs three times before and once after is reported
    // twice. A changed row appears on both sides, its old form with "-" and its new form with "+";
    // equal dumps give an empty text.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    std::string text;
    for (const std::string& line : gone) text += "- " + line + "\n";
    for (const std::string& line : added) text += "+ " + line + "\n";
    return text;
}

inline bool SameDay(const tagKDATE& a, const tagKDATE& b) { return DateCmp(&a, &b) == 0; }

}  // namespace ledger::test
