/*
 * Checks, writes and deletes the rows of the register table. A new register passes through Pruefen
 * first, and then its number, its row and the posting lock on its ledger account are written in
 * one transaction, so they come into being together or not at all. A change updates just a few
 * fields of the existing row. Deleting refuses registers in use, asks the user and then removes
 * split rows, lines and register in one transaction.
 */
#include "KasseLib/register_master.h"

#include <cstdint>

#include "KasseLib/balances.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KasseLib;

using namespace kasse;

namespace {

// Counts the registers of another number that hold the value. A changed register thus does not
// collide with itself, while a new one asks with number 0 and is compared with all registers
// numbered from 1.
bool Taken(HWND mainWindow, const char* query, const std::string& value, LONG nummer)
{
    return dbGetNumberFromSQL(mainWindow, query, {value, nummer}) > 0;
}

// The checks in the order the dialog makes them; false with the reason shown.
bool Pruefen(HWND mainWindow, KassenDaten* d)
{
    // The substitute name is set before the check for duplicates, so a second register without a
    // name is refused as already existing.
    if (d->name.empty()) d->name = Text(s::sOhneBezeichnung);
    const bool fibu = FibuWasInstalled(mainWindow) != 0;
    if (!d->konto.empty()) {
        char kind = 0;
        if (!GetKontoInfo(mainWindow, d->konto.c_str(), 0, nullptr, nullptr, &kind, nullptr, nullptr, nullptr, FALSE) ||
            kind != 'F') {
            Meldung(mainWindow, ktutils::kInfoBox, s::sKeinKassenkonto, d->konto.c_str());
            return false;
        }
        if (DateToJulian(&d->eroeffDatum) == 0) {
            Message(mainWindow, ktutils::kInfoBox, Text(s::sKeinEroeffnungsdatum));
            return false;
        }
        PERIODE periode = 0, first = 0, last = 0;
        KabuDateToPeriode(mainWindow, &d->eroeffDatum, &periode);
        // With open periods from January to December of one year, an opening date in the December
        // before lies below first and is refused. Without the ledger installed, any valid date
        // will do.
        if (fibu && (!KabuGetFirstLastBuchPeriode(mainWindow, &first, &last) || periode < first || periode > last)) {
            Message(mainWindow, ktutils::kInfoBox, Text(s::sEroeffnungAusserhalb));
            return false;
        }
    } else if (fibu && Message(mainWindow, ktutils::kOkCancelBox, Text(s::sOhneKassenkonto)) != IDOK) {
        return false;
    }
    if (Taken(mainWindow, sql::kKasseMitName, d->name, d->nummer)) {
        Meldung(mainWindow, ktutils::kInfoBox, s::sKasseExistiert);
        return false;
    }
    // An empty account is left out here, so several registers without a cash account can exist
    // side by side.
    if (!d->konto.empty() && Taken(mainWindow, sql::kKasseMitKonto, d->konto, d->nummer)) {
        Meldung(mainWindow, ktutils::kInfoBox, s::sKontoVerwendet);
        return false;
    }
    // An opening balance and a carry-forward already in the ledger would count the same money
    // twice. The total is looked up for the fiscal year of the opening date, which need not be the
    // current year.
    if (d->eroeffBestand.Value() != 0 && !d->konto.empty()) {
        PERIODE periode = 0;
        KabuDateToPeriode(mainWindow, &d->eroeffDatum, &periode);
        const LONG jahr = static_cast<LONG>(PeriodeGetJahr(periode));
        if (dbGetNumberFromSQL(mainWindow, sql::kSaldovortrag, {jahr, d->konto}) != 0) {
            Message(mainWindow, ktutils::kInfoBox, Text(s::sSaldovortragGebucht));
            d->eroeffBestand = Currency();
            return false;
        }
    }
    return true;
}

// Writes a complete new row and relies on the caller's transaction. The printed-up-to period comes
// from the opening date and not from d, since a copy still carries the value of its source. The
// last-posting period and the page number are not taken over either.
bool Speichern(HWND mainWindow, const KassenDaten& d)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", ktutils::kOpenReadWrite));
    if (!r) return false;
    PERIODE gedrBis = 0;
    KabuDateToPeriode(mainWindow, &d.eroeffDatum, &gedrBis);
    ClearRecord(r.get());
    qvx::SetLongField(r.get(), k::KasseNummer, d.nummer);
    SetFieldValue(r.get(), k::KasseBez, d.name.c_str());
    qvx::SetLongField(r.get(), k::KasseIsAuto, d.isAuto);
    SetFieldValue(r.get(), k::KasseKonto, d.konto.c_str());
    SetFieldValue(r.get(), k::KasseEroeffDatum, &d.eroeffDatum);
    qvx::SetMoneyField(r.get(), k::KasseEroeffBestand, d.eroeffBestand);
    SetFieldValue(r.get(), k::KasseGedrBis, &gedrBis);
    qvx::SetLongField(r.get(), k::KasseDarfNegativSein, d.darfNegativ);
    qvx::SetLongField(r.get(), k::KasseWaehrung, d.waehrung);
    const char* notiz = d.notiz.c_str();  // a memo field takes a pointer to its text
    SetFieldValue(r.get(), k::KasseNotiz, &notiz);
    return dbStore(r.get(), k::KasseNummer) != 0;
}

// The ledger's own entry no longer posts to the register's cash account.
bool KontoSperren(HWND mainWindow, const std::string& konto)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenReadWrite));
    if (!r) return false;
    SetFieldValue(r.get(), k::SachKtoNummer, konto.c_str());
    // A missing account makes the caller roll back, so the new register is not stored without its
    // account being locked.
    if (!dbFind(r.get(), k::SachKtoNummer)) return false;
    qvx::SetLongField(r.get(), k::SachKtoBuchsperre, 1);
    return dbUpdate(r.get(), k::SachKtoNummer) != 0;
}

}  // namespace

LONG StoreNeueKasse(HWND mainWindow, KassenDaten* kasse)
{
    if (!kasse) return 0;
    kasse->nummer = 0;
    if (!Pruefen(mainWindow, kasse)) return 0;
    // Posting into the ledger needs both the ledger and a cash account; if either is missing, the
    // register is kept without posting.
    kasse->isAuto = FibuWasInstalled(mainWindow) && !kasse->konto.empty() ? 1 : 0;
    // The messages and questions of Pruefen are over by now, so this transaction does not stay
    // open while the user makes up their mind.
    if (!dbBeginTrans(mainWindow)) return 0;
    std::int64_t hoechste = 0;
    bool ok = dbGetNumberFromSQLEx(mainWindow, sql::kHoechsteKasse, {}, &hoechste) != 0;
    // A highest number of 4 gives 5, and 0 gives 1 for the first register. After a failed query ok
    // is false, so the number computed here is not stored.
    kasse->nummer = static_cast<LONG>(hoechste) + 1;
    ok = ok && Speichern(mainWindow, *kasse);
    PERIODE first = 0, last = 0;
    if (ok && kasse->isAuto && KabuGetFirstLastBuchPeriode(mainWindow, &first, &last))
        ok = KontoSperren(mainWindow, kasse->konto);
    // A failed commit takes the same way out as a failed write: roll back, and reset the number
    // that was assigned but never became valid.
    if (ok && dbEndTrans(mainWindow)) return kasse->nummer;
    dbAbortTrans(mainWindow);
    kasse->nummer = 0;
    return 0;
}

LONG AendereKasse(HWND mainWindow, const KassenDaten& kasse)
{
    // This only warns. The account cannot be changed here, so refusing would also block a new name
    // or note.
    if (FibuWasInstalled(mainWindow) && !kasse.konto.empty()) {
        char kind = 0;
        if (!GetKontoInfo(mainWindow, kasse.konto.c_str(), 0, nullptr, nullptr, &kind, nullptr, nullptr, nullptr,
                          FALSE) ||
            kind != 'F')
            Meldung(mainWindow, ktutils::kInfoBox, s::sKassenkontoUngueltig, kasse.konto.c_str());
    }
    const std::string name = kasse.name.empty() ? Text(s::sOhneBezeichnung) : kasse.name;
    if (Taken(mainWindow, sql::kKasseMitName, name, kasse.nummer)) {
        Meldung(mainWindow, ktutils::kInfoBox, s::sKasseExistiert);
        return 0;
    }
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", ktutils::kOpenReadWrite));
    if (!r) return 0;
    qvx::SetLongField(r.get(), k::KasseNummer, kasse.nummer);
    if (!dbFind(r.get(), k::KasseNummer)) return 0;
    // The other fields keep the values dbFind has read, so this update leaves account, opening
    // values, currency and printed periods as they are.
    SetFieldValue(r.get(), k::KasseBez, name.c_str());
    qvx::SetLongField(r.get(), k::KasseDarfNegativSein, kasse.darfNegativ);
    const char* notiz = kasse.notiz.c_str();
    SetFieldValue(r.get(), k::KasseNotiz, &notiz);
    return dbUpdate(r.get(), k::KasseNummer) ? 1 : 0;
}

LONG KasseLoeschen(HWND mainWindow, LONG nummer)
{
    KassenDaten aktuell, d;
    GetKasseDaten(&aktuell);
    if (nummer == aktuell.nummer) {
        Message(mainWindow, ktutils::kInfoBox, Text(ByCountry(mainWindow, s::sAktuelleKasse, s::sAktuelleKassa)));
        return 0;
    }
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", ktutils::kOpenRead));
    if (!r || !GetKasseInfo(mainWindow, nummer, &d)) return 0;
    qvx::SetLongField(r.get(), k::KasseNummer, nummer);
    // The in-use flag alone is enough to refuse; no attempt is made to take the register's lock.
    if (dbFind(r.get(), k::KasseNummer) && qvx::LongField(r.get(), k::bKasseOffen)) {
        const UINT id = ByCountry(mainWindow, s::sKasseNameBenutzt, s::sKassaNameBenutzt);
        Message(mainWindow, ktutils::kInfoBox, Formatted(id, d.name.c_str()));
        return 0;
    }
    r.reset();
    if (Meldung(mainWindow, ktutils::kOkCancelBox, s::sKasseLoeschen, d.name.c_str()) != IDOK) return 0;
    if (!dbBeginTrans(mainWindow)) return 0;
    // Only registers that post into the ledger are asked about. The count covers marks 0, 42 and
    // 70, so lines marked as deleted (42) bring up the question too.
    if (d.isAuto && dbGetNumberFromSQL(mainWindow, sql::kKasseUngebucht, {nummer}) > 0 &&
        Message(mainWindow, ktutils::kYesNoBox, Text(s::sNichtAllesGebucht)) != IDYES) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    // The split rows must go first because they are found through the split ids in the register's
    // lines; once the lines were deleted, nothing would lead to them. The chain stops at the first
    // failure, a failed commit included, and everything is rolled back.
    const bool ok = dbCommandSQL(mainWindow, sql::kKasseSplitLoeschen, {nummer}) &&
                    dbCommandSQL(mainWindow, sql::kKasseZeilenLoeschen, {nummer}) &&
                    dbCommandSQL(mainWindow, sql::kKasseZeileLoeschen, {nummer}) && dbEndTrans(mainWindow);
    if (ok) return 1;
    dbAbortTrans(mainWindow);
    Meldung(mainWindow, ktutils::kInfoBox, s::sKasseNichtGeloescht, d.name.c_str());
    return 0;
}
