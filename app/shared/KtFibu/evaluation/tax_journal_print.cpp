// The run shared by the tax journal and the invoice journal: the form job
// of "Steuerjournal" (variant "USt-Steuerjournal" for the tax journal,
// "Steuerjournal" for the invoice journal), the header of each journal,
// the summary per tax key and rate, the running total of the page footers
// and the end of a run; the two exports.
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/evaluation/tax_journal_p.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// Carries a print request from the two exported functions to the finished form. They build a
// Selection and one JournalRun, RunKind starts one or two journals on it, and end() outputs the
// form or reports that there was no data. Each journal calls begin() first, header() before its
// first line, then the line and total calls, and finish() last. The form is opened only by the
// first header(), so a selection without rows never opens one, and both halves of a combined kind
// share it. The share functions and TaxSummary supply the amounts that the journals print and add
// up.
constexpr char kTaxJournalForm[] = "Steuerjournal";
constexpr char kTaxVariant[] = "USt-Steuerjournal";
constexpr char kInvoiceVariant[] = "Steuerjournal";
constexpr int kTaxJournalLineRecord = 5059;
// System fields of the header: page number, caption of the date column
// and the tax word of the column heads.
constexpr int kPageField = 0, kDateCaptionField = 9, kTaxWordField = 10;
// Product variants with twelve periods and no closing period.
constexpr LONG kAppTypeTwelvePeriods1 = 5, kAppTypeTwelvePeriods2 = 7;

// Works on its by-value parameter, so the caller's amount stays unrounded.
Currency ToCents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

// The share of a bucket split into net and the tax it contains.
NetAndTax Split(const Currency& share, const Currency& rate)
{
    // Only the tax is rounded and the net is the remainder, so both always add up to the share. A
    // share of 119.00 at 19 percent gives tax 19.00 and net 100.00.
    const Currency tax = ToCents(share.GetPercent(rate, 0));
    return {share - tax, tax};
}

// Turns 13/2023 into 12/2023 and leaves the periods 1 to 12 as they are.
PERIODE AtMostTwelve(PERIODE p)
{
    return PeriodeGetPeriode(p) > kLastMonth ? MakePeriode(kLastMonth, PeriodeGetJahr(p)) : p;
}

}  // namespace

// Allots a payment to one tax bucket in proportion to the bucket's part of the gross sum. With 119
// paid on a gross sum of 238 and a bucket of 119 at 19 percent, the share is 59.50, split into net
// 50.00 and tax 9.50. A gross sum of zero gives zero amounts instead of a division by zero.
NetAndTax PaymentShare(const Currency& paid, const Currency& bucket, const Currency& grossSum, const Currency& rate)
{
    if (grossSum == Currency()) return {};
    return Split(ToCents(bucket * paid / grossSum), rate);
}

// Same proportion as for a payment, but with the sign turned, because a discount lowers turnover
// and tax. A discount of 4.76 on a gross sum of 238 with a bucket of 119 at 19 percent gives net
// -2.00 and tax -0.38.
NetAndTax DiscountShare(const Currency& discount, const Currency& bucket, const Currency& grossSum,
                        const Currency& rate)
{
    if (grossSum == Currency()) return {};
    const NetAndTax share = Split(ToCents(discount * bucket / grossSum), rate);
    return {-share.net, -share.tax};
}

// Entries fill up from the front, so the first unused one ends the search and is taken for the new
// pair. Key and rate must both match: key 3 at 19 and key 3 at 16 percent are two entries. False
// means that all entries are taken by other pairs; the amounts are then not added.
bool TaxSummary::add(LONG key, const Currency& rate, const NetAndTax& amounts)
{
    for (Entry& e : entries_) {
        if (e.used && (e.key != key || e.rate != rate)) continue;
        if (!e.used) e = Entry{key, rate, true, {}, {}};
        e.net += amounts.net;
        e.tax += amounts.tax;
        return true;
    }
    return false;
}

namespace taxjournal {

// Two records of the same layout are needed: line_ is cleared for each line, while running_ has to
// keep the sums for the page footers. A caller checks ready() before using either.
JournalRun::JournalRun(HWND mainWindow, int printCurrency)
    : mainWindow_(mainWindow),
      printCurrency_(printCurrency),
      line_(CreateRecord(mainWindow, Instance(), kTaxJournalLineRecord)),
      running_(CreateRecord(mainWindow, Instance(), kTaxJournalLineRecord))
{
}

JournalRun::~JournalRun()
{
    // Runs before the members are destroyed, so the form is gone before the records that were set
    // in it.
    if (form_) FormExit(form_);
}

// Resets only what belongs to a single journal. The form, the abort state and printedBefore_
// belong to the whole run and stay.
void JournalRun::begin(const Selection& selection)
{
    selection_ = selection;
    headerWritten_ = false;
    summary_.clear();
    runningTotal_ = {};
    if (running_) ClearRecord(running_.get());
}

bool JournalRun::header()
{
    // An abort is final for the run: later calls fail at once and do not bring up the print dialog
    // again.
    if (aborted_) return false;
    if (headerWritten_) return true;
    const bool taxJournal = selection_.taxJournal();
    if (!form_) {
        form_ = FormInit(mainWindow_, Text(taxJournal ? f::sStJSteuerjournal : f::sStJRechnungsjournal).c_str());
        // The journal's variant of the global form library unless the user
        // chose another one for it before (its print options are kept under
        // the variant's name).
        const char* variant = taxJournal ? kTaxVariant : kInvoiceVariant;
        if (form_) FormSetVariant(form_, TRUE, FALSE, variant);
        if (form_ && !FormOpenExExEx(form_, kFormLibrary, kTaxJournalForm, kShowPrintDialog, FALSE, variant, variant)) {
            // The handle is cleared after the release, so neither the destructor nor end() touches
            // it again.
            FormExit(form_);
            form_ = nullptr;
        }
        if (!form_) {
            aborted_ = true;
            return false;
        }
        // Both footers use running_, which printTotal updates in place; it need not be set again
        // after each posting.
        FormSetRecord(form_, SETFOOTER, kFooterBlock, running_.get());
        FormSetRecord(form_, SETLASTFOOTER, kLastFooterBlock, running_.get());
    }
    setHeaderFields();
    if (printedBefore_) {
        // The second journal of a combined kind starts on a header page of
        // its own, without the first one's footers on the page it leaves.
        FormSetRecord(form_, SETFOOTER, 0, nullptr);
        FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
        FormPrintHeader(form_);
        // Set again once the new header page has begun, so the second journal's own pages get
        // their footers. begin() has already emptied running_ by then, so a footer on the page
        // being left would have lost the first journal's sums.
        FormSetRecord(form_, SETFOOTER, kFooterBlock, running_.get());
        FormSetRecord(form_, SETLASTFOOTER, kLastFooterBlock, running_.get());
    } else {
        FormPrintHeader(form_);
    }
    // printedBefore_ is never reset, which is how the next header() knows that it belongs to a
    // second journal.
    headerWritten_ = printedBefore_ = true;
    return true;
}

std::string JournalRun::title() const
{
    const std::string word = Text(selection_.byDate ? f::sStJMonat : f::sBlzPeriode);
    const bool output = selection_.letter() == kOutputTax;
    const std::string tax = Text(output ? f::sOpStJUmsatzsteuer : f::sOpStJVorsteuer);
    const PERIODE a = selection_.from, b = selection_.to;
    return Formatted(selection_.taxJournal() ? f::sStJTitel : f::sStJRechnungTitel, word.c_str(),
                     static_cast<int>(PeriodeGetPeriode(a)), static_cast<int>(PeriodeGetJahr(a)), word.c_str(),
                     static_cast<int>(PeriodeGetPeriode(b)), static_cast<int>(PeriodeGetJahr(b)), tax.c_str());
}

void JournalRun::setHeaderFields()
{
    const std::string text = title();
    FormSetRecord(form_, SETFIRSTHEADER, kHeaderBlock, line_.get());
    FormSetRecord(form_, SETHEADER, kHeaderBlock, line_.get());
    // The default caption serves the input tax journal and the incoming invoices; the other two
    // kinds replace it.
    UINT dateCaption = f::sStJReDatum;
    if (selection_.kind == kStJUmsatzsteuer) dateCaption = f::sStJZeDatum;
    if (selection_.kind == kRjAusgaenge) dateCaption = f::sStJRaDatum;
    FormSetSysFieldStr(form_, kDateCaptionField, Text(dateCaption).c_str());
    FormSetSysFieldStr(form_, kTaxWordField, Text(selection_.letter() == kOutputTax ? f::sStJUst : f::sStJVst).c_str());
    const int one = 1;
    // Page numbers start at 1 for each journal, also for the second half of a combined kind.
    FormSetSysFieldValue(form_, kPageField, QVT_LONG, &one);
    FormSetSysFields(mainWindow_, form_, text.c_str(), print::YearCurrency(mainWindow_, selection_.from),
                     printCurrency_, TRUE, -1);
}

// There is one line record for the whole run, so a new call wipes the fields set through an
// earlier pointer.
tagWUXRECORD* JournalRun::newLine()
{
    ClearRecord(line_.get());
    return line_.get();
}

void JournalRun::addToSummary(LONG key, const Currency& rate, const NetAndTax& amounts)
{
    if (!summary_.add(key, rate, amounts))
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sStJZuVieleSchluessel);
}

void JournalRun::print(int block)
{
    FormSetRecord(form_, SETBLOCK, block, line_.get());
    FormPrintBlock(form_, block);
}

// The running sums grow only after the total line has gone to the form. If that line brings up a
// footer, the footer still shows the sums without this total.
void JournalRun::printTotal(const NetAndTax& total)
{
    print::SetMoney(line_.get(), f::fbOPZJourZahl, total.net);
    print::SetMoney(line_.get(), f::fbOPZJourSteuer, total.tax);
    print(kTotalLine);
    runningTotal_.net += total.net;
    runningTotal_.tax += total.tax;
    print::SetMoney(running_.get(), f::fbOPZJourZahl, runningTotal_.net);
    print::SetMoney(running_.get(), f::fbOPZJourSteuer, runningTotal_.tax);
}

void JournalRun::beginGroup() { FormBlockBegin(form_); }

void JournalRun::endGroup() { FormBlockEnd(form_); }

// The name is looked up for the year of the first period, also when the range reaches into later
// years.
std::string JournalRun::accountName(const std::string& account) const
{
    std::string name;
    GetKontoInfo(mainWindow_, account.c_str(), static_cast<LONG>(PeriodeGetJahr(selection_.from)), nullptr, &name,
                 nullptr, nullptr, nullptr, nullptr, TRUE);
    return name;
}

void JournalRun::finish()
{
    // A journal without rows has no header. In a combined run the other half may have opened the
    // form, so checking the form alone would not be enough.
    if (!headerWritten_) return;
    for (const TaxSummary::Entry& e : summary_.entries()) {
        if (!e.used) continue;
        tagWUXRECORD* r = newLine();
        const std::string rate = e.rate.ToStr(2, 0);
        SetFieldValue(r, f::fbOPZJourUst,
                      Formatted(f::sStJSummeSteuersatz, static_cast<int>(e.key), rate.c_str()).c_str());
        print::SetMoney(r, f::fbOPZJourZahl, e.net);
        print::SetMoney(r, f::fbOPZJourSteuer, e.tax);
        print(kSummaryLine);
    }
    FormPrintFooter(form_);
}

// An aborted run ends without the message about missing data, since it failed for another reason.
// Without an abort, a missing form means that no journal came as far as its header.
bool JournalRun::end(int callKind)
{
    if (aborted_) return false;
    if (!form_) {
        // Tax journal kinds are numbered up to kStJVorsteuer and invoice kinds above it, so one
        // comparison picks the wording.
        const UINT which = callKind <= kStJVorsteuer ? f::sStJSteuerjournals : f::sStJRechnungsjournals;
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sStJKeineDaten, Text(which).c_str());
        return false;
    }
    FormClose(form_);
    // The form remains allocated after the output; the destructor of the run releases it.
    FormPrint(form_);
    return true;
}

}  // namespace taxjournal
}  // namespace ktfibu

namespace {

using ktfibu::taxjournal::JournalRun;
using ktfibu::taxjournal::Selection;

// Runs one journal of the kind, or both halves of a combined kind.
bool RunKind(JournalRun& run, int kind, Selection s)
{
    using namespace ktfibu;
    auto one = [&](int k) {
        s.kind = k;
        if (k == kStJUmsatzsteuer || k == kStJVorsteuer) return taxjournal::RunTaxJournal(run, s);
        return taxjournal::RunInvoiceJournal(run, s);
    };
    // True means that the kind is known, not that lines were printed; end() finds that out. In a
    // combined kind the second half also runs when the first had no rows, and only an abort
    // prevents it.
    switch (kind) {
    case kStJAlle:
        one(kStJUmsatzsteuer);
        if (!run.aborted()) one(kStJVorsteuer);
        return true;
    case kRjAlle:
        one(kRjAusgaenge);
        if (!run.aborted()) one(kRjEingaenge);
        return true;
    case kStJUmsatzsteuer:
    case kStJVorsteuer:
    case kRjAusgaenge:
    case kRjEingaenge: one(kind); return true;
    default: return false;
    }
}

}  // namespace

bool DruckeZahlungsJournal(HWND mainWindow, int kind, PERIODE from, PERIODE to, int printCurrency)
{
    using namespace ktfibu;
    const LONG appType = KtGetAppType(mainWindow);
    if (appType == kAppTypeTwelvePeriods1 || appType == kAppTypeTwelvePeriods2) {
        from = AtMostTwelve(from);
        to = AtMostTwelve(to);
    }
    MouseWait();
    JournalRun run(mainWindow, printCurrency);
    MouseNormal();
    if (!run.ready()) return false;
    Selection s;
    s.from = from;
    s.to = to;
    if (!RunKind(run, kind, s)) return false;
    return run.end(kind);
}

bool DruckeZahlungsJournal(HWND mainWindow, int kind, const tagKDATE& from, const tagKDATE& to, int printCurrency)
{
    using namespace ktfibu;
    // A selection by date exists only for the invoice journals, so tax journal kinds are refused
    // before any record is created.
    if (kind != kRjAlle && kind != kRjAusgaenge && kind != kRjEingaenge) return false;
    JournalRun run(mainWindow, printCurrency);
    if (!run.ready()) return false;
    Selection s;
    s.byDate = true;
    s.firstDate = from;
    s.lastDate = to;
    // The title shows the fiscal periods of the two dates.
    DateToPeriode(mainWindow, &from, &s.from);
    DateToPeriode(mainWindow, &to, &s.to);
    // The result can be ignored because the kind was checked above.
    RunKind(run, kind, s);
    return run.end(kind);
}
