// The information print of the account sheets: carried totals and the
// running balance, collective accounts, the lines of customers and
// suppliers, and the dialog that starts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/tests/account_sheet_support.h"
#include "KtMain2/account_lookup.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

class AccountSheetInfoTest : public AccountSheetTest {
protected:
    bool infoPrint(LONG from, LONG to, const char* first, const char* last, int sort = ktfibu::kSheetNachJournal,
                   int currency = kLedgerCurrency)
    {
        ktfibu::AccountSheetJob job;
        job.year = kYear;
        job.periodFrom = from;
        job.periodTo = to;
        job.printCurrency = currency;
        job.sort = sort;
        ktfibu::AccountSheetRange range{true, first, last};
        if (first[0] == 'S') job.sach = range;
        if (first[0] == 'D') job.kunden = range;
        if (first[0] == 'K') job.lieferanten = range;
        return ktfibu::PrintAccountSheets(window(), job);
    }

    // A customer posting written straight into the headers, as the person
    // sheet reads it: debit or credit, discount, currency difference, the
    // general-reversal mark and the first two tax slots.
    struct PersonPosting {
        DWORD number, journal;
        int day;
        Currency soll, haben, skonto, differenz;
        LONG generalUm, firstKey, secondKey;
    };
    void storePersonPosting(const PersonPosting& p)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        const PERIODE periode = Period(4);
        const tagKDATE datum = Date(p.day, 4, kYear);
        const char stArt = 'U';
        SetFieldValue(r.get(), f::BuchBuchungsNr, &p.number);
        SetFieldValue(r.get(), f::BuchJournalBuchNr, &p.journal);
        SetFieldValue(r.get(), f::BuchPeriode, &periode);
        SetFieldValue(r.get(), f::BuchKonto, kCustomer);
        SetFieldValue(r.get(), f::BuchGegenKonto, kRevenue);
        SetFieldValue(r.get(), f::BuchBelegDatum, &datum);
        SetFieldValue(r.get(), f::BuchBuchungsText, "Kundenbuchung");
        SetFieldValue(r.get(), f::BuchStArt, &stArt);
        SetFieldValue(r.get(), f::BuchSollBetrag, &p.soll.Cy());
        SetFieldValue(r.get(), f::BuchHabenBetrag, &p.haben.Cy());
        SetFieldValue(r.get(), f::BuchSkontoSumme, &p.skonto.Cy());
        SetFieldValue(r.get(), f::BuchWhrgDiffBetrag, &p.differenz.Cy());
        SetFieldValue(r.get(), f::BuchGeneralUm, &p.generalUm);
        const LONG keys[10] = {p.firstKey, p.secondKey, -1, -1, -1, -1, -1, -1, -1, -1};
        for (int i = 0; i < 10; ++i) SetVectorFieldValue(r.get(), f::BuchTopfIdx, i, &keys[i]);
        ASSERT_TRUE(dbStore(r.get(), f::BuchMainIndex));
    }
};

// Periods 2 to 3 of the bank: period 1 is carried into debit and balance,
// the lines run the balance on from there; the PDF holds the end balance.
TEST_F(AccountSheetInfoTest, CarriesEarlierPeriodsAndRunsTheBalance)
{
    post(Period(1), kBank, kRevenue, Currency(100));
    const DWORD first = post(Period(2), kBank, kRevenue, Currency(50));
    post(Period(2), kExpense, kBank, Currency(30));
    post(Period(3), kBank, kRevenue, Currency(7));
    post(Period(4), kBank, kRevenue, Currency(1000));
    const auto before = sheetTablesFingerprint();
    {
        masterdata::test::PicturedPrint print("kontenblatt_info");
        EXPECT_FALSE(infoPrint(2, 3, kBank, kBank));
    }
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    char reference[16];
    std::snprintf(reference, sizeof reference, "V%06u/", static_cast<unsigned>(first));
    EXPECT_TRUE(HoldsInOrder(
        pages[0], {"Kontenblatt 02/2001 - 03/2001", "Seite", "1", Shown(kBank), "Bank", "Übertrag", "100,00", "0,00", "100,00",
                   reference, "50,00", "150,00", "30,00", "120,00", "7,00", "127,00", "157,00", "30,00", "127,00"}))
        << pages[0];
    EXPECT_EQ(pages[0].find("1000,00"), std::string::npos);
    EXPECT_EQ(pages[0].find("1.000,00"), std::string::npos);
    const std::string pdf = PdfText(masterdata::test::PicturePath("kontenblatt_info.pdf"));
    EXPECT_TRUE(HoldsInOrder(pdf, {"Kontenblatt", Shown(kBank), "120,00", "127,00", "Saldo", "127,00"})) << pdf;
    EXPECT_TRUE(sheetTablesFingerprint() == before) << "an information print writes nothing";
    EXPECT_TRUE(Messages().empty());
}

// Voucher numbers, counter accounts and posting texts print whole: the
// voucher numbers of a series stay apart, a long posting text wraps.
TEST_F(AccountSheetInfoTest, LongVoucherNumbersAndTextsPrintWhole)
{
    const std::string text = "Büromaterial laut Rechnung vom 15.01. für die Niederlassung in der Lange Industriestraße";
    for (const char* voucher : {"RE-2026-001", "RE-2026-002", "RE-2026-003"}) {
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), 0));
        const DWORD number =
            engine.BuchungsSatz(1, -1, Period(2), voucher, Date(15, 2, 2001), text.c_str(), nullptr, kBank, kRevenue,
                                Currency(10), '-', '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                nullptr, 0);
        ASSERT_NE(number, 0u) << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
    }
    EXPECT_FALSE(infoPrint(2, 2, kBank, kBank));
    std::vector<std::string> vouchers, counters;
    std::string texts;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const qvx::forms::RecordedItem* t : page.texts()) {
            const std::string& field = t->source.fieldName;
            if (field != "fbKtoBelegNr" && field != "fbKtoGegenKonto" && field != "fbKtoBuchungstext") continue;
            EXPECT_LE(qvx::forms::StandardMetrics::textWidth(t->font, t->text), t->fieldWidth) << t->text;
            if (field == "fbKtoBelegNr") vouchers.push_back(t->text);
            if (field == "fbKtoGegenKonto") counters.push_back(t->text);
            if (field == "fbKtoBuchungstext") texts += t->text;
        }
    EXPECT_EQ(vouchers, (std::vector<std::string>{"RE-2026-001", "RE-2026-002", "RE-2026-003"}));
    EXPECT_EQ(counters, std::vector<std::string>(3, Shown(kRevenue)));
    EXPECT_EQ(texts, text + text + text);
}

// The sheet prints in another currency than the year's: the form converts
// every amount, the running balance too.
TEST_F(AccountSheetInfoTest, PrintsInTheCurrencyAsked)
{
    post(Period(1), kBank, kRevenue, Currency(100));
    EXPECT_FALSE(infoPrint(1, 1, kBank, kBank, ktfibu::kSheetNachJournal, qvx::fixture::kFranken));
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    const std::string page = RecordedPageTexts()[0];
    EXPECT_EQ(page.find("100,00"), std::string::npos) << page;
    EXPECT_TRUE(HoldsInOrder(page, {"93,12", "93,12", "Summe Soll / Haben", "93,12"})) << page;
}

// Each account's sheet starts a page of its own; the information print
// numbers its pages through; a page break carries the totals into the
// footer and the next page's header.
TEST_F(AccountSheetInfoTest, EverySheetStartsAPageAndThePagesCount)
{
    for (int i = 1; i <= 120; ++i) post(Period(2), kBank, kRevenue, Amount(1));
    {
        masterdata::test::PicturedPrint print("kontenblatt_seitenumbruch");
        EXPECT_FALSE(infoPrint(1, 13, "S000000", "S999999"));
    }
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string konto = i < 2 ? kBank : kRevenue;
        EXPECT_TRUE(HoldsInOrder(pages[i], {"Seite", std::to_string(i + 1), Shown(konto)})) << pages[i];
    }
    // The footer of page 1 and the header of page 2 carry the same debit.
    const std::size_t cut = pages[0].find("Zwischensumme");
    ASSERT_NE(cut, std::string::npos) << pages[0];
    const std::string carried = pages[0].substr(cut + 14, pages[0].find('\n', cut + 14) - cut - 14);
    EXPECT_TRUE(HoldsInOrder(pages[1], {"Übertrag", carried})) << carried << "\n" << pages[1];
    EXPECT_TRUE(HoldsInOrder(pages[1], {"Summe Soll / Haben", "120,00", "0,00", "Saldo", "120,00"})) << pages[1];
}

// A collective account prints per period one carry-forward line and one
// line of its ordinary postings, named by how debit and credit compare.
TEST_F(AccountSheetInfoTest, ACollectiveAccountPrintsPeriodLines)
{
    setCollective(kRevenue);
    post(Period(1), kBank, kRevenue, Currency(10));
    post(Period(1), kBank, kRevenue, Currency(5));
    post(Period(2), kBank, kRevenue, Currency(20));
    post(Period(2), kRevenue, kBank, Currency(20));
    post(Period(3), kRevenue, kBank, Currency(4));
    post(Period(3), kBank, kRevenue, Currency(1));
    post(Period(3), kRevenue, kSvGeneral, Currency(3), 1);
    journalThrough(1);
    {
        masterdata::test::PicturedPrint print("kontenblatt_sammelkonto");
        EXPECT_FALSE(infoPrint(1, 3, kRevenue, kRevenue));
    }
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Übertrag",
                                        "0,00",
                                        "0,00",
                                        "0,00",
                                        "E Diverse",
                                        "Sammelbuchung Haben",
                                        "15,00",
                                        "-15,00",
                                        "V Diverse",
                                        "ausgeglichene Sammelbuchung",
                                        "20,00",
                                        "20,00",
                                        "-15,00",
                                        "V Diverse",
                                        "Saldovortragsbuchung",
                                        "3,00",
                                        "V Diverse",
                                        "Soll/Haben Sammelbuchung",
                                        "4,00",
                                        "1,00",
                                        "-9,00"}))
        << pages[0];
    EXPECT_EQ(pages[0].find("Test"), std::string::npos) << "no single line of a collective account";
}

// The discount and the currency difference go into a person line's amount
// (the discount negated under general reversal); the tax columns name the
// key and its rate, "*" for several keys and "0" for none; the reference
// names the journal number once journalled. Lines go in journal order or
// by voucher date.
TEST_F(AccountSheetInfoTest, PersonLinesTakeDiscountDifferenceAndTaxKeys)
{
    setBalance(kCustomer, kYear, {{k::SaldenSoll, 3, Currency()}});
    storePersonPosting({123, 0, 20, Amount(98), Currency(), Amount(2), Amount(0, 1), 0, kKeyOutput19, -1});
    storePersonPosting({124, 45, 10, Amount(98), Currency(), Amount(2), Amount(0, 1), 1, -1, -1});
    storePersonPosting({125, 0, 5, Currency(), Amount(50), Currency(), Currency(), 0, kKeyOutput19, kKeyOutput7});
    EXPECT_FALSE(infoPrint(1, 13, kCustomer, kCustomer));
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    // In journal order: the two postings not journalled first.
    EXPECT_TRUE(HoldsInOrder(pages[0], {"V000123/000", "1", "19,00", "Kundenbuchung", "99,99", "99,99", "V000125/000",
                                        "*", "*", "50,00", "49,99", "E000045/000", "0", "0", "95,99", "145,98"}))
        << pages[0];
    // By voucher date within the period.
    qvx::forms::DefaultRecordingOutput().last = {};
    EXPECT_FALSE(infoPrint(1, 13, kCustomer, kCustomer, ktfibu::kSheetNachBelegdatum));
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    EXPECT_TRUE(HoldsInOrder(RecordedPageTexts()[0], {"V000125/000", "E000045/000", "V000123/000"}))
        << RecordedPageTexts()[0];
}

// A range that names no account, or accounts without postings, prints
// nothing and says which; a range holding SQL text is only a value; a
// missing year is named.
TEST_F(AccountSheetInfoTest, TellsWhenARangeHasNoAccountsOrNoPostings)
{
    post(Period(5), kBank, kRevenue, Currency(10));
    EXPECT_FALSE(infoPrint(1, 13, "S500000", "S599999"));
    EXPECT_FALSE(infoPrint(1, 4, kBank, kBank));
    EXPECT_FALSE(infoPrint(1, 13, "S' OR '1'='1", "S' OR '1'='1"));
    ktfibu::AccountSheetJob missingYear;
    missingYear.year = 1999;
    missingYear.sach = {true, kBank, kBank};
    EXPECT_FALSE(ktfibu::PrintAccountSheets(window(), missingYear));
    EXPECT_TRUE(RecordedPageTexts().empty());
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[3], "Das Buchungsjahr 1999 ist nicht vorhanden");
    EXPECT_NE(shown[0].find("keine Konten vorhanden"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("keine Buchungen vorhanden"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("keine Konten vorhanden"), std::string::npos) << shown[2];
}

// The dialog offers the year's periods from the printed marks, prints the
// ranges given and stays open; a range typed with quotes is only a value.
TEST_F(AccountSheetInfoTest, TheDialogPrintsTheRangesAndStaysOpen)
{
    post(Period(2), kBank, kRevenue, Currency(50));
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(PostSampleInvoice(h, "R1", 3));
    ASSERT_EQ(BuchungClose(h, 1), 1);
    journalThrough(4);
    sheetsPrintedThrough(2);
    static char kindAsked = 0;
    SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char*, char kind, bool) -> LONG {
        kindAsked = kind;
        SetFieldValue(record, k::PersKtoNummer, kCustomer);
        return 1;
    });
    qvx::ScriptDialog("KtoBlat", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itKtoBlJahr), "2001");
        EXPECT_EQ(d.text(f::itKtoBlPeriodeVon), "2");
        EXPECT_EQ(d.text(f::itKtoBlPeriodeBis), "4");
        EXPECT_EQ(d.text(f::itKtoBlKundeVon), "D000000");
        EXPECT_EQ(d.checked(f::itKtoBlLieferanten), 1);
        Picture(d.window(), "kontenblaetter_dialog.png");
        // No range: a message, nothing printed.
        for (WORD check : {f::itKtoBlSachkonten, f::itKtoBlKunden, f::itKtoBlLieferanten}) d.setCheck(check, 0);
        EXPECT_EQ(d.text(f::itKtoBlSachVon), "");
        d.ok();
        EXPECT_FALSE(d.ended());
        // The range fields read numbers as the chart and the person
        // numbering write them.
        EXPECT_TRUE(d.enter(f::itKtoBlSachVon, "8400"));
        EXPECT_EQ(d.text(f::itKtoBlSachVon), "S840000");
        EXPECT_TRUE(d.enter(f::itKtoBlKundeVon, "1"));
        EXPECT_EQ(d.text(f::itKtoBlKundeVon), "D000001");
        EXPECT_TRUE(d.enter(f::itKtoBlLieferantVon, "K12"));
        EXPECT_EQ(d.text(f::itKtoBlLieferantVon), "K000012");
        for (WORD check : {f::itKtoBlSachkonten, f::itKtoBlLieferanten}) d.setCheck(check, 0);
        // Customers only, from period 1; the last account chosen from the
        // customer list.
        EXPECT_TRUE(d.enter(f::itKtoBlKundeVon, kCustomer));
        EXPECT_TRUE(d.lookup(f::itKtoBlKundeBis)) << d.error();
        EXPECT_EQ(d.text(f::itKtoBlKundeBis), kCustomer);
        EXPECT_EQ(d.checked(f::itKtoBlKunden), 1);
        EXPECT_TRUE(d.enter(f::itKtoBlPeriodeVon, "1"));
        d.ok();
        EXPECT_FALSE(d.ended());
        const auto pages = RecordedPageTexts();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NE(pages[0].find(Shown(kCustomer)), std::string::npos);
        EXPECT_EQ(pages[0].find(Shown(kBank)), std::string::npos);
        d.cancel();
    });
    EXPECT_EQ(Kontenblaetter(window(), 1, 1), 0);
    SetPersonAccountBrowser(nullptr);
    EXPECT_EQ(kindAsked, 'D');
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("keine Selektionsbereiche"), std::string::npos) << shown[0];

    // Without customers and suppliers their rows are hidden.
    qvx::ScriptDialog("KtoBlat", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(f::itKtoBlSachVon));
        EXPECT_FALSE(d.visible(f::itKtoBlKundeVon));
        EXPECT_FALSE(d.visible(f::itKtoBlLieferantBis));
        d.cancel();
    });
    EXPECT_EQ(Kontenblaetter(window(), 0, 0), 0);
}

}  // namespace
}  // namespace ledger::test
