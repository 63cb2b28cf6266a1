/*
 * Reads posted documents from a database record into plain rows and prints them through a form, as
 * the invoice journal or as the turnover list. The calls run in the order Create, openForm, start,
 * the lines, end and finish. PrintRowLines takes one row through its tax buckets: fill the shared
 * line record, print a block, then add to the tax summary. The sums and the summary run on until
 * newPage clears them. The form calls back through onEvent, which prints the summary at a page end
 * and restores the document's fields on a new page.
 */
#include "AuftragReport/journal_print.h"

#include <algorithm>

#include "AuftragReport/journal_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragreport::journal {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;

namespace {

// Print options of a journal, and of its info variant. The kind
// "Stornorechnung" prints short through the line record's own choice texts,
// so that no field asks the event procedure for its printed text.
constexpr DWORD kJournalOptions = 6, kInfoJournalOptions = 14;
constexpr int kLineRecord = 5021, kTotalsRecord = 5022, kTaxLineRecord = 5015, kInfoRecord = 5014;

// The fields of a journal table under its prefix.
struct RowFields {
    WORD id, visType, erfNr, datum, kundenNr, kurzbez, rgEmpf, rgEmpfName, netto, index, satz, steuer, currency;
};
// The ids are matched to RowFields by position. All members are WORD, so two swapped ids still
// compile and simply read the wrong column.
constexpr RowFields kInvoiceFields{k::RADocId,           k::RADocVisType,       k::RADocErfNr,        k::RADocDatum,
                                   k::RADocKundenNr,     k::RADocKundeKurzbez,  k::RADocAbwRgEmpf,    k::RADocRgEmpfName,
                                   k::RADocSummeNetto,   k::RADocIndexSteuer,   k::RADocSteuerSatz,   k::RADocSummeSteuer,
                                   k::RADocBelegWaehrungIdx};
constexpr RowFields kTurnoverFields{k::TUDocId,           k::TUDocVisType,       k::TUDocErfNr,        k::TUDocDatum,
                                    k::TUDocKundenNr,     k::TUDocKundeKurzbez,  k::TUDocAbwRgEmpf,    k::TUDocRgEmpfName,
                                    k::TUDocSummeNetto,   k::TUDocIndexSteuer,   k::TUDocSteuerSatz,   k::TUDocSummeSteuer,
                                    k::TUDocBelegWaehrungIdx};

Currency VectorMoney(const tagWUXRECORD* record, WORD field, int i)
{
    tagCY value{};
    GetVectorFieldValue(record, field, i, &value);
    return Currency(value);
}

std::string CurrencyCode(int index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(index, code);
    return code;
}

}  // namespace

// The buckets are left in the order of the record; SortBuckets has to run before the row is
// printed.
JournalRow ReadJournalRow(const tagWUXRECORD* record, Kind kind)
{
    const RowFields& f = kind == Kind::Invoices ? kInvoiceFields : kTurnoverFields;
    JournalRow row;
    row.docId = qvx::LongField(record, f.id);
    row.visType = qvx::LongField(record, f.visType);
    row.erfNr = qvx::TextField(record, f.erfNr);
    GetFieldValue(record, f.datum, &row.datum);
    row.kundenNr = qvx::TextField(record, f.kundenNr);
    row.kurzbez = qvx::TextField(record, f.kurzbez);
    row.rgEmpfNr = qvx::TextField(record, f.rgEmpf);
    row.rgEmpfName = qvx::TextField(record, f.rgEmpfName);
    for (int i = 0; i < kBuckets; ++i) {
        Bucket& b = row.buckets[static_cast<std::size_t>(i)];
        b.net = VectorMoney(record, f.netto, i);
        b.tax = VectorMoney(record, f.steuer, i);
        b.rate = VectorMoney(record, f.satz, i);
        GetVectorFieldValue(record, f.index, i, &b.key);
    }
    row.currency = qvx::LongField(record, f.currency);
    // Only the invoice table has these columns; a turnover row keeps the defaults of JournalRow.
    if (kind == Kind::Invoices) {
        row.type = qvx::LongField(record, k::RADocType);
        row.page = qvx::LongField(record, k::RASeitenNr);
        // Any value in the field counts as printed, even 0; only null means not printed yet.
        row.printed = !FieldValueIsNull(record, k::RADocOptGedruckt);
    }
    return row;
}

namespace {

// Free buckets (key -1) sort behind every used one.
LONG SortKey(LONG key) { return key < 0 ? LONG(0x7fffffff) : key; }

// Exchanges until the keys ascend, with the free buckets last: {-1, 3, 1} becomes {1, 3, -1}.
// PrintRowLines and printSummary stop at a free bucket and rely on this order. A template, since
// rows and the summary use different bucket types.
template <typename B>
void ExchangeSort(std::array<B, kBuckets>& buckets)
{
    // Most rows come sorted (their used buckets first): nothing to swap.
    const auto byKey = [](const B& a, const B& b) { return SortKey(a.key) < SortKey(b.key); };
    if (std::is_sorted(buckets.begin(), buckets.end(), byKey)) return;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        for (std::size_t j = i + 1; j < buckets.size(); ++j)
            if (SortKey(buckets[i].key) > SortKey(buckets[j].key)) std::swap(buckets[i], buckets[j]);
}

}  // namespace

void SortBuckets(std::array<Bucket, kBuckets>& buckets) { ExchangeSort(buckets); }

// The amounts of these two kinds are negated in the lines, the sums and the tax summary alike; a
// new kind added here changes all three.
bool CountsNegative(LONG visType)
{
    return visType == ktabf2::doc_kind::kGutschrift || visType == ktabf2::doc_kind::kStornorechnung;
}

// Members are initialised in the order the class declares them, not in the order written here, so
// home_ and second_ must be declared before the converters and codes that read them.
JournalPrint::JournalPrint(HWND mainWindow, bool final, int currency)
    : main_(mainWindow),
      final_(final),
      currency_(currency),
      swiss_(KtGetLand(mainWindow) == ktutils::kSchweiz),
      home_(KtGetReferenzWaehrung()),
      second_(KtGetGegenWaehrung()),
      toSecond_(home_, second_),
      toHome_(second_, home_),
      homeCode_(CurrencyCode(home_)),
      secondCode_(CurrencyCode(second_))
{
}

// The amount in another currency, to the cent.
Currency JournalPrint::converted(Currency amount, int from, int to) const
{
    if (from == to) return amount;
    // The two prepared converters cover both directions between home and second currency; any
    // other pair goes through DoConvert.
    if (from == home_ && to == second_)
        toSecond_.apply(amount);
    else if (from == second_ && to == home_)
        toHome_.apply(amount);
    else
        amount.DoConvert(from, to);
    amount.Round(2, 0);
    return amount;
}

std::string JournalPrint::currencyCode(int index) const
{
    if (index == home_) return homeCode_;
    if (index == second_) return secondCode_;
    return CurrencyCode(index);
}

// Ends a run that never reached finish, without printing it. finish and a failed openForm set
// form_ to null, so nothing is released twice.
JournalPrint::~JournalPrint()
{
    if (form_) {
        FormClose(form_);
        FormExit(form_);
    }
}

std::unique_ptr<JournalPrint> JournalPrint::Create(HWND mainWindow, bool final, int currency)
{
    std::unique_ptr<JournalPrint> p(new JournalPrint(mainWindow, final, currency));
    p->line_.reset(CreateRecord(mainWindow, Instance(), kLineRecord));
    p->totals_.reset(CreateRecord(mainWindow, Instance(), kTotalsRecord));
    p->taxLine_.reset(CreateRecord(mainWindow, Instance(), kTaxLineRecord));
    p->info_.reset(CreateRecord(mainWindow, Instance(), kInfoRecord));
    p->documents_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    // One missing record gives up the whole object, so the other methods can use all five without
    // checking them.
    if (!p->line_ || !p->totals_ || !p->taxLine_ || !p->info_ || !p->documents_) return nullptr;
    // Must follow the creation of totals_, because clearing also writes the zeros into that
    // record.
    p->clearTotals();
    return p;
}

// Block numbers of the form in use. Both invoice layouts share the first five and differ in the
// summary and footer blocks. A 0 means the form has no such block: the turnover list has no lines
// in another currency. The choice depends on kind_, which openForm sets first.
const JournalPrint::Blocks& JournalPrint::blocks() const
{
    static constexpr Blocks kJournal{1, 2, 3, 4, 5, 7, 9, 11, 13};
    static constexpr Blocks kSwissJournal{1, 2, 3, 4, 5, 6, 8, 10, 12};
    static constexpr Blocks kTurnover{1, 2, 0, 3, 0, 4, 5, 6, 7};
    if (kind_ == Kind::Turnover) return kTurnover;
    return swiss_ ? kSwissJournal : kJournal;
}

// Returns 1 when the form is open, 0 when it could not be initialised and 2 when it could not be
// opened; after 2 the form is already released.
int JournalPrint::openForm(bool info, Kind kind)
{
    kind_ = kind;
    const UINT title = kind == Kind::Invoices ? r::sRABuchTitel : r::sTUListeTitel;
    form_ = FormInit(main_, Text(title).c_str());
    if (!form_) return 0;
    const char* name = kind == Kind::Invoices ? "RA-Buch" : "Tagesumsatzliste";
    if (!FormOpen(form_, kFormLibrary, name, info ? kInfoJournalOptions : kJournalOptions)) {
        FormExit(form_);
        form_ = nullptr;
        return 2;
    }
    const Blocks& b = blocks();
    FormSetRecord(form_, SETHEADER, b.header, info_.get());
    // All line blocks share one record, so a line must be printed before the next one is filled
    // in.
    for (int block : {b.first, b.firstOther, b.further, b.furtherOther})
        if (block) FormSetRecord(form_, SETBLOCK, block, line_.get());
    FormSetRecord(form_, SETBLOCK, b.sumFirst, taxLine_.get());
    FormSetRecord(form_, SETBLOCK, b.sumFurther, taxLine_.get());
    FormSetRecord(form_, SETFOOTER, b.footer, totals_.get());
    return 1;
}

bool JournalPrint::start(const std::string& title, int firstPage)
{
    if (!form_) return false;
    qvx::SetLongField(info_.get(), r::eInfo, kind_ == Kind::Invoices && !final_ ? 1 : 0);
    // The form keeps this pointer for its callbacks, so the object must stay at its address while
    // the form is open.
    FormSetEvent(form_, &JournalPrint::onEvent, this);
    page_ = firstPage;
    // With a negative currency_ the statistics currency is not looked up and -1 is passed on.
    int statistics = -1;
    if (currency_ >= 0) KtGetAbfStatWaehrung(main_, &statistics);
    FormSetSysFields(main_, form_, nullptr, currency_ >= 0 ? statistics : -1, currency_, TRUE, -1);
    FormSetSysFieldStr(form_, 8, title.c_str());
    const LONG first = firstPage;
    FormSetSysFieldValue(form_, 0, QVT_LONG, &first);
    SetFieldValue(totals_.get(), r::RAZwSumWaehrung, homeCode_.c_str());
    SetFieldValue(taxLine_.get(), r::ABFDocSteuerWaehrung, homeCode_.c_str());
    if (!swiss_) {
        SetFieldValue(totals_.get(), r::RAZwSumKomplWaehrung, secondCode_.c_str());
        SetFieldValue(taxLine_.get(), r::ABFDocSteuerKomplWaehrung, secondCode_.c_str());
    }
    return FormPrintHeader(form_) != 0;
}

void JournalPrint::identify(const JournalRow& row)
{
    tagWUXRECORD* l = line_.get();
    SetFieldValue(l, r::RAErfNr, row.erfNr.c_str());
    SetFieldValue(l, r::RADatum, &row.datum);
    SetFieldValue(l, r::RAKundenNr, row.kundenNr.c_str());
    SetFieldValue(l, r::RAKundeKurzbez, row.kurzbez.c_str());
    // The recipient appears only when it differs from the customer: customer 1001 with recipient
    // 1001 prints it blank, with recipient 2002 it is shown. The blank has to be written, since
    // the record still holds the previous row.
    const bool other = row.rgEmpfNr != row.kundenNr;
    SetFieldValue(l, r::RARgEmpfNr, other ? row.rgEmpfNr.c_str() : "");
    SetFieldValue(l, r::RARgEmpfKurzbez, other ? row.rgEmpfName.c_str() : "");
}

void JournalPrint::setLine(const Currency& net, const Currency& tax, const Bucket& bucket)
{
    tagWUXRECORD* l = line_.get();
    qvx::SetMoneyField(l, r::RANetto, net);
    qvx::SetMoneyField(l, r::RASteuer, tax);
    qvx::SetMoneyField(l, r::RABrutto, net + tax);
    qvx::SetLongField(l, r::RAUStIdx, bucket.key);
    qvx::SetMoneyField(l, r::RAUStSatz, bucket.rate);
}

void JournalPrint::ownLine(const JournalRow& row, const Bucket& bucket)
{
    // Only the address is kept, and onEvent reads it later for the paid text and on new pages. The
    // row must therefore outlive its own printing, until another row takes its place or the form
    // is finished.
    row_ = &row;
    Currency net = bucket.net, tax = bucket.tax;
    if (CountsNegative(row.visType)) {
        net = -net;
        tax = -tax;
    }
    qvx::SetLongField(line_.get(), r::RAVisType, row.visType);
    identify(row);
    SetFieldValue(line_.get(), r::RAWaehrung, kind_ == Kind::Invoices ? currencyCode(row.currency).c_str() : "");
    // Index 0 starts the three sums of the home currency, 3 the second set. Turnover rows go to 0
    // whatever their currency.
    const std::size_t at = kind_ == Kind::Invoices && row.currency != home_ ? 3 : 0;
    addToTotals(at, net, tax);
    setLine(net, tax, bucket);
}

void JournalPrint::otherLine(const JournalRow& row, const Bucket& bucket)
{
    // Rows in a third currency are shown in the home currency.
    const int other = row.currency == home_ ? second_ : home_;
    // Net and tax are rounded apart and setLine adds the rounded values, so the printed line adds
    // up. At a factor of 1.4, net 1.01 and tax 0.21 become 1.41 and 0.29, gross 1.70, while
    // converting the gross 1.22 directly would give 1.71.
    Currency net = converted(bucket.net, row.currency, other), tax = converted(bucket.tax, row.currency, other);
    if (CountsNegative(row.visType)) {
        net = -net;
        tax = -tax;
    }
    SetFieldValue(line_.get(), r::RAWaehrung, currencyCode(other).c_str());
    // The opposite set to the one ownLine used, so with two different currencies a row reaches
    // both sets.
    const std::size_t at = other == home_ ? 0 : 3;
    addToTotals(at, net, tax);
    setLine(net, tax, bucket);
}

bool JournalPrint::addToSummary(const JournalRow& row, const Bucket& bucket)
{
    Currency net = bucket.net, tax = bucket.tax;
    if (kind_ == Kind::Invoices && row.currency != home_) {
        net = converted(net, row.currency, home_);
        tax = converted(tax, row.currency, home_);
    }
    if (CountsNegative(row.visType)) {
        net = -net;
        tax = -tax;
    }
    // Takes the slot with the same key or else the first free one, which works because free slots
    // are kept at the end. With keys {1, 3, -1}, key 3 finds the second slot and key 2 takes the
    // third, to be sorted between them afterwards.
    auto slot = std::find_if(summary_.begin(), summary_.end(),
                             [&](const SummaryBucket& s) { return s.key == bucket.key || s.key < 0; });
    // Every slot is taken by another key; PrintRowLines then stops with false.
    if (slot == summary_.end()) return false;
    const bool added = slot->key < 0;
    if (added) {
        slot->key = bucket.key;
        slot->rate = bucket.rate;
    }
    // The amounts go in before the sort below, which may move another bucket into the place slot
    // points to.
    slot->net += net;
    slot->tax += tax;
    slot->gross += net + tax;
    if (added && summaryCount_ < kBuckets) {
        ExchangeSort(summary_);
        const Blocks& b = blocks();
        int first = 0, further = 0, unused = 0;
        FormGetBlockHeight(form_, b.sumFirst, &first, &unused);
        FormGetBlockHeight(form_, b.sumFurther, &further, &unused);
        // Reserves room at the foot of the page for the summary that printSummary prints there.
        // With block heights 10 and 4 the first key needs 10 and the third 10 + 2 * 4 = 18, so the
        // count is raised only afterwards.
        FormSetFooterHeight(form_, first + summaryCount_ * further);
        ++summaryCount_;
    }
    return true;
}

// Each set is held as net, gross, tax, the order of the fields in refreshTotals. Bit 1 marks the
// home set as changed, bit 2 the other.
void JournalPrint::addToTotals(std::size_t at, const Currency& net, const Currency& tax)
{
    sums_[at] += net;
    sums_[at + 1] += net + tax;
    sums_[at + 2] += tax;
    changedSums_ |= at == 0 ? 1u : 2u;
}

void JournalPrint::refreshTotals()
{
    const WORD fields[] = {r::RAZwSumNetto,     r::RAZwSumBrutto,     r::RAZwSumSteuer,
                           r::RAKompZwSumNetto, r::RAKompZwSumBrutto, r::RAKompZwSumSteuer};
    for (std::size_t i = 0; i < sums_.size(); ++i)
        if (changedSums_ & (i < 3 ? 1u : 2u)) qvx::SetMoneyField(totals_.get(), fields[i], sums_[i]);
    changedSums_ = 0;
}

bool JournalPrint::printFirst(bool otherCurrency)
{
    const Blocks& b = blocks();
    // Only a document's first line in its own currency takes a number; newPage does not restart
    // the count.
    if (!otherCurrency) qvx::SetLongField(line_.get(), r::RALfdNr, lineNumber_++);
    const bool ok = FormPrintBlock(form_, otherCurrency ? b.firstOther : b.first) != 0;
    // The sums already include this line but reach the footer record only after the block is
    // printed. A footer printed because this block breaks the page thus still shows the sums
    // without it.
    refreshTotals();
    return ok;
}

bool JournalPrint::printFurther(bool otherCurrency)
{
    const Blocks& b = blocks();
    // A document is named on its first line only. ownLine has just filled these fields again, so
    // they are blanked right before printing; if a new page begins meanwhile, onEvent puts them
    // back.
    if (!otherCurrency)
        for (WORD field : {r::RAErfNr, r::RAKundenNr, r::RAKundeKurzbez, r::RARgEmpfNr, r::RARgEmpfKurzbez})
            SetFieldValue(line_.get(), field, "");
    if (!otherCurrency) ClearField(line_.get(), r::RADatum);
    const bool ok = FormPrintBlock(form_, otherCurrency ? b.furtherOther : b.further) != 0;
    refreshTotals();
    return ok;
}

void JournalPrint::clearTotals()
{
    sums_.fill(Currency());
    // Both bits, so that refreshTotals writes the zeros of both sets.
    changedSums_ = 3;
    summary_.fill(SummaryBucket{});
    summaryCount_ = 0;
    refreshTotals();
}

bool JournalPrint::newPage(const std::string& title, int n)
{
    // One less, because the new-page event raised by the feed counts up: for n = 5 the page is set
    // to 4 and becomes 5.
    page_ = n - 1;
    FormSetSysFieldStr(form_, 8, title.c_str());
    const Blocks& b = blocks();
    // The page being closed gets the last footer; the usual one is put back after the feed for the
    // pages that follow.
    FormSetRecord(form_, SETFOOTER, b.lastFooter, totals_.get());
    const bool ok = FormPrintFormFeed(form_) != 0;
    FormSetRecord(form_, SETFOOTER, b.footer, totals_.get());
    if (ok) {
        // Only after the feed, as the closing page still prints these sums and the summary. If the
        // feed fails they are kept.
        clearTotals();
        FormSetFooterHeight(form_, 0);
    }
    return ok;
}

bool JournalPrint::end()
{
    FormSetRecord(form_, SETFOOTER, blocks().lastFooter, totals_.get());
    return FormPrintFooter(form_) != 0;
}

// Gives the count FormGetInfo reports, which must be read before FormExit. The result is 0 without
// a form, when print is false or when printing fails.
int JournalPrint::finish(bool print)
{
    if (!form_) return 0;
    FormClose(form_);
    int produced = 0;
    if (print && FormPrint(form_)) FormGetInfo(form_, nullptr, nullptr, &produced);
    FormExit(form_);
    form_ = nullptr;
    return produced;
}

void JournalPrint::printSummary()
{
    ExchangeSort(summary_);
    const Blocks& b = blocks();
    // Ends at the first free slot; an empty summary prints nothing.
    for (std::size_t i = 0; i < summary_.size() && summary_[i].key >= 0; ++i) {
        const SummaryBucket& s = summary_[i];
        tagWUXRECORD* t = taxLine_.get();
        qvx::SetLongField(t, r::ABFDocSumUstIdx, s.key);
        qvx::SetMoneyField(t, r::ABFDocSumUstSatz, s.rate);
        qvx::SetMoneyField(t, r::ABFDocSumNettoBetrag, s.net);
        qvx::SetMoneyField(t, r::ABFDocSumUstBetrag, s.tax);
        qvx::SetMoneyField(t, r::ABFDocSumBruttoBetrag, s.gross);
        if (kind_ == Kind::Invoices) {
            qvx::SetMoneyField(t, r::ABFDocKompSumNettoBetrag, converted(s.net, home_, second_));
            qvx::SetMoneyField(t, r::ABFDocKompSumUstBetrag, converted(s.tax, home_, second_));
            qvx::SetMoneyField(t, r::ABFDocKompSumBruttoBetrag, converted(s.gross, home_, second_));
        }
        FormPrintBlock(form_, i == 0 ? b.sumFirst : b.sumFurther);
    }
}

// "bezahlt" or "nicht bezahlt" by the open item of the row's invoice; empty
// without document or open item (and always for the turnover list).
std::string JournalPrint::paidText() const
{
    if (!row_ || kind_ != Kind::Invoices) return "";
    tagWUXRECORD* d = documents_.get();
    qvx::SetLongField(d, k::ABFDocId, row_->docId);
    if (!dbFind(d, k::ABFDocId)) return "";
    // The differing invoice recipient owes the invoice if there is one, otherwise the customer, so
    // the open item is looked up under that account.
    std::string account = qvx::TextField(d, k::ABFDocAbwRgEmpf);
    if (account.empty()) account = qvx::TextField(d, k::ABFDocKundenNr);
    BOOL settled = FALSE;
    if (!GetOpoEx(main_, account.c_str(), qvx::TextField(d, k::ABFDocErfNr).c_str(), &settled, nullptr)) return "";
    return Text(settled ? r::sJournalBezahlt : r::sJournalNichtBezahlt);
}

bool PrintRowLines(JournalPrint& print, const JournalRow& row, const std::function<void(bool other)>& prepared)
{
    for (std::size_t i = 0; i < row.buckets.size(); ++i) {
        const Bucket& b = row.buckets[i];
        // The first bucket is printed even when it is free, so a document without any tax key
        // still gets its line.
        if (i > 0 && b.key < 0) break;
        const bool first = i == 0;
        print.ownLine(row, b);
        // Runs before printFirst sets the line number and before printFurther blanks the
        // document's fields, so the line record still names the document here, on further lines
        // too.
        if (prepared) prepared(false);
        if (!(first ? print.printFirst(false) : print.printFurther(false))) return false;
        // Added only once the line is printed, so a summary printed at a page break caused by this
        // line does not include it.
        if (!print.addToSummary(row, b)) return false;
        if (!print.withOtherCurrency()) continue;
        print.otherLine(row, b);
        if (prepared) prepared(true);
        if (!(first ? print.printFirst(true) : print.printFurther(true))) return false;
    }
    return true;
}

int JournalPrint::onEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto* self = static_cast<JournalPrint*>(user);
    switch (event) {
    case FORMEVENT_VALUE:
        if (!p) return 0;
        // Whichever field asks gets the paid text. StringSet may return another handle, so its
        // result is stored back.
        p->hValue = StringSet(p->hValue, self->paidText().c_str());
        return 1;
    case FORMEVENT_PAGEEND:
        self->printSummary();
        return 1;
    case FORMEVENT_NEWPAGE:
        ++self->page_;
        // printFurther may have blanked these fields; the first line on the new page names its
        // document again.
        if (self->row_) self->identify(*self->row_);
        return 1;
    default: return 0;
    }
}

}  // namespace auftragreport::journal
