// The VAT pre-return's computation: the layout, the account pass over the
// balances and, under taxation on payments received, the posting pass.
#include "KtFibu/evaluation/vat_return.h"

#include <algorithm>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// Fills the lines of the VAT pre-return with turnover, tax and comparison amounts. LoadLayout
// turns the layout records into lines_; Gather then takes each year of the range and, by its kind
// of taxation, runs the account pass alone or the account pass and the posting pass. Both passes
// find their target lines by return code through AddToVatLines. Open and SetRange must come before
// Gather, and so must LoadLayout, since amounts reach only lines that exist. Amounts are added up,
// so a second Gather without a fresh LoadLayout would count everything twice.
constexpr char kFinancialAccount = 'F', kBalanceSheetAccount = 'B';
constexpr char kDebitSide = 'S';
constexpr DWORD kAutomaticRepost = 17;
constexpr int kTaxKeys = 100;

bool IsDigits(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), ::isdigit); }

// A numeric position without leading zeros ("022" -> "22", "000" -> "0").
std::string PositionKey(std::string s)
{
    // Empty and non-numeric positions come back unchanged, so an empty number never turns into
    // position 0.
    if (!IsDigits(s)) return s;
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// MakeVatLine uses this to tell a row that already holds line kinds from one that holds a tax
// side.
bool IsKind(char c) { return c == kVatPosition || c == kVatComputed || c == kVatSum || c == kVatSubtotal || c == kVatPageBreak; }

using detail::MoneyOf;
char CharOf(const tagWUXRECORD* r, WORD id) { return detail::ValueOf<char>(r, id); }

}  // namespace

// Accepts two notations of a layout row. If stArt holds a line kind, or no known tax side, both
// kinds are taken over directly; if it holds a tax side, the kinds of the two columns are derived
// from art, the numbers and the factor.
VoranmeldungsZeile MakeVatLine(const VatLayoutRow& row)
{
    VoranmeldungsZeile z;
    z.zeile = row.zeile;
    z.text = row.text;
    z.nr = row.nr;
    z.stNr = row.stNr;
    z.faktor = row.faktor;
    z.vergleichsKto = row.vergleichsKto;
    z.stFaktor = row.stFaktor;
    z.blockNr = row.blockNr;
    z.infoBlockNr = row.infoBlockNr;
    if (IsKind(row.stArt) || !(row.stArt == kOutputTax || row.stArt == kInputTax || row.stArt == kNoTax)) {
        // A computed value is accepted only for the tax column; in the turnover column it becomes
        // kVatNone, like an unknown letter.
        z.art = IsKind(row.art) && row.art != kVatComputed ? row.art : kVatNone;
        z.stArt = IsKind(row.stArt) ? row.stArt : kVatNone;
        return z;
    }
    // A row of a shipped chart: kind of the row and tax side.
    z.inputTax = row.stArt == kInputTax;
    switch (row.art) {
    case kVatPosition:
        z.art = z.nr.empty() ? kVatNone : kVatPosition;
        // A number of its own makes the tax column a position. Without one, a factor other than
        // zero makes it computed, and with neither it stays empty. A row with nr 41, no stNr and
        // factor 0 therefore shows turnover only.
        z.stArt = !z.stNr.empty() ? kVatPosition : (row.faktor != Currency() ? kVatComputed : kVatNone);
        break;
    case kVatSum:
    case kVatSubtotal:
        // Their subtotals are intermediate totals of the running sums
        // ("Verbleibender Betrag"), which go on counting.
        z.art = z.nr.empty() ? kVatNone : kVatSum;
        // Without nr the row sums the tax column only, with nr alone the turnover column only, and
        // with nr and stNr both columns.
        z.stArt = z.nr.empty() || !z.stNr.empty() ? kVatSum : kVatNone;
        break;
    case kVatPageBreak: z.art = z.stArt = kVatPageBreak; break;
    default: z.art = z.stArt = kVatNone;
    }
    // Block numbers are derived only when the row has neither of them; a single one that is set
    // leaves the other at zero. A row with both columns empty counts as a heading, and a sum in
    // either column makes it a sum row.
    if (!z.blockNr && !z.infoBlockNr && z.art != kVatPageBreak) {
        const bool sum = z.stArt == kVatSum || z.stArt == kVatSubtotal || z.art == kVatSum || z.art == kVatSubtotal;
        const bool heading = z.art == kVatNone && z.stArt == kVatNone;
        z.blockNr = z.infoBlockNr = heading ? kVatBlockHeading : sum ? kVatBlockSum : kVatBlockPosition;
    }
    return z;
}

// Code 0 stands for no code and becomes an empty text, which AddToVatLines ignores.
std::string VatCodeText(LONG code) { return code ? std::to_string(code) : std::string(); }

// Adds the amount to every matching line, not just the first, so a code may occur in several
// lines. For turnover and tax the key must come without leading zeros, as VatCodeText delivers it:
// code 22 finds a line numbered "022". Comparison accounts are compared exactly as stored.
void AddToVatLines(std::vector<VoranmeldungsZeile>& lines, const std::string& key, VatTarget target,
                   const Currency& amount)
{
    if (key.empty()) return;
    for (VoranmeldungsZeile& z : lines) {
        switch (target) {
        case VatTarget::kTurnover:
            if (PositionKey(z.nr) == key) z.umsatzWert += amount;
            break;
        case VatTarget::kTax:
            if (PositionKey(z.stNr) == key) z.steuerWert += amount;
            break;
        case VatTarget::kComparison:
            if (z.vergleichsKto == key) z.vergleichsWert += amount;
            break;
        }
    }
}

// ---- the run context

CVoranmeldung::CVoranmeldung(HWND mainWindow) : mainWindow_(mainWindow) {}

CVoranmeldung::~CVoranmeldung() = default;

// withCarryForward takes effect in both passes, in AccountBalance and in the input-tax case of the
// postings. checkPrint only decides how the warning about manual postings is shown.
void CVoranmeldung::SetRange(PERIODE from, PERIODE to, bool withCarryForward, bool checkPrint)
{
    from_ = from;
    to_ = to;
    withCarryForward_ = withCarryForward;
    checkPrint_ = checkPrint;
}

// Completes two-digit years with 70 as the turning point: 23 becomes 2023, 69 becomes 2069, 70
// becomes 1970. Values from 100 upwards are returned unchanged.
LONG CVoranmeldung::Year() const
{
    const LONG year = static_cast<LONG>(PeriodeGetJahr(from_));
    return year < 70 ? year + 2000 : year < 100 ? year + 1900 : year;
}

// All three records are needed. Those that did open stay with their members even when the result
// is false.
bool CVoranmeldung::Open()
{
    accounts_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    balances_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*bSalden", ktutils::kOpenRead));
    layout_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sUstVor", ktutils::kOpenRead));
    return accounts_ && balances_ && layout_;
}

// Reads the rows in the order of the line number, which becomes the order of lines_. When the
// progress window stops the reading, the result is false and lines_ holds only the rows read so
// far.
bool CVoranmeldung::LoadLayout()
{
    lines_.clear();
    tagWUXRECORD* r = layout_.get();
    ProgressWindow progress(mainWindow_, Text(f::sUvaLeseAufbau), dbGetRecordCount(r));
    long n = 0;
    for (BOOL more = dbGetFirst(r, k::UstVorZeile); more; more = dbGetNext(r, k::UstVorZeile)) {
        if (!progress.step(++n)) return false;
        VatLayoutRow row;
        row.zeile = detail::ValueOf<LONG>(r, k::UstVorZeile);
        row.text = qvx::TextField(r, k::UstVorText);
        row.art = CharOf(r, k::UstVorArt);
        row.stArt = CharOf(r, k::UstVorStArt);
        row.nr = qvx::TextField(r, k::UstVorNr);
        row.stNr = qvx::TextField(r, k::UstVorStNr);
        row.faktor = MoneyOf(r, k::UstVorFaktor);
        row.vergleichsKto = qvx::TextField(r, k::UstVorVergleichsKto);
        row.stFaktor = MoneyOf(r, k::UstVorStFaktor);
        row.blockNr = detail::ValueOf<LONG>(r, k::UstVorBlockNr);
        row.infoBlockNr = detail::ValueOf<LONG>(r, k::UstVorInfoBlockNr);
        lines_.push_back(MakeVatLine(row));
    }
    return true;
}

// False means that the account pass was stopped; lines_ then keeps what had been added up to that
// point and is not a usable result.
bool CVoranmeldung::Gather()
{
    const unsigned first = PeriodeGetJahr(from_), last = PeriodeGetJahr(to_);
    for (unsigned y = first; y <= last; ++y) {
        PERIODE from = from_, to = to_;
        // Splits a range over several years into one part per year. From 10/2022 to 3/2023 gives
        // 10 to 13/2022 and 1 to 3/2023, so every year except the last includes its closing
        // period.
        if (first != last) {
            from = y == first ? from_ : MakePeriode(1, y);
            to = y == last ? to_ : MakePeriode(kClosingPeriod, y);
        }
        from = MakePeriode(PeriodeGetPeriode(from), y);
        to = MakePeriode(PeriodeGetPeriode(to), y);
        LONG kind = -1;
        // Each year has its own kind of taxation, so it is read inside the loop. A year without a
        // header record is passed over.
        if (!GetVersteuerungsart(mainWindow_, static_cast<LONG>(y), &kind)) continue;
        if (kind == kTaxOnInvoices) {
            if (!AccountPass(static_cast<LONG>(y), from, to, false)) return false;
        } else if (kind == kTaxOnPaymentsOutput || kind == kTaxOnPayments) {
            if (!AccountPass(static_cast<LONG>(y), from, to, true)) return false;
            // Adds what the account pass leaves out in such a year, where it evaluates only the
            // accounts marked for it.
            PostingPass(from, to);
        }
    }
    return true;
}

// Adds up the monthly elements of one year's balance record; the year parts of the bounds are not
// looked at. Elements count from 0, so periods 1 to 3 read the elements 0, 1 and 2. Without carry
// forward its share is taken off period by period. An account with no record for the year has
// balance zero.
Currency CVoranmeldung::AccountBalance(const std::string& account, LONG year, PERIODE from, PERIODE to)
{
    tagWUXRECORD* b = balances_.get();
    SetFieldValue(b, k::SaldenKonto, account.c_str());
    SetFieldValue(b, k::SaldenJahr, &year);
    if (!dbFind(b, k::SaldenMainIndex)) return Currency();
    Currency balance;
    for (unsigned p = PeriodeGetPeriode(from); p <= PeriodeGetPeriode(to); ++p) {
        balance += BalanceElement(b, k::SaldenSaldo, static_cast<int>(p) - 1);
        if (!withCarryForward_) balance -= BalanceElement(b, k::SaldenVortrag, static_cast<int>(p) - 1);
    }
    return balance;
}

// The tax accounts of input-tax keys valid by today that carry no return
// code: postings on them come from the posting engine's tax lines.
std::vector<std::string> CVoranmeldung::InputTaxAccountsWithoutCode()
{
    // The list also stays empty when the keys cannot be read; AccountPass then treats every
    // account it evaluates as one to warn about.
    std::vector<std::string> list;
    qvx::RecordPtr keys = detail::OpenForReading(mainWindow_, "$sStTab");
    if (!keys) return list;
    tagKDATE today{};
    GetCurDate(&today);
    if (!dbOpenQuerySQL(keys.get(), ktutils::kOpenRead, sql::kUvaVorsteuerKonten,
                        {static_cast<LONG>(kInputTax), today}))
        return list;
    for (BOOL more = dbStepFirst(keys.get()); more; more = dbStepNext(keys.get())) {
        if (detail::ValueOf<LONG>(keys.get(), f::StTabUstAuswertungsKz)) continue;
        const std::string account = qvx::TextField(keys.get(), f::StTabSteuerKonto);
        // Several keys can share a tax account, which is listed once.
        if (std::find(list.begin(), list.end(), account) == list.end()) list.push_back(account);
    }
    return list;
}

// Whether the run goes on after the warning about manual postings on tax
// accounts: the check print only informs, the final print asks whether to
// stop and check first.
bool CVoranmeldung::WarnManualPostings()
{
    if (checkPrint_) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sUvaManuellInfo);
        return true;
    }
    // Only Yes stops the run. The false result then passes through AccountPass and Gather to the
    // caller.
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow_, f::sUvaManuellFrage) != IDYES;
}

// Adds the balance of each general account to the lines of its return code. With onPayments only
// accounts marked for that kind of taxation count, and the first of them that is not a known tax
// account brings up the warning. False means that the user stopped the pass.
bool CVoranmeldung::AccountPass(LONG year, PERIODE from, PERIODE to, bool onPayments)
{
    const std::vector<std::string> taxAccounts = onPayments ? InputTaxAccountsWithoutCode() : std::vector<std::string>();
    bool warned = false;
    qvx::RecordPtr walk(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!walk || !dbOpenQuerySQL(walk.get(), ktutils::kOpenRead, sql::kSlSachkontenNummer)) return true;
    // accounts_ serves only to supply the record count for the progress; the walk itself has a
    // record of its own.
    ProgressWindow progress(mainWindow_, Text(f::sUvaKontensalden), dbGetRecordCount(accounts_.get()));
    long n = 0;
    for (BOOL more = dbStepFirst(walk.get()); more; more = dbStepNext(walk.get())) {
        if (!progress.step(++n)) return false;
        tagWUXRECORD* a = walk.get();
        const std::string number = qvx::TextField(a, k::SachKtoNummer);
        Currency balance = AccountBalance(number, year, from, to);
        // Accounts without a balance drop out here, so they cannot cause the warning either.
        if (balance == Currency()) continue;
        balance = -balance;
        // Stands before the checks of mark and code, because comparison values are wanted for any
        // account a line names, also for one without a return code.
        AddToVatLines(lines_, number, VatTarget::kComparison, balance);
        // Unmarked accounts are left to the posting pass, which in turn skips the marked ones for
        // cash sales.
        if (onPayments && !detail::ValueOf<LONG>(a, k::SachKtoUstAuswertKzBeiIst)) continue;
        const std::string code = VatCodeText(detail::ValueOf<LONG>(a, k::SachKtoUstAuswertungsKz));
        if (code.empty()) continue;
        if (onPayments && !warned && std::find(taxAccounts.begin(), taxAccounts.end(), number) == taxAccounts.end()) {
            // The warning appears once per pass, so a range over two such years can show it twice.
            warned = true;
            if (!WarnManualPostings()) return false;
        }
        // The same code goes to both columns; whether a line carries it as nr or as stNr decides
        // where the amount lands.
        AddToVatLines(lines_, code, VatTarget::kTurnover, balance);
        AddToVatLines(lines_, code, VatTarget::kTax, balance);
    }
    return true;
}

// ---- the posting pass

namespace {

// The return code of a tax key at a date; empty when there is none.
std::string KeyCode(HWND mainWindow, char type, LONG key, const tagKDATE& date)
{
    // A failed lookup and a code of 0 both end as an empty text, so callers need only one check.
    LONG code = 0;
    if (!GetStTabAuswKz(mainWindow, type, key, &date, &code)) return "";
    return VatCodeText(code);
}

void AddTaxAndTurnover(std::vector<VoranmeldungsZeile>& lines, const std::string& code, const Currency& amount)
{
    AddToVatLines(lines, code, VatTarget::kTax, amount);
    AddToVatLines(lines, code, VatTarget::kTurnover, amount);
}

// What the walk over the postings needs.
struct PostingWalk {
    // The four records are shared by all cases. subs and movements are queried anew for each
    // posting, while items and accounts are repositioned by key, so a value read from them must be
    // taken before the next search.
    HWND mainWindow;
    bool withCarryForward;
    std::vector<VoranmeldungsZeile>& lines;
    qvx::RecordPtr subs, movements, items, accounts;
    bool followUp = false;        // the last posting set the follow-up mark
    std::string followUpCode;     // the return code found last in it

    // Case A: input tax of the posting's lines.
    void inputTax(const tagWUXRECORD* b, char side, const tagKDATE& date)
    {
        // Keeps the posting pass in line with AccountBalance: without carry forward, postings with
        // this mark do not count.
        if (!withCarryForward && detail::ValueOf<LONG>(b, f::BuchSvBuchung)) return;
        for (BOOL more = dbStepFirst(subs.get()); more; more = dbStepNext(subs.get())) {
            const Currency tax = MoneyOf(subs.get(), f::BSubStBetrag);
            if (tax == Currency()) continue;
            const LONG key = detail::ValueOf<LONG>(subs.get(), f::BSubStSchl);
            const std::string code = KeyCode(mainWindow, kInputTax, key, date);
            if (code.empty()) continue;
            LONG transfer = 0;
            if (StTabIstAutoBuchung(mainWindow, kInputTax, key, &date, &transfer) && transfer == kTransferFromTax)
                followUp = true;
            // Set for every line with a code, also one without an automatic transfer, so a later
            // line replaces the code of an earlier one.
            followUpCode = code;
            // The sign follows the side of the whole posting: tax of 19 counts as -19 on the debit
            // side and as 19 otherwise.
            AddTaxAndTurnover(lines, code, side == kDebitSide ? -tax : tax);
        }
    }

    // The open item of the current movement, or false.
    bool findItem()
    {
        SetFieldValue(items.get(), f::OpMainKonto, qvx::TextField(movements.get(), f::OpSubKonto).c_str());
        SetFieldValue(items.get(), f::OpMainNummer, qvx::TextField(movements.get(), f::OpSubNummer).c_str());
        // The search uses the account and number just copied from the movement, so movements must
        // stand on a row before this is called.
        return dbFind(items.get(), f::OpMainMainIndex);
    }

    // Case B: the input-tax share of a discount taken with a payment to a
    // supplier.
    void discountOfPayment(const tagWUXRECORD* b, const tagKDATE& date)
    {
        if (MoneyOf(b, f::BuchSkontoSumme) == Currency()) return;
        // The order matters: stepping to the first movement gives findItem its keys, and only then
        // can the item's tax type be read. This first item decides for the whole posting.
        if (!dbStepFirst(movements.get()) || !findItem() || CharOf(items.get(), f::OpMainBuchStArt) != kInputTax)
            return;
        for (BOOL more = dbStepFirst(subs.get()); more; more = dbStepNext(subs.get())) {
            const Currency tax = MoneyOf(subs.get(), f::BSubStBetrag);
            if (tax == Currency()) continue;
            const std::string code =
                KeyCode(mainWindow, kInputTax, detail::ValueOf<LONG>(subs.get(), f::BSubStSchl), date);
            if (code.empty()) continue;
            // Here the sign comes from the line itself, not from the side of the posting: a line
            // with a debit amount counts negative.
            AddTaxAndTurnover(lines, code, MoneyOf(subs.get(), f::BSubSollBetrag) != Currency() ? -tax : tax);
        }
    }

    // Case C: the net share of each tax key of the paid open items.
    void paymentReceived()
    {
        for (BOOL more = dbStepFirst(movements.get()); more; more = dbStepNext(movements.get())) {
            if (!findItem()) continue;
            tagWUXRECORD* item = items.get();
            const char type = CharOf(item, f::OpMainBuchStArt);
            const auto date = detail::ValueOf<tagKDATE>(item, f::OpMainRgDatum);
            const Currency gross = MoneyOf(item, f::OpMainBuchBruttoSumme);
            if (gross == Currency()) return;
            // The part of the item that this movement pays: 119 on a gross sum of 238 gives 0.5.
            const Currency share = MoneyOf(movements.get(), f::OpSubBetrag) / gross;
            // Tries every key from 0 to 99; keys without a bucket in the item are skipped.
            for (LONG key = 0; key < kTaxKeys; ++key) {
                Currency bucket;
                if (!GetTopfWert(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &bucket)) continue;
                Currency rate;
                // Rate and code are both looked up for the invoice date of the item, not for the
                // date of the payment.
                GetStTab(mainWindow, type, key, &date, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
                const std::string code = KeyCode(mainWindow, type, key, date);
                if (code.empty()) continue;
                // Takes the tax out of the paid part of the bucket: 119 times 0.5 at 19 percent
                // gives 59.50 * 100 / 119 = 50.
                const Currency net = bucket * share * Currency(100) / (rate + Currency(100));
                AddToVatLines(lines, code, VatTarget::kTurnover, net);
            }
        }
    }

    // The general account of the number, or false.
    bool findAccount(const std::string& number)
    {
        SetFieldValue(accounts.get(), k::SachKtoNummer, number.c_str());
        return dbFind(accounts.get(), k::SachKtoNummer);
    }

    // Case D: output tax of a cash sale (posted on a financial or balance
    // sheet account): the turnover of the revenue lines.
    void cashSale(const tagWUXRECORD* b, char side)
    {
        if (!findAccount(qvx::TextField(b, f::BuchKonto))) return;
        // Must be read before the loop, because findAccount moves the same record on to the
        // accounts of the lines.
        const char kind = CharOf(accounts.get(), k::SachKtoKontenArt);
        if (kind != kFinancialAccount && kind != kBalanceSheetAccount) return;
        for (BOOL more = dbStepFirst(subs.get()); more; more = dbStepNext(subs.get())) {
            if (!findAccount(qvx::TextField(subs.get(), f::BSubKonto))) continue;
            // Marked accounts have already been counted with their balance in the account pass and
            // would otherwise appear twice.
            if (detail::ValueOf<LONG>(accounts.get(), k::SachKtoUstAuswertKzBeiIst)) continue;
            const std::string code = VatCodeText(detail::ValueOf<LONG>(accounts.get(), k::SachKtoUstAuswertungsKz));
            // The sum yields the amount whether it stands in debit or credit; the sign is then
            // taken from the side of the posting. An empty code needs no check, as AddToVatLines
            // ignores it.
            const Currency amount = MoneyOf(subs.get(), f::BSubSollBetrag) + MoneyOf(subs.get(), f::BSubHabenBetrag);
            AddToVatLines(lines, code, VatTarget::kTurnover, side == kDebitSide ? -amount : amount);
        }
    }

    // The lines of an automatic re-posting that follows an input-tax
    // posting count under the return code found last in it.
    void followUpRepost(DWORD flag)
    {
        // Posting and line must both carry the flag, so other lines of the re-posting stay out.
        if (!followUp || flag != kAutomaticRepost) return;
        for (BOOL more = dbStepFirst(subs.get()); more; more = dbStepNext(subs.get())) {
            if (detail::ValueOf<DWORD>(subs.get(), f::BSubFlag) != kAutomaticRepost) continue;
            const Currency soll = MoneyOf(subs.get(), f::BSubSollBetrag),
                           haben = MoneyOf(subs.get(), f::BSubHabenBetrag);
            // A line with debit 19 and credit 0 counts as -19, one with debit 0 and credit 19 as
            // 19.
            AddTaxAndTurnover(lines, followUpCode, soll > haben ? -soll : haben);
        }
    }

    // Loads the lines and movements of a posting and hands it to at most one of the four cases,
    // chosen by tax type and open-item kind. Other combinations add nothing to the return.
    void posting(const tagWUXRECORD* b)
    {
        const auto periode = detail::ValueOf<PERIODE>(b, f::BuchPeriode);
        const auto number = detail::ValueOf<DWORD>(b, f::BuchBuchungsNr);
        if (!dbOpenQuerySQL(subs.get(), ktutils::kOpenRead, sql::kBelegZeilen, {periode, number}) ||
            !dbOpenQuerySQL(movements.get(), ktutils::kOpenRead, sql::kBelegOpBewegungen, {periode, number}))
            return;
        const char stArt = CharOf(b, f::BuchStArt), side = CharOf(b, f::BuchStSeite);
        const auto date = detail::ValueOf<tagKDATE>(b, f::BuchBelegDatum);
        const LONG opArt = detail::ValueOf<LONG>(b, f::BuchOpArt);
        // Must run before the mark is cleared and before inputTax can set it again. The mark thus
        // reaches only the posting that directly follows.
        followUpRepost(detail::ValueOf<DWORD>(b, f::BuchFlag));
        followUp = false;
        if (stArt == kInputTax) {
            inputTax(b, side, date);
        } else if (stArt == kNoTax && opArt == kOpArtZA) {
            discountOfPayment(b, date);
        } else if (stArt == kNoTax && opArt == kOpArtZE) {
            paymentReceived();
        } else if (stArt == kOutputTax && opArt == 0) {
            cashSale(b, side);
        }
    }
};

}  // namespace

void CVoranmeldung::PostingPass(PERIODE from, PERIODE to)
{
    MouseWait();
    // The values are assigned by position and must follow the order in which PostingWalk declares
    // its members. lines_ is bound by reference, so the cases write straight into the result.
    PostingWalk walk{mainWindow_,
                     withCarryForward_,
                     lines_,
                     detail::OpenForReading(mainWindow_, "$bBuchSub"),
                     detail::OpenForReading(mainWindow_, "$bOpoSub"),
                     detail::OpenForReading(mainWindow_, "$bOpoMain"),
                     qvx::RecordPtr(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead)),
                     false,
                     std::string()};
    qvx::RecordPtr postings = detail::OpenForReading(mainWindow_, "$bBuchung");
    if (postings && walk.subs && walk.movements && walk.items && walk.accounts &&
        dbOpenQuerySQL(postings.get(), ktutils::kOpenRead, sql::kUvaBuchungen, {from, to})) {
        // The order delivered by the query matters, since a re-posting is recognised only directly
        // after its input-tax posting.
        for (BOOL more = dbStepFirst(postings.get()); more; more = dbStepNext(postings.get()))
            walk.posting(postings.get());
    }
    MouseNormal();
}

}  // namespace ktfibu

// Returns 1 when the fiscal year was found, otherwise 0 with *kind left untouched. kind may be
// null if only the existence of the year matters.
LONG GetVersteuerungsart(HWND mainWindow, LONG year, LONG* kind)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header || !ktutils::FindFiscalYear(header.get(), year)) return 0;
    if (kind) *kind = ktfibu::detail::ValueOf<LONG>(header.get(), k::FKopfIstVersteuerung);
    return 1;
}
