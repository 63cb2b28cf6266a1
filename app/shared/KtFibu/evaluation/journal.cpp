// The journal and log runs: the walk over the postings, the form print and,
// for the final journal, the question and the marks.
#include "KtFibu/evaluation/journal.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/journal_p.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtMain2/balances.h"
#include "KtUtils/account_display.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

using journal::Line;
using journal::Posting;
using print::CurrencyCode;

// Prints the posting journal and the posting log and, for a final journal, has the marks written.
// PostingJournalRun reads the year's counters, walks the periods through journal::RangeReader,
// numbers each posting and collects what was used in marks_; WriteFinalMarks gets them only after
// the output and the user's confirmation. PrintPostingLog gathers its postings in a vector first
// and prints them in one page run without journal numbers. Both print through JournalForm, which
// has to be opened, started, fed with postings and finished in that order.
constexpr int kListRecord = 5041;
// Block numbers of the form. The last one is not bound on opening; finish puts it in place of the
// normal last footer.
enum {
    kJournalErstKopf = 1,
    kJournalKopf = 2,
    kJournalBuchung = 3,
    kJournalBuchungMemo = 4,
    kJournalZeile = 5,
    kJournalFuss = 6,
    kJournalEndFuss = 7,
    kJournalGesamtsumme = 8
};
// Runs of up to this many postings show no progress window.
constexpr long kProgressFrom = 20;  // postings
constexpr int kProgressStyle = 2;
// At most this many updates of the progress window per run: more would
// not move its bar by a pixel and, in a long run, cost more than printing.
constexpr long kProgressUpdates = 1000;

// The form of one run: the list record bound to every block, the running
// totals, the amounts converted from the year's into the print currency.
class JournalForm {
public:
    JournalForm(HWND mainWindow, int yearCurrency, int printCurrency)
        : main_(mainWindow), yearCurrency_(yearCurrency), printCurrency_(printCurrency)
    {
    }
    ~JournalForm()
    {
        if (form_) FormExit(form_);
    }
    // Two copies would both release the same form handle.
    JournalForm(const JournalForm&) = delete;
    JournalForm& operator=(const JournalForm&) = delete;

    // Opens the form with the print dialog, its first page numbered
    // firstPage; false when the dialog was cancelled or the form is missing.
    bool open(const char* formName, UINT caption, const std::string& title, int firstPage)
    {
        // A record that could not be created is reported here, before a dialog appears.
        if (!record_) return false;
        form_ = FormInit(main_, Text(caption).c_str());
        if (!form_) return false;
        if (!FormOpen(form_, kFormLibrary, formName, kShowPrintDialog)) {
            FormExit(form_);
            // Cleared so that the destructor does not release the handle a second time.
            form_ = nullptr;
            return false;
        }
        // All blocks share one record, so a value set for one block is also what any other block
        // with that field prints next.
        for (auto [band, block] : {std::pair{SETFIRSTHEADER, kJournalErstKopf},
                                   {SETHEADER, kJournalKopf},
                                   {SETFOOTER, kJournalFuss},
                                   {SETLASTFOOTER, kJournalEndFuss},
                                   {SETBLOCK, kJournalBuchung},
                                   {SETBLOCK, kJournalBuchungMemo},
                                   {SETBLOCK, kJournalZeile}})
            FormSetRecord(form_, band, block, record_.get());
        FormSetSysFields(main_, form_, title.c_str(), yearCurrency_, printCurrency_, FALSE, -1);
        // Set before the first header is printed, so that the first page already carries the
        // continued number.
        FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &firstPage);
        return true;
    }

    // Starts a page run with the text of its headers; a later run ends the
    // one before with its last footer.
    bool startRun(const std::string& periodText)
    {
        // The header block reads this field, so it has to be set before FormPrintHeader.
        SetFieldValue(record_.get(), f::tPeriodeBezeichnung, periodText.c_str());
        return FormPrintHeader(form_) != 0;
    }

    // The posting and its lines, amounts in the print currency; the copy
    // as printed comes back when printed is set (only the final journal of
    // Austria keeps it).
    bool print(const Posting& source, bool withMemo, bool journal, Posting* printed)
    {
        // Only the amounts in the year's currency are converted; the voucher amounts are printed
        // as stored, next to their own currency code.
        const Currency brutto = converted(source.brutto);
        tagWUXRECORD* r = record_.get();
        const Slots& fields = slots_;
        // The log leaves the journal number unset.
        if (journal) SetFieldValue(r, fields.journalNr, &source.journalNr);
        SetFieldValue(r, fields.buchungsNr, &source.nummer);
        SetFieldValue(r, fields.datum, &source.datum);
        SetFieldValue(r, fields.belegDatum, &source.belegDatum);
        SetFieldValue(r, fields.belegNr, source.belegNr.c_str());
        SetFieldValue(r, fields.konto, ktutils::AccountDisplayNumber(source.konto).c_str());
        SetFieldValue(r, fields.buchungsText, source.text.c_str());
        SetFieldValue(r, fields.brutto, &brutto.Cy());
        SetFieldValue(r, fields.belegBrutto, &source.belegBrutto.Cy());
        SetFieldValue(r, fields.belegWaehrung, CurrencyCode(source.belegWaehrung).c_str());
        SetFieldValue(r, fields.teilnehmer, &source.teilnehmer);
        // The memo block is chosen only for a posting that has a memo, even when memos are wanted.
        const bool memo = withMemo && !source.memo.empty();
        if (memo) {
            // The memo field takes the address of a text pointer, not the text itself, hence the
            // local variable.
            const char* text = source.memo.c_str();
            SetFieldValue(r, fields.memo, &text);
        }
        if (!FormPrintBlock(form_, memo ? kJournalBuchungMemo : kJournalBuchung)) return false;
        // Copying the whole posting first gives the copy the same number of lines, so the loop
        // below can replace their amounts by index.
        if (printed) {
            *printed = source;
            printed->brutto = brutto;
        }
        for (std::size_t i = 0; i < source.lines.size(); ++i) {
            // Converted once here, so that the printed line, the totals and the kept copy all use
            // the same rounded amounts.
            const Currency soll = converted(source.lines[i].soll);
            const Currency haben = converted(source.lines[i].haben);
            if (!printLine(source.lines[i], soll, haben)) return false;
            if (printed) {
                printed->lines[i].soll = soll;
                printed->lines[i].haben = haben;
            }
        }
        return true;
    }

    // The form's current page number.
    int page() const
    {
        int number = 0;
        // The form's other two results are not wanted here and are passed as null.
        FormGetInfo(form_, &number, nullptr, nullptr);
        return number;
    }

    // Last footer, the journal's with the grand total; output; true when
    // the output was produced.
    bool finish(bool grandTotal)
    {
        // Has to be bound before FormPrintFooter, which prints the last footer.
        if (grandTotal) FormSetRecord(form_, SETLASTFOOTER, kJournalGesamtsumme, record_.get());
        FormPrintFooter(form_);
        FormClose(form_);
        if (!FormPrint(form_)) return false;
        int produced = 0;
        FormGetInfo(form_, nullptr, nullptr, &produced);
        // A successful FormPrint is not enough: the run counts as done only if the form also
        // reports that output was produced.
        return produced != 0;
    }

    const Currency& totalSoll() const { return soll_; }
    const Currency& totalHaben() const { return haben_; }

private:
    // A line with its amounts in the print currency.
    bool printLine(const Line& line, const Currency& soll, const Currency& haben)
    {
        tagWUXRECORD* r = record_.get();
        const Slots& fields = slots_;
        SetFieldValue(r, fields.zeile, &line.lfdNr);
        SetFieldValue(r, fields.zeilenKonto, ktutils::AccountDisplayNumber(line.konto).c_str());
        SetFieldValue(r, fields.gegenKonto, ktutils::AccountDisplayNumber(line.gegenKonto).c_str());
        SetFieldValue(r, fields.soll, &soll.Cy());
        SetFieldValue(r, fields.haben, &haben.Cy());
        SetFieldValue(r, fields.stSchl, &line.stSchl);
        SetFieldValue(r, fields.buchArt, originText(line.flag).c_str());
        SetFieldValue(r, fields.zeilenBelegSoll, &line.belegSoll.Cy());
        SetFieldValue(r, fields.zeilenBelegHaben, &line.belegHaben.Cy());
        SetFieldValue(r, fields.zeilenWaehrung, CurrencyCode(line.belegWaehrung).c_str());
        if (!FormPrintBlock(form_, kJournalZeile)) return false;
        // Totals count a line once it is printed: a page footer that breaks
        // before the next block shows the lines above it. A side without an
        // amount leaves its totals as they are (a line is debit or credit).
        if (soll.Value() != 0) {
            // With debit lines of 100 and 50 the sum fields hold 100 after the first line and 150
            // after the second, so a page break between them shows 100.
            soll_ += soll;
            // The page footer and the end footer have separate fields for the same sum; both must
            // be kept up to date, as either footer may come next.
            for (const qvx::FieldSlot* total : {&fields.summeSoll, &fields.endSummeSoll})
                SetFieldValue(r, *total, &soll_.Cy());
        }
        if (haben.Value() != 0) {
            haben_ += haben;
            for (const qvx::FieldSlot* total : {&fields.summeHaben, &fields.endSummeHaben})
                SetFieldValue(r, *total, &haben_.Cy());
        }
        return true;
    }

    // The origin texts are loaded once per run: a run prints few kinds of
    // origin on many lines.
    const std::string& originText(DWORD flag)
    {
        auto at = origins_.find(flag);
        // The text is loaded only when the flag is new. The returned reference stays valid because
        // a std::map does not move its entries when others are added.
        if (at == origins_.end()) at = origins_.emplace(flag, print::OriginText(flag)).first;
        return at->second;
    }

    // Gives the amount back unchanged when both currencies are equal, when the year's currency is
    // unknown (-1) or when the conversion fails.
    Currency converted(const Currency& amount) const
    {
        if (yearCurrency_ == printCurrency_ || yearCurrency_ < 0) return amount;
        Currency value = amount;
        if (!value.DoConvert(yearCurrency_, printCurrency_)) return amount;
        // Each amount is rounded on its own, so the totals add up what the lines show: three lines
        // of 10.004 print as 10.00 each and sum to 30.00, not 30.01.
        value.Round(2, 0);
        return value;
    }

    // The fields a posting and its lines set, found once per run: a run sets
    // them for every posting.
    struct Slots {
        // Every slot that print and printLine use must be looked up here; a new field needs both a
        // member and a line in this constructor.
        explicit Slots(const tagWUXRECORD* r)
        {
            auto at = [r](WORD id) { return qvx::FindFieldSlot(r, id); };
            journalNr = at(f::tJouJournalNr);
            buchungsNr = at(f::tJouBuchungsNr);
            datum = at(f::tJouDatum);
            belegDatum = at(f::tJouBelegDatum);
            belegNr = at(f::tJouBelegNr);
            konto = at(f::tJouKonto);
            buchungsText = at(f::tJouBuchungsText);
            brutto = at(f::tJouBrutto);
            belegBrutto = at(f::tJouBelegBrutto);
            belegWaehrung = at(f::tJouBelegWaehrung);
            teilnehmer = at(f::tJouTeilnehmer);
            memo = at(f::tJouMemo);
            zeile = at(f::tJouZeile);
            zeilenKonto = at(f::tJouZeilenKonto);
            gegenKonto = at(f::tJouGegenKonto);
            soll = at(f::tJouSoll);
            haben = at(f::tJouHaben);
            stSchl = at(f::tJouStSchl);
            buchArt = at(f::tJouBuchArt);
            zeilenBelegSoll = at(f::tJouZeilenBelegSoll);
            zeilenBelegHaben = at(f::tJouZeilenBelegHaben);
            zeilenWaehrung = at(f::tJouZeilenWaehrung);
            summeSoll = at(f::tProtokollSummeSoll);
            endSummeSoll = at(f::tProtokollEndSummeSoll);
            summeHaben = at(f::tProtokollSummeHaben);
            endSummeHaben = at(f::tProtokollEndSummeHaben);
        }
        qvx::FieldSlot journalNr, buchungsNr, datum, belegDatum, belegNr, konto, buchungsText, brutto, belegBrutto,
            belegWaehrung, teilnehmer, memo;
        qvx::FieldSlot zeile, zeilenKonto, gegenKonto, soll, haben, stSchl, buchArt, zeilenBelegSoll, zeilenBelegHaben,
            zeilenWaehrung;
        qvx::FieldSlot summeSoll, endSummeSoll, summeHaben, endSummeHaben;
    };

    HWND main_;
    int yearCurrency_, printCurrency_;
    // Created from main_, which is therefore declared above it.
    qvx::RecordPtr record_{CreateRecord(main_, Instance(), kListRecord)};
    // Members are initialised in the order of their declaration, so this has to stay below
    // record_, whose fields it looks up.
    const Slots slots_{record_.get()};
    HFORM form_ = nullptr;
    // Sums over all periods of the run, in the print currency; a new page run does not reset them.
    Currency soll_, haben_;
    std::map<DWORD, std::string> origins_;
};

// The progress window of a long run; a cancel there ends the run. It shows
// every n-th posting (each posting in a run of up to kProgressUpdates),
// and the cancel is checked with each update.
class Progress {
public:
    // The maximum keeps the divisor in step at 1 or more: 500 postings give 500 / 1000 = 0 and so
    // 1, while 5000 give 5, an update for every fifth posting.
    Progress(HWND mainWindow, long count) : every_(std::max(1L, count / kProgressUpdates))
    {
        // A short run leaves the window null, and step then always lets it go on.
        if (count <= kProgressFrom) return;
        window_ = DlgCompOpen(mainWindow, kProgressStyle, Text(f::sJouFortschritt).c_str(), 0, count);
        format_ = Text(f::sJouFortschrittBuchung);
    }
    ~Progress()
    {
        if (window_) DlgCompClose(window_);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // False when the user cancelled.
    bool step(const Posting& p)
    {
        // The position is counted only while there is a window. It is tested before it is raised,
        // so with every_ at 5 the first, sixth and eleventh postings are shown, and the first one
        // appears at once.
        if (!window_ || position_++ % every_ != 0) return true;
        const std::string text = qvx::FormatText(format_.c_str(), static_cast<int>(p.nummer), p.konto.c_str(),
                                                 p.text.c_str());
        // Either call may report the cancel; after a failed text update the bar is not moved any
        // more.
        return DlgCompUpdateText(window_, text.c_str()) && DlgCompUpdate(window_, position_);
    }

private:
    HDLGCOMP window_ = nullptr;
    std::string format_;  // the text of a posting, loaded once per run
    long every_;          // postings per update
    long position_ = 0;   // postings stepped
};

void Inform(HWND mainWindow, UINT text) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, text); }

// The two ends of the range as packed period values, first and then last, in the order the query
// takes its parameters.
std::vector<qvx::SqlValue> Bounds(LONG year, LONG first, LONG last)
{
    return {static_cast<LONG>(MakePeriode(static_cast<unsigned>(first), static_cast<unsigned>(year))),
            static_cast<LONG>(MakePeriode(static_cast<unsigned>(last), static_cast<unsigned>(year)))};
}

int CurrencyOfYear(HWND mainWindow, LONG year)
{
    LONG currency = -1;
    // An unknown currency is passed on as -1, which JournalForm takes as a reason not to convert.
    if (!FibuGetInfo(mainWindow, year, ktutils::kInfoYearCurrency, &currency)) currency = -1;
    return static_cast<int>(currency);
}

// " (Periode 03/2001 bis 05/2001)" and the like.
std::string PeriodRangeText(LONG year, LONG first, LONG last)
{
    // The year is passed twice because the text names it at both ends of the range.
    return Formatted(f::sJouTitelPerioden, static_cast<int>(first), static_cast<int>(year), static_cast<int>(last),
                     static_cast<int>(year));
}

// ---------------------------------------------------------------- journal

class PostingJournalRun {
public:
    PostingJournalRun(HWND mainWindow, const JournalRequest& request) : main_(mainWindow), request_(request) {}

    // The steps build on each other: the counters give the first page and number, the print fills
    // marks_, and the marks are written last. Any false on the way leaves before WriteFinalMarks,
    // so a cancelled or failed run writes no marks.
    bool run()
    {
        // Also keeps the range within the counter vectors that readCounters goes through.
        if (request_.firstPeriod < 1 || request_.lastPeriod > ktmain2::kPeriods ||
            request_.firstPeriod > request_.lastPeriod) {
            Inform(main_, f::sJouKeineDaten);
            return false;
        }
        if (!readCounters()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sJouJahrFehlt, static_cast<int>(request_.year));
            return false;
        }
        std::int64_t count = 0;
        // The count decides about an empty range and sets the length of the progress bar.
        if (!dbGetNumberFromSQLEx(main_, sql::kJouAnzahl,
                                  Bounds(request_.year, request_.firstPeriod, request_.lastPeriod), &count))
            return false;
        // A single empty period that is also the last one printed has nothing to add. Any other
        // empty range goes on: with printing done through period 3, an empty period 4 still runs,
        // so that a final journal can mark it as done.
        if (count == 0 && request_.firstPeriod == request_.lastPeriod &&
            request_.firstPeriod == marks_.startPrintedThrough) {
            Inform(main_, f::sJouKeineDaten);
            return false;
        }
        const int yearCurrency = CurrencyOfYear(main_, request_.year);
        // A negative print currency stands for the year's own currency, and then nothing is
        // converted.
        const int printCurrency = request_.printCurrency < 0 ? yearCurrency : request_.printCurrency;
        JournalForm form(main_, yearCurrency, printCurrency);
        // Only a final journal can go without printing; for a trial run the option has no effect.
        const bool printing = !(request_.final && request_.withoutPrinting);
        if (printing && !form.open("Buchungsjournal", f::sJouJournal, Text(f::sJouJournal), nextPage_)) return false;
        // Has to be known before printPeriods, which keeps copies of the printed postings only
        // when it is set.
        marks_.austria = request_.final && KtGetLand(main_) == ktutils::kOesterreich;
        Progress progress(main_, static_cast<long>(count));
        if (!printPeriods(form, progress, printing)) return false;
        // Without produced output the run ends here, so the postings stay unmarked.
        if (printing && !form.finish(true)) return false;
        if (!request_.final) return true;
        // The user is asked whether the printout succeeded only if there was one; anything but yes
        // leaves the marks unwritten.
        if (printing && !confirmed()) return false;
        return journal::WriteFinalMarks(main_, marks_);
    }

private:
    PERIODE periodeOf(LONG period) const
    {
        return MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(request_.year));
    }

    // Numbers and prints the range's postings period by period and notes
    // what each period consumed. The reader's read transaction ends before
    // the output and the question that follow.
    bool printPeriods(JournalForm& form, Progress& progress, bool printing)
    {
        // The marks hold the last page used and the next free number at the start of a period; the
        // differences at its end are what the period consumed.
        int pageMark = nextPage_ - 1;
        DWORD numberMark = nextNumber_;
        std::vector<Posting> window;
        journal::RangeReader reader(main_, periodeOf(request_.firstPeriod), periodeOf(request_.lastPeriod),
                                    request_.sort);
        // Periods without postings are walked too and get an entry with 0 numbers in marks_.
        for (LONG q = request_.firstPeriod; q <= request_.lastPeriod; ++q) {
            if (printing &&
                !form.startRun(Formatted(f::sJouFuerPeriode, static_cast<int>(q), static_cast<int>(request_.year))))
                return false;
            auto printWindow = [&](std::vector<Posting>& postings) {
                for (Posting& p : postings) {
                    // A cancel in the progress window ends the walk before this posting takes a
                    // number.
                    if (!progress.step(p)) return false;
                    // Assigned before printing because both the form and the kept copy take the
                    // number from the posting. Numbers are given without printing as well.
                    p.journalNr = nextNumber_++;
                    Posting printed;
                    Posting* keep = marks_.austria ? &printed : nullptr;
                    if (printing && !form.print(p, request_.withMemo, true, keep)) return false;
                    // With no form to convert the amounts, the copy is the posting as read, in the
                    // year's currency.
                    if (keep && !printing) printed = p;
                    marks_.postings.push_back({p.nummer, p.journalNr, p.periode});
                    if (keep) marks_.printed.push_back(std::move(printed));
                }
                return true;
            };
            if (!reader.eachWindow(periodeOf(q), &window, printWindow)) return false;
            // Without printing the page stays at its mark, so each period reports 0 pages.
            const int pageNow = printing ? form.page() : pageMark;
            // A run that starts with number 41 and page 7 and ends the period with next number 51
            // on page 9 notes 51 - 41 = 10 numbers and 9 - 6 = 3 pages.
            marks_.periods.push_back({q, nextNumber_ - numberMark, static_cast<DWORD>(pageNow - pageMark)});
            pageMark = pageNow;
            numberMark = nextNumber_;
        }
        return true;
    }

    // The year's counters; the run continues after the numbers and pages
    // consumed through its first period. False when the year is missing.
    bool readCounters()
    {
        qvx::RecordPtr header(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenRead));
        if (!header || !ktutils::FindFiscalYear(header.get(), request_.year)) return false;
        marks_.year = request_.year;
        marks_.firstPeriod = request_.firstPeriod;
        marks_.lastPeriod = request_.lastPeriod;
        marks_.startPrintedThrough = qvx::LongField(header.get(), k::FKopfJournalGedrBis);
        // The vectors get their full size first because the loop passes the addresses of their
        // elements.
        marks_.startNumbers.assign(ktmain2::kPeriods, 0);
        marks_.startPages.assign(ktmain2::kPeriods, 0);
        DWORD numbers = 0, pages = 0;
        for (int i = 0; i < ktmain2::kPeriods; ++i) {
            GetVectorFieldValue(header.get(), k::FKopfJournalNr, i, &marks_.startNumbers[static_cast<std::size_t>(i)]);
            GetVectorFieldValue(header.get(), k::FKopfJournalSeite, i, &marks_.startPages[static_cast<std::size_t>(i)]);
            // Index i stands for period i + 1, so the first period's own counts are included and a
            // repeated period continues behind its earlier numbers. With 10, 20 and 5 used in
            // periods 1 to 3, a run from period 3 starts at 36.
            if (i < request_.firstPeriod) {
                numbers += marks_.startNumbers[static_cast<std::size_t>(i)];
                pages += marks_.startPages[static_cast<std::size_t>(i)];
            }
        }
        nextNumber_ = numbers + 1;
        nextPage_ = static_cast<int>(pages) + 1;
        marks_.firstJournalNr = nextNumber_;
        return true;
    }

    // Only yes counts; closing the question in another way leaves the journal unmarked.
    bool confirmed() const
    {
        return DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sDruckErfolgreich, Text(f::sJouDes).c_str(),
                         Text(f::sJouBuchungsjournals).c_str()) == IDYES;
    }

    HWND main_;
    JournalRequest request_;
    // Filled in stages by readCounters, run and printPeriods, and handed over whole at the end.
    journal::FinalMarks marks_;
    // Both starting values are replaced by readCounters before they are used.
    DWORD nextNumber_ = 1;
    int nextPage_ = 1;
};

// ---------------------------------------------------------------- log

std::string LogTitle(HWND mainWindow, const PostingLogRequest& r)
{
    std::string title;
    if (r.byPostingDate) {
        title = Text(f::sJouSitzungsprotokoll) + " " +
                Formatted(f::sJouTitelDaten, r.firstDate.day, r.firstDate.month, r.firstDate.year, r.lastDate.day,
                          r.lastDate.month, r.lastDate.year) +
                " ";
    } else {
        title = Text(f::sJouProtokoll) + " " + PeriodRangeText(r.year, r.firstPeriod, r.lastPeriod) + " ";
    }
    if (r.withMemo) title += Text(f::sJouMitNotizen) + " ";
    // Any participant number from 0 up is a filter and is named in the title; a negative one means
    // all participants.
    if (r.participant >= 0) title += Formatted(f::sJouTeilnehmer, static_cast<int>(r.participant));
    (void)mainWindow;
    return title;
}

bool ReadLogPostings(HWND mainWindow, const PostingLogRequest& r, std::vector<Posting>* out)
{
    // Posting dates are read in one call; the rest of the function walks the periods.
    if (r.byPostingDate) return journal::ReadPostingDates(mainWindow, r.firstDate, r.lastDate, out);
    out->clear();
    auto periodeOf = [&](LONG q) { return MakePeriode(static_cast<unsigned>(q), static_cast<unsigned>(r.year)); };
    std::vector<Posting> window;
    journal::RangeReader reader(mainWindow, periodeOf(r.firstPeriod), periodeOf(r.lastPeriod), JournalSort::ByNumber);
    for (LONG q = r.firstPeriod; q <= r.lastPeriod; ++q) {
        if (!reader.eachWindow(periodeOf(q), &window, [&](std::vector<Posting>& postings) {
                // Moved into the result because a log is filtered and checked for emptiness before
                // the form is opened; the window's postings are used up afterwards.
                for (Posting& p : postings) out->push_back(std::move(p));
                return true;
            }))
            return false;
    }
    return true;
}

}  // namespace

// The wait cursor is set around the whole run and taken back whatever its result.
bool PrintPostingJournal(HWND mainWindow, const JournalRequest& request)
{
    MouseWait();
    PostingJournalRun run(mainWindow, request);
    const bool done = run.run();
    MouseNormal();
    return done;
}

bool PrintPostingLog(HWND mainWindow, const PostingLogRequest& request)
{
    const bool badRange = request.byPostingDate ? DateCmp(&request.firstDate, &request.lastDate) > 0
                                                : request.firstPeriod > request.lastPeriod;
    std::vector<Posting> postings;
    // A reversed range skips the reading and ends in the same message as an empty log.
    if (!badRange && !ReadLogPostings(mainWindow, request, &postings)) return false;
    // Filtered before the test for emptiness, so a participant without postings gets the message
    // instead of an empty form.
    std::erase_if(postings,
                  [&](const Posting& p) { return request.participant >= 0 && p.teilnehmer != request.participant; });
    if (badRange || postings.empty()) {
        Inform(mainWindow, f::sJouKeineDaten);
        return false;
    }
    // A log by dates has no year of its own and takes that of the first posting; front() needs the
    // test for emptiness above.
    const LONG year = request.byPostingDate ? static_cast<LONG>(PeriodeGetJahr(postings.front().periode))
                                            : request.year;
    const int yearCurrency = CurrencyOfYear(mainWindow, year);
    const int printCurrency = request.printCurrency < 0 ? yearCurrency : request.printCurrency;
    JournalForm form(mainWindow, yearCurrency, printCurrency);
    const char* formName = request.byPostingDate ? "Sitzungsprotokoll" : "Buchungsprotokoll";
    if (!form.open(formName, request.byPostingDate ? f::sJouSitzungsprotokoll : f::sJouProtokoll,
                   LogTitle(mainWindow, request), 1) ||
        !form.startRun(""))
        return false;
    // Printed without journal number and without a kept copy, as a log leaves no marks.
    for (const Posting& p : postings)
        if (!form.print(p, request.withMemo, false, nullptr)) return false;
    return form.finish(false);
}

}  // namespace ktfibu

// Translates the flags of the call into a request. A zero info asks for the final journal, any
// other value for a trial run. Returns 0 when nothing was printed or marked, also after a cancel,
// and then sends no events.
LONG BuchungsJournalFromAblWiz(HWND mainWindow, LONG year, LONG firstPeriod, LONG lastPeriod, BOOL withMemo,
                               LONG printCurrency, BOOL info, BOOL byVoucherDate, BOOL withoutPrinting)
{
    ktfibu::JournalRequest request;
    request.year = year;
    request.firstPeriod = firstPeriod;
    request.lastPeriod = lastPeriod;
    request.withMemo = withMemo != 0;
    request.printCurrency = static_cast<int>(printCurrency);
    request.final = info == 0;
    request.sort = byVoucherDate ? ktfibu::JournalSort::ByVoucherDate : ktfibu::JournalSort::ByNumber;
    request.withoutPrinting = withoutPrinting != 0;
    if (!ktfibu::PrintPostingJournal(mainWindow, request)) return 0;
    // Open lists of postings show the new marks.
    DlgCustomEvent(mainWindow, -1, 1);
    DlgCustomEvent(mainWindow, 0, 0);
    return 1;
}
