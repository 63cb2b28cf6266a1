// The open-item tax journal printed through the form runtime: one account
// line per customer or supplier, the lines of each item per tax key with
// its total, the account's total, the totals per tax key and the final
// total; the page footer carries the running journal total.
#include "KtFibu/open_items/op_tax_journal.h"

#include <array>
#include <string>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

constexpr char kOpTaxJournalForm[] = "OP-Steuerjournal";
// The account and item lines, the header and the totals all use this one record layout, each with
// a record of its own.
constexpr int kTaxJournalRecord = 5058;
constexpr int kPots = 10;
// Per-key totals are kept for tax keys 0 to 99, with the key itself as the index.
constexpr int kKeys = 100;
// Blocks: header of the following pages (with the carried total), account
// line, item line, tax-key total, total line, first-page header, page
// footer, last footer.
enum {
    kOpTaxKopf = 1,
    kOpTaxKonto = 2,
    kOpTaxZeile = 3,
    kOpTaxSteuersatz = 4,
    kOpTaxSumme = 5,
    kOpTaxErstKopf = 6,
    kOpTaxFuss = 7,
    kOpTaxEndFuss = 8
};

// Invoice, paid, open share and the tax in the open share.
struct Amounts {
    // For a pot's share, invoice equals paid plus open before rounding, because potShares takes
    // the paid part as the difference.
    Currency rechnung, zahlung, rest, steuer;

    Amounts& operator+=(const Amounts& o)
    {
        rechnung += o.rechnung;
        zahlung += o.zahlung;
        rest += o.rest;
        steuer += o.steuer;
        return *this;
    }
};

// The selection: by periods of the first movement or by invoice dates.
struct Range {
    // Decides which pair below is read; the pair not chosen keeps its zero values.
    bool byPeriod = true;
    PERIODE firstPeriode = 0, lastPeriode = 0;
    tagKDATE firstDate{}, lastDate{};
};

void SetAmounts(tagWUXRECORD* record, const Amounts& a)
{
    using print::SetMoney;
    SetMoney(record, f::fbOPUstRechnung, a.rechnung);
    SetMoney(record, f::fbOPUstZahlung, a.zahlung);
    SetMoney(record, f::fbOPUstRest, a.rest);
    SetMoney(record, f::fbOPUstSteuer, a.steuer);
}

// Sets only the text and the four amounts and leaves the record's other fields alone, so callers
// clear a reused total record first.
void SetTotalLine(tagWUXRECORD* record, const std::string& text, const Amounts& a)
{
    SetFieldValue(record, f::fbOPUstText, text.c_str());
    SetAmounts(record, a);
}

// Works on its own by-value copy, so the caller's amount keeps its full precision.
Currency Rounded(Currency value)
{
    value.Round(2, 0);
    return value;
}

// Prints one or two journals through a single form. Callers check ready() first, then call run()
// per kind, and use form() and printedAny() to tell a cancelled dialog from a selection without
// items. Amounts climb from item to account_ to journal_, and beside that into perKey_.
class OpTaxJournal {
public:
    OpTaxJournal(HWND mainWindow, const Range& range, int currency)
        : mainWindow_(mainWindow), range_(range), currency_(currency)
    {
    }

    // Must hold before run(), which uses the records without testing them again.
    bool ready() const { return line_ && head_ && total_ && persons_; }

    // One journal of the kind; false when its form was cancelled.
    bool run(int kind)
    {
        kind_ = kind;
        // The query gets this letter and the next one as its bounds: "D" and "E" for output tax,
        // "K" and "L" for input tax.
        const char letter = kind == kOpJournalUmsatzsteuer ? 'D' : 'K';
        // Totals are reset per run because one object prints both journals; the form and
        // printedAny_ survive on purpose.
        journal_ = account_ = Amounts{};
        perKey_.fill(Amounts{});
        journalStarted_ = false;
        // A query that cannot be opened counts as a journal without lines, not as a cancellation,
        // so a second journal still gets its turn.
        if (!dbOpenQuerySQL(persons_.get(), ktutils::kOpenRead, sql::kOpStJKonten,
                            {std::string(1, letter), std::string(1, static_cast<char>(letter + 1))}))
            return true;
        for (BOOL row = dbStepFirst(persons_.get()); row; row = dbStepNext(persons_.get()))
            if (!printAccount()) return false;
        // A journal in which no item was selected prints neither key totals nor a last footer.
        if (journalStarted_) finishJournal();
        return true;
    }

    // Null until the first selected item has opened the form, and null again after a cancelled
    // print dialog.
    HFORM form() const { return form_; }
    bool printedAny() const { return printedAny_; }

    ~OpTaxJournal()
    {
        // The destructor body runs before the members are destroyed, so the form is released while
        // the records bound to it still exist.
        if (form_) FormExit(form_);
    }

private:
    // Returns false only when startLine could not open the form. An account whose items cannot be
    // read is skipped and the run goes on.
    bool printAccount()
    {
        const std::string konto = qvx::TextField(persons_.get(), k::PersKtoNummer);
        qvx::RecordPtr item = detail::OpenForReading(mainWindow_, "$bOpoMain");
        if (!item) return true;
        const LONG openOnly = 0;
        if (!dbOpenQuerySQL(item.get(), ktutils::kOpenRead, sql::kOpoKontoListe, {konto, openOnly})) return true;
        bool accountStarted = false;
        for (BOOL row = dbStepFirst(item.get()); row; row = dbStepNext(item.get())) {
            Currency firstPayment;
            // Selection comes before startLine, so the print dialog does not appear until there is
            // something to print.
            if (!selected(item.get(), &firstPayment)) continue;
            if (!startLine()) return false;
            // The account line waits for the first selected item; accounts without one leave no
            // trace in the journal.
            if (!accountStarted) {
                ClearRecord(line_.get());
                SetFieldValue(line_.get(), f::fbOPUstKonto, ktutils::AccountDisplayNumber(konto).c_str());
                SetFieldValue(line_.get(), f::fbOPUstKurzbez,
                              qvx::TextField(persons_.get(), k::PersKtoKurzbez).c_str());
                FormPrintBlock(form_, kOpTaxKonto);
                accountStarted = true;
            }
            printItem(item.get(), firstPayment);
        }
        if (accountStarted) {
            // The loaded text is released with StringFree, and only after SetTotalLine has put it
            // into the record.
            char* text = StringLoadf(nullptr, Instance(), f::sOpStJSummeKonto, FALSE, ktutils::AccountDisplayNumber(konto).c_str());
            ClearRecord(total_.get());
            SetTotalLine(total_.get(), text ? text : "", account_);
            StringFree(&text);
            FormPrintBlock(form_, kOpTaxSumme);
            // The account joins the journal total only after its total line is printed. With 500
            // carried and an account of 120, a page break caused by that line still shows 500; the
            // pages after it show 620.
            journal_ += account_;
            account_ = Amounts{};
            carryJournalTotal();
        }
        return true;
    }

    // An unsettled item in the range with a first movement, whose amount
    // comes back.
    bool selected(tagWUXRECORD* item, Currency* firstPayment)
    {
        // The tests on the item itself come first and spare the movement query for items that drop
        // out anyway.
        if (detail::ValueOf<LONG>(item, f::OpMainAusgleich)) return false;
        if (!range_.byPeriod) {
            const auto date = detail::ValueOf<tagKDATE>(item, f::OpMainRgDatum);
            // Both end dates belong to the range.
            if (DateCmp(&date, &range_.firstDate) < 0 || DateCmp(&date, &range_.lastDate) > 0) return false;
        }
        qvx::RecordPtr movement = detail::OpenForReading(mainWindow_, "$bOpoSub");
        if (!movement) return false;
        const std::string konto = qvx::TextField(item, f::OpMainKonto);
        const std::string nummer = qvx::TextField(item, f::OpMainNummer);
        // An item without a first movement is left out in either mode, since there would be no
        // amount to hand back.
        if (!dbOpenQuerySQL(movement.get(), ktutils::kOpenRead, sql::kOpStJErsteBewegung, {konto, nummer}) ||
            !dbStepFirst(movement.get()))
            return false;
        // In period mode the period of the first movement decides, and both ends are included.
        if (range_.byPeriod) {
            const auto periode = detail::ValueOf<PERIODE>(movement.get(), f::OpSubPeriode);
            if (periode < range_.firstPeriode || periode > range_.lastPeriode) return false;
        }
        *firstPayment = detail::MoneyOf(movement.get(), f::OpSubBetrag);
        return true;
    }

    // Opens the form at the first line of the run and sets the header at
    // every line; false when the form was not opened.
    bool startLine()
    {
        // The form is created once and kept for both journals, so the user sees one print dialog
        // and gets one print job.
        if (!form_) {
            form_ = FormInit(mainWindow_, Text(f::sOpStJAuftrag).c_str());
            if (form_ && !FormOpen(form_, kFormLibrary, kOpTaxJournalForm, kShowPrintDialog)) {
                // Cancelled in the print dialog: the caller shows nothing.
                FormExit(form_);
                form_ = nullptr;
            }
            if (!form_) return false;
            // Records are bound to blocks once; afterwards only their contents change. Since line_
            // and total_ each serve two blocks, they must be refilled right before every
            // FormPrintBlock.
            FormSetRecord(form_, SETFIRSTHEADER, kOpTaxErstKopf, head_.get());
            FormSetRecord(form_, SETHEADER, kOpTaxKopf, head_.get());
            FormSetRecord(form_, SETFOOTER, kOpTaxFuss, head_.get());
            FormSetRecord(form_, SETLASTFOOTER, kOpTaxEndFuss, head_.get());
            FormSetRecord(form_, SETBLOCK, kOpTaxKonto, line_.get());
            FormSetRecord(form_, SETBLOCK, kOpTaxZeile, line_.get());
            FormSetRecord(form_, SETBLOCK, kOpTaxSteuersatz, total_.get());
            FormSetRecord(form_, SETBLOCK, kOpTaxSumme, total_.get());
        }
        // Has to run before journalStarted_ is set below, because setHeader resets the header
        // record only while that flag is false.
        setHeader();
        if (!journalStarted_) {
            // Page numbering restarts at 1 for each journal.
            const int one = 1;
            FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &one);
            if (printedAny_) {
                // The second journal of a run starts on a first page of its
                // own without the first one's footers.
                FormSetRecord(form_, SETFOOTER, 0, nullptr);
                FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
                // The first-page block stands in as the ordinary header for just this one
                // FormPrintHeader call; the following lines restore the header and the footers for
                // the pages to come.
                FormSetRecord(form_, SETHEADER, kOpTaxErstKopf, head_.get());
                FormPrintHeader(form_);
                FormSetRecord(form_, SETHEADER, kOpTaxKopf, head_.get());
                FormSetRecord(form_, SETFOOTER, kOpTaxFuss, head_.get());
                FormSetRecord(form_, SETLASTFOOTER, kOpTaxEndFuss, head_.get());
            } else {
                FormPrintHeader(form_);
            }
            journalStarted_ = true;
            printedAny_ = true;
        }
        return true;
    }

    void setHeader()
    {
        // Only the start of a journal clears the header record. Later calls must keep the carried
        // total in it.
        if (!journalStarted_) {
            ClearRecord(head_.get());
            // Writes the zero total and also replaces the final-total text that finishJournal of a
            // previous journal left in this shared record.
            carryJournalTotal();
        }
        std::string title;
        PERIODE yearOf = range_.firstPeriode;
        if (range_.byPeriod) {
            title = Text(f::sOpStJVonPeriode) + periodText(range_.firstPeriode) + Text(f::sOpoBis) +
                    periodText(range_.lastPeriode);
        } else {
            char first[16] = "", last[16] = "";
            DateToStr(&range_.firstDate, first);
            DateToStr(&range_.lastDate, last);
            title = Text(f::sOpStJVomDatum) + first + Text(f::sOpoBis) + last;
            // With a date range, the year for the currency comes from the period of the first
            // date, or from period 0 if no period is found.
            if (!DateToPeriode(mainWindow_, &range_.firstDate, &yearOf)) yearOf = 0;
        }
        title += Text(kind_ == kOpJournalUmsatzsteuer ? f::sOpStJTitelUSt : f::sOpStJTitelVSt);
        FormSetSysFields(mainWindow_, form_, title.c_str(), print::YearCurrency(mainWindow_, yearOf), currency_, TRUE,
                         -1);
    }

    std::string periodText(PERIODE periode) const
    {
        char text[32] = "";
        PeriodeToStr(mainWindow_, periode, text, sizeof text);
        return text;
    }

    // The item's lines per tax pot and its total line.
    void printItem(tagWUXRECORD* item, const Currency& firstPayment)
    {
        const Currency brutto = detail::MoneyOf(item, f::OpMainBruttoBetrag);
        const Currency rest = detail::MoneyOf(item, f::OpMainRestBetrag);
        const Currency summe = detail::MoneyOf(item, f::OpMainBuchBruttoSumme);
        const auto date = detail::ValueOf<tagKDATE>(item, f::OpMainRgDatum);
        const auto due = detail::ValueOf<tagKDATE>(item, f::OpMainFaelligDatum);
        Amounts itemTotal;
        bool first = true;
        // Prints one line and returns the rounded amounts, so that the item, account and key
        // totals all add up exactly what stands on paper.
        auto print = [&](const Amounts& raw, const std::string& art) {
            // Rounding comes before adding. Three shares of 33.333, 33.333 and 33.334 print as
            // 33.33 each, and the total shows 99.99 like the column above it, not 100.00.
            const Amounts a{Rounded(raw.rechnung), Rounded(raw.zahlung), Rounded(raw.rest), Rounded(raw.steuer)};
            itemTotal += a;
            ClearRecord(line_.get());
            SetAmounts(line_.get(), a);
            SetFieldValue(line_.get(), f::fbOPUstArt, art.c_str());
            // Number and date appear on the item's first line only.
            if (first) {
                SetFieldValue(line_.get(), f::fbOPUstNummer, qvx::TextField(item, f::OpMainNummer).c_str());
                SetFieldValue(line_.get(), f::fbOPUstDatum, &date);
            }
            first = false;
            FormPrintBlock(form_, kOpTaxZeile);
            return a;
        };
        std::array<LONG, kPots> keys{};
        for (int i = 0; i < kPots; ++i) GetVectorFieldValue(item, f::OpMainBuchBruttoTopfIdx, i, &keys[i]);
        // Without a key in the first pot there is nothing to split. One line shows the first
        // movement's amount as paid and the item's rest as open, with no invoice amount, tax or
        // key total.
        if (keys[0] == -1) {
            print({Currency(), firstPayment, rest, Currency()}, "");
        } else {
            for (int i = 0; i < kPots; ++i) {
                // A pot without a key is passed over rather than ending the loop, so later pots
                // are still printed.
                if (keys[i] == -1) continue;
                tagCY pot{};
                GetVectorFieldValue(item, f::OpMainBuchBruttoTopf, i, &pot);
                addKey(keys[i], print(potShares(Currency(pot), brutto, rest, summe, keys[i], due),
                                      std::to_string(keys[i])));
            }
        }
        ClearRecord(total_.get());
        SetTotalLine(total_.get(), Text(f::sOpStJOpSumme), itemTotal);
        FormPrintBlock(form_, kOpTaxSumme);
        account_ += itemTotal;
    }

    // The page footer and the next page's header show the total of the
    // accounts finished so far. The form takes their values before a page
    // break, so the record holds that total whenever a body block prints.
    void carryJournalTotal() { SetTotalLine(head_.get(), Text(f::sOpStJSumme), journal_); }

    // A pot's shares: invoice in the ratio of the pot to the posted gross
    // sum, open in the ratio of the rest to the gross amount (taken straight
    // from the pot, so an item of gross amount 0 divides by nothing).
    Amounts potShares(const Currency& pot, const Currency& brutto, const Currency& rest, const Currency& summe,
                      LONG key, const tagKDATE& due)
    {
        Amounts a;
        if (summe != Currency()) {
            // Example: a pot of 119 in a posted sum and gross amount of 238 with 100 still open
            // gives invoice 238 * 119 / 238 = 119, open 119 * 100 / 238 = 50 and paid 69.
            a.rechnung = brutto * pot / summe;
            // This equals invoice share * rest / gross: the gross amount cancels out, which leaves
            // only the posted sum as divisor.
            a.rest = pot * rest / summe;
            a.zahlung = a.rechnung - a.rest;
        } else {
            // With a posted sum of 0 no ratio exists. A pot of 119 then becomes 119 paid and -119
            // open, which still adds up to the invoice share of 0.
            a.zahlung = pot;
            a.rest = -pot;
        }
        // A share with nothing open keeps a tax of 0 and needs no rate lookup.
        if (a.rest != Currency()) a.steuer = a.rest.GetPercent(rate(key, due), 0);
        return a;
    }

    Currency rate(LONG key, const tagKDATE& due)
    {
        // The rate is looked up for the item's due date, from the output or input side depending
        // on the journal.
        return print::TaxRate(mainWindow_, kind_ == kOpJournalUmsatzsteuer ? kOutputTax : kInputTax, key, due);
    }

    void addKey(LONG key, const Amounts& a)
    {
        // Guards the array index. Amounts of a key outside 0 to 99 remain in the item, account and
        // journal totals but get no line among the key totals.
        if (key >= 0 && key < kKeys) perKey_[static_cast<std::size_t>(key)] += a;
    }

    // The totals per tax key, then the final total in the last footer.
    void finishJournal()
    {
        for (int key = 0; key < kKeys; ++key) {
            const Amounts& a = perKey_[static_cast<std::size_t>(key)];
            // Keys with neither an invoice nor an open total get no line.
            if (a.rechnung == Currency() && a.rest == Currency()) continue;
            char* text = StringLoadf(nullptr, Instance(), f::sOpStJSteuersatz, FALSE, key);
            ClearRecord(total_.get());
            SetTotalLine(total_.get(), text ? text : "", a);
            StringFree(&text);
            FormPrintBlock(form_, kOpTaxSteuersatz);
        }
        // Must follow the key totals: a page break among those lines still needs the carried-total
        // text, while the last footer printed next takes the final total from the same record.
        SetTotalLine(head_.get(), Text(f::sOpStJEndsumme), journal_);
        FormPrintFooter(form_);
        journalStarted_ = false;
    }

    qvx::RecordPtr newLine() const { return qvx::RecordPtr(CreateRecord(mainWindow_, Instance(), kTaxJournalRecord)); }

    // Has to stay declared before the records: members are initialised in declaration order, and
    // newLine() and persons_ read this handle.
    HWND mainWindow_;
    Range range_;
    int currency_;
    qvx::RecordPtr line_ = newLine(), head_ = newLine(), total_ = newLine();
    qvx::RecordPtr persons_{dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead)};
    HFORM form_ = nullptr;
    int kind_ = kOpJournalUmsatzsteuer;
    // journalStarted_ belongs to the current journal, printedAny_ to the whole object, which is
    // how the second journal knows that pages precede it.
    bool journalStarted_ = false, printedAny_ = false;
    // journal_ holds finished accounts only; the items of the account in progress are in account_.
    Amounts journal_, account_;
    std::array<Amounts, kKeys> perKey_{};
};

BOOL PrintJournals(HWND mainWindow, int kind, const Range& range, int currency)
{
    OpTaxJournal journal(mainWindow, range, currency);
    if (!journal.ready()) return FALSE;
    // For both kinds, output tax runs first, and a cancelled dialog there keeps the input tax
    // journal from asking again.
    bool done = kind == kOpJournalAlle ? journal.run(kOpJournalUmsatzsteuer) && journal.run(kOpJournalVorsteuer)
                                       : journal.run(kind);
    if (!done && !journal.form()) return FALSE;  // the form did not open: cancelled
    // The form can be open only if a line was started, so reaching this point without one means
    // that no item matched.
    if (!journal.printedAny()) {
        const std::string which = Text(kind == kOpJournalUmsatzsteuer ? f::sOpStJUmsatzsteuer : f::sOpStJVorsteuer);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpStJKeineDaten, which.c_str());
        return FALSE;
    }
    if (!done) return FALSE;
    // Both calls need the form alive; the journal object releases it when this function returns.
    FormClose(journal.form());
    FormPrint(journal.form());
    return TRUE;
}

}  // namespace
}  // namespace ktfibu

BOOL DruckOPJournal(HWND mainWindow, int kind, PERIODE first, PERIODE last, int currency)
{
    ktfibu::Range range;
    range.byPeriod = true;
    range.firstPeriode = first;
    range.lastPeriode = last;
    return ktfibu::PrintJournals(mainWindow, kind, range, currency);
}

BOOL DruckOPJournal(HWND mainWindow, int kind, const tagKDATE* first, const tagKDATE* last, int currency)
{
    // Both dates are required, as they are copied into the range by value.
    if (!first || !last) return FALSE;
    ktfibu::Range range;
    range.byPeriod = false;
    range.firstDate = *first;
    range.lastDate = *last;
    return ktfibu::PrintJournals(mainWindow, kind, range, currency);
}
