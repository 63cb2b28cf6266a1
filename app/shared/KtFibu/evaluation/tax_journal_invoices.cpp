// The open-item invoice journal: the invoice lines of the items of
// customers (outgoing invoices) or suppliers (incoming invoices) by posting
// period or invoice date, one group of lines per posting with its total.
#include <string>
#include <vector>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/evaluation/tax_journal_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/module_instance.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu::taxjournal {

namespace {

// Collects the selected invoice rows into batches of one posting each and prints every batch as a
// group through the shared JournalRun. InvoiceJournal opens the query for the period or date
// selection, cuts the row stream into postings and signs their amounts. The run holds the form,
// the tax summary, the running total and the abort state that stops the walk. The rows of a
// posting must arrive next to each other, because only a change of the posting number closes a
// batch.
constexpr int kRowRecord = 5060;
// The collective supplier account of the open items stays out.
constexpr char kCollectiveSupplier[] = "K000000";

// One row of the selection.
struct InvoiceRow {
    std::string account, item;
    tagKDATE invoiceDate{};
    DWORD posting = 0;
    LONG key = 0;
    char side = 0;
    Currency amount, net, tax;
};

// Copies the current row into values of its own. The record is overwritten by the next step, while
// the rows of a posting have to stay available until the whole batch is printed.
InvoiceRow ReadRow(const tagWUXRECORD* r)
{
    InvoiceRow row;
    row.account = qvx::TextField(r, f::fbSQLKonto);
    row.item = qvx::TextField(r, f::fbSQLOPNr);
    row.invoiceDate = detail::ValueOf<tagKDATE>(r, f::fbSQLRgDatum);
    row.posting = detail::ValueOf<DWORD>(r, f::fbSQLBuchNr);
    row.key = detail::ValueOf<LONG>(r, f::fbSQLStSchl);
    row.side = detail::ValueOf<char>(r, f::fbSQLStSeite);
    row.amount = detail::MoneyOf(r, f::fbSQLBetrag);
    row.net = detail::MoneyOf(r, f::fbSQLNetto);
    row.tax = detail::MoneyOf(r, f::fbSQLStBetrag);
    return row;
}

class InvoiceJournal {
public:
    InvoiceJournal(JournalRun& run, const Selection& s) : run_(run), s_(s) {}

    // The result is whether a header was written, so it is false both for a query that cannot be
    // opened and for a selection without rows.
    bool run()
    {
        run_.begin(s_);
        qvx::RecordPtr rows(CreateRecord(run_.window(), Instance(), kRowRecord));
        if (!rows || !open(rows.get())) return false;
        std::vector<InvoiceRow> posting;
        for (BOOL more = dbStepFirst(rows.get()); more && !run_.aborted(); more = dbStepNext(rows.get())) {
            InvoiceRow row = ReadRow(rows.get());
            // Skipped before the posting number is compared, so such a row neither closes a batch
            // nor starts one.
            if (row.account == kCollectiveSupplier) continue;
            // Posting numbers 7, 7, 9 print a batch of two rows when the row with 9 is read; that
            // row then starts the next batch.
            if (!posting.empty() && posting.front().posting != row.posting) {
                print(posting);
                posting.clear();
            }
            posting.push_back(std::move(row));
        }
        // The last batch has no following row to close it, so it is printed here, unless the form
        // could not be opened.
        if (!posting.empty() && !run_.aborted()) print(posting);
        run_.finish();
        return run_.started();
    }

private:
    bool open(tagWUXRECORD* rows)
    {
        const LONG suppliers = s_.kind == kRjEingaenge ? 1 : 0;
        if (s_.byDate)
            return dbOpenQuerySQL(rows, ktutils::kOpenRead, sql::kRjZeilenDatum,
                                  {suppliers, suppliers, s_.firstDate, s_.lastDate});
        // A range to the last month takes the closing period along.
        PERIODE to = s_.to;
        // A range of 10 to 12 is queried as 10 to 13. Only the local copy is widened, so the title
        // still shows the period that was chosen.
        if (PeriodeGetPeriode(to) == kLastMonth) to = MakePeriode(kClosingPeriod, PeriodeGetJahr(to));
        return dbOpenQuerySQL(rows, ktutils::kOpenRead, sql::kRjZeilenPeriode, {suppliers, suppliers, s_.from, to});
    }

    // Amounts on the opposite side reduce the totals: an outgoing invoice row on side S with net
    // 100 and tax 19 counts as -100 and -19. For incoming invoices side H is the one that is
    // negated.
    NetAndTax signedAmounts(const InvoiceRow& row) const
    {
        const bool negate = (s_.kind == kRjAusgaenge && row.side == 'S') || (s_.kind == kRjEingaenge && row.side == 'H');
        return negate ? NetAndTax{-row.net, -row.tax} : NetAndTax{row.net, row.tax};
    }

    // The lines of one posting kept together: its invoice lines (counted
    // for its first item only), for a posting of several items one amount
    // line per item, then the posting's total.
    void print(const std::vector<InvoiceRow>& rows)
    {
        // Called for every batch, but it writes the header only once. When it fails the run is
        // aborted, which also ends the loop in run().
        if (!run_.header()) return;
        run_.beginGroup();
        const InvoiceRow& first = rows.front();
        NetAndTax total;
        bool several = false;
        for (const InvoiceRow& row : rows) {
            // Rows of further items add nothing to total or summary. They only switch on the
            // second pass, which prints the amount per item.
            if (row.item != first.item) {
                several = true;
                continue;
            }
            const NetAndTax amounts = signedAmounts(row);
            // The rate is looked up for the invoice date, so a key whose rate changed within the
            // range gets one summary entry per rate.
            run_.addToSummary(row.key, print::TaxRate(run_.window(), s_.letter(), row.key, row.invoiceDate), amounts);
            total.net += amounts.net;
            total.tax += amounts.tax;
            tagWUXRECORD* r = run_.newLine();
            SetFieldValue(r, f::fbOPZJourBuchung, &row.posting);
            if (&row == &first) itemFields(r, row);
            SetFieldValue(r, f::fbOPZJourUst, std::to_string(row.key).c_str());
            print::SetMoney(r, f::fbOPZJourZahl, amounts.net);
            print::SetMoney(r, f::fbOPZJourSteuer, amounts.tax);
            run_.print(kFirstLine);
        }
        if (several) {
            std::string last;
            for (const InvoiceRow& row : rows) {
                // Compares with the previous row only: items A, A, B give two lines, provided that
                // the rows of an item are adjacent.
                if (row.item == last) continue;
                last = row.item;
                tagWUXRECORD* r = run_.newLine();
                SetFieldValue(r, f::fbOPZJourBuchung, &row.posting);
                SetFieldValue(r, f::fbOPZJourOPNummer, row.item.c_str());
                print::SetMoney(r, f::fbOPZJourZahl, row.amount);
                run_.print(kFirstLine);
            }
        }
        // Clears the fields of the last printed line. printTotal sets only the two money fields
        // and would print the old item number along with them.
        run_.newLine();
        run_.printTotal(total);
        run_.endGroup();
    }

    void itemFields(tagWUXRECORD* r, const InvoiceRow& row)
    {
        SetFieldValue(r, f::fbOPZJourDatum, &row.invoiceDate);
        SetFieldValue(r, f::fbOPZJourKonto, ktutils::AccountDisplayNumber(row.account).c_str());
        SetFieldValue(r, f::fbOPZJourBez, run_.accountName(row.account).c_str());
        SetFieldValue(r, f::fbOPZJourOPNummer, row.item.c_str());
    }

    // Held by reference, so the run must outlive this object; both halves of a combined journal
    // work on the same run.
    JournalRun& run_;
    Selection s_;
};

}  // namespace

bool RunInvoiceJournal(JournalRun& run, const Selection& selection)
{
    InvoiceJournal journal(run, selection);
    return journal.run();
}

}  // namespace ktfibu::taxjournal
