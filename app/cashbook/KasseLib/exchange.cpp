/*
 * Moves cash book lines between registers through a pair of files, one for the lines and one for
 * their split rows, tied together by the split id. Each run sits in a single database transaction
 * opened by KabuExport or KabuImport, while ExportLaufen and ImportLaufen do the work and only
 * report how it ended. An export marks the lines it wrote, and a cancelled export keeps those
 * marks. An import is all or nothing: a refused line, a failed store or a cancel rolls back
 * everything. Imported lines get new running numbers and split ids, so they cannot collide with
 * stored ones.
 */
#include "KasseLib/exchange.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "KasseLib/balances.h"
#include "KasseLib/lines.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KasseLib/registers.h"
#include "KasseLib/voucher_types.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "db/db.h"
#include "db/export_file.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {

namespace {

// Export and import share this zero-terminated list, so a field added or moved here changes both
// the written format and what can be read back.
const WORD kZeilenFelder[] = {s::KbBelegNr,    s::KbBelegDate,       s::KbBelegArt,       s::KbBuchText,
                              s::KbEinnahme,   s::KbAusgabe,         s::KbStSchl,         s::KbTmpStProzSatz,
                              s::KbTmpStBetrag, s::KbTmpStArt,       s::KbTmpSachKto,     s::KbTmpSachKtoBez,
                              s::KbOpKontoNr,  s::KbOpNr,            s::KbOpSkontobetrag, s::KbOpRefNr,
                              s::KbTmpBuchPer, s::KbSplitID,         s::KbBelegWaehrung,  0};
// The split id must stay in this list, since SplitLesen groups the rows by it.
const WORD kSplitFelder[] = {s::KbSSplitID,  s::KbSKonto, s::KbSOPNr, s::KbSOPRefNr, s::KbSBetrag, s::KbSStBetrag,
                             s::KbSStSchl,  s::KbSStSeite, s::KbSStArt, s::KbSSkto, s::KbSRg, s::KbSRest, 0};

// Mode 0 creates a record without opening its table, which is what the import uses as a read
// buffer.
qvx::RecordPtr Record(HWND mainWindow, const char* table, int mode)
{
    return qvx::RecordPtr(mode ? dbCreateOpenRecord(mainWindow, Instance(), table, mode)
                               : CreateRecord(mainWindow, Instance(), table));
}

// Ends an export; false when it was never opened or its file could not be
// written.
bool Exit(HEXPORT& exp)
{
    // A handle that was never opened is not passed on, and clearing it afterwards keeps a second
    // call from closing it again.
    const bool ok = exp && ExportExit(exp);
    exp = nullptr;
    return ok;
}

// The export run inside its transaction: false on failure.
bool ExportLaufen(HWND mainWindow, const KassenDaten& d, PERIODE von, PERIODE bis, bool nurNeue,
                  const std::string& pfad, int format)
{
    qvx::RecordPtr zeile = Record(mainWindow, "$tKasBuch", ktutils::kOpenReadWrite);
    qvx::RecordPtr split = Record(mainWindow, "$tKasSplit", ktutils::kOpenRead);
    if (!zeile || !split ||
        !dbOpenQuerySQL(zeile.get(), ktutils::kOpenReadWrite, sql::kZeilenBereich,
                        {d.nummer, static_cast<std::int64_t>(von), static_cast<std::int64_t>(bis)}))
        return false;
    const long anzahl = dbGetRecordCount(zeile.get());
    // An empty range counts as a failure, so KabuExport rolls back and shows its error message.
    if (anzahl <= 0) return false;
    HEXPORT zeilen = ExportInit(mainWindow, pfad.c_str(), zeile.get(), format, EXPORT_WRITE, kZeilenFelder, 0);
    HEXPORT splits = ExportInit(mainWindow, SplitDateiName(pfad).c_str(), split.get(), format, EXPORT_WRITE,
                                kSplitFelder, 0);
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s::sExportTitel).c_str(), 0, anzahl);
    // All three handles are tested together only here, so whichever were opened still reach the
    // closing code below.
    bool ok = zeilen && splits && progress;
    long schritt = 0;
    for (BOOL more = ok && dbStepFirst(zeile.get()); ok && more; more = dbStepNext(zeile.get())) {
        // The break leaves ok true, so the caller commits the marks of the lines written so far; a
        // later run with nurNeue carries on with the rest.
        if (!DlgCompUpdate(progress, ++schritt)) break;  // cancelled: what is written stays
        KassenZeile z = ReadZeile(zeile.get());
        if (z.verarb == kGeloescht || !ZeileIsFull(z) || (nurNeue && z.exported)) continue;
        // The currency goes into the file with every line, because ZeilePruefen compares it with
        // that of the receiving register.
        qvx::SetLongField(zeile.get(), s::KbBelegWaehrung, d.waehrung);
        ok = ExportWrite(zeilen, zeile.get());
        if (ok && z.splitId != 0) {
            ok = dbOpenQuerySQL(split.get(), ktutils::kOpenRead, sql::kSplitZeilen, {z.splitId});
            for (BOOL row = ok && dbStepFirst(split.get()); ok && row; row = dbStepNext(split.get()))
                ok = ExportWrite(splits, split.get());
        }
        // The mark is stored only after the line and all its split rows were written, so a line
        // with a failed write is not skipped by the next run for new lines.
        qvx::SetLongField(zeile.get(), s::KbExported, 1);
        ok = ok && dbUpdate(zeile.get(), s::KbSchluessel1);
    }
    if (progress) DlgCompClose(progress);
    // Both results are taken separately before they are combined; joined in one condition, a
    // failure of the first would leave the second file open.
    const bool zeilenOk = Exit(zeilen);
    const bool splitsOk = Exit(splits);
    return ok && zeilenOk && splitsOk;
}

// The split rows of an import file, by the split id they carry there.
using SplitRows = std::map<LONG, std::vector<qvx::RecordPtr>>;

bool SplitLesen(HWND mainWindow, const std::string& pfad, int format, SplitRows* rows)
{
    // A missing file is no error yet: ImportLaufen complains only when a line with a split id
    // turns up.
    if (!std::filesystem::exists(pfad)) return false;
    qvx::RecordPtr buffer = Record(mainWindow, "$tKasSplit", 0);
    HEXPORT exp = buffer ? ExportInit(mainWindow, pfad.c_str(), buffer.get(), format, EXPORT_READ, kSplitFelder, 0)
                         : nullptr;
    if (!exp) return false;
    // The buffer is cleared before each read so that no value of the previous row carries over.
    for (ClearRecord(buffer.get()); ExportRead(exp, buffer.get()); ClearRecord(buffer.get())) {
        // Each row needs a record of its own, since the buffer is overwritten by the next read.
        qvx::RecordPtr row(CreateDuplicateRecord(buffer.get()));
        CopyRecord(row.get(), buffer.get());
        (*rows)[qvx::LongField(buffer.get(), s::KbSSplitID)].push_back(std::move(row));
    }
    // The loop ends alike at the end of the file and on a read error; the error code tells them
    // apart and has to be fetched before the handle is closed.
    const bool ok = ExportGetError(exp, FALSE) == 0;
    ExportExit(exp);
    return ok;
}

// What ends an import early.
struct ImportEnde {
    // A cancel is kept apart from a failure because KabuImport rolls back in both cases but
    // returns 1 for a cancel and 0 for a failure.
    bool abgebrochen = false;
    std::string fehler;  // empty: no failure
};

// The checks of one line before it is stored; the message when it is
// refused. Lines may not land in a period that takes no more entries.
std::string ZeilePruefen(HWND mainWindow, const KassenDaten& d, const KassenZeile& z, int n, bool opErlaubt)
{
    // The checks run in a fixed order and the first hit decides the message; n is the line's
    // position in the file, counted from 1.
    if (!opErlaubt && !z.opNr.empty()) return Formatted(s::sImportOpZeile, n);
    if (z.belegWaehrung != d.waehrung) return Formatted(s::sImportWaehrung, n);
    if (z.einnahme.Value() == 0 && z.ausgabe.Value() == 0) return Formatted(s::sImportKeinBetrag, n);
    PERIODE first = 0, last = 0;
    // Only an automatic register with the ledger installed is bound to the ledger's open periods;
    // otherwise the range is not even asked for.
    const bool offen = !d.isAuto || !FibuWasInstalled(mainWindow) ||
                       (KabuGetFirstLastBuchPeriode(mainWindow, &first, &last) && z.buchPer >= first &&
                        z.buchPer <= last);
    // The period gedrBis itself still takes entries, only earlier ones are refused.
    if (z.buchPer < d.gedrBis || !offen) return Formatted(s::sImportPeriode, n);
    // With every output null the call serves purely as a test that the voucher type exists.
    if (!GetBelegFields(mainWindow, z.belegArt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return Formatted(s::sImportBelegart, n, static_cast<int>(z.belegArt));
    return {};
}

ImportEnde ImportLaufen(HWND mainWindow, const KassenDaten& d, const std::string& pfad, int format, bool opErlaubt,
                        LONG* anzahl)
{
    const std::string splitPfad = SplitDateiName(pfad);
    SplitRows splitRows;
    const bool splitDa = SplitLesen(mainWindow, splitPfad, format, &splitRows);
    std::int64_t hoechste = 0;
    dbGetNumberFromSQLEx(mainWindow, sql::kSplitHoechste, {}, &hoechste);
    // New split ids are counted up from the highest stored one: 57 gives 58 for the first split
    // line. The floor of 1 makes 2 the lowest id given out and keeps clear of 0, which means no
    // split.
    LONG splitZaehler = static_cast<LONG>(std::max<std::int64_t>(hoechste, 1));
    qvx::RecordPtr buffer = Record(mainWindow, "$tKasBuch", 0);
    qvx::RecordPtr split = Record(mainWindow, "$tKasSplit", ktutils::kOpenReadWrite);
    HEXPORT exp =
        buffer ? ExportInit(mainWindow, pfad.c_str(), buffer.get(), format, EXPORT_READ, kZeilenFelder, 0) : nullptr;
    if (!exp || !split) {
        if (exp) ExportExit(exp);
        return {false, Text(s::sUnbekannterFehler)};
    }
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s::sImportTitel).c_str(), 0, 0);
    ImportEnde ende;
    // The last running number per period, read from the database when the period first appears and
    // counted on in memory from there: after 14 the next two lines get 15 and 16.
    std::map<PERIODE, LONG> lfdNr;
    for (int n = 1; ende.fehler.empty(); ++n) {
        ClearRecord(buffer.get());
        if (!ExportRead(exp, buffer.get())) {
            if (ExportGetError(exp, FALSE)) ende.fehler = ExportGetErrorText(exp);
            break;
        }
        KassenZeile z = ReadZeile(buffer.get());
        ende.fehler = ZeilePruefen(mainWindow, d, z, n, opErlaubt);
        if (!ende.fehler.empty()) break;
        // The side follows from the amounts in the file; a line with a nonzero receipt counts as a
        // receipt.
        z.isEinnahme = z.einnahme.Value() != 0;
        z.kasseNr = d.nummer;
        // The line enters as new and without a posting number, whatever its state was in the
        // register it came from.
        z.buchNr = 0;
        z.verarb = kNeu;
        if (!lfdNr.count(z.buchPer)) KabuReadLastData(mainWindow, z.buchPer, d.nummer, &lfdNr[z.buchPer]);
        z.lfdNr = ++lfdNr[z.buchPer];
        if (z.splitId != 0) {
            if (!splitDa) {
                ende.fehler = Formatted(s::sSplitDateiFehlt, splitPfad.c_str());
                break;
            }
            // The old id is needed to find the rows read from the file, while the line and its
            // rows are stored under the new one. With 57 as the highest stored id, file id 4
            // becomes 58 on both sides.
            const LONG alt = z.splitId;
            z.splitId = ++splitZaehler;
            for (const qvx::RecordPtr& row : splitRows[alt]) {
                CopyRecord(split.get(), row.get());
                // Has to follow CopyRecord, which brings the file's old id along.
                qvx::SetLongField(split.get(), s::KbSSplitID, z.splitId);
                if (!dbStore(split.get(), 0)) ende.fehler = Formatted(s::sImportZeileFehler, n);
            }
        }
        // A failed split row leaves its message in fehler, so the line itself is then not stored.
        if (ende.fehler.empty() && !StoreZeile(mainWindow, z)) ende.fehler = Formatted(s::sImportZeileFehler, n);
        if (!ende.fehler.empty()) break;
        // Without a progress window the import still runs, but it cannot be cancelled.
        if (progress && !DlgCompUpdateText(progress, (Text(s::sImportBelegNr) + z.belegNr).c_str())) {
            ende.abgebrochen = true;
            break;
        }
        ++*anzahl;
    }
    if (progress) DlgCompClose(progress);
    ExportExit(exp);
    return ende;
}

}  // namespace

std::string SplitDateiName(const std::string& zeilenDatei)
{
    // The search for the dot starts after the last slash, so dots in folder names do not count,
    // and the first dot of the file name decides: "out.d/kasse.txt" gives "out.d/kasseSpl.txt",
    // "a.b.txt" gives "aSpl.b.txt" and "kasse" gives "kasseSpl".
    const std::string::size_type slash = zeilenDatei.find_last_of("/\\");
    const std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
    const std::string::size_type dot = zeilenDatei.find('.', start);
    if (dot == std::string::npos) return zeilenDatei + "Spl";
    return zeilenDatei.substr(0, dot) + "Spl" + zeilenDatei.substr(dot);
}

}  // namespace kasse

using namespace kasse;

LONG KabuExport(HWND mainWindow, LONG kasse, PERIODE von, PERIODE bis, LONG nurNeue)
{
    char pfad[1024] = "";
    int format = EXPORT_TEXT;
    // Leaving the file dialog without a choice is not a failure, hence 1 and no message.
    if (!ExportGetFile(mainWindow, pfad, sizeof pfad, &format, EXPORT_WRITE)) return 1;
    KassenDaten d;
    GetKasseDaten(&d);
    d.nummer = kasse;
    if (dbBeginTrans(mainWindow)) {
        // A failed commit takes the same way out as a failed export. The rollback covers the marks
        // in the database; files already written are not removed here.
        if (ExportLaufen(mainWindow, d, von, bis, nurNeue != 0, pfad, format) && dbEndTrans(mainWindow)) return 1;
        dbAbortTrans(mainWindow);
    }
    Message(mainWindow, ktutils::kInfoBox, Text(s::sExportFehler));
    return 0;
}

LONG KabuImport(HWND mainWindow, LONG kasse, LONG opErlaubt, LONG* anzahl)
{
    LONG gezaehlt = 0;
    // Set to 0 up front and overwritten only after the commit, so a cancelled or failed import
    // never reports lines that were rolled back.
    if (anzahl) *anzahl = 0;
    char pfad[1024] = "";
    int format = EXPORT_TEXT;
    if (!ExportGetFile(mainWindow, pfad, sizeof pfad, &format, EXPORT_READ)) return 1;
    KassenDaten d;
    GetKasseDaten(&d);
    d.nummer = kasse;
    if (!dbBeginTrans(mainWindow)) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sUnbekannterFehler));
        return 0;
    }
    const ImportEnde ende = ImportLaufen(mainWindow, d, pfad, format, opErlaubt != 0, &gezaehlt);
    // The commit is attempted only for a run with neither message nor cancel.
    if (ende.fehler.empty() && !ende.abgebrochen && dbEndTrans(mainWindow)) {
        if (anzahl) *anzahl = gezaehlt;
        Message(mainWindow, ktutils::kInfoBox, Formatted(s::sImportErgebnis, static_cast<int>(gezaehlt)));
        return 1;
    }
    dbAbortTrans(mainWindow);
    if (ende.abgebrochen) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sImportAbbruch));
        return 1;
    }
    // An empty message at this point means that the run itself succeeded and the commit failed, so
    // the general error text stands in.
    Message(mainWindow, ktutils::kInfoBox, ende.fehler.empty() ? Text(s::sUnbekannterFehler) : ende.fehler);
    return 0;
}

namespace {

// Closes on either of its two export buttons and hands the button's number to Run, which is how
// KabuExportDialog learns whether all lines or only new ones are wanted.
class ExportDialog : public CDlg {
public:
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == kAlle || p->nItemID == kNurNeue) End(p->nItemID);
        return 0;
    }
    void SetCaption(const std::string& caption) { DlgSetCaption(m_hWnd, caption.c_str()); }

    // Both numbers must match the button items of the "KassenExport" dialog, otherwise a click
    // does not end it.
    static constexpr WORD kAlle = 3000;
    static constexpr WORD kNurNeue = 3001;
};

}  // namespace

LONG KabuExportDialog(HWND mainWindow)
{
    KassenDaten d;
    GetKasseDaten(&d);
    qvx::RecordPtr werte(CreateRecord(mainWindow, Instance(), "$tKbExport"));
    ExportDialog dialog;
    if (!werte || !dialog.Open(mainWindow, Instance(), "KassenExport")) return 0;
    if (KtGetLand(mainWindow) == ktutils::kOesterreich) {
        dialog.SetCaption(Text(s::sKassaExportTitel));
        dialog.SetItemValue(s::itExportJahrText, QVT_TEXT, Text(s::sKassaJahr).c_str());
    }
    LONG first = 0, last = 0;
    KabuGetFirstLastJahr(mainWindow, &first, &last);
    // Both periods start at the first one whose cash report is not printed,
    // or at the opening period when that is later.
    PERIODE start = d.gedrBis, eroeffnung = 0;
    KabuDateToPeriode(mainWindow, &d.eroeffDatum, &eroeffnung);  // the period is given with any result
    if (eroeffnung > start) start = eroeffnung;
    // A start with period number 0 is raised to 1, the lowest value the two period fields accept.
    const LONG periode = std::max<LONG>(1, static_cast<LONG>(PeriodeGetPeriode(start)));
    qvx::SetLongField(werte.get(), s::KbExpJahr, static_cast<LONG>(PeriodeGetJahr(d.buchPer)));
    qvx::SetLongField(werte.get(), s::KbExpVon, periode);
    qvx::SetLongField(werte.get(), s::KbExpBis, periode);
    dialog.SetRecord(werte.get());
    // The years known to the ledger bound the field: 2020 and 2024 give "$W[2020;2024]".
    dialog.SetItemFormat(s::KbExpJahr, ("$W[" + std::to_string(first) + ";" + std::to_string(last) + "]").c_str());
    // The upper bound of 12 keeps the closing period 13 out of the choice.
    dialog.SetItemFormat(s::KbExpVon, "$W[1;12]");
    dialog.SetItemFormat(s::KbExpBis, "$W[1;12]");
    const int code = dialog.Run();
    if (code != ExportDialog::kAlle && code != ExportDialog::kNurNeue) return 0;
    // Brings the user's entries back into the record; the fields read below would otherwise still
    // hold the preset values.
    dialog.GetRecord(werte.get());
    const auto jahr = static_cast<unsigned>(qvx::LongField(werte.get(), s::KbExpJahr));
    const PERIODE von = MakePeriode(static_cast<unsigned>(qvx::LongField(werte.get(), s::KbExpVon)), jahr);
    const PERIODE bis = MakePeriode(static_cast<unsigned>(qvx::LongField(werte.get(), s::KbExpBis)), jahr);
    // The export reports its own failures.
    KabuExport(mainWindow, d.nummer, von, bis, code == ExportDialog::kNurNeue ? 1 : 0);
    return 1;
}
