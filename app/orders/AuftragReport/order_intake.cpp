/*
 * Prints the orders of a date range group by group and supplies the command that offers this print
 * and a chart. PrintOrderIntake reads the documents in date order and hands the qualifying ones to
 * an IntakePrint, which opens the print job only at the first of them. An order's tax lines feed
 * running totals and a summary per tax key. The form gets that summary through a page-end event,
 * so footer space has to be reserved while lines are still being placed, and a group's totals may
 * be cleared only after its last page has been fed.
 */
#include "AuftragReport/order_intake.h"

#include <algorithm>
#include <array>
#include <string>

#include "AuftragReport/journal_support.h"
#include "AuftragReport/queries.h"
#include "AuftragReport/turnover_chart.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;

// Flags other than these three are not looked at, so a document that carries a further kind flag
// beside kAuftrag still counts.
bool IsIntakeOrder(LONG type)
{
    namespace flag = ktabf2::doc_flag;
    return (type & flag::kAuftrag) && !(type & (flag::kRechnung | flag::kLieferschein));
}

namespace {

constexpr int kIntakeRecord = 5013;
enum Block : int { kFirstHeader = 1, kHeader = 2, kOrder = 3, kTaxLine = 4, kSums = 5, kSummaryLine = 7, kFooter = 8 };

// One print run: the record, the form, the group's totals and tax summary.
class IntakePrint {
public:
    IntakePrint(HWND mainWindow, int currency)
        : main_(mainWindow), print_(mainWindow, Text(r::sAEingangTitel), "Auftragseingang", currency)
    {
    }

    // Has to succeed before open(), which binds the record made here to the bands of the form.
    bool create()
    {
        record_.reset(CreateRecord(main_, Instance(), kIntakeRecord));
        KtGetAbfStatWaehrung(main_, &statistics_);
        clear();
        return record_ != nullptr;
    }
    // 1 open, 0 the job failed, 2 the form cannot be opened.
    int open(const tagKDATE& date, bool monthly)
    {
        if (!print_.open()) return int(print_.finish());
        // The form keeps a plain pointer to this object, which must therefore stay in place while
        // events can arrive.
        FormSetEvent(print_.form(), &IntakePrint::onEvent, this);
        const std::pair<int, int> bands[] = {{SETFIRSTHEADER, kFirstHeader}, {SETHEADER, kHeader}, {SETBLOCK, kOrder},
                                             {SETBLOCK, kTaxLine},           {SETBLOCK, kSums},     {SETBLOCK, kSummaryLine},
                                             {SETFOOTER, kFooter}};
        for (const auto& [band, block] : bands) print_.bind(band, block, record_.get());
        title(date, monthly);
        return print_.header() ? 1 : 0;
    }
    bool newGroup(const tagKDATE& date, bool monthly)
    {
        title(date, monthly);
        // The feed ends the old group's last page, and the page-end event still needs that group's
        // totals; clearing them first would print an empty summary.
        const bool ok = print_.formFeed();
        clear();
        // The new group has no rates yet, so the old reservation is dropped; its first tax line
        // reserves space again.
        FormSetFooterHeight(print_.form(), 0);
        return ok;
    }
    bool order(const tagWUXRECORD* d)
    {
        tagWUXRECORD* p = record_.get();
        CopyField(p, r::AEingangAuftrNr, d, k::ABFDocAuftragNr);
        CopyField(p, r::AEingangDatum, d, k::ABFDocDatum);
        CopyField(p, r::AEingangKdNr, d, k::ABFDocKundenNr);
        CopyField(p, r::AEingangKurzBez, d, k::ABFDocKundeKurzbez);
        if (!print_.block(kOrder)) return false;
        const LONG currency = qvx::LongField(d, k::ABFDocWaehrungIdx);
        std::array<Bucket, 10> buckets;
        for (int i = 0; i < 10; ++i) {
            Bucket& b = buckets[std::size_t(i)];
            tagCY net{}, tax{};
            GetVectorFieldValue(d, k::ABFDocSummeNetto, i, &net);
            GetVectorFieldValue(d, k::ABFDocSummeSteuer, i, &tax);
            GetVectorFieldValue(d, k::ABFDocIndexSteuer, i, &b.key);
            b.net = Currency(net);
            b.tax = Currency(tax);
            tagCY rate{};
            GetVectorFieldValue(d, k::ABFDocSteuerSatz, i, &rate);
            b.rate = Currency(rate);
            // Net and tax are converted before they are summed, so orders in different currencies
            // can share one total. The rate stays as it is, and a negative statistics currency
            // switches conversion off.
            if (currency != statistics_ && statistics_ >= 0) {
                b.net.DoConvert(int(currency), statistics_);
                b.tax.DoConvert(int(currency), statistics_);
            }
        }
        SortByKey(buckets);
        for (const Bucket& b : buckets) {
            // Sorting has moved the unused buckets to the end, so the first negative key means
            // that no used one follows.
            if (b.key < 0) break;
            if (!taxLine(b)) return false;
        }
        return true;
    }
    bool finish()
    {
        print_.bind(SETFOOTER, kFooter, record_.get());
        print_.footer();
        return print_.finish() == Result::kDone;
    }
    bool opened() const { return print_.opened(); }

private:
    struct Bucket {
        Currency net, tax, rate;
        LONG key = -1;
    };
    // A negative key marks an unused bucket and sorts as the largest value, while 0 is a valid
    // key: 2, -1, 0 becomes 0, 2, -1.
    static LONG SortKey(LONG key) { return key < 0 ? LONG(0x7fffffff) : key; }
    template <std::size_t N>
    static void SortByKey(std::array<Bucket, N>& b)
    {
        std::stable_sort(b.begin(), b.end(), [](const Bucket& x, const Bucket& y) { return SortKey(x.key) < SortKey(y.key); });
    }

    bool taxLine(const Bucket& b)
    {
        // Used slots always precede free ones, so the search meets an existing key before it
        // reaches a free slot. With keys 1 and 3 stored, another 3 finds the second slot and a 4
        // takes the third.
        auto slot = std::find_if(summary_.begin(), summary_.end(),
                                 [&](const Bucket& s) { return s.key == b.key || s.key < 0; });
        if (slot == summary_.end()) return false;
        if (slot->key < 0) {
            slot->key = b.key;
            ++count_;
        }
        slot->rate = b.rate;
        slot->net += b.net;
        slot->tax += b.tax;
        tagWUXRECORD* p = record_.get();
        qvx::SetMoneyField(p, r::AEingangSteuerNetto, b.net);
        qvx::SetMoneyField(p, r::AEingangSteuerBrutto, b.net + b.tax);
        qvx::SetMoneyField(p, r::AEingangSteuerBetrag, b.tax);
        qvx::SetLongField(p, r::AEingangSteuerIndex, b.key);
        // This line may have added a rate to the summary. The footer grows before the line is
        // placed, as the line could otherwise take the space the summary needs.
        reserveFooter();
        net_ += b.net;
        tax_ += b.tax;
        const bool ok = print_.block(kTaxLine);
        // Written only after the block call, so during that call the record still holds the totals
        // up to the previous line.
        qvx::SetMoneyField(p, r::AEingangSumSteuerNetto, net_);
        qvx::SetMoneyField(p, r::AEingangSumSteuerBrutto, net_ + tax_);
        qvx::SetMoneyField(p, r::AEingangSumSteuerbetrag, tax_);
        return ok;
    }
    // Room above the footer for the totals and every rate of the group.
    void reserveFooter()
    {
        if (!sumsHeight_) {
            int unused = 0;
            FormGetBlockHeight(print_.form(), kSums, &sumsHeight_, &unused);
            FormGetBlockHeight(print_.form(), kSummaryLine, &lineHeight_, &unused);
        }
        // With a totals block 300 high, summary lines of 50 and three rates so far, the footer
        // becomes 300 + 3 * 50 = 450.
        FormSetFooterHeight(print_.form(), sumsHeight_ + count_ * lineHeight_);
    }
    void title(const tagKDATE& date, bool monthly)
    {
        FormSetSysFieldStr(print_.form(), kTitleField, DateGroupTitle(date, monthly).c_str());
    }
    void clear()
    {
        summary_.fill(Bucket{});
        count_ = 0;
        net_ = tax_ = Currency();
        // create() calls this before it reports a missing record, hence the test.
        if (record_)
            for (WORD f : {r::AEingangSumSteuerNetto, r::AEingangSumSteuerBrutto, r::AEingangSumSteuerbetrag})
                qvx::SetMoneyField(record_.get(), f, Currency());
    }
    // Before a footer: the group's totals and one line per rate.
    void printSummary()
    {
        // Sorting in place is harmless in mid-group: amounts move with their keys and free slots
        // stay last. Nothing is reset here, so each page of a group shows the group's totals so
        // far.
        SortByKey(summary_);
        print_.block(kSums);
        tagWUXRECORD* p = record_.get();
        for (const Bucket& s : summary_) {
            if (s.key < 0) break;
            qvx::SetMoneyField(p, r::AEingngSteuersatz, s.rate);
            qvx::SetMoneyField(p, r::AEingangZeileNetto, s.net);
            qvx::SetMoneyField(p, r::AEingangZeileStBetrag, s.tax);
            qvx::SetLongField(p, r::AEingangZeileStIndex, s.key);
            qvx::SetMoneyField(p, r::AEingangZeileBrutto, s.net + s.tax);
            print_.block(kSummaryLine);
        }
    }
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS*, void* user)
    {
        if (event != FORMEVENT_PAGEEND) return 0;
        static_cast<IntakePrint*>(user)->printSummary();
        return 1;
    }

    HWND main_;
    int statistics_ = -1;
    ListPrint print_;
    qvx::RecordPtr record_;
    std::array<Bucket, 10> summary_{};
    int count_ = 0;
    Currency net_, tax_;
    int sumsHeight_ = 0, lineHeight_ = 0;
};

}  // namespace

int PrintOrderIntake(HWND mainWindow, const DateGroupSelection& s)
{
    // These dates stand in for an empty side of the range, so one query serves open and closed
    // ranges.
    const tagKDATE first{1, 1, 1}, last{31, 12, 9999};
    qvx::RecordPtr documents(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    if (!documents || !dbOpenQuerySQL(documents.get(), ktutils::kOpenRead, sql::kVorgaengeZeitraum,
                                      {s.from.value_or(first), s.to.value_or(last)}))
        return 0;
    IntakePrint print(mainWindow, s.currency);
    if (!print.create()) return 0;
    bool ok = true;
    tagKDATE group{};
    for (BOOL on = dbStepFirst(documents.get()); ok && on; on = dbStepNext(documents.get())) {
        tagWUXRECORD* d = documents.get();
        if (!IsIntakeOrder(qvx::LongField(d, k::ABFDocType))) continue;
        tagKDATE date{};
        GetFieldValue(d, k::ABFDocDatum, &date);
        if (!print.opened()) {
            const int opened = print.open(date, s.monthly);
            if (opened != 1) return opened;
            // The group is remembered by the date of its first order. Comparing with it is enough
            // because the query sorts by date; unsorted rows would start the same group several
            // times.
            group = date;
        } else if (!SameDateGroup(date, group, s.monthly)) {
            group = date;
            ok = print.newGroup(date, s.monthly);
        }
        ok = ok && print.order(d);
    }
    dbCloseRecord(documents.get());
    // Only a qualifying order opens the job, so an unopened one means none was found, even if the
    // range held other documents.
    if (!print.opened()) return 3;
    if (!ok) return 0;
    return print.finish() ? 1 : 0;
}

}  // namespace auftragreport

// Print and chart are passed as two callbacks with the same parameters, so both work from a
// selection of the same form.
LONG AuftragseingangsbuchCommand(HWND mainWindow)
{
    return auftragreport::RunDateGroupCommand(
        mainWindow, "PrintAuftrEingang", ids::AuftragReport::sKeineDaten, auftragreport::PrintOrderIntake,
        [](HWND w, const auftragreport::DateGroupSelection& s) {
            return auftragreport::ShowDateGroupChart(w, s, auftragreport::ChartVariant::Intake);
        });
}
