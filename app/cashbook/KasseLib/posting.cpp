#include "KasseLib/posting.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include "KasseLib/balances.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/registers.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/errors.h"
#include "ids/KasseLib.h"
#include "utils/progress.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {

namespace {

constexpr DWORD kFibuFehlt = 0x20;
constexpr DWORD kBuchungOpenFlags = ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen;
constexpr int kZahlArtKasse = 1;

ktfibu::FileLock& PostingLock()
{
    static ktfibu::FileLock lock;
    return lock;
}

bool IsPersonKonto(const std::string& konto) { return !konto.empty() && (konto[0] == 'D' || konto[0] == 'K'); }

// The line as a payment with its split rows through the payment posting;
// -1 when the split rows cannot be read (the line then posts on its own).
int SplitBuchen(HWND mainWindow, const KassenZeile& z, PERIODE periode, const std::string& kasseKonto, LONG waehrung,
                DWORD* buchungsNr)
{
    ktzvk::ZvkEinzelZahlung zahlung;
    zahlung.personKonto = z.sachKto;
    if (KabuReadSplit(mainWindow, z.splitId, &zahlung) <= 0) return -1;
    CKabuBuchung buchung;
    buchung.SetZahlungsrichtung(ktfibu::kZahlungsrichtungAuszug);
    buchung.buchFlag = kBuchFlagKasse;
    const int richtung = z.isEinnahme ? 1 : 2;
    if (!buchung.Init(mainWindow, "", kasseKonto.c_str(), "", "", z.belegDatum, periode, kZahlArtKasse, richtung,
                      nullptr, nullptr))
        return 0;
    if (z.betrag() < 0 && IsPersonKonto(z.sachKto)) zahlung.storno = true;
    buchung.SetBelegNr(z.belegNr.c_str());
    zahlung.belegNr = z.belegNr;
    zahlung.memo = z.memo;
    zahlung.buchText = z.buchText;
    buchung.SetIndividuellerBuchText(z.buchText.c_str());
    zahlung.Convert(waehrung);
    const int posted = buchung.BuchIt(&zahlung);
    if (posted) *buchungsNr = zahlung.GetBuchNr(1);
    // Ende shows the engine's message of a failed payment.
    return buchung.Ende() && posted ? 1 : 0;
}

// The cash balance at the end of the period with the period's lines given.
template <typename Zeilen>
Currency EndBestand(HWND mainWindow, PERIODE periode, const Zeilen& zeilen)
{
    Currency bestand;
    CalcSaldoKabu(mainWindow, periode, &bestand);
    KassenDaten d;
    GetKasseDaten(&d);
    for (const KassenZeile& z : zeilen)
        if (z.verarb != kGeloescht && DateToJulian(&z.belegDatum) >= DateToJulian(&d.eroeffDatum))
            bestand += z.einnahme - z.ausgabe;
    return bestand;
}

// The run's counts before it starts.
struct Vorschau {
    LONG neu = 0, geloescht = 0, geaendert = 0;
    LONG summe() const { return neu + geloescht + geaendert; }
};

Vorschau Zaehlen(const std::deque<KassenZeile>& zeilen)
{
    Vorschau v;
    for (const KassenZeile& z : zeilen) {
        if (z.verarb == kGeloescht)
            ++v.geloescht;
        else if (z.verarb == kNeu && ZeileIsFull(z))
            ++v.neu;
        else if ((z.verarb == kFehlerhaft || z.verarb == kGeaendert) && ZeileIsFull(z))
            ++v.geaendert;
    }
    return v;
}

// The last period whose journal is printed lies at or after the working
// period: the period takes no more postings. Its value into *gedruckt.
bool JournalGedruckt(HWND mainWindow, const KassenDaten& d, PERIODE* gedruckt)
{
    if (!FibuWasInstalled(mainWindow) || !d.isAuto) return false;
    LONG jahr = static_cast<LONG>(PeriodeGetJahr(d.buchPer)), periode = 0;
    if (!GetLastDruckPeriode(mainWindow, 1, &jahr, &periode) || periode == 0) return false;
    *gedruckt = MakePeriode(static_cast<unsigned>(periode), static_cast<unsigned>(jahr));
    return *gedruckt >= d.buchPer;
}

// The steps for a period whose journal is printed.
LONG GedrucktePeriode(HWND mainWindow, const KassenDaten& d, PERIODE gedruckt, const Vorschau& v, LONG silent)
{
    if (silent) return 1;
    if (v.geloescht || v.geaendert) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sJournalGedruckt));
        return 1;
    }
    if (!v.neu) return 1;
    const PERIODE ziel = KabuNextPeriode(gedruckt);
    PERIODE first = 0, last = 0;
    KabuGetFirstLastBuchPeriode(mainWindow, &first, &last);
    if (ziel >= last) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sJournalGedrucktFrage));
        return 1;
    }
    LONG uebertragen = 1;
    if (!AskWhenBuchJournalPrint(mainWindow, &uebertragen)) return 1;
    if (uebertragen && !KabuCheckUebertrag(mainWindow, d.nummer, d.buchPer)) {
        Message(mainWindow, ktutils::kWarningBox, Text(s::sUebertragNegativ));
        return 1;
    }
    if (KabuZeilenVerschieben(mainWindow, d.nummer, d.buchPer, ziel, uebertragen)) return 1;
    Message(mainWindow, ktutils::kWarningBox, Text(s::sUebertragFehler));
    return 0;
}

// What became of the lines of a posting run.
struct Lauf {
    BuchungsZaehler zaehler;
    bool fehler = false;      // a line failed
    bool rueckOk = true;      // every line was written back
    bool abgebrochen = false;
    int dbFehler = 0;
    std::string fehlerText;   // of a posting that could not be removed
    LONG fehlerLfdNr = -1;    // the failing line and its number before the run
    DWORD alteBuchNr = 0;
};

// Whether the run takes the line: deleted, or complete and not posted yet
// or changed since (not with onlyDeleted).
bool ZuBearbeiten(const KassenZeile& z, LONG onlyDeleted)
{
    if (z.verarb == kGeloescht) return true;
    const bool offen = z.verarb == kNeu || z.verarb == kFehlerhaft || z.verarb == kGeaendert;
    return offen && !onlyDeleted && ZeileIsFull(z);
}

// Whether the lines read before the run are the lines as stored: the table's
// stamp at the start of the run is the one taken before the read, and since
// then only the run's own writes changed rows of it (counted around each).
// Else every line is found again and taken as stored now.
class Unveraendert {
public:
    Unveraendert(tagWUXRECORD* zeilen, const std::optional<DbTableStamp>& gelesen) : zeilen_(zeilen)
    {
        const std::optional<DbTableStamp> jetzt = dbTableStamp(zeilen);
        if (gelesen && jetzt && *gelesen == *jetzt) erwartet_ = jetzt->changes;
    }
    bool jetzt() const { return erwartet_ && dbTableChanges(zeilen_) == *erwartet_; }
    // Writes through `schreiben`; what it changes counts as the run's own
    // when nothing else changed the table before it.
    template <typename F>
    bool eigene(F&& schreiben)
    {
        const bool vorher = jetzt();
        const bool ok = schreiben();
        if (vorher)
            erwartet_ = dbTableChanges(zeilen_);
        else
            erwartet_.reset();
        return ok;
    }

private:
    tagWUXRECORD* zeilen_;
    std::optional<std::uint64_t> erwartet_;
};

// The records the run writes the lines through, opened in its transaction.
struct ZeilenZugriff {
    ZeilenZugriff(HWND mainWindow, const KassenDaten& d, const GeleseneZeilen& gelesen)
        : cursor(mainWindow, d.nummer, d.buchPer), marke(mainWindow), unveraendert(marke.record(), gelesen.stand)
    {
    }
    ZeilenCursor cursor;
    ZeilenMarke marke;
    Unveraendert unveraendert;
};

// A line marked '*': its posting goes (unless another line carries the
// same number), then the line with its split rows. The counter of the
// line, null when it failed.
LONG* ZeileEntfernen(HWND mainWindow, BUCHHANDLE h, ZeilenZugriff& zugriff, const KassenZeile& z, Lauf& lauf)
{
    if (z.buchNr && BuchungDoesExist(h, z.buchNr, z.buchPer) && KabuCheckBuchNr(mainWindow, z.buchNr) &&
        !BuchungRemove(h, z.buchNr, z.buchPer)) {
        lauf.fehler = true;
        BuchungGetError(h, &lauf.fehlerText);
        return nullptr;
    }
    lauf.rueckOk = zugriff.unveraendert.eigene([&] { return zugriff.cursor.remove(); });
    return lauf.rueckOk ? &lauf.zaehler.geloescht : nullptr;
}

// Posts the line of the row and writes its mark and number into the row.
LONG* ZeileBuchen(HWND mainWindow, BUCHHANDLE h, ZeilenZugriff& zugriff, const KassenZeile& z, std::int64_t rowid,
                  const KassenDaten& d, Lauf& lauf)
{
    DWORD nummer = z.buchNr;
    const LONG result = KabuZeileBuchen(mainWindow, z, d.buchPer, d.konto, d.waehrung, h, &nummer);
    if (result != 1 && result != 2) {
        lauf.fehler = true;
        lauf.fehlerLfdNr = z.lfdNr;
        lauf.alteBuchNr = z.buchNr;
        return nullptr;  // the line is marked after the roll-back
    }
    lauf.rueckOk = zugriff.unveraendert.eigene([&] { return zugriff.marke.setzen(rowid, kGebucht, nummer); });
    if (!lauf.rueckOk) {
        lauf.dbFehler = dbErrorState(mainWindow);
        return nullptr;
    }
    return result == 1 ? &lauf.zaehler.gebucht : &lauf.zaehler.aktualisiert;
}

// Works through the lines read before the run, each as it is stored now.
// Every line lies in a savepoint of the handle's transaction: a failing line
// goes back whole (posting, balances, number and mark), the lines before it
// stay and commit with the handle at the end of the run.
void Durchlaufen(HWND mainWindow, BUCHHANDLE h, const KassenDaten& d, const GeleseneZeilen& gelesen, LONG onlyDeleted,
                 HDLGCOMP progress, Lauf& lauf)
{
    ZeilenZugriff zugriff(mainWindow, d, gelesen);
    long schritt = 0;
    for (std::size_t i = 0; i < gelesen.zeilen.size(); ++i) {
        const KassenZeile& vorher = gelesen.zeilen[i];
        if (lauf.fehler || !lauf.rueckOk) break;
        if (!DlgCompUpdate(progress, schritt)) {
            lauf.abgebrochen = true;
            break;
        }
        if (!ZuBearbeiten(vorher, onlyDeleted)) continue;
        if (!BuchungStepBegin(h)) {
            lauf.rueckOk = false;
            break;
        }
        // A line to post is taken as read while the table is unchanged; a
        // deleted one, and every line after a change, is found again.
        KassenZeile gefunden;
        const KassenZeile* z = &vorher;
        std::int64_t rowid = gelesen.rowids[i];
        if (vorher.verarb == kGeloescht || !zugriff.unveraendert.jetzt()) {
            z = zugriff.cursor.seek(vorher, &gefunden) ? &gefunden : nullptr;
            rowid = qvx::dbGetRowId(zugriff.cursor.record());
        }
        LONG* gezaehlt = nullptr;
        if (!z)
            lauf.rueckOk = false;
        else if (ZuBearbeiten(*z, onlyDeleted))
            gezaehlt = z->verarb == kGeloescht ? ZeileEntfernen(mainWindow, h, zugriff, *z, lauf)
                                               : ZeileBuchen(mainWindow, h, zugriff, *z, rowid, d, lauf);
        const bool ok = !lauf.fehler && lauf.rueckOk;
        if (BuchungStepEnd(h, ok ? 1 : 0)) {
            if (gezaehlt) ++*gezaehlt;
        } else if (ok) {
            lauf.rueckOk = false;
        }
        ++schritt;
    }
}

// Marks the failing line 'F' with the posting number it had before.
void FehlerMarkieren(HWND mainWindow, const KassenDaten& d, const Lauf& lauf)
{
    ZeilenCursor cursor(mainWindow, d.nummer, d.buchPer);
    KassenZeile z;
    for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) {
        if (z.lfdNr != lauf.fehlerLfdNr) continue;
        z.verarb = kFehlerhaft;
        z.buchNr = lauf.alteBuchNr;
        cursor.update(z);
        return;
    }
}

LONG Buchen(HWND mainWindow, KassenDaten d, const GeleseneZeilen& zeilen, const Vorschau& v, LONG silent,
            LONG onlyDeleted, BuchungsZaehler* out)
{
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s::sBuchen).c_str(), 0, v.summe());
    if (!progress) return 0;
    if (!SemWaitKabu(mainWindow)) {
        DlgCompClose(progress);
        Message(mainWindow, ktutils::kInfoBox, Text(s::sBuchungslaufAbbruch));
        return 0;
    }
    BUCHHANDLE h = nullptr;
    if (!BuchungOpen(mainWindow, kBuchungOpenFlags, &h)) {
        SemFreeKabu(mainWindow);
        DlgCompClose(progress);
        return 0;
    }
    Lauf lauf;
    Durchlaufen(mainWindow, h, d, zeilen, onlyDeleted, progress, lauf);
    // One synced commit for every line done, before the run reports them; a
    // failing line went back with its savepoint. A commit that fails keeps
    // nothing, so the run reports no line done.
    if (!BuchungClose(h, 1)) {
        lauf.zaehler = {};
        lauf.rueckOk = false;
    }
    if (lauf.fehlerLfdNr >= 0) FehlerMarkieren(mainWindow, d, lauf);
    lauf.zaehler.fehlerhaft = lauf.fehler ? 1 : 0;
    SemFreeKabu(mainWindow);
    DlgCompClose(progress);
    if (lauf.abgebrochen) Message(mainWindow, ktutils::kInfoBox, Text(s::sBuchungslaufAbbruch));
    if (out) *out = lauf.zaehler;
    const BuchungsZaehler& c = lauf.zaehler;
    if (!lauf.fehler && lauf.rueckOk) {
        if (silent) return 1;
        ShowBuchInfo(mainWindow, c.gebucht, c.aktualisiert, c.geloescht, c.fehlerhaft);
        SetKasseDaten(d);
        StoreKasse(mainWindow);
        return 1;
    }
    if (!lauf.fehler) {
        Message(mainWindow, ktutils::kInfoBox,
                Text(lauf.dbFehler == DBERR_DUPLICATE ? s::sZaviGeloescht : s::sVerarbeitungsFehler));
        if (silent) return 1;
        StoreKasse(mainWindow);
        return 0;
    }
    if (!lauf.fehlerText.empty()) Message(mainWindow, ktutils::kInfoBox, lauf.fehlerText);
    if (silent) return 1;
    ShowBuchInfo(mainWindow, c.gebucht, c.aktualisiert, c.geloescht, c.fehlerhaft);
    return lauf.rueckOk ? 1 : 0;
}

}  // namespace

int CKabuBuchung::SetBelegNr(const char* nummer)
{
    if (!nummer || std::strlen(nummer) >= 20) return 0;
    return SetAuszugNr(nummer);
}

Currency KabuEndBestand(HWND mainWindow, LONG kasse, PERIODE periode)
{
    return EndBestand(mainWindow, periode, ReadZeilen(mainWindow, kasse, periode));
}

}  // namespace kasse

using namespace kasse;

LONG KabuZeileBuchen(HWND mainWindow, const KassenZeile& z, PERIODE periode, const std::string& kasseKonto,
                     LONG waehrung, BUCHHANDLE h, DWORD* buchungsNr)
{
    if (!buchungsNr) return 0;
    if (*buchungsNr && BuchungDoesExist(h, *buchungsNr, periode))
        return BuchungChange(h, *buchungsNr, periode, z.belegNr.c_str(), z.belegDatum, z.buchText.c_str(),
                             z.memo.c_str(), 0)
                   ? 2
                   : 3;
    if (z.splitId != 0) {
        // A line whose split cannot be posted is refused rather than posted
        // with the cash account on both sides.
        const int split = SplitBuchen(mainWindow, z, periode, kasseKonto, waehrung, buchungsNr);
        if (split >= 0) return split;
    }
    const bool einnahme = z.isEinnahme;
    const std::string& gegen = z.sachKto;
    const char stSeite = einnahme || IsPersonKonto(gegen) ? 'H' : 'S';
    const int opArt = gegen.empty() ? 0 : gegen[0] == 'D' ? 4 : gegen[0] == 'K' ? 2 : 0;
    // The engine takes the net amount and adds the line's tax to it.
    const bool mitSteuer = z.stArt == 'U' || z.stArt == 'V';
    const Currency netto = mitSteuer ? z.betrag() - z.stBetrag : z.betrag();
    const tagCY steuer = z.stBetrag.Cy();
    const tagCY skonto = z.opSkonto.Cy();
    const DWORD nummer = BuchungWriteSingleSatz(
        h, buchungsNr, kBuchFlagKasse, periode, z.belegNr.c_str(), z.belegDatum, z.buchText.c_str(), z.memo.c_str(),
        einnahme ? kasseKonto.c_str() : gegen.c_str(), einnahme ? gegen.c_str() : kasseKonto.c_str(), netto.Cy(),
        z.stArt, stSeite, z.stSchl, &steuer, opArt, z.opNr.c_str(), &skonto, z.opRefNr.c_str(), 0, nullptr, nullptr,
        nullptr, 0, waehrung);
    if (nummer) return 1;
    BuchungGetError(h, nullptr);
    return 0;
}

LONG KabuBuchen(HWND mainWindow, LONG silent, LONG balanceOk, LONG ask, LONG onlyDeleted, BuchungsZaehler* zaehler)
{
    if (zaehler) *zaehler = {};
    KassenDaten d;
    GetKasseDaten(&d);
    if (d.konto.empty() || (GetAppFlags(mainWindow) & kFibuFehlt)) return 1;
    if (ask && Message(mainWindow, ktutils::kYesNoBox, Text(s::sJetztBuchen)) != IDYES) return 1;
    // The period's lines, read once for the balance, the counts and the run.
    const GeleseneZeilen gelesen = ReadZeilenMitStand(mainWindow, d.nummer, d.buchPer);
    // A posting never takes the cash balance below zero.
    const bool negativ = !balanceOk || EndBestand(mainWindow, d.buchPer, gelesen.zeilen) < 0;
    if (negativ && !d.darfNegativ) {
        Message(mainWindow, ktutils::kWarningBox, Text(s::sBestandUnterschritten));
        return 1;
    }
    const Vorschau v = Zaehlen(gelesen.zeilen);
    PERIODE gedruckt = 0;
    if (JournalGedruckt(mainWindow, d, &gedruckt)) return GedrucktePeriode(mainWindow, d, gedruckt, v, silent);
    return Buchen(mainWindow, d, gelesen, v, silent, onlyDeleted, zaehler);
}

LONG SemWaitKabu(HWND mainWindow)
{
    ktfibu::FileLock& lock = PostingLock();
    const std::string path = CompanyLockPath(CompanyFile(mainWindow), "KBucht.sem");
    CProgressDlg wait(s::sBitteWarten, Instance());
    bool shown = false;
    for (;;) {
        int error = 0;
        const int taken = lock.tryLock(path, &error);
        if (taken > 0) return 1;
        if (taken < 0) {
            Message(mainWindow, ktutils::kInfoBox, Formatted(s::sSperrdateiFehler, error, path.c_str()));
            return 0;
        }
        if (!shown) {
            wait.Create(mainWindow);
            wait.SetStatus(Text(s::sWartenAufFreigabe).c_str());
            shown = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (wait.CheckCancelButton()) return 0;
    }
}

void SemFreeKabu(HWND) { PostingLock().unlock(); }

LONG KabuJournalGedruckt(HWND mainWindow, PERIODE* gedruckt)
{
    KassenDaten d;
    GetKasseDaten(&d);
    PERIODE letzte = 0;
    const bool ja = JournalGedruckt(mainWindow, d, &letzte);
    if (gedruckt) *gedruckt = letzte;
    return ja ? 1 : 0;
}

LONG KabuCheckUebertrag(HWND mainWindow, LONG kasse, PERIODE periode)
{
    Currency bestand = KabuEndBestand(mainWindow, kasse, periode);
    if (bestand < 0) return 0;
    for (const KassenZeile& z : ReadZeilen(mainWindow, kasse, periode))
        if (z.verarb == kNeu) bestand -= z.einnahme - z.ausgabe;
    return bestand < 0 ? 0 : 1;
}

LONG KabuZeilenVerschieben(HWND mainWindow, LONG kasse, PERIODE periode, PERIODE ziel, LONG uebertragen)
{
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s::sUebertragen).c_str(), 0, 0);
    if (!progress) return 0;
    if (!dbBeginTrans(mainWindow)) {
        DlgCompClose(progress);
        return 0;
    }
    LONG next = 0;
    KabuReadLastData(mainWindow, ziel, kasse, &next);
    ZeilenCursor cursor(mainWindow, kasse, periode);
    bool ok = cursor.ok();
    KassenZeile z;
    for (bool more = ok && cursor.first(&z); ok && more; more = cursor.next(&z)) {
        if (z.verarb != kNeu) continue;
        if (uebertragen) {
            KassenZeile moved = z;
            moved.buchPer = ziel;
            moved.lfdNr = ++next;
            ok = StoreZeile(mainWindow, moved) && dbDeleteCurr(cursor.record(), s::KbSchluessel1);
        } else {
            ok = cursor.remove();
        }
    }
    ok = ok && dbEndTrans(mainWindow);
    if (!ok) dbAbortTrans(mainWindow);
    DlgCompClose(progress);
    return ok ? 1 : 0;
}

LONG UnBuchKabu(HWND mainWindow, BuchungsZaehler* zaehler)
{
    if (!SemWaitKabu(mainWindow)) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sBuchungslaufAbbruch));
        return 0;
    }
    KassenDaten d;
    GetKasseDaten(&d);
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(s::sFibuUebergabe).c_str(), 0, 0);
    BUCHHANDLE h = nullptr;
    if (!progress || !BuchungOpen(mainWindow, kBuchungOpenFlags, &h)) {
        if (progress) DlgCompClose(progress);
        SemFreeKabu(mainWindow);
        return 0;
    }
    BuchungsZaehler c;
    bool rueckOk = true;
    ZeilenCursor cursor(mainWindow, d.nummer, d.buchPer);
    KassenZeile z;
    int n = 0;
    for (bool ok = cursor.first(&z); ok && rueckOk; ok = cursor.next(&z)) {
        DlgCompUpdateText(progress, Formatted(s::sVerarbeiteZeile, n++).c_str());
        if (z.verarb == kUebernommen) continue;
        if (z.buchNr && BuchungDoesExist(h, z.buchNr, d.buchPer) && !BuchungRemove(h, z.buchNr, d.buchPer)) {
            ++c.fehlerhaft;
            continue;
        }
        z.verarb = kNeu;
        z.buchNr = 0;
        rueckOk = cursor.update(z);
        if (rueckOk) ++c.gebucht;
    }
    DlgCompClose(progress);
    BuchungClose(h, 1);
    SemFreeKabu(mainWindow);
    if (zaehler) *zaehler = c;
    if (!rueckOk) {
        Message(mainWindow, ktutils::kInfoBox, Text(s::sVerarbeitungsFehler));
        return 0;
    }
    ShowBuchInfo(mainWindow, c.gebucht, 0, 0, c.fehlerhaft);
    return 1;
}
