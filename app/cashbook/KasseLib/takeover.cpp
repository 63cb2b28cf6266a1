#include "KasseLib/takeover.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KasseLib/lines.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KasseLib/voucher_types.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KasseLib;

namespace kasse {
namespace {

// What order processing says about its cash sales.
struct AbfKasse {
    std::string konto, kontoEur;  // cash accounts; an empty one names no register
    LONG belegArt = 0;            // voucher type of cash sales
};

bool AbfKasseLesen(HWND mainWindow, AbfKasse* abf)
{
    tagWUXRECORD* konstanten = nullptr;
    if (!KtGetFKAbf(mainWindow, &konstanten, FALSE) || !konstanten) return false;
    abf->konto = qvx::TextField(konstanten, k::FKAbfKassenKonto);
    abf->kontoEur = qvx::TextField(konstanten, k::FKAbfKassenKontoEUR);
    abf->belegArt = qvx::LongField(konstanten, k::FKAbfBelegArt);
    return true;
}

bool IstAbfKonto(const AbfKasse& abf, const std::string& konto)
{
    return !konto.empty() && (konto == abf.konto || konto == abf.kontoEur);
}

// Whether some register carries one of the cash accounts; when none does,
// the message asks for one.
bool AbfKasseVorhanden(HWND mainWindow, const AbfKasse& abf)
{
    // An empty account stands for the other one, so that it never matches
    // a register without account.
    const std::string a = abf.konto.empty() ? abf.kontoEur : abf.konto;
    const std::string b = abf.kontoEur.empty() ? abf.konto : abf.kontoEur;
    if (!a.empty() && dbGetNumberFromSQL(mainWindow, sql::kKassenMitAbfKonto, {a, b}) > 0) return true;
    const LONG land = KtGetLand(mainWindow);
    if (land == ktutils::kSchweiz)
        Meldung(mainWindow, ktutils::kInfoBox, s::sKeineAbfKasseCH, abf.konto.c_str());
    else
        Meldung(mainWindow, ktutils::kInfoBox, ByCountry(mainWindow, s::sKeineAbfKasse, s::sKeineAbfKassa),
                abf.konto.c_str(), abf.kontoEur.c_str());
    return false;
}

// One row of tKasTrans.
struct Uebergabe {
    std::string belegNr, buchText, sachKto, sachKtoBez;
    tagKDATE belegDatum{};
    Currency einnahme;
    DWORD buchNr = 0;
    PERIODE buchPer = 0;
    LONG waehrung = 0;
    bool geloescht = false;
};

Uebergabe UebergabeLesen(const tagWUXRECORD* r)
{
    Uebergabe u;
    u.belegNr = qvx::TextField(r, k::AbfKbBelegNr);
    u.belegDatum = qvx::FieldValue<tagKDATE>(r, k::AbfKbBelegDate);
    u.buchText = qvx::TextField(r, k::AbfKbBuchText);
    u.einnahme = qvx::MoneyField(r, k::AbfKbEinnahme);
    u.sachKto = qvx::TextField(r, k::AbfKbTmpSachKto);
    u.sachKtoBez = qvx::TextField(r, k::AbfKbTmpSachKtoBez);
    u.buchNr = qvx::FieldValue<DWORD>(r, k::AbfKbTmpBuchNr);
    u.buchPer = qvx::FieldValue<PERIODE>(r, k::AbfKbTmpBuchPer);
    u.waehrung = qvx::LongField(r, k::AbfKbBelegWaehrung);
    u.geloescht = qvx::LongField(r, k::AbfKbBuchungGeloescht) != 0;
    return u;
}

// Runs the change and deletes the transfer row `row` stands on, all in one
// transaction: either both are done or neither.
template <typename Change>
bool MitUebergabe(HWND mainWindow, tagWUXRECORD* row, Change change)
{
    if (!dbBeginTrans(mainWindow)) return false;
    if (change() && dbDeleteCurr(row) && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

// A sale whose posting order processing deleted: its line (of the register,
// by posting number) goes with its split rows.
bool Entnahme(HWND mainWindow, const KassenDaten& kasse, const Uebergabe& u)
{
    const std::vector<qvx::SqlValue> zeile = {static_cast<std::int64_t>(u.buchNr), kasse.nummer};
    std::vector<LONG> splits;
    const BOOL gelesen = dbEachRowSQL(mainWindow, sql::kAbfSplitIds, zeile, [&](const qvx::DbRow& r) {
        splits.push_back(static_cast<LONG>(r.integer(0)));
        return true;
    });
    if (!gelesen || !dbCommandSQL(mainWindow, sql::kAbfZeileLoeschen, zeile)) return false;
    for (LONG id : splits)
        if (!dbCommandSQL(mainWindow, sql::kSplitLoeschen, {id})) return false;
    return true;
}

// The receipt line of a sale, already posted by order processing; it pays
// the sale's open item, whose number is the voucher number.
KassenZeile Einnahme(const KassenDaten& kasse, LONG belegArt, const Uebergabe& u)
{
    KassenZeile z;
    z.belegNr = z.opNr = z.opNrAlt = u.belegNr;
    z.belegDatum = u.belegDatum;
    z.belegArt = belegArt;
    z.buchText = u.buchText;
    z.einnahme = u.einnahme;
    z.isEinnahme = true;
    z.belegWaehrung = u.waehrung;
    z.sachKto = z.opKontoNr = z.opKontoNrAlt = u.sachKto;
    z.sachKtoBez = u.sachKtoBez;
    z.buchNr = u.buchNr;
    z.buchPer = u.buchPer;
    z.stArt = '-';
    z.kasseNr = kasse.nummer;
    z.verarb = kUebernommen;
    return z;
}

// Stores the sale's line with its split row under the next running number
// of its period.
bool Uebernehmen(HWND mainWindow, KassenZeile z, const Uebergabe& u)
{
    ktzvk::ZvkEinzelZahlung zahlung;
    zahlung.personKonto = u.sachKto;
    zahlung.waehrung = zahlung.belegWaehrung = static_cast<int>(u.waehrung);
    auto op = std::make_unique<ktfibu::CZOP>();
    op->konto = u.sachKto;
    op->nummer = u.belegNr;
    op->brutto = u.einnahme;
    op->waehrung = zahlung.waehrung;
    zahlung.AddOP(std::move(op));
    if (!KabuWriteSplit(mainWindow, &z.splitId, &zahlung)) return false;
    // The key (register, period, running number) is unique: the line comes
    // after the period's last.
    LONG letzte = 0;
    KabuReadLastData(mainWindow, z.buchPer, z.kasseNr, &letzte);
    z.lfdNr = letzte + 1;
    return StoreZeile(mainWindow, z);
}

// The postings whose withdrawal waits in the transfer table.
using Entnahmen = std::set<std::pair<DWORD, PERIODE>>;

// Handles one row; false when it stays for the next load.
bool UebergabeBearbeiten(HWND mainWindow, const KassenDaten& kasse, const AbfKasse& abf, const Entnahmen& entnahmen,
                         tagWUXRECORD* row)
{
    const Uebergabe u = UebergabeLesen(row);
    if (PeriodeGetPeriode(kasse.gedrBis) != 0 && u.buchPer < kasse.gedrBis) {
        Meldung(mainWindow, ktutils::kInfoBox, ByCountry(mainWindow, s::sAbfBerichtGedruckt, s::sAbfBerichtGedrucktAT));
        return false;
    }
    if (u.geloescht) return MitUebergabe(mainWindow, row, [&] { return Entnahme(mainWindow, kasse, u); });
    // A sale withdrawn before it came in never comes in, whatever kept it
    // waiting.
    if (entnahmen.count({u.buchNr, u.buchPer})) return MitUebergabe(mainWindow, row, [] { return true; });
    if (DateToJulian(&u.belegDatum) < DateToJulian(&kasse.eroeffDatum)) {
        Meldung(mainWindow, ktutils::kInfoBox, ByCountry(mainWindow, s::sAbfVorEroeffnung, s::sAbfVorEroeffnungAT),
                static_cast<int>(u.buchNr));
        return false;
    }
    std::string belegartKonto;
    if (!GetBelegFields(mainWindow, abf.belegArt, nullptr, &belegartKonto, nullptr, nullptr, nullptr, nullptr) ||
        !BelegartPasst(belegartKonto, u.sachKto)) {
        Meldung(mainWindow, ktutils::kInfoBox, s::sAbfKeineBelegart, u.sachKto.c_str());
        return false;
    }
    const KassenZeile z = Einnahme(kasse, abf.belegArt, u);
    return MitUebergabe(mainWindow, row, [&] { return Uebernehmen(mainWindow, z, u); });
}

// The rows of the currency and the postings withdrawn among them.
long Wartende(tagWUXRECORD* rows, LONG waehrung, Entnahmen* entnahmen)
{
    long anzahl = 0;
    for (BOOL ok = dbGetFirst(rows, k::AbfKbSort); ok; ok = dbGetNext(rows, k::AbfKbSort)) {
        const Uebergabe u = UebergabeLesen(rows);
        if (u.waehrung != waehrung) continue;
        ++anzahl;
        if (u.geloescht) entnahmen->insert({u.buchNr, u.buchPer});
    }
    return anzahl;
}

}  // namespace
}  // namespace kasse

using namespace kasse;

LONG InsertAbfBuchungen(HWND mainWindow, const KassenDaten* kasse)
{
    if (!kasse) return 0;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, ModuleFind("KtrWin"), "$tKasTrans", ktutils::kOpenReadWrite));
    if (!rows) return 0;
    Entnahmen entnahmen;
    const long anzahl = Wartende(rows.get(), kasse->waehrung, &entnahmen);
    if (anzahl == 0) return 1;
    AbfKasse abf;
    if (!AbfKasseLesen(mainWindow, &abf) || !AbfKasseVorhanden(mainWindow, abf)) return 0;
    if (!IstAbfKonto(abf, kasse->konto)) return 1;

    HDLGCOMP fortschritt = DlgCompOpen(mainWindow, 0, Text(s::sAbfAbgleich).c_str(), 0, anzahl);
    long schritt = 0;
    for (BOOL mehr = dbGetFirst(rows.get(), k::AbfKbSort); mehr; mehr = dbGetNext(rows.get(), k::AbfKbSort)) {
        if (qvx::LongField(rows.get(), k::AbfKbBelegWaehrung) != kasse->waehrung) continue;
        UebergabeBearbeiten(mainWindow, *kasse, abf, entnahmen, rows.get());
        // Cancelled: the rows not yet handled wait for the next load.
        if (fortschritt && !DlgCompUpdate(fortschritt, ++schritt)) break;
    }
    if (fortschritt) DlgCompClose(fortschritt);
    return 1;
}
