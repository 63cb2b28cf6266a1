/*
 * Collects the commissions of invoices per representative, customer, order, invoice and article
 * and prints them at one of four levels of detail. CollectCommissions walks the documents, filters
 * them and merges their positions in a sorted map; CommissionPrint then makes one pass over the
 * rows and closes and opens groups wherever a key part changes. The order of calls in that pass
 * matters, since the form's blocks read from shared records: the old group must be closed before
 * the records are filled for the new row. Sums for invoice, customer, representative and the whole
 * list run in parallel and are copied into the totals record after each row.
 */
#include "AuftragReport/commission_list.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "AuftragReport/journal_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;

namespace {

// The first day of the period, and of the period after it.
std::optional<DWORD> PeriodStart(HWND mainWindow, const std::optional<PERIODE>& period, bool after)
{
    // An absent period, or one that has no date, gives no value, which the caller treats as an
    // open end. With after set, the result is the first day of the following month, so a period
    // starting on 1 December 2023 yields 1 January 2024.
    tagKDATE date{};
    if (!period || !PeriodeToDate(mainWindow, *period, &date)) return std::nullopt;
    if (after) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return DateToJulian(&date);
}

// The invoice flag alone is not enough: the document must also be a reversal or carry the flag
// kMitMengen.
bool KeptInvoice(const tagWUXRECORD* d)
{
    namespace flag = ktabf2::doc_flag;
    const LONG type = qvx::LongField(d, k::ABFDocType);
    return (type & flag::kRechnung) && (type & (flag::kStorno | flag::kMitMengen));
}

// The open item is looked up under the differing invoice recipient if the document names one,
// otherwise under the customer. Finding no open item is a result of its own, distinct from unpaid.
Paid PaymentState(HWND mainWindow, const tagWUXRECORD* d)
{
    std::string account = qvx::TextField(d, k::ABFDocAbwRgEmpf);
    if (account.empty()) account = qvx::TextField(d, k::ABFDocKundenNr);
    BOOL settled = FALSE;
    if (!GetOpoEx(mainWindow, account.c_str(), qvx::TextField(d, k::ABFDocErfNr).c_str(), &settled, nullptr))
        return Paid::NoOpenItem;
    return settled ? Paid::Yes : Paid::No;
}

}  // namespace

std::vector<CommissionRow> CollectCommissions(HWND mainWindow, const CommissionSelection& s)
{
    using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    // The key decides which positions merge, and its order is the group order that
    // CommissionPrint::run relies on.
    std::map<Key, CommissionRow> rows;
    qvx::RecordPtr documents(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenRead));
    qvx::RecordPtr positions = ktabf2::OpenPositions(mainWindow, ktutils::kOpenRead);
    if (!documents || !positions) return {};
    const std::optional<DWORD> from = PeriodStart(mainWindow, s.periodFrom, false);
    // The upper bound is the day after the last period and is therefore compared with >=, which
    // keeps the whole last day of the period inside.
    const std::optional<DWORD> to = PeriodStart(mainWindow, s.periodTo, true);
    tagKDATE today{};
    GetCurDate(&today);
    for (bool on = dbGetFirst(documents.get(), k::ABFDocId); on; on = dbGetNext(documents.get(), k::ABFDocId)) {
        tagWUXRECORD* d = documents.get();
        tagKDATE date{};
        GetFieldValue(d, k::ABFDocDatum, &date);
        const DWORD day = DateToJulian(&date);
        if (!KeptInvoice(d) || (from && day < *from) || (to && day >= *to) ||
            !InTextRange(qvx::TextField(d, k::ABFDocVertreter), s.agentFrom, s.agentTo) ||
            !InTextRange(qvx::TextField(d, k::ABFDocKundenNr), s.customerFrom, s.customerTo))
            continue;
        const bool reversal = (qvx::LongField(d, k::ABFDocType) & ktabf2::doc_flag::kStorno) != 0;
        const int currency = int(qvx::LongField(d, k::ABFDocWaehrungIdx));
        // Filled at the first position with a commission and reused for the rest of the document,
        // so documents without commission cost no open item lookup.
        std::optional<Paid> paid;
        ktabf2::VisitPositionsSorted(positions.get(), qvx::LongField(d, k::ABFDocId), [&](tagWUXRECORD* p) {
            // A null commission leaves the position out altogether, including its net amount. A
            // commission of zero is not null and does give a row.
            if (FieldValueIsNull(p, k::ABFPosProvision)) return true;
            Currency commission = qvx::MoneyField(p, k::ABFPosProvision), net = qvx::MoneyField(p, k::ABFPosBuchNetto);
            // A negative target currency means no conversion. Otherwise the amounts are converted
            // with today's date, not with that of the invoice.
            if (s.currency >= 0 && currency != s.currency) {
                commission.DoConvert(currency, s.currency, &today);
                net.DoConvert(currency, s.currency, &today);
            }
            // Reversals count negatively, so an invoice over 200 and its reversal over 200 cancel
            // out in the group sums.
            if (reversal) {
                commission = -commission;
                net = -net;
            }
            const Key key{qvx::TextField(d, k::ABFDocVertreter), qvx::TextField(d, k::ABFDocKundenNr),
                          qvx::TextField(d, k::ABFDocAuftragNr), qvx::TextField(d, k::ABFDocErfNr),
                          qvx::TextField(p, k::ABFPosArtNr)};
            const auto [at, added] = rows.try_emplace(key);
            CommissionRow& row = at->second;
            // The key parts, the decimals and the document id are taken from the first position
            // merged into the row. Decimals are limited to 0 to 4, so a stored 6 becomes 4.
            if (added) {
                std::tie(row.agent, row.customer, row.order, row.invoice, row.article) = key;
                row.decimals = std::clamp<LONG>(qvx::LongField(p, k::ABFPosNKS), 0, 4);
                row.docId = qvx::LongField(d, k::ABFDocId);
            }
            row.date = date;
            row.name = qvx::TextField(p, k::ABFPosName1);
            row.quantity += qvx::MoneyField(p, k::ABFPosMenge);
            row.net += net;
            row.commission += commission;
            // Gross is derived again from the net summed so far instead of being added up, and tax
            // is the difference. Net plus tax therefore equals gross in each row.
            row.gross = row.net + row.net.GetPercent(qvx::MoneyField(p, k::ABFPosUStSatz), 1);
            row.tax = row.gross - row.net;
            row.quantityText = row.quantity.ToStr(int(row.decimals), 1) + qvx::TextField(p, k::ABFPosEinheit);
            if (!paid) paid = PaymentState(mainWindow, d);
            row.paid = *paid;
            return true;
        });
    }
    std::vector<CommissionRow> out;
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    return out;
}

namespace {

constexpr DWORD kCommissionOptions = 39;
constexpr int kProvLineRecord = 5041, kProvHeadingRecord = 6012, kProvTotalsRecord = 5016;
// The form field that shows whether the invoice is paid.
constexpr int kPaidField = 100;

// The flag any records that a row was added, which a sum of zero could not show. closeGroups uses
// it to decide whether an order total is printed.
struct CommissionSums {
    Currency net, commission, gross, tax;
    bool any = false;
    void add(const CommissionRow& row)
    {
        net += row.net;
        commission += row.commission;
        gross += row.gross;
        tax += row.tax;
        any = true;
    }
};

class CommissionPrint {
public:
    CommissionPrint(HWND mainWindow, const CommissionSelection& s)
        : main_(mainWindow), s_(s), print_(mainWindow, Text(r::sProvTitel), "Provisionen", s.currency, kCommissionOptions)
    {
        print_.convertFrom(s.currency);  // the amounts are converted already
    }
    // Closes the progress window when run() leaves early, for instance after the user stopped. On
    // the normal path run() closes it and clears the pointer, so it is not closed twice.
    ~CommissionPrint()
    {
        if (progress_) DlgCompClose(progress_);
    }
    CommissionPrint(const CommissionPrint&) = delete;
    CommissionPrint& operator=(const CommissionPrint&) = delete;

    Result run(const std::vector<CommissionRow>& rows)
    {
        line_.reset(CreateRecord(main_, Instance(), kProvLineRecord));
        heading_.reset(CreateRecord(main_, Instance(), kProvHeadingRecord));
        totals_.reset(CreateRecord(main_, Instance(), kProvTotalsRecord));
        persons_.reset(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        documents_.reset(dbCreateOpenRecord(main_, nullptr, "*ABFDok", ktutils::kOpenRead));
        if (!line_ || !heading_ || !totals_ || !persons_ || !documents_) return Result::kFailed;
        if (!print_.open(periodsTitle().c_str())) return print_.finish();
        progress_ = DlgCompOpen(main_, 0, Text(r::sProvFortschritt).c_str(), 0, long(rows.size()));
        if (!progress_) print_.fail();
        bool ok = progress_ && start();
        const CommissionRow* previous = nullptr;
        long done = 0;
        for (const CommissionRow& row : rows) {
            if (!ok) break;
            // Each level includes the change of the level above it. If customer 100 appears under
            // two representatives in succession, it still counts as a new customer, and its order
            // and invoice as new too.
            const bool newAgent = !previous || previous->agent != row.agent;
            const bool newCustomer = newAgent || previous->customer != row.customer;
            const bool newOrder = newCustomer || previous->order != row.order;
            const bool newInvoice = newOrder || previous->invoice != row.invoice;
            // Must come before setLine: the closing blocks still need the last row's values in the
            // line and totals records.
            if (previous) ok = closeGroups(*previous, newInvoice, newOrder, newCustomer, newAgent);
            if (newAgent && previous && s_.pageBreakPerAgent) ok = ok && print_.formFeed();
            setLine(line_.get(), row);
            // The order and invoice headings are bound to the line record, so it has to hold the
            // new row by now.
            ok = ok && openGroups(row, newInvoice, newOrder, newCustomer, newAgent);
            // Runs after openGroups because the progress text reads the names that openGroups puts
            // into the totals record.
            if (!advance(++done)) {
                print_.cancel();
                return print_.finish();
            }
            // The heading record follows the current row, so that it holds the last row of a group
            // when closeGroups prints a summary from it.
            setLine(heading_.get(), row);
            if (s_.detail == CommissionDetail::Article) ok = ok && print_.block(12);
            // With article detail, rows without an order number stay out of the first sum, which
            // then works as the order total. They still count for customer, representative and
            // list.
            for (CommissionSums* sums : {&invoice_, &customer_, &agent_, &list_})
                if (sums != &invoice_ || s_.detail != CommissionDetail::Article || !row.order.empty()) sums->add(row);
            // Brings the totals record up to date after each row, since blocks 15 to 17 print
            // straight from it when the group closes.
            setTotals();
            previous = &row;
        }
        // No further row triggers the last closing, so all levels are closed here.
        if (ok && previous) ok = closeGroups(*previous, true, true, true, true);
        if (ok) print_.footer();
        DlgCompClose(progress_);
        progress_ = nullptr;
        return print_.finish();
    }

private:
    bool start()
    {
        // The event handler and the blocks must be in place before header() prints. The header
        // block is the detail value plus one, and each remaining block is tied to the record that
        // is current when it prints.
        FormSetEvent(print_.form(), &CommissionPrint::onEvent, this);
        print_.bind(SETHEADER, int(s_.detail) + 1, nullptr);
        print_.bind(SETFOOTER, 18, totals_.get());
        for (int block : {6, 8}) print_.bind(SETBLOCK, block, persons_.get());
        for (int block : {5, 7}) print_.bind(SETBLOCK, block, heading_.get());
        for (int block : {9, 10, 11, 12}) print_.bind(SETBLOCK, block, line_.get());
        for (int block : {13, 14}) print_.bind(SETBLOCK, block, documents_.get());
        for (int block : {15, 16, 17}) print_.bind(SETBLOCK, block, totals_.get());
        return print_.header();
    }

    // The progress shows the representative and the customer of the row;
    // false when the user stopped.
    bool advance(long done)
    {
        const std::string names = qvx::TextField(totals_.get(), r::ABFProvSummeMitarbKurzbez) + " / " +
                                  qvx::TextField(totals_.get(), r::ABFProvSummeKundeKurzbez);
        return DlgCompUpdateText(progress_, names.c_str()) && DlgCompUpdate(progress_, done);
    }

    // Periods 3 and 5 of 2024 give "3/2024 - 5/2024". An absent period leaves its side empty.
    std::string periodsTitle() const
    {
        const auto text = [](const std::optional<PERIODE>& p) {
            return p ? std::to_string(PeriodeGetPeriode(*p)) + "/" + std::to_string(PeriodeGetJahr(*p)) : std::string();
        };
        return text(s_.periodFrom) + " - " + text(s_.periodTo);
    }

    // The person account of the number into the person record; its short
    // name ("" when there is none).
    std::string person(const std::string& number)
    {
        // The record is cleared first so that it holds just the key for the search. After a failed
        // search it is cleared again, so the number looked for does not remain and no earlier
        // person shows through.
        ClearRecord(persons_.get());
        SetFieldValue(persons_.get(), k::PersKtoNummer, number.c_str());
        if (!dbFind(persons_.get(), k::PersKtoNummer)) {
            ClearRecord(persons_.get());
            return "";
        }
        return qvx::TextField(persons_.get(), k::PersKtoKurzbez);
    }

    // Prints the headings of the groups that begin with this row; the detail decides which of them
    // appear. The totals record receives the representative and customer in any case, since the
    // progress text and the totals use them.
    bool openGroups(const CommissionRow& row, bool newInvoice, bool newOrder, bool newCustomer, bool newAgent)
    {
        const CommissionDetail d = s_.detail;
        bool ok = true;
        if (newAgent) {
            SetFieldValue(totals_.get(), r::ABFProvSummeMitarbNr, row.agent.c_str());
            SetFieldValue(totals_.get(), r::ABFProvSummeMitarbKurzbez, person(row.agent).c_str());
            // Has to print before the customer is looked up below, because both lookups load the
            // same person record.
            if (d != CommissionDetail::Agent) ok = print_.block(6);
        }
        if (newOrder && d == CommissionDetail::Article && !row.order.empty()) ok = ok && print_.block(11);
        if (newCustomer) {
            SetFieldValue(totals_.get(), r::ABFProvSummeKundenNr, row.customer.c_str());
            SetFieldValue(totals_.get(), r::ABFProvSummeKundeKurzbez, person(row.customer).c_str());
            if (d == CommissionDetail::Invoice || d == CommissionDetail::Article) ok = ok && print_.block(8);
        }
        if (newInvoice && d == CommissionDetail::Article) ok = ok && print_.block(10);
        return ok;
    }

    // Closes from the inside out, invoice, order, customer, representative, and resets each sum
    // once its block is printed. The flags say which levels end with the last row.
    bool closeGroups(const CommissionRow& last, bool invoice, bool order, bool customer, bool agent)
    {
        const CommissionDetail d = s_.detail;
        bool ok = true;
        if (invoice && d == CommissionDetail::Invoice) {
            // The line record still describes the last row of the invoice. Replacing its sums with
            // those of the invoice turns it into the invoice line.
            setSums(line_.get(), invoice_);
            ok = print_.block(9);
        }
        if (invoice && d == CommissionDetail::Article) ok = printDocumentTotals(last.invoice);
        if (invoice && d != CommissionDetail::Article) invoice_ = {};
        // With article detail the first sum runs over the whole order and is reset here, not at
        // the end of each invoice. If no row was added to it, block 15 is skipped.
        if (order && d == CommissionDetail::Article) {
            if (invoice_.any) ok = ok && print_.block(15);
            invoice_ = {};
        }
        if (customer) {
            if (d == CommissionDetail::Customer) {
                person(last.customer);
                ok = ok && personHeading(customer_, 7);
            } else if (d != CommissionDetail::Agent) {
                ok = ok && print_.block(16);
            }
            customer_ = {};
        }
        if (agent) {
            if (d == CommissionDetail::Agent) {
                // At this level the person record holds the last customer, loaded by openGroups,
                // so the representative must be loaded again for the heading.
                person(last.agent);
                ok = ok && personHeading(agent_, 5);
            } else {
                ok = ok && print_.block(17);
            }
            agent_ = {};
        }
        // Carries the reset sums into the totals record, so that the amounts of the closed groups
        // do not stay there.
        setTotals();
        return ok;
    }

    // The person's fields and the group's sums in the heading record.
    bool personHeading(const CommissionSums& sums, int block)
    {
        // The person's fields are copied first and the sums written afterwards, so the sums stand
        // whatever the copy brought along.
        CopyRecordFields(heading_.get(), persons_.get());
        setSums(heading_.get(), sums);
        return print_.block(block);
    }

    // The ended invoice's end discount (13) and net amount (14).
    bool printDocumentTotals(const std::string& number)
    {
        // A document that cannot be found is no print error: its two blocks are skipped and the
        // list goes on. Each block is also skipped when its field is null.
        if (!ktabf2::FindDocumentByErfNr(documents_.get(), number)) return true;
        bool ok = true;
        if (!FieldValueIsNull(documents_.get(), k::ABFDocRabatt)) ok = print_.block(13);
        if (!FieldValueIsNull(documents_.get(), k::ABFDocNetto)) ok = ok && print_.block(14);
        return ok;
    }

    // Fills the line and the heading record alike, since both are given the same fields. The paid
    // state is stored as a number and becomes text only in onEvent.
    static void setLine(tagWUXRECORD* t, const CommissionRow& row)
    {
        SetFieldValue(t, k::ABFDocVertreter, row.agent.c_str());
        SetFieldValue(t, k::ABFDocKundenNr, row.customer.c_str());
        SetFieldValue(t, k::ABFDocAuftragNr, row.order.c_str());
        SetFieldValue(t, k::ABFDocErfNr, row.invoice.c_str());
        SetFieldValue(t, k::ABFDocDatum, &row.date);
        SetFieldValue(t, k::ABFPosArtNr, row.article.c_str());
        SetFieldValue(t, k::ABFPosName1, row.name.c_str());
        SetFieldValue(t, k::ABFPosMengeStr, row.quantityText.c_str());
        qvx::SetMoneyField(t, k::ABFPosMenge, row.quantity);
        qvx::SetLongField(t, k::ABFPosNKS, row.decimals);
        qvx::SetLongField(t, r::ABFProvOPAusg, LONG(row.paid));
        setSums(t, {row.net, row.commission, row.gross, row.tax, true});
    }

    static void setSums(tagWUXRECORD* t, const CommissionSums& s)
    {
        qvx::SetMoneyField(t, r::ABFProvVK, s.net);
        qvx::SetMoneyField(t, r::ABFProvision, s.commission);
        qvx::SetMoneyField(t, r::ABFProvBruttoVK, s.gross);
        qvx::SetMoneyField(t, r::ABFProvSteuer, s.tax);
    }

    void setTotals()
    {
        // Pairs each sum with its four fields in the totals record. The structs hold references to
        // the members, so the current sums are read without copying them.
        const struct {
            const CommissionSums& sums;
            WORD net, commission, gross, tax;
        } levels[] = {
            {invoice_, r::ABFProvSummeRVK, r::ABFProvSummeRProv, r::ABFProvSummeRBruttoVK, r::ABFProvSummeRMwSt},
            {customer_, r::ABFProvSummeDVK, r::ABFProvSummeDProv, r::ABFProvSummeDBruttoVK, r::ABFProvSummeDMwSt},
            {agent_, r::ABFProvSummeMVK, r::ABFProvSummeMProv, r::ABFProvSummeMBruttoVK, r::ABFProvSummeMMwSt},
            {list_, r::ABFProvSummeVK, r::ABFProvSummeProv, r::ABFProvSummeBruttoVK, r::ABFProvSummeMwSt},
        };
        for (const auto& l : levels) {
            qvx::SetMoneyField(totals_.get(), l.net, l.sums.net);
            qvx::SetMoneyField(totals_.get(), l.commission, l.sums.commission);
            qvx::SetMoneyField(totals_.get(), l.gross, l.sums.gross);
            qvx::SetMoneyField(totals_.get(), l.tax, l.sums.tax);
        }
    }

    // Supplies the text for the paid field while the form prints. Returning 1 reports the value as
    // replaced; other events and fields return 0 and are left alone. Anything other than Yes or
    // No, such as NoOpenItem, is shown as unknown.
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS* p, void*)
    {
        if (event != FORMEVENT_VALUE || !p || p->iField != kPaidField || !p->hRecord) return 0;
        const LONG paid = qvx::LongField(p->hRecord, r::ABFProvOPAusg);
        const UINT text = paid == LONG(Paid::Yes) ? r::sProvJa : paid == LONG(Paid::No) ? r::sProvNein : r::sProvUnbekannt;
        p->hValue = StringSet(p->hValue, Text(text).c_str());
        return 1;
    }

    HWND main_;
    // Only a reference, so the caller's selection has to outlive this object. PrintCommissions
    // ensures that by running the print within a single expression.
    const CommissionSelection& s_;
    ListPrint print_;
    HDLGCOMP progress_ = nullptr;
    qvx::RecordPtr line_, heading_, totals_, persons_, documents_;
    CommissionSums invoice_, customer_, agent_, list_;
};

}  // namespace

int PrintCommissions(HWND mainWindow, const CommissionSelection& selection)
{
    // The rows are collected completely before anything is printed. That gives the progress window
    // its total, and an empty result returns 3 without opening the form.
    const std::vector<CommissionRow> rows = CollectCommissions(mainWindow, selection);
    if (rows.empty()) return 3;
    return int(CommissionPrint(mainWindow, selection).run(rows));
}

}  // namespace auftragreport
