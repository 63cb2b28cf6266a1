/*
 * Brings a register's cash book and the ledger into agreement in one run. KabuFibuAbgleich checks
 * the register, counts the ledger postings the cash book lacks, asks in AbgleichDlg what to do and
 * then works in a fixed order: take postings over, treat lines whose posting is gone, compare the
 * opening balance, report. ZeileAusBuchung turns a posting into a line, and KabuFibuAnfangssaldo
 * supplies the ledger's opening balance. The posting cursor is opened before the dialog and has to
 * be closed on each way out.
 */
#include "KasseDialog/reconcile.h"

#include <vector>

#include "KasseDialog/module_instance.h"
#include "KasseDialog/queries.h"
#include "KasseLib/balances.h"
#include "KasseLib/lines.h"
#include "KasseLib/queries.h"
#include "KasseLib/registers.h"
#include "KasseLib/takeover.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KasseDialog.h"
#include "utils/values.h"

namespace f = ids::KasseDialog;
using kasse::KassenZeile;

namespace kabu {
namespace {

// Delete and set back are two ways of treating lines without a posting, so both are enabled only
// while that treatment is ticked.
class AbgleichDlg : public CDlg {
public:
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == f::itAbglGeloeschte) {
            LONG an = 0;
            GetItemValue(f::itAbglGeloeschte, QVT_LONG, &an);
            EnableItem(f::itAbglLoeschen, an != 0);
            EnableItem(f::itAbglZuruecksetzen, an != 0);
        }
        return 0;
    }
    bool an(WORD item)
    {
        LONG wert = 0;
        GetItemValue(item, QVT_LONG, &wert);
        return wert != 0;
    }
};

// The line of a ledger posting on or against the cash account; false when
// the posting cannot come into the cash book (the reason shown).
bool ZeileAusBuchung(HWND mainWindow, const kasse::KassenDaten& kasse, const std::string& kassenKonto,
                     const ktfibu::CashBookPosting& b, KassenZeile* z)
{
    const LONG buchNr = static_cast<LONG>(b.buchungsNr);
    // The amounts are copied without conversion, so a posting in another currency cannot become a
    // line; the user is told its number.
    if (b.belegWaehrung != kasse.waehrung) {
        Message(mainWindow, ktutils::kInfoBox, Formatted(f::sAndereWaehrung, buchNr));
        return false;
    }
    Currency einnahme, ausgabe;
    const bool aufKasse = b.konto == kassenKonto;
    // The debit of the cash account is a receipt; against it, a payment.
    Currency soll = aufKasse ? b.soll : b.haben, haben = aufKasse ? b.haben : b.soll;
    // Line amounts are kept positive, so a negative one changes sides: a debit of -20 becomes a
    // payment of 20, a credit of -20 a receipt of 20. Debit is looked at before credit. If both
    // are zero, both amounts stay zero and isEinnahme becomes false.
    if (Currency() < soll)
        einnahme = soll;
    else if (soll < Currency())
        ausgabe = -soll;
    else if (Currency() < haben)
        ausgabe = haben;
    else
        einnahme = -haben;
    *z = KassenZeile{};
    z->belegNr = b.belegNr;
    z->belegDatum = b.belegDatum;
    z->buchText = b.text;
    z->einnahme = einnahme;
    z->ausgabe = ausgabe;
    z->isEinnahme = Currency() < einnahme;
    z->belegArt = -1;
    z->stSchl = -1;
    z->tmpStSchl = -1;
    z->stBetrag = b.stSumme;
    z->stArt = b.stArt ? b.stArt : '-';
    z->verarb = kasse::kUebernommen;
    // The counter account is whichever side of the posting is not the cash account.
    z->sachKto = aufKasse ? b.gegenKonto : b.konto;
    GetKontoInfo(mainWindow, z->sachKto.c_str(), 0, nullptr, &z->sachKtoBez, nullptr, nullptr, nullptr, nullptr, TRUE);
    z->buchNr = b.buchungsNr;
    z->buchPer = b.periode;
    z->kasseNr = kasse.nummer;
    z->opSkonto = b.skontoSumme;
    z->opSkonto.Round(2, 0);
    z->stBetrag.Round(2, 0);
    z->svBuchung = b.svBuchung != 0;
    z->belegWaehrung = b.belegWaehrung;
    return true;
}

}  // namespace
}  // namespace kabu

using namespace kabu;

// For an opening in period 3 this adds the carry-forwards of periods 3 to 12 of that year,
// stopping at the first one that cannot be read. If the sum is zero, the balance up to period 2 is
// used instead.
LONG KabuFibuAnfangssaldo(HWND mainWindow, const std::string& konto, PERIODE eroeffnung, Currency* saldo)
{
    if (!saldo) return 0;
    Currency summe;
    const unsigned jahr = PeriodeGetJahr(eroeffnung);
    for (unsigned periode = PeriodeGetPeriode(eroeffnung); periode <= 12; ++periode) {
        Currency vortrag;
        if (!GetSaldoVortrag(mainWindow, nullptr, konto.c_str(), MakePeriode(periode, jahr), &vortrag, FALSE)) break;
        summe += vortrag;
    }
    if (summe != Currency()) {
        *saldo = summe;
        return 1;
    }
    Currency bis;
    // An opening in period 1 has no earlier period in its year, so the balance is then zero and
    // counts as read.
    const unsigned vorher = PeriodeGetPeriode(eroeffnung);
    const LONG ok = vorher > 1 ? GetSaldo(mainWindow, nullptr, konto.c_str(), MakePeriode(vorher - 1, jahr), &bis) : 1;
    *saldo = bis;
    return ok ? 1 : 0;
}

LONG KabuFibuAbgleich(HWND mainWindow, const std::string& kasseKonto)
{
    if (kasseKonto.empty()) {
        Message(mainWindow, ktutils::kInfoBox, Text(f::sErstKasseLaden));
        return 0;
    }
    // With several registers on one cash account a ledger posting could not be assigned to one of
    // them, so the run is refused.
    const long registers = dbGetNumberFromSQL(mainWindow, sql::kKassenAufKonto, {kasseKonto});
    if (registers > 1) {
        Message(mainWindow, ktutils::kInfoBox, Text(f::sMehrereKassen));
        return 0;
    }
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    // The run works on the current register's data, so it ends without a message if the account is
    // not that register's.
    if (registers < 1 || kasse.konto != kasseKonto) return 0;
    PERIODE eroeffPer = 0;
    KabuDateToPeriode(mainWindow, &kasse.eroeffDatum, &eroeffPer);
    // Runs before the cursor is opened, so the count below is taken after this step.
    InsertAbfBuchungen(mainWindow, &kasse);

    HKABUBUCHUNG cursor = nullptr;
    LONG fremde = 0;
    ktfibu::CashBookPosting erste;
    bool ersteGelesen = false;
    if (KabuBuchungOpen(mainWindow, kasseKonto.c_str(), &cursor) && cursor) {
        KabuBuchungCount(cursor, &fremde);
        // The count can be above zero while the first read fails. ersteGelesen keeps the two
        // apart: it gates the take-over and selects the closing hint.
        if (fremde > 0) ersteGelesen = KabuBuchungReadFirst(cursor, &erste) != 0;
    }
    AbgleichDlg dialog;
    if (!dialog.Open(mainWindow, Instance(), "FIBUFRAGE")) {
        if (cursor) KabuBuchungClose(cursor);
        return 0;
    }
    if (fremde > 0) dialog.SetItemValue(f::itAbglAnzahl, QVT_TEXT, Formatted(f::sFremdeBuchungen, fremde).c_str());
    // True when the first missing posting lies before gedrBis, for example in period 4 when
    // gedrBis is period 6 of the same year. The dialog then shows the question, and OK resets the
    // register below.
    const bool frage = ersteGelesen && erste.periode < kasse.gedrBis;
    if (frage)
        dialog.SetItemValue(f::itAbglFrage, QVT_TEXT, Formatted(f::sAbgleichFrage, kasse.name.c_str()).c_str());
    else
        dialog.ShowItem(f::itAbglHinweis, FALSE);
    dialog.CheckButton(f::itAbglAufnehmen, fremde > 0);
    dialog.EnableItem(f::itAbglAufnehmen, fremde > 0);
    dialog.CheckButton(f::itAbglGeloeschte, TRUE);
    dialog.CheckButton(f::itAbglLoeschen, TRUE);
    if (dialog.Run() != IDOK) {
        if (cursor) KabuBuchungClose(cursor);
        return 0;
    }
    // Stays 1 unless storing the register fails. It gates the take-over and is the function's
    // result.
    LONG ergebnis = 1;
    if (frage) {
        // Goes back to the opening period and restarts the page count, since lines are about to
        // enter periods before the old gedrBis.
        kasse.gedrBis = eroeffPer;
        kasse.lastPageNr = 0;
        SetKasseDaten(kasse);
        ergebnis = StoreKasse(mainWindow);
    }
    const bool geloeschte = dialog.an(f::itAbglGeloeschte);
    const bool aufnehmen = dialog.an(f::itAbglAufnehmen);
    const bool loeschen = dialog.an(f::itAbglLoeschen);

    // Ledger postings into the cash book.
    LONG eingefuegt = 0;
    bool vorEroeffnung = false;
    if (ergebnis && aufnehmen && ersteGelesen) {
        ktfibu::CashBookPosting b = erste;
        // Starts with the posting read before the dialog. The next read sits in the loop header,
        // so continue still moves on to the following posting.
        for (bool mehr = true; mehr; mehr = KabuBuchungReadNext(cursor, &b) != 0) {
            if (b.periode < eroeffPer) {
                Message(mainWindow, ktutils::kInfoBox,
                        Formatted(f::sVorEroeffnungBuchung, static_cast<LONG>(b.buchungsNr)));
                // Remembered because such a posting is left out of the cash book; the opening
                // balance is then offered for alignment even if the two amounts agree.
                vorEroeffnung = true;
                continue;
            }
            KassenZeile z;
            if (!ZeileAusBuchung(mainWindow, kasse, kasseKonto, b, &z)) continue;
            LONG lfdNr = 0;
            // Read anew for each line, since the one stored just before took the next number.
            // Numbers run per register and period: after 7 comes 8.
            KabuReadLastData(mainWindow, z.buchPer, kasse.nummer, &lfdNr);
            z.lfdNr = lfdNr + 1;
            // A failed store ends the take-over, whereas a posting refused by ZeileAusBuchung is
            // merely skipped.
            if (!kasse::StoreZeile(mainWindow, z)) break;
            ++eingefuegt;
        }
    }
    if (cursor) KabuBuchungClose(cursor);

    // Lines whose posting was deleted in the ledger.
    LONG behandelt = 0;
    if (geloeschte) {
        // The lines are collected and the record released first, so the deletes and updates below
        // do not alter a result that is still being stepped through.
        std::vector<KassenZeile> weg;
        qvx::RecordPtr r = kasse::OpenZeilen(mainWindow);
        if (r && dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kZeilenOhneBuchung, {kasse.nummer}))
            for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) weg.push_back(kasse::ReadZeile(r.get()));
        r.reset();
        for (const KassenZeile& z : weg) {
            // The order must match the placeholders of both statements: register, period, running
            // number.
            const std::vector<qvx::SqlValue> key = {z.kasseNr, static_cast<std::int64_t>(z.buchPer), z.lfdNr};
            // A deleted line whose posting is gone has done its work: it goes
            // in either case, it never comes back as a line.
            const bool ganz = loeschen || z.verarb == kasse::kGeloescht;
            bool ok = true;
            // The split goes first, and if that fails the line stays and is not counted. A line
            // that is only set back keeps its split.
            if (ganz && z.splitId) ok = dbCommandSQL(mainWindow, kasse::sql::kSplitLoeschen, {z.splitId});
            ok = ok && dbCommandSQL(mainWindow, ganz ? sql::kZeileLoeschen : sql::kZeileZuruecksetzen, key);
            if (ok) ++behandelt;
        }
    }

    // The opening balance.
    bool angeglichen = false;
    Currency fibuSaldo;
    KabuFibuAnfangssaldo(mainWindow, kasseKonto, eroeffPer, &fibuSaldo);
    LONG fibuWaehrung = kasse.waehrung;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &fibuWaehrung);
    // The comparison below needs both balances in the register's currency. fibuWaehrung is preset
    // to it, so nothing is converted unless the ledger reports another one.
    if (fibuWaehrung != kasse.waehrung) fibuSaldo.Convert(fibuWaehrung, kasse.waehrung);
    if ((vorEroeffnung || fibuSaldo != kasse.eroeffBestand) &&
        Message(mainWindow, ktutils::kYesNoBox, Text(f::sAnfangssaldoFrage)) == IDYES) {
        // Read again so that the store below starts from the register's current data and not from
        // the copy taken at the beginning.
        GetKasseDaten(&kasse);
        kasse.eroeffBestand = fibuSaldo;
        // The day is set before the conversion, as gedrBis is derived from this date.
        kasse.eroeffDatum.day = 1;
        KabuDateToPeriode(mainWindow, &kasse.eroeffDatum, &kasse.gedrBis);
        kasse.lastPageNr = 0;
        SetKasseDaten(kasse);
        angeglichen = StoreKasse(mainWindow) != 0;
    }

    std::string meldung;
    if (eingefuegt || behandelt) {
        // The word follows the choice in the dialog: neutral if the treatment was not ticked, else
        // deleted or set back.
        const UINT wort = !geloeschte ? f::sGeaendert : loeschen ? f::sGeloescht : f::sZurueckgesetzt;
        meldung = Formatted(f::sAbgleichErgebnis, static_cast<int>(eingefuegt), kasse.name.c_str(),
                            static_cast<int>(behandelt), Text(wort).c_str());
    }
    if (angeglichen) meldung += Text(f::sEroeffnungGeaendert);
    // Counted but not readable: postings that order processing's cash sales
    // bring in through their own take-over.
    if (fremde > 0 && !ersteGelesen) meldung += Text(f::sAbfHinweis);
    Message(mainWindow, ktutils::kInfoBox, meldung.empty() ? Text(f::sKeineVeraenderung) : meldung);
    return ergebnis;
}
