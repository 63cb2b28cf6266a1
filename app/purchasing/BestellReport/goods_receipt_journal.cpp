// The goods-receipt journal: reading the rows not journalled yet, printing
// them through the form "Wareneingangsbuch" with the tax summary above
// every page footer, and the confirmed marks of a final print.
#include "BestellReport/goods_receipt_journal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "BestellLib/purchase_records.h"
#include "BestellReport/queries.h"
#include "BestellReport/report_support.h"
#include "KtAbf/constants_transaction.h"
#include "KtAbf/rounding.h"
#include "KtAbf/tax_buckets.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestellreport {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
namespace bl = ids::BestellLib;

namespace {

// The slot arrays of a journal row, the summary of the run and the arrays handed to SortSteuerTopf
// share this size, so it has to stay tied to the constant of the tax library.
constexpr int kBuckets = ktabf::kTaxBuckets;
// First page of an info print whose entered page is 0. A final print does not use it; there
// ChooseFirstPage decides.
constexpr LONG kInfoLastPage = 32767;
constexpr DWORD kFinalOptions = 6, kInfoOptions = 14;

// Blocks of the form "Wareneingangsbuch".
enum : int {
    // FormSetRecord and FormPrintBlock pass these numbers to the form library, so they must agree
    // with the blocks of the form. Renumbering them here alone would fill and print other blocks.
    kHeaderLines = 1,
    kHeaderArticles = 2,
    kLine = 3,
    kReceiptHeader = 4,
    kFurtherLine = 5,
    kArticleLine = 6,
    kSummaryFirst = 7,
    kSummaryFurther = 8,
    kReceiptTotal = 9,
    kPageFooter = 10,
    kLastFooter = 11,
};

// One tax key with its rate and amounts. A negative key marks a free slot, while key 0 counts as
// used; printRow, add, sortBuckets and printSummary all rely on that test.
struct Slot {
    LONG key = -1;
    Currency rate, net, tax;
};

// A row of *WEBuch as read.
struct JournalRow {
    LONG docId = 0, page = 0;
    tagKDATE datum{};
    std::string erfNr, lsNr, liefNr, kurzbez;
    std::array<Slot, kBuckets> slots;
    bool printed = false;
};

// Copies the current record into plain values, so that the row outlives the record. It serves both
// the first read and the second one in WriteMarks, which makes the two comparable field by field.
JournalRow ReadRow(const tagWUXRECORD* w)
{
    JournalRow row;
    row.docId = qvx::LongField(w, bl::WEDocId);
    row.page = qvx::LongField(w, bl::WESeitenNr);
    GetFieldValue(w, bl::WEDocDatum, &row.datum);
    row.erfNr = qvx::TextField(w, bl::WEDocErfNr);
    row.lsNr = qvx::TextField(w, bl::WEDocLSNr);
    row.liefNr = qvx::TextField(w, bl::WEDocLiefNr);
    row.kurzbez = qvx::TextField(w, bl::WEDocKurzbez);
    // The mark is read from the field being non-null, not from its value.
    row.printed = !FieldValueIsNull(w, bl::WEDocOptGedruckt);
    for (int i = 0; i < kBuckets; ++i) {
        Slot& s = row.slots[size_t(i)];
        // GetVectorFieldValue writes through raw pointers, hence the tagCY temporaries that are
        // converted to Currency below.
        tagCY rate{}, net{}, tax{};
        GetVectorFieldValue(w, bl::WEDocUStIdxArray, i, &s.key);
        GetVectorFieldValue(w, bl::WEDocUStArray, i, &rate);
        GetVectorFieldValue(w, bl::WEDocNettoArray, i, &net);
        GetVectorFieldValue(w, bl::WEDocSteuerArray, i, &tax);
        s.rate = rate;
        s.net = net;
        s.tax = tax;
    }
    return row;
}

// Decides whether a row read again is still the one that was printed. A journal mark on either
// side counts as a difference, so a row that another final print has marked meanwhile is refused.
// Slots are compared by position, unconverted, which is why the printed copy must keep the stored
// amounts.
bool SameRow(const JournalRow& a, const JournalRow& b)
{
    if (a.printed || b.printed || a.erfNr != b.erfNr || a.lsNr != b.lsNr || a.liefNr != b.liefNr) return false;
    for (int i = 0; i < kBuckets; ++i) {
        const Slot &x = a.slots[size_t(i)], &y = b.slots[size_t(i)];
        if (x.key != y.key || x.rate != y.rate || x.net != y.net || x.tax != y.tax) return false;
    }
    return true;
}

// Reads all rows into memory and closes the record, so nothing stays open on the table while the
// job prints. False means that the table or the query could not be opened; an empty journal gives
// true with no rows, and the caller answers the two cases with different messages.
bool ReadUnjournalled(HWND mainWindow, std::vector<JournalRow>* rows)
{
    qvx::RecordPtr record(bestelllib::OpenJournal(mainWindow, ktutils::kOpenRead));
    if (!record || !dbOpenQuerySQL(record.get(), ktutils::kOpenRead, sql::kWEBuchUngedruckt)) return false;
    for (BOOL on = dbStepFirst(record.get()); on; on = dbStepNext(record.get())) rows->push_back(ReadRow(record.get()));
    dbCloseRecord(record.get());
    return true;
}

// A line of the Austrian retention copy.
struct RetentionLine {
    // Amounts are those printed, after conversion in convertSlots, and gross is net plus tax.
    std::string lsNr, liefNr, kurzbez;
    tagKDATE datum{};
    Currency net, tax, gross, rate;
    LONG key = 0, page = 0;
};

// What a confirmed final print writes.
struct FinalMarks {
    // The row exactly as read, before conversion, because WriteMarks compares it with the stored
    // one. The page is the one reached once the whole row was printed, so a receipt that runs over
    // a page break gets the later page.
    struct Row {
        JournalRow printed;
        LONG page = 0;
    };
    std::vector<Row> rows;
    std::vector<RetentionLine> retention;
    LONG nextPage = 1;
};

// ------------------------------------------------------------ print

class WEJournalPrint {
public:
    // Only stores the choices. Call open first, then header, jumpTo and printRow as needed, end,
    // and finally finish; page stays readable after finish.
    WEJournalPrint(HWND mainWindow, bool final, bool withArticles, int currency)
        : main_(mainWindow), final_(final), articles_(withArticles), currency_(currency)
    {
    }
    // Covers the paths that leave without finish, such as a form that could not be opened. After
    // finish the handle is null and nothing is left to do.
    ~WEJournalPrint()
    {
        if (form_) FormExit(form_);
    }

    // 1 open, 0 a record or the job cannot be made, 2 the form cannot be
    // opened.
    int open(LONG firstPage)
    {
        HINSTANCE inst = Instance();
        // Creates the six records that feed the form blocks from the module's resources. A failed
        // creation leaves a null pointer, which the joint check below catches before any of them
        // is used.
        for (auto [record, number] : {std::pair{&line_, 5024}, std::pair{&receipt_, 5025}, std::pair{&article_, 5029},
                                      std::pair{&summary_, 5026}, std::pair{&carry_, 5027}, std::pair{&total_, 5028}})
            record->reset(CreateRecord(main_, inst, number));
        documents_.reset(dbCreateOpenRecord(main_, nullptr, "*BestDok", ktutils::kOpenRead));
        positions_.reset(dbCreateOpenRecord(main_, nullptr, "*BestPos", ktutils::kOpenRead));
        if (!line_ || !receipt_ || !article_ || !summary_ || !carry_ || !total_ || !documents_ || !positions_) return 0;
        statistics_ = StatisticsCurrency(main_);
        form_ = FormInit(main_, Text(r::sWEBuchTitel).c_str());
        if (!form_) return 0;
        // The separate result 2 lets the caller show the dialog again without a message of its
        // own, whereas 0 makes it report a print error.
        if (!FormOpen(form_, kFormLibrary, "Wareneingangsbuch", final_ ? kFinalOptions : kInfoOptions)) return 2;
        // The two layouts share the further line, receipt total, summary and footers; they differ
        // in the page header and in the blocks that open a receipt.
        if (articles_) {
            FormSetRecord(form_, SETFIRSTHEADER, kHeaderArticles, nullptr);
            FormSetRecord(form_, SETHEADER, kHeaderArticles, nullptr);
            FormSetRecord(form_, SETBLOCK, kReceiptHeader, receipt_.get());
            FormSetRecord(form_, SETBLOCK, kArticleLine, article_.get());
        } else {
            FormSetRecord(form_, SETFIRSTHEADER, kHeaderLines, nullptr);
            FormSetRecord(form_, SETHEADER, kHeaderLines, nullptr);
            FormSetRecord(form_, SETBLOCK, kLine, line_.get());
        }
        FormSetRecord(form_, SETBLOCK, kFurtherLine, line_.get());
        FormSetRecord(form_, SETBLOCK, kReceiptTotal, total_.get());
        FormSetRecord(form_, SETBLOCK, kSummaryFirst, summary_.get());
        FormSetRecord(form_, SETBLOCK, kSummaryFurther, summary_.get());
        FormSetRecord(form_, SETFOOTER, kPageFooter, carry_.get());
        FormSetRecord(form_, SETLASTFOOTER, kLastFooter, carry_.get());
        // The form keeps a raw pointer to this object and calls back into it while printing, so
        // the object must stay at its address until the form is closed.
        FormSetEvent(form_, &WEJournalPrint::onEvent, this);
        FormSetSysFields(main_, form_, static_cast<const char*>(nullptr), statistics_, currency_, TRUE, -1);
        if (!final_) FormSetSysFieldStr(form_, 8, Text(r::sInfodruck).c_str());
        // The counter and the form's own page field start with the same number. From here on the
        // counter is advanced by the new-page event.
        page_ = firstPage;
        FormSetSysFieldStr(form_, 0, std::to_string(firstPage).c_str());
        return 1;
    }

    bool header() { return FormPrintHeader(form_) != 0; }

    // Ends the page and goes on with page n; sums and summary start anew.
    bool jumpTo(LONG n)
    {
        // One less than the target, because the form feed raises the new-page event, which adds
        // one: for page 12 the counter is set to 11 and the event makes it 12. The form itself is
        // given 12 directly.
        page_ = n - 1;
        FormSetSysFieldStr(form_, 0, std::to_string(n).c_str());
        if (!FormPrintFormFeed(form_)) return false;
        // Cleared only after the form feed, since the end of the old page still prints its summary
        // from these buckets. Clearing them earlier would leave that page without its tax summary.
        buckets_.fill(Slot{});
        grossBuckets_.fill(Currency());
        bucketCount_ = 0;
        receiptSums_.fill(Currency());
        runningSums_.fill(Currency());
        refreshCarry();
        // No bucket is in use now, so no room is reserved for a summary; add reserves it again
        // with the first line.
        FormSetFooterHeight(form_, 0);
        return true;
    }

    // Prints the lines of a row; retention (may be null) collects the lines
    // printed without articles.
    bool printRow(const JournalRow& stored, std::vector<RetentionLine>* retention)
    {
        // Kept as a pointer because page events during printing need the receipt. The row must
        // therefore outlive the print job, and the caller's vector must not grow or shrink while
        // it runs.
        row_ = &stored;
        identify();
        // A copy is converted, so the stored row keeps its original amounts for the later
        // comparison in SameRow.
        std::array<Slot, kBuckets> slots = stored.slots;
        convertSlots(stored.docId, slots);
        // The converted slots are not used with articles, but convertSlots must have run: it also
        // sets the receipt currency and the inclusive flag that printArticles works with.
        if (articles_) return printArticles(stored);
        bool first = true;
        for (const Slot& s : slots) {
            // Free slots are skipped. A row with keys 1 and 2 prints one kLine with the receipt's
            // data and one kFurtherLine without it; a row with no used slot prints nothing and
            // still succeeds.
            if (s.key < 0) continue;
            setLine(first ? &stored : nullptr, s.net, s.tax, s.key, s.rate);
            if (!FormPrintBlock(form_, first ? kLine : kFurtherLine)) return false;
            // Taken after the block was printed, so the page noted is the one the line landed on
            // even if the block caused a page break.
            if (retention) retention->push_back(retentionOf(stored, s));
            // Added only after printing. If the block starts a new page, the summary and sums at
            // the foot of the old page must not yet contain this line.
            if (!add(s.key, s.rate, s.net, s.tax)) return false;
            first = false;
        }
        return true;
    }

    bool end() { return FormPrintFooter(form_) != 0; }

    // Closes the job; with print set outputs it. True when it was output.
    bool finish(bool print)
    {
        FormClose(form_);
        int produced = 0;
        // The count stays 0 when printing was not wanted or FormPrint fails, so both come back as
        // false. The form is closed first and released last, as the count is asked from the still
        // existing handle.
        if (print && FormPrint(form_)) FormGetInfo(form_, nullptr, nullptr, &produced);
        FormExit(form_);
        form_ = nullptr;
        return produced != 0;
    }

    LONG page() const { return page_; }
    const std::string& currencyCode() const { return currencyCode_; }

private:
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS*, void* user)
    {
        auto* self = static_cast<WEJournalPrint*>(user);
        // The summary is printed at the end of a page from the buckets filled so far, which is why
        // add keeps the footer height up to date beforehand.
        if (event == FORMEVENT_PAGEEND) self->printSummary();
        if (event == FORMEVENT_NEWPAGE) {
            ++self->page_;
            self->identify();
        }
        return event == FORMEVENT_VALUE ? 0 : 1;
    }

    // The first line of every page names its receipt.
    void identify()
    {
        // No row is set while the first header is printed. Later calls come from printRow, setLine
        // and the new-page event. The event restores what setLine blanked: if the second tax line
        // of a receipt falls on a new page, it shows the receipt's number, date and supplier
        // again.
        if (!row_) return;
        SetFieldValue(line_.get(), r::WELSNr, row_->lsNr.c_str());
        SetFieldValue(line_.get(), r::WEDatum, &row_->datum);
        SetFieldValue(line_.get(), r::WELiefNr, row_->liefNr.c_str());
        SetFieldValue(line_.get(), r::WEKurzbez, row_->kurzbez.c_str());
        SetFieldValue(receipt_.get(), r::WEMitPosLSNr, row_->lsNr.c_str());
        SetFieldValue(receipt_.get(), r::WEMitPosDatum, &row_->datum);
        SetFieldValue(receipt_.get(), r::WEMitPosLiefNr, row_->liefNr.c_str());
        SetFieldValue(receipt_.get(), r::WEMitPosKurzbez, row_->kurzbez.c_str());
    }

    // The receipt's currency (the previous row's when the receipt is gone);
    // its amounts into the statistics currency at today's rate, the slots
    // ordered by key.
    void convertSlots(LONG docId, std::array<Slot, kBuckets>& slots)
    {
        qvx::SetLongField(documents_.get(), k::BestDocID, docId);
        // When the receipt no longer exists, currency and inclusive flag keep the values of the
        // previous receipt. If there was none, the currency is still -1 and the chosen print
        // currency takes its place.
        if (dbFind(documents_.get(), k::BestDocID)) {
            receiptCurrency_ = int(qvx::LongField(documents_.get(), k::BestDocWaehrungIdx));
            inclusive_ = !FieldValueIsNull(documents_.get(), k::BestDocOptInclusive);
        } else if (receiptCurrency_ < 0) {
            receiptCurrency_ = currency_;
        }
        for (Slot& s : slots) {
            s.net = toStatistics(s.net);
            s.tax = toStatistics(s.tax);
        }
        // SortSteuerTopf works on four parallel arrays, so the slots are split up for the call and
        // put together again afterwards.
        std::array<Currency, kBuckets> nets{}, taxes{}, rates{};
        std::array<LONG, kBuckets> keys{};
        for (int i = 0; i < kBuckets; ++i) {
            nets[size_t(i)] = slots[size_t(i)].net;
            taxes[size_t(i)] = slots[size_t(i)].tax;
            rates[size_t(i)] = slots[size_t(i)].rate;
            keys[size_t(i)] = slots[size_t(i)].key;
        }
        SortSteuerTopf(nets.data(), taxes.data(), rates.data(), keys.data());
        for (int i = 0; i < kBuckets; ++i)
            slots[size_t(i)] = {keys[size_t(i)], rates[size_t(i)], nets[size_t(i)], taxes[size_t(i)]};
    }

    Currency toStatistics(Currency amount) const
    {
        // Without a statistics currency, or when the receipt already uses it, the amount passes
        // unchanged. Otherwise receiptCurrency_ decides, so convertSlots has to come first for
        // each receipt.
        if (receiptCurrency_ == statistics_ || statistics_ < 0) return amount;
        tagKDATE today{};
        GetCurDate(&today);
        amount.DoConvert(receiptCurrency_, statistics_, &today);
        return amount;
    }

    void setLine(const JournalRow* receipt, const Currency& net, const Currency& tax, LONG key, const Currency& rate)
    {
        tagWUXRECORD* l = line_.get();
        // Without a receipt the identifying fields are blanked, because the record still holds
        // those of the line before and a further line would repeat them.
        if (receipt) {
            identify();
        } else {
            for (WORD f : {r::WELSNr, r::WELiefNr, r::WEKurzbez}) SetFieldValue(l, f, "");
            const tagKDATE none{};
            SetFieldValue(l, r::WEDatum, &none);
        }
        qvx::SetMoneyField(l, r::WENetto, net);
        qvx::SetMoneyField(l, r::WESteuer, tax);
        qvx::SetMoneyField(l, r::WEBrutto, net + tax);
        qvx::SetLongField(l, r::WEUStIdx, key);
        qvx::SetMoneyField(l, r::WEUStSatz, rate);
    }

    RetentionLine retentionOf(const JournalRow& row, const Slot& s) const
    {
        return {row.lsNr, row.liefNr, row.kurzbez, row.datum, s.net, s.tax, s.net + s.tax, s.rate, s.key, page_};
    }

    bool printArticles(const JournalRow& stored)
    {
        // printRow has just filled the receipt record through identify, so this block needs no
        // further values.
        if (!FormPrintBlock(form_, kReceiptHeader)) return false;
        tagWUXRECORD* p = positions_.get();
        // Positions the search at the start of the receipt's positions and then walks on in key
        // order. The loop ends at the first position of another receipt, so a receipt without
        // positions prints only its header and a zero total.
        qvx::SetLongField(p, k::BestPosDocId, stored.docId);
        qvx::SetLongField(p, k::BestPosSortId, 0);
        for (BOOL on = dbFindGreaterEq(p, k::BestPosPosNr); on && qvx::LongField(p, k::BestPosDocId) == stored.docId;
             on = dbGetNext(p, k::BestPosPosNr)) {
            const LONG type = qvx::LongField(p, k::BestPosType);
            if (type != 0 && type != 3) continue;  // text and page-break positions carry no amount
            const Currency rate = qvx::MoneyField(p, k::BestPosUStSatz);
            const LONG key = qvx::LongField(p, k::BestPosUStIdx);
            const Currency amount = toStatistics(qvx::MoneyField(p, k::BestPosGPreis));
            // The inclusive flag selects how the tax is worked out, and the line for net below
            // depends on the same flag; the two must change together.
            Currency tax = amount.GetPercent(rate, inclusive_ ? 0 : 1);
            // ABFRoundSumme rounds in place through a tagCY pointer. The tax is rounded before net
            // is derived, so that net and tax still add up to the amount of an inclusive receipt.
            tagCY rounded = tax.Cy();
            ABFRoundSumme(main_, &rounded, FALSE);
            tax = rounded;
            // An inclusive amount of 119.00 with 19.00 tax gives net 100.00 and gross 119.00. An
            // exclusive amount of 100.00 with the same tax is already net and also ends at gross
            // 119.00.
            const Currency net = inclusive_ ? amount - tax : amount;
            tagWUXRECORD* a = article_.get();
            SetFieldValue(a, r::WEArtPosBestNr, qvx::TextField(p, k::BestPosBestNr).c_str());
            SetFieldValue(a, r::WEArtPosBez, qvx::TextField(p, k::BestPosName1).c_str());
            SetFieldValue(a, r::WEArtPosMenge, qvx::TextField(p, k::BestPosMengeStr).c_str());
            SetFieldValue(a, r::WEArtPosEinheit, qvx::TextField(p, k::BestPosEinheit).c_str());
            qvx::SetLongField(a, r::WEArtPosUStIdx, key);
            qvx::SetMoneyField(a, r::WEArtPosUStSatz, rate);
            qvx::SetMoneyField(a, r::WEArtPosNetto, net);
            qvx::SetMoneyField(a, r::WEArtPosSteuer, tax);
            qvx::SetMoneyField(a, r::WEArtPosBrutto, net + tax);
            if (!FormPrintBlock(form_, kArticleLine) || !add(key, rate, net, tax)) return false;
        }
        // Net, tax and gross are moved to the total record before the sums are cleared for the
        // next receipt; the block then prints from the record.
        qvx::SetMoneyField(total_.get(), r::WEZwSumLiefNetto, receiptSums_[0]);
        qvx::SetMoneyField(total_.get(), r::WEZwSumLiefSteuer, receiptSums_[1]);
        qvx::SetMoneyField(total_.get(), r::WEZwSumLiefBrutto, receiptSums_[2]);
        receiptSums_.fill(Currency());
        return FormPrintBlock(form_, kReceiptTotal) != 0;
    }

    // Adds a printed line to the tax summary and the sums; false for an
    // eleventh distinct key (the summary would misstate the totals).
    bool add(LONG key, const Currency& rate, const Currency& net, const Currency& tax)
    {
        // Used buckets stand before free ones, so a known key is met before the first free bucket.
        // The order kept by sortBuckets is what makes this single search correct.
        auto slot = std::find_if(buckets_.begin(), buckets_.end(),
                                 [&](const Slot& s) { return s.key == key || s.key < 0; });
        if (slot == buckets_.end()) return false;
        if (slot->key < 0) {
            *slot = Slot{key, rate, Currency(), Currency()};
            ++bucketCount_;
            // Sorting may move the new bucket, so it is searched again below. With keys 1 and 3 in
            // use, key 2 first takes index 2 and stands at index 1 after sorting.
            sortBuckets();
            int first = 0, further = 0, unused = 0;
            FormGetBlockHeight(form_, kSummaryFirst, &first, &unused);
            FormGetBlockHeight(form_, kSummaryFurther, &further, &unused);
            // Reserves room for the summary above the footer. With heights of 10 for the first and
            // 5 for a further line, three buckets need 10 + 2 * 5 = 20.
            FormSetFooterHeight(form_, first + (bucketCount_ - 1) * further);
            slot = std::find_if(buckets_.begin(), buckets_.end(), [&](const Slot& s) { return s.key == key; });
        }
        // The same index addresses the gross amount, which is kept in a parallel array.
        const auto i = size_t(slot - buckets_.begin());
        slot->net += net;
        slot->tax += tax;
        grossBuckets_[i] += net + tax;
        // The receipt sums are cleared after each receipt total printed with articles; the running
        // sums go on across pages until jumpTo.
        for (std::array<Currency, 3>* sums : {&receiptSums_, &runningSums_}) {
            (*sums)[0] += net;
            (*sums)[1] += tax;
            (*sums)[2] += net + tax;
        }
        refreshCarry();
        return true;
    }

    // The used buckets by ascending key, free ones last.
    void sortBuckets()
    {
        // Bucket and gross amount are sorted as pairs, since sorting the buckets alone would
        // assign gross amounts to the wrong keys.
        std::array<std::pair<Slot, Currency>, kBuckets> both;
        for (int i = 0; i < kBuckets; ++i) both[size_t(i)] = {buckets_[size_t(i)], grossBuckets_[size_t(i)]};
        std::stable_sort(both.begin(), both.end(), [](const auto& a, const auto& b) {
            // Free buckets have key -1 and would otherwise come first; add and printSummary both
            // expect them at the end.
            if ((a.first.key < 0) != (b.first.key < 0)) return b.first.key < 0;
            return a.first.key < b.first.key;
        });
        for (int i = 0; i < kBuckets; ++i) std::tie(buckets_[size_t(i)], grossBuckets_[size_t(i)]) = both[size_t(i)];
    }

    // Puts the running sums into the record both footers print from. It must follow each change of
    // the sums, as a page may end with the next block.
    void refreshCarry()
    {
        qvx::SetMoneyField(carry_.get(), r::WEZwSumNetto, runningSums_[0]);
        qvx::SetMoneyField(carry_.get(), r::WEZwSumSteuer, runningSums_[1]);
        qvx::SetMoneyField(carry_.get(), r::WEZwSumBrutto, runningSums_[2]);
    }

    void printSummary()
    {
        // Stops at the first free bucket, which is enough because used ones come first. The
        // buckets are not cleared here, so each page shows the totals since the start of the run
        // or the last jumpTo.
        for (int i = 0; i < kBuckets && buckets_[size_t(i)].key >= 0; ++i) {
            const Slot& s = buckets_[size_t(i)];
            tagWUXRECORD* t = summary_.get();
            qvx::SetLongField(t, r::WEStIdx, s.key);
            qvx::SetMoneyField(t, r::WEStSatz, s.rate);
            qvx::SetMoneyField(t, r::WEStNetto, s.net);
            qvx::SetMoneyField(t, r::WEStSteuer, s.tax);
            qvx::SetMoneyField(t, r::WEStBrutto, grossBuckets_[size_t(i)]);
            FormPrintBlock(form_, i == 0 ? kSummaryFirst : kSummaryFurther);
        }
    }

    HWND main_;
    bool final_, articles_;
    // -1 in the receipt currency means that no receipt has been found yet; a negative statistics
    // currency turns conversion off.
    int currency_, statistics_ = -1, receiptCurrency_ = -1;
    bool inclusive_ = false;
    std::string currencyCode_;
    HFORM form_ = nullptr;
    qvx::RecordPtr line_, receipt_, article_, summary_, carry_, total_, documents_, positions_;
    // Not owned; points into the caller's rows.
    const JournalRow* row_ = nullptr;
    LONG page_ = 0;
    // Parallel to grossBuckets_: the same index means the same tax key, and sortBuckets moves both
    // together.
    std::array<Slot, kBuckets> buckets_{};
    std::array<Currency, kBuckets> grossBuckets_{};
    int bucketCount_ = 0;
    std::array<Currency, 3> receiptSums_{}, runningSums_{};
};

// ------------------------------------------------------------ marks

void Inform(HWND mainWindow, UINT text) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, text); }

using ktabf::InConstantsTransaction;
using ktabf::MarkResult;

// Only fills the record; WriteMarks stores it. Clearing first keeps values of the previous line
// out of the new one.
void StoreRetention(tagWUXRECORD* t, const RetentionLine& l, const std::string& currencyCode)
{
    ClearRecord(t);
    SetFieldValue(t, r::EABPWELSNr, l.lsNr.c_str());
    SetFieldValue(t, r::EABPWEDatum, &l.datum);
    SetFieldValue(t, r::EABPWELiefNr, l.liefNr.c_str());
    SetFieldValue(t, r::EABPWEKurzbez, l.kurzbez.c_str());
    qvx::SetMoneyField(t, r::EABPWENetto, l.net);
    qvx::SetMoneyField(t, r::EABPWESteuer, l.tax);
    qvx::SetMoneyField(t, r::EABPWEBrutto, l.gross);
    qvx::SetLongField(t, r::EABPWEUStIdx, l.key);
    qvx::SetMoneyField(t, r::EABPWEUStSatz, l.rate);
    SetFieldValue(t, r::EABPWEWaehrung, currencyCode.c_str());
    qvx::SetLongField(t, r::EABPWESeite, l.page);
}

// Runs inside the constants transaction and stops at the first problem. Rows before it have
// already been updated by then, so the function depends on the transaction to take them back for
// any result other than Done.
MarkResult WriteMarks(HWND mainWindow, const FinalMarks& marks, const std::string& currencyCode,
                      tagWUXRECORD* constants)
{
    qvx::RecordPtr rows(bestelllib::OpenJournal(mainWindow, ktutils::kOpenReadWrite));
    qvx::RecordPtr receipts(dbCreateOpenRecord(mainWindow, nullptr, "*BestDok", ktutils::kOpenReadWrite));
    if (!rows || !receipts) return MarkResult::Failed;
    const BOOL yes = TRUE;
    for (const FinalMarks::Row& m : marks.rows) {
        qvx::SetLongField(rows.get(), bl::WEDocId, m.printed.docId);
        // Checks the row again under the transaction, since printing and the question ran without
        // one. A row that is gone or differs from the printed copy ends the whole run as Changed,
        // not just this row.
        if (!dbFind(rows.get(), bl::WEDocId) || !SameRow(ReadRow(rows.get()), m.printed)) return MarkResult::Changed;
        SetFieldValue(rows.get(), bl::WEDocOptGedruckt, &yes);
        qvx::SetLongField(rows.get(), bl::WESeitenNr, m.page);
        if (!dbUpdate(rows.get(), bl::WEDocId)) return MarkResult::Failed;
        qvx::SetLongField(receipts.get(), k::BestDocID, m.printed.docId);
        // A receipt that no longer exists is passed over and its row stays journalled. The reset
        // is stricter and fails in that case.
        if (dbFind(receipts.get(), k::BestDocID)) {
            SetFieldValue(receipts.get(), k::BestDocOptWEGedruckt, &yes);
            if (!dbUpdate(receipts.get(), k::BestDocID)) return MarkResult::Failed;
        }
    }
    if (!marks.retention.empty()) {
        qvx::RecordPtr retention(dbCreateOpenRecord(mainWindow, Instance(), "$EABPWEBuch", ktutils::kOpenReadWrite));
        if (!retention) return MarkResult::Failed;
        for (const RetentionLine& l : marks.retention) {
            StoreRetention(retention.get(), l, currencyCode);
            if (!dbStore(retention.get(), r::EABPWELfn)) return MarkResult::Failed;
        }
    }
    // Written together with the marks, so the next page number and the journalled rows cannot
    // drift apart.
    qvx::SetLongField(constants, k::FKAbfSeiteWEBuch, marks.nextPage);
    return dbUpdate(constants, k::FKAbfKey) ? MarkResult::Done : MarkResult::Failed;
}

// The first page of a final journal: the entered one, or the constants'
// unless the user takes the entered one. A company's first journal
// (constants page 0) asks always and starts on page 1 or 0.
LONG ChooseFirstPage(HWND mainWindow, LONG entered, LONG stored)
{
    if (stored == 0) entered = 1;
    // Equal pages need no question. With 8 stored and 5 entered, Yes starts at 5 and any other
    // answer at 8.
    if (stored != 0 && stored == entered) return entered;
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, r::sWEBuchSeiteAbweichend) == IDYES ? entered : stored;
}

}  // namespace

// Falls back to 1 when the constants cannot be read. A stored 0 is returned as it is.
LONG NextGoodsReceiptPage(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    return KtGetFKAbf(mainWindow, &constants, FALSE) && constants ? qvx::LongField(constants, k::FKAbfSeiteWEBuch) : 1;
}

JournalRun RunGoodsReceiptJournal(HWND mainWindow, bool final, LONG enteredPage, bool withArticles, int currency)
{
    const bool austria = final && KtGetLand(mainWindow) == ktutils::kOesterreich;
    // Done before anything is printed, so a retention table that cannot be opened stops the run
    // here rather than after the user has confirmed the printout. The record is released again at
    // the end of the block.
    if (austria) {
        // Opening the table creates it in the company file when missing.
        qvx::RecordPtr retention(dbCreateOpenRecord(mainWindow, Instance(), "$EABPWEBuch", ktutils::kOpenReadWrite));
        if (!retention) {
            Inform(mainWindow, r::sDruckFehler);
            return {0, true};
        }
    }
    LONG firstPage = enteredPage;
    if (final) {
        tagWUXRECORD* constants = nullptr;
        if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) {
            Inform(mainWindow, r::sDruckFehler);
            return {0, true};
        }
        firstPage = ChooseFirstPage(mainWindow, enteredPage, qvx::LongField(constants, k::FKAbfSeiteWEBuch));
    } else if (firstPage == 0) {
        firstPage = kInfoLastPage;
    }
    std::vector<JournalRow> rows;
    if (!ReadUnjournalled(mainWindow, &rows)) {
        Inform(mainWindow, r::sDruckFehler);
        return {0, true};
    }
    if (rows.empty()) {
        Inform(mainWindow, r::sWEBuchKeineWareneingaenge);
        return {0, false};
    }
    WEJournalPrint print(mainWindow, final, withArticles, currency);
    const int opened = print.open(firstPage);
    // A form that could not be opened brings the dialog back without a message from here.
    if (opened == 2) return {0, true};
    if (opened != 1) {
        Inform(mainWindow, r::sDruckFehler);
        return {0, true};
    }
    FinalMarks marks;
    bool ok = print.header();
    for (const JournalRow& row : rows) {
        if (!ok) break;
        // A final print moves ahead when the row already carries a later page than the current
        // one: on page 12, a row with page 15 starts page 15. A row with page 0 simply follows on.
        if (final && row.page > print.page()) ok = print.jumpTo(row.page);
        ok = ok && print.printRow(row, austria && !withArticles ? &marks.retention : nullptr);
        // Recorded even if printing just failed, which does no harm: the marks are used only after
        // a successful run that the user confirmed.
        if (final) marks.rows.push_back({row, print.page()});
    }
    ok = ok && print.end();
    // Called after an error too, because it closes and releases the form; with ok false nothing is
    // output.
    const bool produced = print.finish(ok);
    if (!ok) Inform(mainWindow, r::sDruckFehler);
    if (!final) return {produced ? 1 : 0, false};
    if (!ok || !produced) return {0, false};
    // Without OK nothing is written, so the same rows are still unjournalled for the next run.
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, r::sWEBuchAusdruckOk) != IDOK) return {0, false};

    // The last page printed plus one: a journal ending on page 14 stores 15.
    marks.nextPage = print.page() + 1;
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(currency, code);
    const MarkResult result = InConstantsTransaction(
        mainWindow, [&](tagWUXRECORD* constants) { return WriteMarks(mainWindow, marks, code, constants); });
    if (result != MarkResult::Done) {
        Inform(mainWindow, result == MarkResult::Changed ? r::sWEBuchGeaendert : r::sWEBuchSpeicherFehler);
        return {0, false};
    }
    // Logged only once the marks are written, with the number of rows and the first and last page.
    ProtoWriteString(mainWindow, qvx::LoadFormatted(Instance(), r::sWEBuchDruckProtokoll, long(marks.rows.size()),
                                                    long(firstPage), long(print.page()))
                                     .c_str());
    return {1, false};
}

// Both rights are required, and both questions must be answered with OK before the transaction
// starts. False covers a missing right, a cancelled question and a failed write; only the first
// and the last show a message.
bool ResetGoodsReceiptJournal(HWND mainWindow)
{
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightJournal) ||
        !HasModuleRight(mainWindow, kPurchaseRights, kRightDeleteMovements)) {
        Inform(mainWindow, r::sWEBuchResetKeinRecht);
        return false;
    }
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, r::sWEBuchResetFrage) != IDOK) return false;
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, r::sWEBuchResetZweiteFrage) != IDOK) return false;
    long count = 0;
    const MarkResult result = InConstantsTransaction(mainWindow, [&](tagWUXRECORD* constants) {
        qvx::RecordPtr rows(bestelllib::OpenJournal(mainWindow, ktutils::kOpenReadWrite));
        qvx::RecordPtr receipts(dbCreateOpenRecord(mainWindow, nullptr, "*BestDok", ktutils::kOpenReadWrite));
        if (!rows || !receipts) return MarkResult::Failed;
        const BOOL no = FALSE;
        const LONG none = 0;
        // Goes through all journal rows, journalled or not, and the count in the protocol includes
        // them all. The walk uses the document id, which the updates leave unchanged, so they do
        // not disturb its order.
        for (BOOL on = dbGetFirst(rows.get(), bl::WEDocId); on; on = dbGetNext(rows.get(), bl::WEDocId)) {
            qvx::SetLongField(receipts.get(), k::BestDocID, qvx::LongField(rows.get(), bl::WEDocId));
            // One row without its receipt fails the whole reset instead of leaving it half done.
            if (!dbFind(receipts.get(), k::BestDocID)) return MarkResult::Failed;
            SetFieldValue(receipts.get(), k::BestDocOptWEGedruckt, &no);
            SetFieldValue(rows.get(), bl::WEDocOptGedruckt, &no);
            SetFieldValue(rows.get(), bl::WESeitenNr, &none);
            if (!dbUpdate(receipts.get(), k::BestDocID) || !dbUpdate(rows.get(), bl::WEDocId))
                return MarkResult::Failed;
            ++count;
        }
        // Set to 1 and not 0, since ChooseFirstPage treats a stored 0 as a company's first journal
        // and would always ask.
        qvx::SetLongField(constants, k::FKAbfSeiteWEBuch, 1);
        return dbUpdate(constants, k::FKAbfKey) ? MarkResult::Done : MarkResult::Failed;
    });
    if (result != MarkResult::Done) {
        Inform(mainWindow, r::sWEBuchResetFehler);
        return false;
    }
    ProtoWriteString(mainWindow, qvx::LoadFormatted(Instance(), r::sWEBuchResetProtokoll, count).c_str());
    Inform(mainWindow, r::sWEBuchResetFertig);
    return true;
}

}  // namespace bestellreport
