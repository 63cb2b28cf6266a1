// The housekeeping commands of order processing: old documents,
// evaluations and movement data deleted or reset as the user chose, and
// done orders purged before a key date. Each step runs in a transaction of
// its own; ledger documents and invoice-journal rows still within their
// retention stay, and the invoice numbers are never reset.
#include "AuftragLib/movement_data_purge.h"

#include <string>
#include <utility>
#include <vector>

#include "AuftragLib/deletion_rules.h"
#include "AuftragLib/document_deletion.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/queries.h"
#include "KtAbf/quantities.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {
namespace {

using namespace docfields;

std::string Load(UINT id) { return qvx::LoadFormatted(Instance(), id); }

std::string DateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

// The value starts as FALSE, so the box counts as ticked only when the dialog reports it so.
bool Checked(HWND dialog, WORD item)
{
    BOOL value = FALSE;
    DlgGetItemValue(dialog, item, QVT_BOOL, &value);
    return value != 0;
}

tagKDATE DateItem(HWND dialog, WORD item)
{
    tagKDATE date{};
    DlgGetItemValue(dialog, item, QVT_DATE, &date);
    return date;
}

// Going through the day number carries month and year: 1 March 2024 becomes 29 February 2024.
tagKDATE DayBefore(const tagKDATE& date)
{
    tagKDATE before{};
    JulianToDate(&before, DateToJulian(&date) - 1);
    return before;
}

// A step that failed or was cancelled rolls back and says so.
bool Abort(HWND mainWindow, bool cancelled)
{
    // Call this only after dbBeginTrans has succeeded. It returns false so that a step can leave
    // with its result directly.
    dbAbortTrans(mainWindow);
    DLLMsgBox(Instance(), kInfo, mainWindow, cancelled ? t::sAbgebrochen : t::sFehlerBeimLoeschen);
    return false;
}

// Clears stock, reservations or both in every article quantity row, all in one transaction: a
// cancel or a failed update halfway restores the rows already changed.
bool ResetQuantities(HWND mainWindow, HDLGCOMP progress, bool stock, bool reserved)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", kOpenReadWrite));
    if (!rows) return false;
    const long count = dbGetRecordCount(rows.get());
    if (count <= 0) return false;
    DlgCompReset(progress, Load(t::sMengenZuruecksetzen).c_str(), count);
    if (!dbBeginTrans(mainWindow)) return false;
    long step = 0;
    for (BOOL ok = dbGetFirst(rows.get(), k::ArtMengeNr); ok; ok = dbGetNext(rows.get(), k::ArtMengeNr)) {
        // A progress call that returns false means the user cancelled.
        if (!DlgCompUpdateText(progress, qvx::TextField(rows.get(), k::ArtMengeNr).c_str()) ||
            !DlgCompUpdate(progress, ++step))
            return Abort(mainWindow, true);
        if (stock) ClearField(rows.get(), k::ArtBestand);
        if (reserved) ClearField(rows.get(), k::ArtReserviert);
        // This must follow the clearing and precede the update, so that it works on the emptied
        // fields and its result is stored with them.
        ArtCalcVerfuegbar(rows.get());
        if (!dbUpdate(rows.get(), k::ArtMengeNr)) return Abort(mainWindow, false);
    }
    return dbEndTrans(mainWindow) != 0;
}

// Deletes the sales statistics dated before the key date.
bool DeleteStatistics(HWND mainWindow, HDLGCOMP progress, const tagKDATE& before)
{
    std::int64_t oldest = 0;
    // Without statistics, or when the oldest entry is later than the key date, the step ends with
    // false before a transaction is begun.
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kAeltesteStatistik, {}, &oldest) || oldest == 0 ||
        oldest > std::int64_t(DateToJulian(&before)))
        return false;
    // The progress range is the number of days from the oldest entry to the key date, so an oldest
    // entry 400 days back gives a range of 400.
    DlgCompReset(progress, Load(t::sStatistikLoeschen).c_str(), long(DateToJulian(&before) - oldest));
    if (!dbBeginTrans(mainWindow)) return false;
    // One statement deletes everything, so this is the only point where the user can still cancel.
    if (!DlgCompUpdate(progress, 0)) return Abort(mainWindow, true);
    if (!dbCommandSQL(mainWindow, sql::kStatistikVorLoeschen, {qvx::SqlValue(before)})) return Abort(mainWindow, false);
    // The result is ignored here: the deletion has been carried out and only the commit remains.
    DlgCompUpdate(progress, long(DateToJulian(&before) - oldest));
    return dbEndTrans(mainWindow) != 0;
}

bool ResetLastTurnover(HWND mainWindow, HDLGCOMP progress)
{
    // A single statement does the work, so the range is 1 and a cancel is noticed only before it
    // starts.
    DlgCompReset(progress, Load(t::sLetzterUmsatzZuruecksetzen).c_str(), 1);
    // Without a transaction nothing is changed, and the step counts as done.
    if (!dbBeginTrans(mainWindow)) return true;
    if (!DlgCompUpdate(progress, 0)) return Abort(mainWindow, true);
    if (!dbCommandSQL(mainWindow, sql::kLetzterUmsatzLoeschen, {qvx::SqlValue("D*")})) return Abort(mainWindow, false);
    return dbEndTrans(mainWindow) != 0;
}

// Every range starts again at number 1, except the invoices': their numbers
// are never issued twice.
bool ResetNumberRanges(HWND mainWindow)
{
    // Each range pairs its counter field with the letter its numbers begin with. The invoice
    // counter must stay out of this table.
    struct Range {
        WORD field;
        char letter;
    } ranges[] = {
        {k::FKAbfNrAngebot, 'O'}, {k::FKAbfNrAuftrag, 'A'},   {k::FKAbfNrLS, 'L'},
        {k::FKAbfNrProforma, 'P'}, {k::FKAbfNrAconto, 'C'},   {k::FKAbfNrAufmass, 'U'},
        {k::FKAbfNrPreisanfrage, 'F'},
    };
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) return false;
    for (const Range& range : ranges) {
        // The x only holds the place of the letter: the range with 'A' starts again at A000001.
        std::string first = "x000001";
        first[0] = range.letter;
        SetFieldValue(constants, range.field, first.c_str());
    }
    LogMsg(-1, "Auftragsbearbeitung: Nummernkreise zurückgesetzt; die Rechnungsnummern laufen bei %s weiter.",
           qvx::TextField(constants, k::FKAbfNrRechnung).c_str());
    // The loop changes only the constants record in memory; this call stores all the counters
    // together.
    return KtUpdateFKAbf(mainWindow) != 0;
}

// The printed rows of the invoice journal whose retention has ended.
bool DeletePrintedJournal(HWND mainWindow)
{
    // The date is taken once, so all rows are judged against the same day.
    tagKDATE today{};
    GetCurDate(&today);
    if (!dbBeginTrans(mainWindow)) return false;
    const bool ok = DeleteRowsWhere(mainWindow, "*RABuch", [&](tagWUXRECORD* row) {
        BOOL printed = FALSE;
        tagKDATE date{};
        GetFieldSzValue(row, "RADocOptGedruckt", &printed);
        GetFieldSzValue(row, "RADocDatum", &date);
        const tagKDATE end = RetentionEnd(date, kLedgerRetentionYears);
        // A row goes only when it is printed, has a valid date and its retention ended before
        // today; one whose retention ends today stays. The end computed from an invalid date does
        // no harm, because the validity test keeps that row.
        return printed && DateIsValid(&date) && DateCmp(&today, &end) > 0;
    });
    if (ok) return dbEndTrans(mainWindow) != 0;
    return Abort(mainWindow, false);
}

// What the user ticked. documentsBefore applies to the three document choices and statisticsBefore
// to the statistics alone; the other choices have no date.
struct Choice {
    bool doneOrders = false, allButOffers = false, offers = false;
    tagKDATE documentsBefore{};
    bool journal = false, statistics = false, lastTurnover = false;
    tagKDATE statisticsBefore{};
    bool stock = false, reserved = false, numbers = false, articleStats = false, turnover = false;

    // The dates are left out because the dialog presets them, so they say nothing about whether
    // anything was chosen. A new switch must be added here too, or choosing it alone would skip
    // the final question.
    bool any() const
    {
        return doneOrders || allButOffers || offers || journal || statistics || lastTurnover || stock || reserved ||
               numbers || articleStats || turnover;
    }
};

// Fills the choice from the dialog and returns true only on Ok; after a cancel it stays as the
// caller passed it.
bool ReadChoice(HWND mainWindow, Choice* c)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "DelBew", 0);
    if (!dialog) return false;
    tagKDATE today{};
    GetCurDate(&today);
    DlgSetItemValue(dialog, t::itDelVorgaengeDatum, QVT_DATE, &today);
    DlgSetItemValue(dialog, t::itDelStatistikDatum, QVT_DATE, &today);
    const bool ok = DlgDo(dialog) == IDOK;
    if (ok) {
        // Ties each tick box to its member so that one loop reads them all. A new choice needs a
        // row here as well as its place in any(), Summary and RunChoice.
        const std::pair<bool Choice::*, WORD> boxes[] = {
            {&Choice::doneOrders, t::itDelAuftraege},      {&Choice::allButOffers, t::itDelAlleVorgaenge},
            {&Choice::offers, t::itDelAngebote},           {&Choice::journal, t::itDelRABuch},
            {&Choice::statistics, t::itDelStatistik},      {&Choice::lastTurnover, t::itDelLetzterUmsatz},
            {&Choice::stock, t::itDelBestand},             {&Choice::reserved, t::itDelDisponiert},
            {&Choice::numbers, t::itDelNummernkreise},     {&Choice::articleStats, t::itDelArtikelstatistik},
            {&Choice::turnover, t::itDelTagesumsatz},
        };
        for (const auto& [member, item] : boxes) c->*member = Checked(dialog, item);
        c->documentsBefore = DateItem(dialog, t::itDelVorgaengeDatum);
        c->statisticsBefore = DateItem(dialog, t::itDelStatistikDatum);
    }
    // The items are read before this point because the dialog no longer exists afterwards.
    DlgClose(dialog);
    return ok;
}

// The two texts of the summary: documents and dates, then the data that
// is deleted or reset.
std::pair<std::string, std::string> Summary(const Choice& c)
{
    std::string documents, data;
    // The three document choices share one key date, so its text is made once, with the line break
    // included.
    const std::string before = DateText(c.documentsBefore) + "\n";
    if (c.doneOrders) documents += Load(t::sSummeAuftraege) + before;
    if (c.allButOffers) documents += Load(t::sSummeAlleVorgaenge) + before;
    if (c.offers) documents += Load(t::sSummeAngebote) + before + "\n";
    if (c.statistics) documents += Load(t::sSummeStatistik) + DateText(c.statisticsBefore) + "\n";
    if (c.lastTurnover) documents += Load(t::sSummeLetzterUmsatz);
    if (c.journal) data += Load(t::sSummeRABuch);
    if (c.stock) data += Load(t::sSummeBestand);
    if (c.reserved) data += Load(t::sSummeDisponiert);
    if (c.numbers) data += Load(t::sSummeNummernkreise);
    if (c.articleStats) data += Load(t::sSummeArtikelstatistik);
    if (c.turnover) data += Load(t::sSummeTagesumsatz);
    return {documents, data};
}

// The summary, then, when anything is to go, a second question whose
// default is No: what goes cannot be restored.
bool Confirmed(HWND mainWindow, const Choice& c)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "DelBewInfo", 0);
    if (!dialog) return false;
    const auto [documents, data] = Summary(c);
    DlgSetItemValue(dialog, t::itDelSummeVorgaenge, QVT_TEXT, documents.c_str());
    DlgSetItemValue(dialog, t::itDelSummeDaten, QVT_TEXT, data.c_str());
    const bool ok = DlgDo(dialog) == IDOK;
    DlgClose(dialog);
    if (!ok) return false;
    // With nothing ticked there is nothing to ask, and the result is true; RunChoice then runs no
    // step and reports success.
    return !c.any() || DLLMsgBox(Instance(), kYesNo | MB_DEFBUTTON2, mainWindow, t::sEndgueltigLoeschen) == IDYES;
}

// Runs the chosen steps one after another. A failed or cancelled step does not stop the later
// ones, and the result is true only when each chosen step succeeded.
bool RunChoice(HWND mainWindow, const Choice& c)
{
    bool ok = true;
    HDLGCOMP progress = DlgCompOpen(mainWindow, 3, Load(t::sBewegungsdatenLoeschen).c_str(), 0, 0);
    if (c.doneOrders || c.allButOffers || c.offers) {
        LONG kept = 0;
        // The step stands to the left of ok here and in the lines below. The other way round, &&
        // would skip the step once an earlier one had failed.
        ok = DeleteAllDocuments(mainWindow, progress, c.offers, c.doneOrders, c.allButOffers,
                                DayBefore(c.documentsBefore), &kept) &&
             ok;
        // Documents that had to stay are reported to the user with their count, whether or not the
        // step succeeded.
        if (kept > 0) DLLMsgBox(Instance(), kInfo, mainWindow, t::sAufbewahrtBehalten, long(kept));
    }
    if (c.journal) ok = DeletePrintedJournal(mainWindow) && ok;
    if (c.stock || c.reserved) ok = ResetQuantities(mainWindow, progress, c.stock, c.reserved) && ok;
    if (c.statistics) ok = DeleteStatistics(mainWindow, progress, c.statisticsBefore) && ok;
    if (c.lastTurnover) ok = ResetLastTurnover(mainWindow, progress) && ok;
    // The steps after this show no progress, so its window is closed first.
    if (progress) DlgCompClose(progress);
    if (c.numbers) ok = ResetNumberRanges(mainWindow) && ok;
    if (c.articleStats) ok = dbCommandSQL(mainWindow, sql::kArtikelstatistikLeeren) && ok;
    // The empty condition takes every row of the table.
    if (c.turnover) ok = DeleteRowsWhere(mainWindow, "*TUBuch", {}) && ok;
    return ok;
}

}  // namespace
}  // namespace auftraglib

using namespace auftraglib;

LONG DeleteABFDaten(HWND mainWindow)
{
    Choice choice;
    // The confirmation is shown only after the first dialog ended with Ok, and a refusal in either
    // gives 0. A failed step also gives 0, although the steps that succeeded stay committed.
    if (!ReadChoice(mainWindow, &choice) || !Confirmed(mainWindow, choice)) return 0;
    return RunChoice(mainWindow, choice) ? 1 : 0;
}

// Deletes the finished orders before a key date the user enters, after a further question. A
// cancel, an invalid date or a refusal gives 0 with nothing deleted.
LONG DeleteAuftrag(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "DelAuftrag", 0);
    if (!dialog) return 0;
    tagKDATE keyDate{};
    GetCurDate(&keyDate);
    DlgSetItemValue(dialog, t::itDelStichtag, QVT_DATE, &keyDate);
    const bool ok = DlgDo(dialog) == IDOK;
    if (ok) keyDate = DateItem(dialog, t::itDelStichtag);
    DlgClose(dialog);
    if (!ok || !DateIsValid(&keyDate) ||
        DLLMsgBox(Instance(), kYesNo, mainWindow, t::sOriginaleLoeschen) != IDYES)
        return 0;
    qvx::RecordPtr document(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", kOpenReadWrite));
    if (!document) return 0;
    // The ids are collected first and the documents deleted afterwards, so no row is deleted while
    // the query is still being read.
    std::vector<LONG> ids;
    dbEachRowSQL(mainWindow, sql::kFertigeAuftraegeVor, {qvx::SqlValue(std::int64_t(1)), qvx::SqlValue(keyDate)}, [&](const qvx::DbRow& row) {
        ids.push_back(LONG(row.integer(0)));
        return true;
    });
    for (LONG id : ids) {
        qvx::SetLongField(document.get(), k::ABFDocId, id);
        // The search also loads the row that DeleteDocument works on. An id no longer found is
        // passed over and does not count as a failure.
        if (!dbFind(document.get(), k::ABFDocId)) continue;
        // The first failure ends the run with 0; nothing here brings back the documents deleted
        // before it.
        if (!DeleteDocument(mainWindow, document.get(), TRUE)) return 0;
    }
    return 1;
}
