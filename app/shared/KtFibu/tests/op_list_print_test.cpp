// The open-item list in its five kinds on a small company: the printed
// bands and values of each kind, the selection and order, the credit limit,
// the analysis buckets, the amounts at a key date, the page footer and the
// PDF of the plain list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/op_list_print.h"
#include "KtFibu/tests/op_list_support.h"

namespace ledger::test {
namespace {

using ktfibu::OpListSelection;

// The expected texts are whole prints: a page line, then a line per band with its number in
// brackets and its values. Customers and suppliers get pages of their own. The age counts from the
// invoice date: R1 of 05.03. is 301 days old on 31.12. and 118 on the key date 01.07. The analysis
// goes by the due date: on 31.07. R2 is 21 days overdue, A1 42 and R1 118, which gives the first,
// second and last column.
TEST_F(OpListTest, EachKindPrintsItsBandsAndValues)
{
    struct Case {
        unsigned kind;
        const char* golden;
    };
    // The age counts from 31.12.2001; the analysis is evaluated on
    // 31.07.2001 with buckets of 30, 60 and 90 days; the key date is the
    // day after 30.06.2001, before R0 was paid.
    const Case cases[] = {
        {ktfibu::kOpListeStandard, R"(== Seite 1
[1] OP-Liste sortiert nach Nummer (Umsatzsteuer)
[1] 1
[5] 10001 | KUNDE
[7] R1 | 05.03.2001 | 04.04.2001 | 301 | 1 | 226,00 | 113,00 | 113,00 | EUR | 113,00
[7] R2 | 10.06.2001 | 10.07.2001 | 204 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[8] Forderung wurde am 15.06.2001 an Factoring AG zediert.
[11] Summe | 10001 | 345,00 | 113,00 | 232,00
[5] 10002 | ALPHA GmbH
[7] A1 | 20.05.2001 | 19.06.2001 | 225 | 2 | 595,00 | 0,00 | 595,00 | EUR | 595,00
[11] Summe | 10002 | 595,00 | 0,00 | 595,00
[15] Gesamtsumme | 940,00 | 113,00 | 827,00
== Seite 2
[1] OP-Liste sortiert nach Nummer (Vorsteuer)
[1] 1
[5] 70001 | LIEFERANT
[7] E1 | 07.06.2001 | 07.07.2001 | 207 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[11] Summe | 70001 | 119,00 | 0,00 | 119,00
[15] Gesamtsumme | 119,00 | 0,00 | 119,00
)"},
        {ktfibu::kOpListeBewegungen, R"(== Seite 1
[3] Offene Posten Bewegungen sortiert nach Nummer (Umsatzsteuer)
[3] 1
[5] 10001 | KUNDE
[7] R1 | 05.03.2001 | 04.04.2001 | 301 | 1 | 226,00 | 113,00 | 113,00 | EUR | 113,00
[9] Rechnungsausgang | 03/2001 | 1 | 226,00 | 0,00 | 226,00 | EUR | 0,00
[9] Zahlungseingang | 04/2001 | 2 | 0,00 | 113,00 | 113,00 | EUR | 0,00
[10] Summe Bewegungen | 226,00 | 113,00 | 113,00
[7] R2 | 10.06.2001 | 10.07.2001 | 204 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[8] Forderung wurde am 15.06.2001 an Factoring AG zediert.
[9] Rechnungsausgang | 06/2001 | 3 | 119,00 | 0,00 | 119,00 | EUR | 0,00
[10] Summe Bewegungen | 119,00 | 0,00 | 119,00
[11] Summe | 10001 | 345,00 | 113,00 | 232,00
[5] 10002 | ALPHA GmbH
[7] A1 | 20.05.2001 | 19.06.2001 | 225 | 2 | 595,00 | 0,00 | 595,00 | EUR | 595,00
[9] Rechnungsausgang | 05/2001 | 6 | 595,00 | 0,00 | 595,00 | EUR | 0,00
[10] Summe Bewegungen | 595,00 | 0,00 | 595,00
[11] Summe | 10002 | 595,00 | 0,00 | 595,00
[15] Gesamtsumme | 940,00 | 113,00 | 827,00
== Seite 2
[3] Offene Posten Bewegungen sortiert nach Nummer (Vorsteuer)
[3] 1
[5] 70001 | LIEFERANT
[7] E1 | 07.06.2001 | 07.07.2001 | 207 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[9] Rechnungseingang | 06/2001 | 7 | 119,00 | 0,00 | 119,00 | EUR | 0,00
[10] Summe Bewegungen | 119,00 | 0,00 | 119,00
[11] Summe | 70001 | 119,00 | 0,00 | 119,00
[15] Gesamtsumme | 119,00 | 0,00 | 119,00
)"},
        {ktfibu::kOpListeAnalyse, R"(== Seite 1
[2] Analyse bereits fälliger OP sortiert nach Nummer (Umsatzsteuer)
[2] 1
[2] Bewertet zum 31.07.2001
[2] 30 Tagen | 60 Tagen | 90 Tagen | >90 Tagen
[5] 10001 | KUNDE
[12] R1 | 05.03.2001 | 04.04.2001 | 1 | 0,00 | 0,00 | 0,00 | 113,00
[12] R2 | 10.06.2001 | 10.07.2001 | 0 | 119,00 | 0,00 | 0,00 | 0,00
[13] Summe | 10001 | 119,00 | 0,00 | 0,00 | 113,00
[5] 10002 | ALPHA GmbH
[12] A1 | 20.05.2001 | 19.06.2001 | 2 | 0,00 | 595,00 | 0,00 | 0,00
[13] Summe | 10002 | 0,00 | 595,00 | 0,00 | 0,00
[17] Gesamtsumme | 119,00 | 595,00 | 0,00 | 113,00
== Seite 2
[2] Analyse bereits fälliger OP sortiert nach Nummer (Vorsteuer)
[2] 1
[2] Bewertet zum 31.07.2001
[2] 30 Tagen | 60 Tagen | 90 Tagen | >90 Tagen
[5] 70001 | LIEFERANT
[12] E1 | 07.06.2001 | 07.07.2001 | 0 | 119,00 | 0,00 | 0,00 | 0,00
[13] Summe | 70001 | 119,00 | 0,00 | 0,00 | 0,00
[17] Gesamtsumme | 119,00 | 0,00 | 0,00 | 0,00
)"},
        {ktfibu::kOpListeKreditlimit, R"(== Seite 1
[4] Offene Posten nach Kreditlimit sortiert nach Nummer (Umsatzsteuer)
[4] 1
[6] 10002 | ALPHA GmbH | Kreditlimit | 500,00
[7] A1 | 20.05.2001 | 19.06.2001 | 225 | 2 | 595,00 | 0,00 | 595,00 | EUR | 595,00
[11] Summe | 10002 | 595,00 | 0,00 | 595,00
[15] Gesamtsumme | 595,00 | 0,00 | 595,00
)"},
        {ktfibu::kOpListeStichtag, R"(== Seite 1
[1] Offene Posten zum Stichtag 01.07.2001 sortiert nach Nummer (Umsatzsteuer)
[1] 1
[5] 10001 | KUNDE
[7] R0 | 01.02.2001 | 03.03.2001 | 150 | 0 | 50,00 | 0,00 | 50,00 | EUR | 50,00
[7] R1 | 05.03.2001 | 04.04.2001 | 118 | 1 | 226,00 | 113,00 | 113,00 | EUR | 113,00
[7] R2 | 10.06.2001 | 10.07.2001 | 21 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[8] Forderung wurde am 15.06.2001 an Factoring AG zediert.
[11] Summe | 10001 | 395,00 | 113,00 | 282,00
[5] 10002 | ALPHA GmbH
[7] A1 | 20.05.2001 | 19.06.2001 | 42 | 2 | 595,00 | 0,00 | 595,00 | EUR | 595,00
[11] Summe | 10002 | 595,00 | 0,00 | 595,00
[15] Gesamtsumme | 990,00 | 113,00 | 877,00
== Seite 2
[1] Offene Posten zum Stichtag 01.07.2001 sortiert nach Nummer (Vorsteuer)
[1] 1
[5] 70001 | LIEFERANT
[7] E1 | 07.06.2001 | 07.07.2001 | 24 | 0 | 119,00 | 0,00 | 119,00 | EUR | 119,00
[11] Summe | 70001 | 119,00 | 0,00 | 119,00
[15] Gesamtsumme | 119,00 | 0,00 | 119,00
)"},
    };
    for (const Case& c : cases) {
        // The recorded output keeps the last print. It is emptied so that a print that fails can't
        // pass on the text of the kind before.
        qvx::forms::DefaultRecordingOutput().last = {};
        OpListSelection s = everything(c.kind);
        s.evaluationDate = Date(31, 7, kYear);
        // Only the key-date list gets a date, and its heading names the day after, 01.07. The
        // zeroed date of the other kinds sets no bound, as their invoices of June show.
        s.olderThan = c.kind == ktfibu::kOpListeStichtag ? Date(30, 6, kYear) : tagKDATE{};
        EXPECT_EQ(ktfibu::PrintOpList(window(), s), 1) << c.kind;
        EXPECT_EQ(OpListPrintedText(), c.golden) << "kind " << c.kind;
    }
    EXPECT_TRUE(Messages().empty());
}

// The cases start from a selection that takes everything and change it in one respect. The printed
// item numbers, compared in their order, show the effect on both choice and sorting.
TEST_F(OpListTest, SelectsByRangesRestrictionLevelsMinimumAndDate)
{
    struct Case {
        const char* what;
        void (*change)(OpListSelection&);
        std::vector<std::string> items;
    };
    // R1 has a rest of 113,00 and drops out below the minimum of 115,00. The date case keeps R1 of
    // 05.03. and A1 of 20.05., as R2 and E1 are from June. A range with a start and an empty end
    // is open upwards, while both ends empty switch the side off. Narrowing the customers to
    // D000002 still leaves E1, because the supplier range is untouched.
    const Case cases[] = {
        {"alles", [](OpListSelection&) {}, {"R1", "R2", "A1", "E1"}},
        {"nach Kurzbezeichnung", [](OpListSelection& s) { s.byShortName = true; }, {"A1", "R1", "R2", "E1"}},
        {"Inkasso 2", [](OpListSelection& s) { s.restriction = 2; }, {"R2"}},
        {"Inkasso 0", [](OpListSelection& s) { s.restriction = 0; }, {"R1", "A1", "E1"}},
        {"Mahnstufe ab 1", [](OpListSelection& s) { s.levelFrom = 1; }, {"R1", "A1"}},
        {"ab Rest 115,00", [](OpListSelection& s) { s.minimum = Money("115,00"); }, {"R2", "A1", "E1"}},
        {"bis Rechnungsdatum 31.05.2001", [](OpListSelection& s) { s.olderThan = Date(31, 5, kYear); }, {"R1", "A1"}},
        {"nur D000002", [](OpListSelection& s) { s.customerFrom = s.customerTo = kOpListCustomer2; }, {"A1", "E1"}},
        {"Lieferanten offen nach oben", [](OpListSelection& s) { s.supplierTo.clear(); }, {"R1", "R2", "A1", "E1"}},
        {"nur Lieferanten", [](OpListSelection& s) { s.customerFrom = s.customerTo = ""; }, {"E1"}},
        {"Gruppen ab 2", [](OpListSelection& s) { s.customerGroupFrom = s.supplierGroupFrom = 2; }, {}},
        {"keine Bereiche",
         [](OpListSelection& s) { s.customerFrom = s.customerTo = s.supplierFrom = s.supplierTo = ""; },
         {}},
    };
    for (const Case& c : cases) {
        qvx::forms::DefaultRecordingOutput().last = {};
        // The messages add up over the prints, so they are cleared for the count per case below.
        qvx::HeadlessMessages().reset();
        OpListSelection s = everything(ktfibu::kOpListeStandard);
        c.change(s);
        const bool found = !c.items.empty();
        EXPECT_EQ(ktfibu::PrintOpList(window(), s), found ? 1 : 0) << c.what;
        EXPECT_EQ(OpListPrintedItems(), c.items) << c.what;
        ASSERT_EQ(Messages().size(), found ? 0u : 1u) << c.what;
        if (!found) {
            EXPECT_EQ(Messages()[0], "Es sind keine OPs für die angegebene Auswahl vorhanden.");
        }
    }
}

// A customer is listed with the selected open items once their sum reaches the limit on the
// account; a limit of 0 means that none is set.
TEST_F(OpListTest, CreditLimitListTakesCustomersWhoseRestReachesTheLimit)
{
    struct Case {
        const char* limit1;  // of D000001, whose open rest is 232,00
        const char* limit2;  // of D000002, whose open rest is 595,00
        std::vector<std::string> items;
    };
    // Equality counts as reached: 232,00 lists R1 and R2, 232,01 does not, and 595,00 against
    // 595,01 does the same for A1. With both limits 0 nothing is listed and the result is 0.
    for (const Case& c : {Case{"0", "500,00", {"A1"}}, Case{"232,00", "595,01", {"R1", "R2"}},
                          Case{"232,01", "595,00", {"A1"}}, Case{"0", "0", {}}}) {
        qvx::forms::DefaultRecordingOutput().last = {};
        storePersonAccount(kCustomer, 'D', "KUNDE", c.limit1);
        storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", c.limit2);
        // The supplier's 119,00 is far above the limit of 1,00, yet E1 is expected in no case: the
        // list looks at customers only.
        storePersonAccount(kSupplier, 'K', "LIEFERANT", "1,00");
        EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeKreditlimit)), c.items.empty() ? 0 : 1);
        EXPECT_EQ(OpListPrintedItems(), c.items) << c.limit1 << " / " << c.limit2;
    }
    // A limit in francs counts in euro: 550,00 CHF are 590,64 EUR, 560,00
    // CHF 601,37 EUR against the open 595,00.
    for (const auto& [limit, items] :
         {std::pair{"550,00", std::vector<std::string>{"A1"}}, std::pair{"560,00", std::vector<std::string>{}}}) {
        qvx::forms::DefaultRecordingOutput().last = {};
        // D000001 still has the limit 0 of the last case, so only the second customer can appear
        // here.
        storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", limit, qvx::fixture::kFranken);
        EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeKreditlimit)), items.empty() ? 0 : 1);
        EXPECT_EQ(OpListPrintedItems(), items) << limit;
    }
    // Sums far above what 32 bits of ten-thousandths hold.
    qvx::forms::DefaultRecordingOutput().last = {};
    // With A2 the second customer owes 300595,00, which is 3005950000 ten-thousandths, while a
    // signed 32-bit value ends at 2147483647. A sum wrapped to a negative value would miss the
    // limit of 250000,00.
    StoreItem(window(), {kOpListCustomer2, "A2", Date(1, 6, kYear), Date(1, 7, kYear), "300000,00", "300000,00"});
    storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", "250000,00");
    EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeKreditlimit)), 1);
    EXPECT_EQ(OpListPrintedItems(), (std::vector<std::string>{"A1", "A2"}));
    storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", "300595,01");
    EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeKreditlimit)), 0);
    storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", "0");
    // The limit counts the rest of the dunning-level range only: R1 alone
    // (level 1) stays below 232,00.
    qvx::forms::DefaultRecordingOutput().last = {};
    OpListSelection s = everything(ktfibu::kOpListeKreditlimit);
    s.levelFrom = s.levelTo = 1;
    // 113,01 is one cent above R1's rest but well below the 232,00 of both items. The 0 that
    // follows therefore shows that R2, at level 0, was not added in.
    storePersonAccount(kCustomer, 'D', "KUNDE", "113,01");
    EXPECT_EQ(ktfibu::PrintOpList(window(), s), 0);
    storePersonAccount(kCustomer, 'D', "KUNDE", "113,00");
    EXPECT_EQ(ktfibu::PrintOpList(window(), s), 1);
    EXPECT_EQ(OpListPrintedItems(), std::vector<std::string>{"R1"});
}

// OpListBucket gives the index of the first limit that the distance in days does not exceed, 3
// when it is beyond the last one, and -1 when the item does not belong in the list.
TEST_F(OpListTest, AnalysisBucketsByDueDate)
{
    struct Case {
        tagKDATE due;
        // The unit is 0 for days, 1 for months and 2 for years. dueChoice 0 takes items already
        // due, 1 those due in future; an item due on the evaluation date itself belongs to both.
        LONG unit, dueChoice;
        int bucket;
    };
    const tagKDATE evaluation = Date(31, 7, kYear);
    const std::array<LONG, 3> limits{1, 2, 3};
    // A month counts as 30 days and a limit is inclusive. Back from 31.07., 01.07. is 30 days and
    // bucket 0, 30.06. is 31 and bucket 1, 02.05. is 90 and bucket 2, 01.05. is 91 and bucket 3.
    // The 365 days to 31.07.2000 already exceed one year unit and give 1. A due date on the wrong
    // side of the evaluation date gives -1, and so does the unknown unit 3.
    const Case cases[] = {
        {evaluation, 1, 0, 0},          {evaluation, 1, 1, 0},         {Date(1, 8, kYear), 1, 0, -1},
        {Date(30, 7, kYear), 1, 1, -1}, {Date(1, 7, kYear), 1, 0, 0},  {Date(30, 6, kYear), 1, 0, 1},
        {Date(1, 6, kYear), 1, 0, 1},   {Date(31, 5, kYear), 1, 0, 2}, {Date(2, 5, kYear), 1, 0, 2},
        {Date(1, 5, kYear), 1, 0, 3},   {Date(31, 8, kYear), 1, 1, 1}, {Date(3, 8, kYear), 0, 1, 2},
        {Date(4, 8, kYear), 0, 1, 3},   {Date(31, 7, 2000), 2, 0, 1},  {Date(1, 7, kYear), 3, 0, -1},
    };
    for (const Case& c : cases) {
        char text[16] = "";
        DateToStr(&c.due, text);
        EXPECT_EQ(ktfibu::OpListBucket(c.due, evaluation, c.unit, c.dueChoice, limits), c.bucket)
            << text << " unit " << c.unit << " choice " << c.dueChoice;
    }
    // Items due in future on 1.7.: E1 in 6 days, R2 in 9.
    OpListSelection s = everything(ktfibu::kOpListeAnalyse);
    s.evaluationDate = Date(1, 7, kYear);
    s.dueChoice = 1;
    // These limits put the two items in different columns: 6 days is over 5 but within 8, 9 days
    // is over 8 but within 10. R1 and A1 were due before 01.07. and are left out.
    s.limits = {5, 8, 10};
    ASSERT_EQ(ktfibu::PrintOpList(window(), s), 1);
    EXPECT_EQ(OpListPrintedItems(), (std::vector<std::string>{"R2", "E1"}));
    const std::string text = OpListPrintedText();
    EXPECT_NE(text.find("Analyse zukünftig fälliger OP"), std::string::npos) << text;
    EXPECT_NE(text.find("[12] R2 | 10.06.2001 | 10.07.2001 | 0 | 0,00 | 0,00 | 119,00 | 0,00"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[12] E1 | 07.06.2001 | 07.07.2001 | 0 | 0,00 | 119,00 | 0,00 | 0,00"), std::string::npos)
        << text;
}

TEST_F(OpListTest, KeyDateListCountsTheMovementsUpToTheKeyDate)
{
    // R3: invoiced in December, paid 40,00 on 20.12. (period 12) and 30,00
    // in the closing period on 31.12. and on 2.1. of the next year.
    storePosting(11, 12, Date(10, 12, kYear));
    // The arguments are the number, the period and the date of a posting; the movements below
    // carry its number and period but no date of their own. Postings 13 and 14 share period 13, so
    // only the dates stored here tell them apart.
    storePosting(12, 12, Date(20, 12, kYear));
    storePosting(13, 13, Date(31, 12, kYear));
    storePosting(14, 13, Date(2, 1, kYear + 1));
    // The stored rest is 0, as R3 is settled in the end: 40,00, 30,00 with discount and 30,00 make
    // up the 100,00. What the list shows has to come from the movements.
    StoreItem(window(), {kCustomer, "R3", Date(10, 12, kYear), Date(31, 12, kYear), "100,00", "0"});
    StoreMovement(window(), {kCustomer, "R3", 1, ktfibu::kOpArtRA, Period(12), 11, "100,00"});
    StoreMovement(window(), {kCustomer, "R3", 2, ktfibu::kOpArtZE, Period(12), 12, "40,00"});
    StoreMovement(window(), {kCustomer, "R3", 3, ktfibu::kOpArtZE, Period(13), 13, "25,00", "5,00"});
    StoreMovement(window(), {kCustomer, "R3", 4, ktfibu::kOpArtZE, Period(13), 14, "30,00"});
    struct Case {
        tagKDATE olderThan;  // the key date is the day after
        std::vector<std::string> items;
        const char* r3;  // the item line of R3, or null
    };
    // olderThan 14.12. gives the key date 15.12., 5 days after the invoice; the 40,00 count
    // although they were posted on 20.12., since period 12 is taken as a whole. 30.12. gives
    // 31.12. and 21 days: 40,00 + 25,00 + 5,00 make 70,00 and leave 30,00, and the payment of
    // 02.01. stays out.
    const Case cases[] = {
        // Before the payment of 20.12.: in period 12 every movement counts.
        {Date(14, 12, kYear),
         {"R1", "R2", "R3", "A1", "E1"},
         "R3 | 10.12.2001 | 31.12.2001 | 5 | 0 | 100,00 | 40,00 | 60,00"},
        // The closing period up to the key date: 25,00 + 5,00 discount.
        {Date(30, 12, kYear),
         {"R1", "R2", "R3", "A1", "E1"},
         "R3 | 10.12.2001 | 31.12.2001 | 21 | 0 | 100,00 | 70,00 | 30,00"},
        // In the next year the whole closing period counts: R3 and R0
        // cancel out and are left out.
        {Date(2, 1, kYear + 1), {"R1", "R2", "A1", "E1"}, nullptr},
        // Before any movement of R1.
        {Date(3, 3, kYear), {"R0"}, nullptr},
    };
    for (const Case& c : cases) {
        qvx::forms::DefaultRecordingOutput().last = {};
        OpListSelection s = everything(ktfibu::kOpListeStichtag);
        s.olderThan = c.olderThan;
        s.minimum = Money("1000,00");  // the key-date list takes no minimum
        EXPECT_EQ(ktfibu::PrintOpList(window(), s), 1);
        EXPECT_EQ(OpListPrintedItems(), c.items);
        if (c.r3) {
            EXPECT_NE(OpListPrintedText().find(c.r3), std::string::npos) << OpListPrintedText();
        }
    }
}

TEST_F(OpListTest, MovementsListShowsEachKindInItsColumn)
{
    // A discount lowers the rest but counts in neither sum; kind 8 makes
    // the item like an invoice, kind 9 settles it like a payment; kind 0 is
    // not printed.
    masterdata::test::PicturedPrint print("op_liste_bewegungen");
    const char beta[] = "D000003";
    storePersonAccount(beta, 'D', "BETA KG", "0");
    StoreItem(window(), {beta, "X1", Date(1, 3, kYear), Date(31, 3, kYear), "110,00", "50,00"});
    // The rest runs from 100,00 to 98,00 after the discount, 45,00 after 50,00 + 3,00, 55,00 after
    // kind 8 and 50,00 after kind 9, the rest stored with the item.
    StoreMovement(window(), {beta, "X1", 1, ktfibu::kOpArtRA, Period(3), 21, "100,00"});
    StoreMovement(window(), {beta, "X1", 2, ktfibu::kOpArtSK, Period(3), 22, "2,00"});
    StoreMovement(window(), {beta, "X1", 3, ktfibu::kOpArtZE, Period(4), 23, "50,00", "3,00"});
    StoreMovement(window(), {beta, "X1", 4, 8, Period(5), 24, "10,00"});
    StoreMovement(window(), {beta, "X1", 5, 9, Period(6), 25, "5,00"});
    StoreMovement(window(), {beta, "X1", 6, 0, Period(6), 26, "0"});
    // X2 has no movements, so only its item line is printed, without a sum of movements.
    StoreItem(window(), {beta, "X2", Date(2, 3, kYear), Date(31, 3, kYear), "7,00", "7,00"});
    OpListSelection s = everything(ktfibu::kOpListeBewegungen);
    s.customerFrom = s.customerTo = beta;
    s.supplierFrom = s.supplierTo = "";
    ASSERT_EQ(ktfibu::PrintOpList(window(), s), 1);
    // The payment line shows 53,00 with its discount, but the sum of movements counts 50,00 and
    // 5,00 as 55,00. That is why 110,00 less 55,00 is 5,00 more than the rest: the discounts of
    // 2,00 and 3,00 are in neither sum. The item line takes 110,00 less 50,00 as settled, 60,00.
    EXPECT_EQ(OpListPrintedText(), R"(== Seite 1
[3] Offene Posten Bewegungen sortiert nach Nummer (Umsatzsteuer)
[3] 1
[5] 10003 | BETA KG
[7] X1 | 01.03.2001 | 31.03.2001 | 305 | 0 | 110,00 | 60,00 | 50,00 | EUR | 50,00
[9] Rechnungsausgang | 03/2001 | 21 | 100,00 | 0,00 | 100,00 | EUR | 0,00
[9] Skonto | 03/2001 | 22 | 0,00 | 0,00 | 98,00 | EUR | 2,00
[9] Zahlungseingang | 04/2001 | 23 | 0,00 | 53,00 | 45,00 | EUR | 3,00
[9] Belastung | 05/2001 | 24 | 10,00 | 0,00 | 55,00 | EUR | 0,00
[9] Gutschrift | 06/2001 | 25 | 0,00 | 5,00 | 50,00 | EUR | 0,00
[10] Summe Bewegungen | 110,00 | 55,00 | 50,00
[7] X2 | 02.03.2001 | 31.03.2001 | 304 | 0 | 7,00 | 0,00 | 7,00 | EUR | 7,00
[11] Summe | 10003 | 117,00 | 60,00 | 57,00
[15] Gesamtsumme | 117,00 | 60,00 | 57,00
)");
}

TEST_F(OpListTest, PageFooterCarriesTheAccountsRunningTotals)
{
    // 120 items are more than one page holds. The numbers run from M100 to M219, all with three
    // digits, so that their order as text is their order as numbers.
    for (int i = 0; i < 120; ++i) {
        const std::string nummer = "M" + std::to_string(100 + i);
        StoreItem(window(), {kOpListCustomer2, nummer, Date(1, 3, kYear), Date(1, 4, kYear), "10,00", "10,00"});
    }
    OpListSelection s = everything(ktfibu::kOpListeStandard);
    s.customerFrom = s.customerTo = kOpListCustomer2;
    s.supplierFrom = s.supplierTo = "";
    ASSERT_EQ(ktfibu::PrintOpList(window(), s), 1);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_GE(pages.size(), 2u);
    // The footer of the first page adds up the items printed on it.
    int onFirstPage = 0;
    for (const auto* item : pages[0].texts()) onFirstPage += item->source.fieldName == "fbOPMNummer";
    Currency running = Money("595,00");
    // A1 sorts before the M numbers and is the first line, with 595,00; the loop starts at 1 to
    // add 10,00 for the others. Over the whole list that makes 595,00 + 1.200,00 = 1.795,00.
    for (int i = 1; i < onFirstPage; ++i) running += Money("10,00");
    const std::string text = OpListPrintedText();
    const std::string sum = Printed(running);
    EXPECT_NE(text.find("[14] Zwischensumme | " + Shown(kOpListCustomer2) + " | " + sum + " | 0,00 | " + sum), std::string::npos) << text;
    EXPECT_NE(text.find("[15] Gesamtsumme | 1.795,00 | 0,00 | 1.795,00"), std::string::npos) << text;
    // Searching from the last page's heading on, no subtotal may turn up, as the grand total
    // stands there instead.
    const auto lastPage = text.find("== Seite " + std::to_string(pages.size()));
    EXPECT_EQ(text.find("[14]", lastPage), std::string::npos) << "no page footer on the last page";

    // Every page of the analysis keeps its bucket headings.
    qvx::forms::DefaultRecordingOutput().last = {};
    s.kind = ktfibu::kOpListeAnalyse;
    s.evaluationDate = Date(31, 7, kYear);
    ASSERT_EQ(ktfibu::PrintOpList(window(), s), 1);
    const std::string analysis = OpListPrintedText();
    const std::string headings = "[2] 30 Tagen | 60 Tagen | 90 Tagen | >90 Tagen";
    // The inner find gives the start of page 2, so the headings of page 1 can't satisfy the check.
    // Without a second page it gives npos and the outer find fails as well.
    EXPECT_NE(analysis.find(headings, analysis.find("== Seite 2")), std::string::npos) << analysis;
    EXPECT_NE(analysis.find("[16] Fortsetzung folgt"), std::string::npos) << analysis;
}

TEST_F(OpListTest, PdfOfThePlainListHoldsTheTotals)
{
    masterdata::test::PicturedPrint print("op_liste");
    OpListSelection s = everything(ktfibu::kOpListeStandard);
    ASSERT_EQ(ktfibu::PrintOpList(window(), s), 1);
    const std::string pdf = OpListPdfText(masterdata::test::PicturePath("op_liste.pdf"));
    ASSERT_FALSE(pdf.empty()) << "pdftotext";
    // The amounts are the customers' totals, 345,00 + 595,00 and 232,00 + 595,00; the last heading
    // stands on the suppliers' page, so both pages have to be in the file.
    for (const char* part : {"OP-Liste sortiert nach Nummer (Umsatzsteuer)", "Gesamtsumme", "940,00", "827,00",
                             "Forderung wurde am 15.06.2001 an Factoring AG zediert.", "ALPHA GmbH",
                             "OP-Liste sortiert nach Nummer (Vorsteuer)"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
}

TEST_F(OpListTest, EndsWithoutPrintingWhenCancelledOrOfUnknownKind)
{
    masterdata::test::PicturedPrint print("op_liste_abbruch");
    // Returning false acts as a user who cancels the print options.
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeStandard)), 0);
    EXPECT_TRUE(qvx::forms::DefaultRecordingOutput().last.pages.empty());
    EXPECT_EQ(ktfibu::PrintOpList(window(), everything(5)), 0);
    // Neither ending reports anything, unlike a selection without items, which gives a message.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OpListTest, ExportTakesItsArgumentsAndCountsTheAgeFromToday)
{
    // The date leaves R1 and A1, and the minimum of 200,00 then drops R1 with its 113,00. The
    // empty supplier range keeps E1 out.
    const tagKDATE olderThan = Date(31, 5, kYear);
    const LONG limits[3] = {30, 60, 90};
    tagCY minimum = Money("200,00").Cy();
    ASSERT_EQ(DruckOPListe(window(), ktfibu::kOpListeStandard, 999, 1, "D000000", "D999999", "", "", 0, 9, 0, 0, 0, 9,
                           minimum, &olderThan, tagKDATE{}, 0, 0, limits, 0),
              1);
    EXPECT_EQ(OpListPrintedItems(), std::vector<std::string>{"A1"});
    tagKDATE today{};
    GetCurDate(&today);
    const tagKDATE invoiced = Date(20, 5, kYear);
    // The age is expected to count from the current date, so it is worked out at run time instead
    // of standing here as a fixed number.
    const std::string age = std::to_string(DateToJulian(&today) - DateToJulian(&invoiced));
    const std::string text = OpListPrintedText();
    EXPECT_NE(text.find("sortiert nach Kurzbezeichnung (Umsatzsteuer)"), std::string::npos) << text;
    EXPECT_NE(text.find("A1 | 20.05.2001 | 19.06.2001 | " + age + " |"), std::string::npos) << text;
    EXPECT_EQ(DruckOPListe(window(), 5, 999, 0, "D000000", "D999999", "", "", 0, 9, 0, 0, 0, 9, tagCY{}, nullptr,
                           tagKDATE{}, 0, 0, limits, 0),
              0);
}

}  // namespace
}  // namespace ledger::test
