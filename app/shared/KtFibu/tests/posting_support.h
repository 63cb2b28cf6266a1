/*
 * Prepares a company for posting and turns the rows a posting leaves into plain structs that tests
 * can compare field by field. PostingTest::SetUp stores the year, accounts, tax keys, groups and
 * persons, and the sample invoice functions post against those constants through a handle the
 * caller has opened. The readers open a record, set its key fields, look the row up and copy the
 * fields out, so a struct keeps no tie to the database. A row that isn't found comes back as a
 * default struct or an empty vector; a table that can't be opened fails the test.
 */
#pragma once
// The fixture of the posting-engine tests: the ledger fixture company made
// ready to post. Fiscal year 2001 with all thirteen periods open and the
// company's ledger currency as posting currency; the general-ledger accounts,
// tax keys and fixed accounts below; a customer and a supplier whose groups
// name their collective accounts. Helpers read back what a posting wrote:
// headers, lines, balances, open items and their movements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/records_p.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/account_display.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ledger::test {

// The stored fiscal year, Period() and the dates of the sample invoices all come from this
// constant, so changing it moves them together. Expected message texts that spell out 2001 don't
// follow it.
inline constexpr LONG kYear = 2001;
inline constexpr int kLedgerCurrency = qvx::fixture::kEuro;

// General-ledger accounts of the fixture.
inline constexpr char kBank[] = "S120000";
// Reached through the customer group: SetUp stores group 1 with this account, and kCustomer
// belongs to that group.
inline constexpr char kReceivables[] = "S140000";      // collective account of the customers
inline constexpr char kPayables[] = "S160000";         // collective account of the suppliers
inline constexpr char kInputTaxAccount[] = "S157600";  // input tax 19 %
// A tax key names two tax accounts, one for tax that is due and one for tax that is not; the 19 %
// keys use separate accounts for them.
inline constexpr char kInputTaxNotDue[] = "S156600";
inline constexpr char kOutputTaxAccount[] = "S177600";  // output tax 19 %
inline constexpr char kOutputTaxNotDue[] = "S176600";
inline constexpr char kOutputTax7[] = "S177100";  // output tax 7 %
inline constexpr char kRevenue[] = "S840000";
inline constexpr char kRevenue7[] = "S830000";
inline constexpr char kExpense[] = "S420000";
inline constexpr char kDiscountGranted[] = "S873600";   // discounts granted, 19 %
inline constexpr char kDiscountReceived[] = "S373600";  // discounts received, 19 %
inline constexpr char kRounding[] = "S213000";          // fixed account kind 10
// Person accounts: group 1 of each kind.
inline constexpr char kCustomer[] = "D000001";
// The leading letter matches the kind that SetUp passes to storePerson: 'K' for this supplier, 'D'
// for the customer.
inline constexpr char kSupplier[] = "K000001";
// Tax keys: U1 output 19 %, U2 output 7 %, V9 input 19 %, key 0 of both
// without tax.
inline constexpr int kKeyOutput19 = 1;
inline constexpr int kKeyOutput7 = 2;
// A key number identifies a key only together with its type: storeTaxKeys stores number 0 once as
// output tax and once as input tax.
inline constexpr int kKeyInput19 = 9;

// The period isn't checked here. 13 is a valid period without a calendar month of its own, so the
// sample invoices cap the month of their date at 12.
inline PERIODE Period(unsigned period) { return MakePeriode(period, kYear); }

// Money as text for failure messages and comparisons: "116,62".
inline std::string Text(const Currency& value) { return value.ToStr(2, 0); }
// An account and an amount as the printed lists show them.
inline std::string Shown(const std::string& account) { return ktutils::AccountDisplayNumber(account); }
// Passes 1 as the second argument of ToStr where Text passes 0, so compare printed lists with this
// one and values read back with Text.
inline std::string Printed(const Currency& value) { return value.ToStr(2, 1); }

// ---- rows read back

struct HeaderRow {
    // Stays 0 when ReadHeader finds no posting, so test this before relying on the other fields,
    // which are then zero or empty as well.
    DWORD number = 0;
    PERIODE period = 0;
    std::string konto, gegenKonto, belegNr, text, memo;
    LONG sollKz = 0, opArt = 0, belegWaehrung = 0, waehrung = 0, generalUm = 0, svBuchung = 0;
    DWORD flag = 0, paramEx = 0;
    char stArt = 0, stSeite = 0;
    Currency brutto, soll, haben, opBetrag, sollSumme, habenSumme, skontoSumme, stSumme, belegBrutto, whrgDiff;
    // Element i of the index, tax and net arrays belongs together; ReadHeader reads all ten
    // places, whether the posting uses them or not.
    LONG topfIdx[10] = {};
    Currency steuerTopf[10], nettoTopf[10];
};

// One sub-line of a posting. Debit and credit are separate amounts rather than one signed value,
// and they appear twice: as soll and haben, and again as belegSoll and belegHaben.
struct LineRow {
    LONG lfdNr = 0;
    std::string konto, gegenKonto;
    Currency soll, haben, steuer, belegSoll, belegHaben;
    LONG stSchl = 0, belegWaehrung = 0, waehrung = 0;
    DWORD flag = 0;
    PERIODE period = 0;
};

// Amounts of a single period taken out of a row that holds the whole year. With exists false they
// are zero because nothing was read; with exists true they can be zero as well.
struct BalanceRow {
    bool exists = false;
    Currency vortrag, soll, haben, saldo;  // of the one period asked for
};

// State of one open item, found by account and number. A zero rest alone doesn't prove a settled
// item, since a missing one gives zero too, so check exists first.
struct ItemState {
    bool exists = false;
    Currency brutto, rest, waehrungBrutto, waehrungRest, skonto, bruttoSumme;
    LONG ausgleich = 0, anzNeben = 0, waehrung = 0, flags = 0;
    char stArt = 0, stSeite = 0;
    tagKDATE rgDatum{}, faelligDatum{};
    LONG topfIdx[10] = {};
    Currency bruttoTopf[10];
};

// One movement of an open item. Three pairs of amount and discount stand side by side, the plain
// pair, the waehrung pair and the opWaehrung pair, and a test must compare the pair it means.
struct MovementState {
    LONG lfdNr = 0, opArt = 0, waehrung = 0;
    PERIODE period = 0;
    DWORD buchungsNr = 0;
    Currency betrag, skonto, waehrungBetrag, waehrungSkonto, opWaehrungBetrag, opWaehrungSkonto;
};

using ktfibu::detail::MoneyOf;
using ktfibu::detail::ValueOf;

// Reads one element of a money array, with index counting from 0. The buffer starts as zero
// because the result of the read isn't checked, so an element the call leaves unwritten counts as
// 0.00.
inline Currency MoneyElement(const tagWUXRECORD* r, WORD id, int index)
{
    tagCY v{};
    GetVectorFieldValue(r, id, index, &v);
    return Currency(v);
}

// The header of the posting (number 0 when it does not exist).
inline HeaderRow ReadHeader(HWND window, DWORD number)
{
    namespace f = ids::KtFibu;
    HeaderRow h;
    // The last argument is 3 where records are only read, and 1 where the fixtures store or update
    // them.
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bBuchung", 3));
    // ASSERT_TRUE can't be used in a function that returns a value, so the failure is recorded
    // with EXPECT_TRUE and the explicit return keeps the null record from being used.
    EXPECT_TRUE(r);
    if (!r) return h;
    // The field doubles as the search value: it has to be set before the filter on it is opened,
    // and the first step then lands on the posting.
    SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
    if (!dbOpenQueryFilter(r.get(), 3, f::BuchBuchungsNr) || !dbStepFirst(r.get())) return h;
    h.number = ValueOf<DWORD>(r.get(), f::BuchBuchungsNr);
    h.period = ValueOf<DWORD>(r.get(), f::BuchPeriode);
    h.konto = qvx::TextField(r.get(), f::BuchKonto);
    h.gegenKonto = qvx::TextField(r.get(), f::BuchGegenKonto);
    h.belegNr = qvx::TextField(r.get(), f::BuchBelegNr);
    h.text = qvx::TextField(r.get(), f::BuchBuchungsText);
    h.memo = qvx::TextField(r.get(), f::BuchBuchungsMemo);
    h.sollKz = qvx::LongField(r.get(), f::BuchKontoSollKz);
    h.opArt = qvx::LongField(r.get(), f::BuchOpArt);
    h.belegWaehrung = qvx::LongField(r.get(), f::BuchBelegWaehrung);
    h.waehrung = qvx::LongField(r.get(), f::BuchWaehrung);
    h.generalUm = qvx::LongField(r.get(), f::BuchGeneralUm);
    h.svBuchung = qvx::LongField(r.get(), f::BuchSvBuchung);
    h.flag = ValueOf<DWORD>(r.get(), f::BuchFlag);
    h.paramEx = ValueOf<DWORD>(r.get(), f::BuchParamEx);
    h.stArt = qvx::CharField(r.get(), f::BuchStArt);
    h.stSeite = qvx::CharField(r.get(), f::BuchStSeite);
    h.brutto = MoneyOf(r.get(), f::BuchBruttoBetrag);
    h.soll = MoneyOf(r.get(), f::BuchSollBetrag);
    h.haben = MoneyOf(r.get(), f::BuchHabenBetrag);
    h.opBetrag = MoneyOf(r.get(), f::BuchOPBetrag);
    h.sollSumme = MoneyOf(r.get(), f::BuchSollSumme);
    h.habenSumme = MoneyOf(r.get(), f::BuchHabenSumme);
    h.skontoSumme = MoneyOf(r.get(), f::BuchSkontoSumme);
    h.stSumme = MoneyOf(r.get(), f::BuchStSumme);
    h.belegBrutto = MoneyOf(r.get(), f::BuchBelegBrutto);
    h.whrgDiff = MoneyOf(r.get(), f::BuchWhrgDiffBetrag);
    for (int i = 0; i < 10; ++i) {
        GetVectorFieldValue(r.get(), f::BuchTopfIdx, i, &h.topfIdx[i]);
        h.steuerTopf[i] = MoneyElement(r.get(), f::BuchSteuerTopf, i);
        h.nettoTopf[i] = MoneyElement(r.get(), f::BuchNettoTopf, i);
    }
    return h;
}

// The sub-lines of the posting in running-number order.
inline std::vector<LineRow> ReadLines(HWND window, DWORD number)
{
    namespace f = ids::KtFibu;
    std::vector<LineRow> lines;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bBuchSub", 3));
    EXPECT_TRUE(r);
    if (!r) return lines;
    // Only the posting number is set, not a running number, so the filter covers the group of
    // lines instead of a single one.
    SetFieldValue(r.get(), f::BSubBuchungsNr, &number);
    // The empty vector returned here looks the same as a posting without lines; a test that
    // expects lines should compare the size first.
    if (!dbOpenQueryFilter(r.get(), 3, f::BSubMainIndex)) return lines;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        LineRow l;
        l.lfdNr = qvx::LongField(r.get(), f::BSubLfdNr);
        l.konto = qvx::TextField(r.get(), f::BSubKonto);
        l.gegenKonto = qvx::TextField(r.get(), f::BSubGegenKonto);
        l.soll = MoneyOf(r.get(), f::BSubSollBetrag);
        l.haben = MoneyOf(r.get(), f::BSubHabenBetrag);
        l.steuer = MoneyOf(r.get(), f::BSubStBetrag);
        l.belegSoll = MoneyOf(r.get(), f::BSubBelegSoll);
        l.belegHaben = MoneyOf(r.get(), f::BSubBelegHaben);
        l.stSchl = qvx::LongField(r.get(), f::BSubStSchl);
        l.belegWaehrung = qvx::LongField(r.get(), f::BSubBelegWaehrung);
        l.waehrung = qvx::LongField(r.get(), f::BSubWaehrung);
        l.flag = ValueOf<DWORD>(r.get(), f::BSubFlag);
        l.period = ValueOf<DWORD>(r.get(), f::BSubPeriode);
        lines.push_back(l);
    }
    return lines;
}

// The balance of the account in one period of its year.
inline BalanceRow ReadBalance(HWND window, const char* konto, PERIODE periode)
{
    namespace k = ids::KtrWin;
    BalanceRow b;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bSalden", 3));
    EXPECT_TRUE(r);
    if (!r) return b;
    const LONG year = static_cast<LONG>(PeriodeGetJahr(periode));
    // Periods count from 1 and array elements from 0: period 1 reads element 0, period 13 reads
    // element 12.
    const int slot = static_cast<int>(PeriodeGetPeriode(periode)) - 1;
    SetFieldValue(r.get(), k::SaldenKonto, konto);
    SetFieldValue(r.get(), k::SaldenJahr, &year);
    if (!dbOpenQueryFilter(r.get(), 3, k::SaldenMainIndex) || !dbStepFirst(r.get())) return b;
    // The row is looked up by account and year, so exists says that the account has a balance row
    // for that year, even if the period asked for has no amounts.
    b.exists = true;
    b.vortrag = MoneyElement(r.get(), k::SaldenVortrag, slot);
    b.soll = MoneyElement(r.get(), k::SaldenSoll, slot);
    b.haben = MoneyElement(r.get(), k::SaldenHaben, slot);
    b.saldo = MoneyElement(r.get(), k::SaldenSaldo, slot);
    return b;
}

// The balance as the commit of the engine's own transaction leaves it: the
// stored row and what the engine noted for the commit.
inline BalanceRow BookedBalance(HWND window, const ktfibu::PendingBalances& pending, const char* konto, PERIODE periode)
{
    // Starts from the stored amounts and adds the change noted for the same account and year. With
    // 100.00 stored as debit and 119.00 noted, soll comes back as 219.00; with nothing noted the
    // stored row is the answer.
    BalanceRow b = ReadBalance(window, konto, periode);
    const std::optional<ktfibu::BalanceChange> noted = pending.noted(konto, static_cast<LONG>(PeriodeGetJahr(periode)));
    if (!noted) return b;
    // ReadBalance computes its element as period minus one. Both have to pick the same element, or
    // amounts of different periods would be added up.
    const int slot = ktfibu::BalanceSlot(periode);
    // A noted change counts as a balance even without a stored row; the amounts from ReadBalance
    // are then zero and the sums below are just the noted ones.
    b.exists = true;
    b.vortrag += Currency(noted->vortrag[slot]);
    b.soll += Currency(noted->soll[slot]);
    b.haben += Currency(noted->haben[slot]);
    b.saldo += Currency(noted->saldo[slot]);
    return b;
}

// Account and number together identify one item, so this finds it directly with dbFind instead of
// opening a filter and stepping through it.
inline ItemState ReadItem(HWND window, const char* konto, const char* nummer)
{
    namespace f = ids::KtFibu;
    ItemState s;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoMain", 3));
    EXPECT_TRUE(r);
    if (!r) return s;
    SetFieldValue(r.get(), f::OpMainKonto, konto);
    SetFieldValue(r.get(), f::OpMainNummer, nummer);
    if (!dbFind(r.get(), f::OpMainMainIndex)) return s;
    s.exists = true;
    s.brutto = MoneyOf(r.get(), f::OpMainBruttoBetrag);
    s.rest = MoneyOf(r.get(), f::OpMainRestBetrag);
    s.waehrungBrutto = MoneyOf(r.get(), f::OpMainWaehrungBrutto);
    s.waehrungRest = MoneyOf(r.get(), f::OpMainWaehrungRest);
    s.skonto = MoneyOf(r.get(), f::OpMainSkontoBetrag);
    s.bruttoSumme = MoneyOf(r.get(), f::OpMainBuchBruttoSumme);
    s.ausgleich = qvx::LongField(r.get(), f::OpMainAusgleich);
    s.anzNeben = qvx::LongField(r.get(), f::OpMainAnzNeben);
    s.waehrung = qvx::LongField(r.get(), f::OpMainWaehrung);
    s.flags = qvx::LongField(r.get(), f::OPMainFlags);
    s.stArt = qvx::CharField(r.get(), f::OpMainBuchStArt);
    s.stSeite = qvx::CharField(r.get(), f::OpMainBuchStSeite);
    // Dates are copied straight into the struct, whose date members start zeroed, so an item that
    // isn't found shows 0 for day, month and year.
    GetFieldValue(r.get(), f::OpMainRgDatum, &s.rgDatum);
    GetFieldValue(r.get(), f::OpMainFaelligDatum, &s.faelligDatum);
    for (int i = 0; i < 10; ++i) {
        GetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopfIdx, i, &s.topfIdx[i]);
        s.bruttoTopf[i] = MoneyElement(r.get(), f::OpMainBuchBruttoTopf, i);
    }
    return s;
}

// The movements of the item in running-number order.
inline std::vector<MovementState> ReadMovements(HWND window, const char* konto, const char* nummer)
{
    namespace f = ids::KtFibu;
    std::vector<MovementState> rows;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoSub", 3));
    EXPECT_TRUE(r);
    if (!r) return rows;
    // Account and number are set and the running number is left out, so the loop below walks the
    // movements of this one item.
    SetFieldValue(r.get(), f::OpSubKonto, konto);
    SetFieldValue(r.get(), f::OpSubNummer, nummer);
    if (!dbOpenQueryFilter(r.get(), 3, f::OpSubMainIndex)) return rows;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        MovementState m;
        m.lfdNr = qvx::LongField(r.get(), f::OpSubLfdNr);
        m.opArt = qvx::LongField(r.get(), f::OpSubOpArt);
        m.waehrung = qvx::LongField(r.get(), f::OpSubWaehrung);
        m.period = ValueOf<DWORD>(r.get(), f::OpSubPeriode);
        m.buchungsNr = ValueOf<DWORD>(r.get(), f::OpSubBuchungsNr);
        m.betrag = MoneyOf(r.get(), f::OpSubBetrag);
        m.skonto = MoneyOf(r.get(), f::OpSubSkontoBetrag);
        m.waehrungBetrag = MoneyOf(r.get(), f::OpSubWaehrungBetrag);
        m.waehrungSkonto = MoneyOf(r.get(), f::OpSubWaehrungSkontoBetrag);
        m.opWaehrungBetrag = MoneyOf(r.get(), f::OpSubOPWaehrungBetrag);
        m.opWaehrungSkonto = MoneyOf(r.get(), f::OpSubOPWaehrungSkontoBetrag);
        rows.push_back(m);
    }
    return rows;
}

// Rows of a table ("$bBuchung", "*bSalden", ...).
inline long CountRows(HWND window, const char* table)
{
    // The prefix decides how the table is opened: "$bBuchung" with the module's instance,
    // "*bSalden" with a null one. Callers must therefore pass the name with its prefix.
    HINSTANCE instance = table[0] == '$' ? ktfibu::Instance() : nullptr;
    qvx::RecordPtr r(dbCreateOpenRecord(window, instance, table, 3));
    EXPECT_TRUE(r) << table;
    // -1 marks a table that couldn't be opened and can't be mistaken for the 0 of an empty one.
    return r ? dbGetRecordCount(r.get()) : -1;
}

// An invoice of the customer through the flat interface on the open
// handle: 119.00 gross on the receivables, 100.00 revenue with 19 % tax as
// an automatic line, and the item of the number. False when a step fails
// (the handle's error says why).
inline bool PostSampleInvoice(BUCHHANDLE h, const std::string& nummer, unsigned period)
{
    // The item carries the gross amount, 100.00 net plus 19.00 tax. It has to agree with the
    // customer line below, so a new amount means changing both lines as well as the item.
    const tagCY betrag = Amount(119).Cy();
    // Period 13 has no month, so its date falls in December: the posting goes into period 13 but
    // is dated 1 December 2001.
    const tagKDATE datum{1, static_cast<BYTE>(period > 12 ? 12 : period), static_cast<WORD>(kYear)};
    // The && chain fixes the order begin, lines, item, end and stops at the first step that fails,
    // so BuchungEnd isn't reached after an error. Debit 119.00 on the customer balances credit
    // 100.00 plus 19.00 tax on the revenue line.
    return BuchungBegin(h, Period(period), ktfibu::kOpArtRA, kCustomer, nummer.c_str(), datum, "Rechnung", 'U', 'H',
                        1, 0, 0, 0) &&
           BuchungAddBuchZeile(h, kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1) &&
           BuchungAddBuchZeile(h, kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1) &&
           BuchungAddOp(h, 1, nummer.c_str(), nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                        nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) &&
           BuchungEnd(h, nullptr) != 0;
}

// An invoice of the supplier on the open handle: 59.50 gross on the
// payables, 50.00 expense with 19 % input tax, dated the 7th of the
// period's month, and the item of the number.
inline bool PostSampleSupplierInvoice(BUCHHANDLE h, const std::string& nummer, unsigned period)
{
    // Currency(59, 5000) is 59.50, because the second argument counts ten-thousandths. Likewise
    // Currency(9, 5000) below is the tax of 9.50, which is 19 % of 50.00.
    const tagCY betrag = Currency(59, 5000).Cy();
    const tagKDATE datum{7, static_cast<BYTE>(period > 12 ? 12 : period), static_cast<WORD>(kYear)};
    // Mirrors the customer invoice: the supplier line stands in credit, the expense line in debit,
    // and the two letters change from 'U', 'H' to 'V', 'S'. Credit 59.50 equals debit 50.00 plus
    // 9.50 tax.
    return BuchungBegin(h, Period(period), ktfibu::kOpArtRE, kSupplier, nummer.c_str(), datum, "Einkauf", 'V', 'S', 1,
                        0, 0, 0) &&
           BuchungAddBuchZeile(h, kSupplier, kExpense, Currency(), Currency(59, 5000), 0, Currency(), 1) &&
           BuchungAddBuchZeile(h, kExpense, kSupplier, Amount(50), Currency(), kKeyInput19, Currency(9, 5000), 1) &&
           BuchungAddOp(h, 1, nummer.c_str(), nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                        nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) &&
           BuchungEnd(h, nullptr) != 0;
}

// ---- the fixture

class PostingTest : public LedgerTest {
protected:
    // Accounts are stored before the tax keys, fixed accounts and groups that name them, and the
    // groups before the persons assigned to them. A derived fixture with its own SetUp has to call
    // this one first, since overriding replaces it.
    void SetUp() override
    {
        LedgerTest::SetUp();
        storeYear(kYear);
        // The optional last member ties an account to output tax ('U') or input tax ('V'), the
        // same letters the sample invoices pass. Bank, collective and rounding accounts leave it
        // out.
        for (const AccountRow& a : {AccountRow{kBank, "Bank", 'F'}, AccountRow{kReceivables, "Forderungen", 'B'},
                                    AccountRow{kPayables, "Verbindlichkeiten", 'B'},
                                    AccountRow{kInputTaxAccount, "Vorsteuer 19 %", 'B', false, 'V'},
                                    AccountRow{kInputTaxNotDue, "Vorsteuer 19 % nicht fällig", 'B', false, 'V'},
                                    AccountRow{kOutputTaxAccount, "Umsatzsteuer 19 %", 'B', false, 'U'},
                                    AccountRow{kOutputTaxNotDue, "Umsatzsteuer 19 % nicht fällig", 'B', false, 'U'},
                                    AccountRow{kOutputTax7, "Umsatzsteuer 7 %", 'B', false, 'U'},
                                    AccountRow{kRevenue, "Erlöse 19 %", 'E', false, 'U'},
                                    AccountRow{kRevenue7, "Erlöse 7 %", 'E', false, 'U'},
                                    AccountRow{kExpense, "Wareneingang 19 %", 'A', false, 'V'},
                                    AccountRow{kDiscountGranted, "Gewährte Skonti 19 %", 'E', false, 'U'},
                                    AccountRow{kDiscountReceived, "Erhaltene Skonti 19 %", 'A', false, 'V'},
                                    AccountRow{kRounding, "Rundungsdifferenzen", 'E'}})
            StoreAccount(window(), a);
        storeTaxKeys();
        storeFixedAccounts(0, kRounding);
        // The first number tells customer groups (1) from supplier groups (2), the second is the
        // group number that storePerson refers to, and the last member is the collective account.
        masterdata::test::StoreKey(window(), {1, 1, "Kunden Inland", 0, false, kReceivables});
        masterdata::test::StoreKey(window(), {2, 1, "Lieferanten Inland", 0, false, kPayables});
        storePerson(kCustomer, 'D', 1);
        storePerson(kSupplier, 'K', 1);
    }

    // A fiscal year with its periods open, posted in the ledger currency.
    void storeYear(LONG year, LONG closedThrough = 0, LONG journalPrintedThrough = 0, LONG sheetsPrintedThrough = 0,
                   LONG cashBasis = 0, LONG incomeSurplus = 0)
    {
        namespace k = ids::KtrWin;
        // Arguments left out are written as 0, so a second call for the same year also takes back
        // closed or printed periods that an earlier call set.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        // SetFieldValue takes a pointer to the value, so the int constant is first copied into a
        // LONG, the type the other header fields are given.
        const LONG currency = kLedgerCurrency;
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        SetFieldValue(r.get(), k::FKopfAbgMonat, &closedThrough);
        SetFieldValue(r.get(), k::FKopfJournalGedrBis, &journalPrintedThrough);
        SetFieldValue(r.get(), k::FKopfKontenblGedrBis, &sheetsPrintedThrough);
        SetFieldValue(r.get(), k::FKopfIstVersteuerung, &cashBasis);
        SetFieldValue(r.get(), k::FKopfEUR, &incomeSurplus);
        SetFieldValue(r.get(), k::FKopfBuchWaehrung, &currency);
        // An existing year is updated and a new one stored, so a test can call this again to
        // change the state without adding a second row for the year.
        if (dbKeyFind(r.get(), k::FKopfBuchJahr)) {
            ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
        } else {
            ASSERT_TRUE(dbStore(r.get(), k::FKopfBuchJahr));
        }
    }

    // The fixed accounts from the year on; only the rounding account is set.
    void storeFixedAccounts(LONG fromYear, const char* rounding)
    {
        namespace f = ids::KtFibu;
        // SetUp passes 0 as the start year, so the rounding account also holds for kYear. Another
        // call with the same start year updates that row instead of adding one.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::FestJahr, &fromYear);
        SetFieldValue(r.get(), f::FestRundung, rounding);
        if (dbKeyFind(r.get(), f::FestJahr)) {
            ASSERT_TRUE(dbUpdate(r.get(), f::FestJahr));
        } else {
            ASSERT_TRUE(dbStore(r.get(), f::FestJahr));
        }
    }

    // The carry-forward accounts complete the fixed accounts of the year,
    // so the data check that follows the settings dialogs passes.
    void completeFixedAccounts()
    {
        // Each entry pairs the kind of fixed account with the account to create, so the number
        // stored and the number assigned can't drift apart.
        const std::pair<LONG, AccountRow> carryForward[] = {
            {ktfibu::kFestSVSachkonten, {"S980000", "Saldovorträge Sachkonten", 'V'}},
            {ktfibu::kFestSVDebitor, {"S981000", "Saldovorträge Kunden", 'V'}},
            {ktfibu::kFestSVKreditor, {"S982000", "Saldovorträge Lieferanten", 'V'}}};
        for (const auto& [kind, account] : carryForward) {
            // Stored first, so that the assignment below names an account that exists.
            StoreAccount(window(), account);
            // SetFestKto reports success as 1. The assignment is made for kYear, whereas SetUp
            // stores the rounding account from year 0 on.
            ASSERT_EQ(SetFestKto(window(), kind, account.number.c_str(), kYear), 1);
        }
    }

    // A person account of the kind in the group, as the person dialog
    // stores a new one.
    void storePerson(const char* konto, char kind, LONG group)
    {
        // The callback adds names and group to the record of the new person. The group leads to
        // the collective account, so it should already be stored, as SetUp does; a kind other than
        // 'D' gets the supplier's name.
        masterdata::test::StoreNewPersonOfKind(window(), kind, konto, [&](tagWUXRECORD* r) {
            const char* name = kind == 'D' ? "KUNDE" : "LIEFERANT";
            SetFieldValue(r, ids::KtrWin::PersKtoName1, name);
            SetFieldValue(r, ids::KtrWin::PersKtoKurzbez, name);
            SetFieldValue(r, ids::KtrWin::PersKtoGruppe, &group);
        });
    }

    // Completes each key in a local helper: Key supplies type, number, start date, rate and tax
    // account, then the accounts for tax not due, discount and revenue are added before the entry
    // is stored.
    void storeTaxKeys()
    {
        using ktfibu::kInputTax;
        using ktfibu::kOutputTax;
        // A start date well before kYear puts the dates of the sample invoices inside the validity
        // of each key.
        const tagKDATE from = Date(1, 1, 1990);
        auto key = [&](char type, LONG number, int rate, const char* tax, const char* notDue, const char* discount,
                       const char* revenue) {
            ktfibu::TaxKeyEntry e = Key(type, number, from, Currency(rate), tax);
            e.taxAccountNotDue = notDue;
            e.discountAccount = discount;
            e.revenueAccount = revenue;
            StoreTaxKey(window(), e);
        };
        // Number 0 has no rate and no accounts; the customer and supplier lines of the sample
        // invoices are posted with it, so the tax arises on the revenue or expense line alone.
        key(kOutputTax, 0, 0, "", "", "", "");
        key(kInputTax, 0, 0, "", "", "", "");
        key(kOutputTax, kKeyOutput19, 19, kOutputTaxAccount, kOutputTaxNotDue, kDiscountGranted, kRevenue);
        // Tax due and tax not due share one account here, and the discount account is that of the
        // 19 % key. A test that must tell due from not-due tax by account needs a 19 % key.
        key(kOutputTax, kKeyOutput7, 7, kOutputTax7, kOutputTax7, kDiscountGranted, kRevenue7);
        key(kInputTax, kKeyInput19, 19, kInputTaxAccount, kInputTaxNotDue, kDiscountReceived, kExpense);
    }
};

}  // namespace ledger::test
