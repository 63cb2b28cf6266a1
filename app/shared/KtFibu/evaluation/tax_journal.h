#pragma once
// The tax journal ("Steuerjournal") and the open-item invoice journal
// ("OP-Rechnungsjournal"), printed through the form "Steuerjournal".
//
// The tax journal lists every posting of a period range that carries
// output or input tax, split by tax key into net amount and tax. In a year
// taxed on payments the tax of open items shows when they are paid: each
// payment is spread over the tax buckets of the paid invoice. Otherwise the
// invoices show through their items and the cash discounts taken on them as
// negative corrections. The invoice journal lists the invoice lines of the
// open items of customers or suppliers by posting period or invoice date.
// Both close with a summary per tax key and rate. Both read only.
#include <array>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// The kinds of both exports.
enum TaxJournalKind : int {
    kStJAlle = 0,            // output tax, then input tax in one job
    kStJUmsatzsteuer = 1,    // output tax
    kStJVorsteuer = 2,       // input tax
    kRjAlle = 3,             // outgoing, then incoming invoices in one job
    kRjAusgaenge = 4,        // invoices of customers
    kRjEingaenge = 5,        // invoices of suppliers
};

// Net amount and tax of a line.
struct NetAndTax {
    Currency net, tax;
};

// A payment's share of one tax bucket of the paid invoice: the bucket's
// part (gross amount of the bucket / gross sum of the invoice) of the paid
// amount, to the cent, split into net and the tax contained at the rate.
NetAndTax PaymentShare(const Currency& paid, const Currency& bucket, const Currency& grossSum, const Currency& rate);
// A cash discount's share of a bucket, split the same way and negated: the
// discount lowers the tax of the invoice.
NetAndTax DiscountShare(const Currency& discount, const Currency& bucket, const Currency& grossSum,
                        const Currency& rate);

// The sums of a journal per tax key and rate, in the order first used.
class TaxSummary {
public:
    static constexpr int kEntries = 100;
    struct Entry {
        LONG key = 0;
        Currency rate;
        bool used = false;
        Currency net, tax;
    };

    void clear() { entries_ = {}; }
    // Adds to the entry of the key and rate, taking a free one for a new
    // combination; false (nothing added) when all entries are in use.
    bool add(LONG key, const Currency& rate, const NetAndTax& amounts);
    const std::array<Entry, kEntries>& entries() const { return entries_; }

private:
    std::array<Entry, kEntries> entries_{};
};

}  // namespace ktfibu

// Prints the journal of the kind (0 to 5) of the period range with amounts
// in the print currency; the invoice journals select by posting period.
// True when a form was printed; a run without lines shows a message.
bool DruckeZahlungsJournal(HWND mainWindow, int kind, PERIODE from, PERIODE to, int printCurrency);
// The invoice journal (kinds 3 to 5) of the invoice dates from..to.
bool DruckeZahlungsJournal(HWND mainWindow, int kind, const tagKDATE& from, const tagKDATE& to, int printCurrency);

// The dialogs of the report menu: the tax journal and the open-item invoice
// journal. 1 when a journal was printed, 0 when the dialog was cancelled.
// A caller that allows only output tax or only input tax prints that tax
// without offering the choice.
int SteuerJournalDialog(HWND mainWindow, bool outputTax = true, bool inputTax = true);
int RechnungsJournalDialog(HWND mainWindow);
