// The basics of the DATEV connection, the batches of the transfers and
// their protocol rows.
#include <cstdio>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu2.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2::datev {
namespace {

// Keeps the stored side of a transfer: the basics record, a row for a batch and the protocol rows
// tied to it by the batch number. LoadWork copies basics and batch into the context a run works
// on. StoreBatch then writes the batch row and puts the number it got into that context;
// StoreBatchCounts finds the row by this number, so it has to come later. The functions share
// nothing but the database: they open their own record and let its pointer release it on return.
// Deleting a batch takes its protocol along in one transaction.
qvx::RecordPtr Open(HWND main, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(main, Instance(), table, mode));
}

// The batches' table, made when the company has none yet, so that queries
// find it.
bool BatchTable(HWND main) { return Open(main, "$sVorlauf", ktutils::kOpenReadWrite) != nullptr; }

// Any value but 0 counts as set, so stored flags of 1 and -1 are equal wherever they are compared
// through this function, as DatevGleicheUebergabe does.
bool Flag(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id) != 0; }

void SetDate(tagWUXRECORD* r, WORD id, const tagKDATE& d) { SetFieldValue(r, id, &d); }

tagKDATE Today()
{
    tagKDATE d{};
    GetCurDate(&d);
    return d;
}

// "001" after "000": the medium number counted up as three digits.
std::string NextMedium(const std::string& medium)
{
    char text[8];
    // The text is read as a decimal number, so "009" gives "010" and a text without a leading
    // number gives "001". The remainder keeps the result at three digits: "999" goes back to
    // "000".
    std::snprintf(text, sizeof text, "%03ld", (std::atol(medium.c_str()) + 1) % 1000);
    return text;
}

// Batch 12 with settlement number 99 of the year 1996 becomes "12-0099/96". The layout matches the
// placeholder that DeleteBatch replaces in its question, so both have to change together.
std::string Designation(LONG batchNr, LONG settlementNr, LONG year)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lu-%04u/%02u", static_cast<unsigned long>(batchNr),
                  static_cast<unsigned>(settlementNr), static_cast<unsigned>(year % 100));
    return text;
}

std::string KindText(LONG kind)
{
    switch (kind) {
    case kLabels: return Text(f::sDatevArtBeschriftungen);
    case kMovements: return Text(f::sDatevArtBewegungen);
    case kTurnovers: return Text(f::sDatevArtUmsaetze);
    case kBalances: return Text(f::sDatevArtSalden);
    // A stored value outside the four kinds gets this text too, so a list line has a kind column
    // in any case.
    default: return Text(f::sDatevArtVortraege);
    }
}

}  // namespace

std::string ProtocolFile(HWND main)
{
    char path[260] = "", name[260] = "";
    // A failed query and an empty path both give an empty file name, which a caller has to expect.
    if (!GetMandantInfo(main, 0, path, name) || !*path) return "";
    std::string file = path;
    SetExtension(file, ".datev", 1);
    return file;
}

void LoadWork(Work& w, HWND main, const tagWUXRECORD* basics, tagWUXRECORD* batch)
{
    // Everything is reset first, including counters, chosen postings and the batch to send again.
    // A caller therefore sets those after this call, as DatevExport does.
    w = Work{};
    w.main = main;
    w.protocolFile = ProtocolFile(main);
    w.folder = qvx::TextField(basics, f::GrundZPfad);
    w.adviserName = qvx::TextField(basics, f::GrundBeraterName);
    w.adviserNr = qvx::TextField(basics, f::GrundBeraterNr);
    w.transferCode = qvx::TextField(basics, f::GrundDFVKuerzel);
    w.client = qvx::TextField(basics, f::GrundDatevMandant);
    w.obe = Flag(basics, f::GrundOBE);
    w.digitRule = qvx::LongField(basics, f::GrundKuerzen);
    w.referenceRule = qvx::LongField(basics, f::GrundVerweisRegel);
    w.logZero = Flag(basics, f::GrundNullUmsatz);
    w.collective = Flag(basics, f::GrundPersSammelKonto);
    w.createAccounts = Flag(basics, f::GrundKontenAnlegen);
    w.batchNr = qvx::LongField(batch, f::VorLfdNr);
    w.medium = qvx::TextField(batch, f::VorDTNr);
    w.journalPage = qvx::LongField(batch, f::VorPNSeite);
    w.settlementNr = qvx::LongField(batch, f::VorAbrechnungsNr);
    w.settlementYear = qvx::LongField(batch, f::VorAbrechnungsJahr);
    w.fromPeriod = qvx::LongField(batch, f::VorVonPeriode);
    w.toPeriod = qvx::LongField(batch, f::VorBisPeriode);
    w.fromDate = qvx::FieldValue<tagKDATE>(batch, f::VorVonDatum);
    w.toDate = qvx::FieldValue<tagKDATE>(batch, f::VorBisDatum);
    w.application = qvx::LongField(batch, f::VorAnwendungsNr);
    w.kind = qvx::LongField(batch, f::VorUebergabeVon);
    w.onlyJournal = Flag(batch, f::VorAusJournal);
    w.selected = Flag(batch, f::VorBuchAuswahl);
    w.reversal = Flag(batch, f::VorStornobuchungen);
    w.cumulate = Flag(batch, f::VorKumulieren);
    w.areas = qvx::LongField(batch, f::VorBereiche);
    w.labelBits = qvx::LongField(batch, f::VorBeschriftungen);
    w.suppressDouble = Flag(batch, f::VorPruefen);
    GetFieldValue(batch, f::VorBuchPeriode, &w.postingPeriod);
    // This is the trial flag the batch was stored with; DatevExport replaces it with the one it
    // was called with.
    w.trial = Flag(batch, f::VorProbelauf);
    // The batch keeps the collective setting its run worked with. DatevGleicheUebergabe compares
    // it later, so a change in the basics makes the next transfer count as a different one.
    qvx::SetLongField(batch, f::VorPersSammel, w.collective ? 1 : 0);
}

bool ReadBasics(HWND main, tagWUXRECORD* basics)
{
    qvx::RecordPtr r = Open(main, "$sGrundl", ktutils::kOpenRead);
    // The record with the lowest number is taken as the basics. The caller's record is left as it
    // was when there is none.
    if (!r || !dbGetFirst(r.get(), f::GrundLfdNr)) return false;
    CopyRecord(basics, r.get());
    return true;
}

bool StoreBasics(HWND main, tagWUXRECORD* basics)
{
    qvx::RecordPtr r = Open(main, "$sGrundl", ktutils::kOpenReadWrite);
    bool ok = r && dbBeginTrans(main);
    if (ok) {
        CopyRecord(r.get(), basics);
        // The new values are in the record before the key is looked up, and the look-up only
        // decides between update and insert. StoreBatchCounts works the other way round: it reads
        // the row with dbFind and sets its fields afterwards.
        ok = dbKeyFind(r.get(), f::GrundLfdNr) ? dbUpdate(r.get(), f::GrundLfdNr) : dbStore(r.get(), f::GrundLfdNr);
        // A failed write aborts the transaction and yields false through the comma expression; a
        // failed commit yields false as well. Both end in the warning below.
        ok = ok ? dbEndTrans(main) != FALSE : (dbAbortTrans(main), false);
    }
    if (!ok) DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevGrundlagenFehler);
    return ok;
}

bool LatestBatch(HWND main, tagWUXRECORD* batch, bool exportDirection)
{
    qvx::RecordPtr r(CreateRecord(main, Instance(), "$sVorlauf"));
    // Cleared before anything can fail, so a caller that gets false can fill in its defaults
    // without values left from an earlier batch.
    ClearRecord(batch);
    if (!r || !BatchTable(main) ||
        !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kVorlaeufe, {exportDirection ? 1 : 0})) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevVorlaufFehler);
        return false;
    }
    // The first row counts as the newest, which rests on the order of the query. No row at all is
    // no error and shows no message, unlike the failed query above.
    if (!dbStepFirst(r.get())) return false;
    CopyRecord(batch, r.get());
    return true;
}

void PrepareExportBatch(HWND main, tagWUXRECORD* batch)
{
    PERIODE periode = 0;
    FibuGetBuchPeriode(main, &periode);
    tagKDATE date{};
    if (!FibuGetBuchDatum(main, &date) || !date.year) date = Today();
    // Without a usable posting period the proposal is period 1 of the year of the posting date,
    // which is today's year when no posting date is set either.
    if (!PeriodeGetJahr(periode)) periode = MakePeriode(1, date.year);
    if (!LatestBatch(main, batch, true)) {
        const LONG year = PeriodeGetJahr(periode), period = PeriodeGetPeriode(periode);
        // These are starting values for the step below: a company's first export gets medium
        // "001", while settlement number 99 stays 99. The cleared record has no trial flag, so the
        // step is taken.
        SetFieldValue(batch, f::VorDTNr, "000");
        qvx::SetLongField(batch, f::VorAbrechnungsNr, 99);
        qvx::SetLongField(batch, f::VorPruefen, 1);
        qvx::SetLongField(batch, f::VorAbrechnungsJahr, year);
        qvx::SetLongField(batch, f::VorVonPeriode, period);
        qvx::SetLongField(batch, f::VorBisPeriode, period);
        SetDate(batch, f::VorVonDatum, date);
        SetDate(batch, f::VorBisDatum, date);
        SetDate(batch, f::VorUebergabeAm, Today());
    }
    // A trial wrote no file, so its medium and settlement number are still free and are proposed
    // again. After a real batch "004" becomes "005" and settlement number 70 becomes 1001.
    if (!Flag(batch, f::VorProbelauf)) {
        SetFieldValue(batch, f::VorDTNr, NextMedium(qvx::TextField(batch, f::VorDTNr)).c_str());
        qvx::SetLongField(batch, f::VorAbrechnungsNr, NextSettlementNumber(qvx::LongField(batch, f::VorAbrechnungsNr)));
    }
}

bool StoreBatch(Work& work, tagWUXRECORD* batch, tagWUXRECORD* basics, bool exportDirection)
{
    HWND main = work.main;
    BatchTable(main);
    qvx::RecordPtr stored(CreateRecord(main, Instance(), "$sVorlauf"));
    const LONG batchNr = qvx::LongField(batch, f::VorLfdNr);
    bool overwrite = false;
    if (stored && batchNr &&
        dbOpenQuerySQL(stored.get(), ktutils::kOpenRead, sql::kVorlaufSchluessel,
                       {exportDirection ? 1 : 0, qvx::LongField(batch, f::VorAbrechnungsJahr),
                        qvx::LongField(batch, f::VorAbrechnungsNr), batchNr}) &&
        dbStepFirst(stored.get()))
        overwrite = Flag(stored.get(), f::VorProbelauf);
    stored.reset();
    qvx::SetLongField(batch, f::VorExport, exportDirection ? 1 : 0);
    qvx::SetLongField(batch, f::VorProbelauf, work.trial ? 1 : 0);
    // A run that overwrites a trial row makes a new protocol, so an earlier print no longer
    // counts.
    qvx::SetLongField(batch, f::VorGedruckt, 0);
    SetDate(batch, f::VorUebergabeAm, Today());
    qvx::RecordPtr r = Open(main, "$sVorlauf", ktutils::kOpenReadWrite);
    bool ok = r != nullptr;
    if (ok) {
        CopyRecord(r.get(), batch);
        if (overwrite) {
            ok = dbKeyFind(r.get(), f::VorLfdNr) && dbUpdate(r.get(), f::VorLfdNr);
        } else {
            const DWORD none = 0;  // the store gives the next number
            SetFieldValue(r.get(), f::VorLfdNr, &none);
            ok = dbStore(r.get(), f::VorLfdNr);
        }
    }
    if (!ok) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevVorlaufSpeichern);
        return false;
    }
    // The row is copied back because the record may have got its number only on storing. On the
    // failure above the batch keeps its old number, though direction, trial flag and transfer date
    // are already set in it.
    CopyRecord(batch, r.get());
    work.batchNr = qvx::LongField(batch, f::VorLfdNr);
    // Only the record in memory changes here; putting the basics into the table is left to the
    // caller. Label batches do not touch the settlement number.
    if (exportDirection && work.kind != kLabels && basics)
        qvx::SetLongField(basics, f::GrundAbrechnungsNr, work.settlementNr);
    return true;
}

bool StoreBatchCounts(const Work& work, tagWUXRECORD* batch)
{
    qvx::RecordPtr r = Open(work.main, "$sVorlauf", ktutils::kOpenReadWrite);
    if (!r) return false;
    qvx::SetLongField(r.get(), f::VorLfdNr, work.batchNr);
    // The row is read by the number StoreBatch put into the context, so its other fields keep
    // their stored values. The caller's record is replaced only after the update has succeeded.
    if (!dbFind(r.get(), f::VorLfdNr)) return false;
    qvx::SetLongField(r.get(), f::VorSaetze, static_cast<LONG>(work.records));
    qvx::SetLongField(r.get(), f::VorFehler, static_cast<LONG>(work.problems));
    if (!dbUpdate(r.get(), f::VorLfdNr)) return false;
    CopyRecord(batch, r.get());
    return true;
}

bool DatevGleicheUebergabe(HWND main, const tagWUXRECORD* batch)
{
    qvx::RecordPtr r = Open(main, "$sVorlauf", ktutils::kOpenRead);
    if (!r) return false;
    qvx::SetLongField(r.get(), f::VorLfdNr, qvx::LongField(batch, f::VorLfdNr));
    // A trial never counts as a transfer to repeat, however equal its values are.
    if (!dbFind(r.get(), f::VorLfdNr) || Flag(r.get(), f::VorProbelauf)) return false;
    const tagWUXRECORD* s = r.get();
    auto same = [&](std::initializer_list<WORD> ids) {
        for (WORD id : ids)
            if (qvx::LongField(s, id) != qvx::LongField(batch, id)) return false;
        return true;
    };
    if (qvx::TextField(s, f::VorDTNr) != qvx::TextField(batch, f::VorDTNr)) return false;
    if (!same({f::VorAbrechnungsNr, f::VorPNSeite, f::VorAbrechnungsJahr, f::VorVonPeriode, f::VorBisPeriode,
               f::VorVonDatum, f::VorBisDatum, f::VorAnwendungsNr, f::VorUebergabeVon}) ||
        Flag(s, f::VorPruefen) != Flag(batch, f::VorPruefen))
        return false;
    auto sameFlags = [&](std::initializer_list<WORD> ids) {
        for (WORD id : ids)
            if (Flag(s, id) != Flag(batch, id)) return false;
        return true;
    };
    // Both records have the same kind by now, so either could be asked. Only the settings that
    // matter for that kind are compared: a movements batch is not told apart by its label bits.
    switch (qvx::LongField(s, f::VorUebergabeVon)) {
    case kLabels: return same({f::VorBeschriftungen});
    case kMovements:
        // Both batches agree on the selection flag before the areas are looked at. With postings
        // picked by hand the areas are ignored; otherwise they must match too.
        return sameFlags({f::VorAusJournal, f::VorStornobuchungen, f::VorPersSammel, f::VorBuchAuswahl}) &&
               (Flag(s, f::VorBuchAuswahl) || same({f::VorBereiche}));
    default: return sameFlags({f::VorKumulieren, f::VorPersSammel});
    }
}

bool DeleteProtocolRows(HWND main, LONG batchNr, LONG kind)
{
    // A batch without a number has no rows, which counts as success. No transaction is opened
    // here: DeleteBatch calls this within its own, the export before it starts one.
    if (!batchNr) return true;
    // Opening the table makes it when the company has none yet.
    if (!Open(main, kind == kLabels ? "$sBeschr" : "$sBuch", ktutils::kOpenReadWrite)) return false;
    return dbCommandSQL(main, kind == kLabels ? sql::kBeschrProtokollLoeschen : sql::kBuchProtokollLoeschen,
                        {batchNr}) != FALSE;
}

LONG DeleteBatch(HWND main, LONG batchNr)
{
    qvx::RecordPtr r = Open(main, "$sVorlauf", ktutils::kOpenReadWrite);
    if (!r) return 0;
    qvx::SetLongField(r.get(), f::VorLfdNr, batchNr);
    if (!dbFind(r.get(), f::VorLfdNr)) return 0;
    const LONG kind = qvx::LongField(r.get(), f::VorUebergabeVon);
    const std::string name = Designation(batchNr, qvx::LongField(r.get(), f::VorAbrechnungsNr),
                                         qvx::LongField(r.get(), f::VorAbrechnungsJahr));
    if (!Open(main, kind == kLabels ? "$sBeschr" : "$sBuch", ktutils::kOpenReadWrite)) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, f::sDatevProtokollZugriff);
        return 0;
    }
    const long rows = dbGetNumberFromSQL(
        main, kind == kLabels ? sql::kBeschrProtokollZeilen : sql::kBuchProtokollZeilen, {batchNr});
    if (rows > 0) {
        const bool unprinted = !Flag(r.get(), f::VorProbelauf) && !Flag(r.get(), f::VorGedruckt);
        std::string question = Text(unprinted ? f::sDatevLoeschenUngedruckt : f::sDatevLoeschenFrage);
        const auto slash = question.find("%lu-%04u/%02u");
        // The 13 characters are the length of the placeholder itself. The finished question is
        // then passed as an argument of "%s", so a percent sign left in it is not read as a
        // format.
        if (slash != std::string::npos) question.replace(slash, 13, name);
        if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, main, "%s", question.c_str()) != IDOK) return 0;
    }
    // The batch row and its protocol go together or not at all.
    HDLGCOMP progress = DlgCompOpen(main, 3, Text(f::sDatevVerarbeitungLaeuft).c_str(), 0, 0);
    if (progress) DlgCompUpdateText(progress, Text(f::sDatevBitteWarten).c_str());
    const auto done = [&](LONG result) {
        if (progress) DlgCompClose(progress);
        return result;
    };
    if (!dbBeginTrans(main)) return done(0);
    if (!dbDelete(r.get(), f::VorLfdNr) || !DeleteProtocolRows(main, batchNr, kind)) {
        dbAbortTrans(main);
        // The progress window is closed before the message opens, and the row deleted a moment ago
        // is back after the abort.
        done(0);
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, "%s\n%s", Text(f::sDatevVorlaufFehler).c_str(),
                  Text(f::sDatevAbbruch).c_str());
        return 0;
    }
    return done(dbEndTrans(main) ? 1 : 0);
}

std::vector<BatchLine> BatchLines(HWND main, bool exportDirection)
{
    std::vector<BatchLine> lines;
    qvx::RecordPtr r(CreateRecord(main, Instance(), "$sVorlauf"));
    if (!r || !BatchTable(main) ||
        !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kVorlaeufe, {exportDirection ? 1 : 0}))
        return lines;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        const tagWUXRECORD* b = r.get();
        const LONG nr = qvx::LongField(b, f::VorLfdNr);
        // The printed mark is asked first, so a trial whose protocol was printed shows that mark
        // and not "P".
        const char* mark = Flag(b, f::VorGedruckt) ? "\x02" : Flag(b, f::VorProbelauf) ? "P" : " ";
        const LONG page = qvx::LongField(b, f::VorPNSeite);
        char date[16] = "";
        const tagKDATE on = qvx::FieldValue<tagKDATE>(b, f::VorUebergabeAm);
        DateToStr(&on, date);
        // A journal page of 0 leaves its column empty but keeps the tab, so the columns after it
        // stay in place.
        std::string text = std::to_string(nr) + "\t" + mark + "\t" +
                           std::to_string(qvx::LongField(b, f::VorAbrechnungsJahr)) + "\t" +
                           std::to_string(qvx::LongField(b, f::VorAbrechnungsNr)) + "\t" +
                           qvx::TextField(b, f::VorDTNr) + "\t" + (page ? std::to_string(page) : "") + "\t" +
                           KindText(qvx::LongField(b, f::VorUebergabeVon)) + "\t" + date + "\t" +
                           std::to_string(qvx::LongField(b, f::VorSaetze)) + "\t" +
                           std::to_string(qvx::LongField(b, f::VorFehler));
        lines.push_back({nr, std::move(text)});
    }
    return lines;
}

}  // namespace ktfibu2::datev
