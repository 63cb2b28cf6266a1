/*
 * Reads, checks, stores and lists the rows of $sBelArt and builds the set a new company starts
 * with. For a new company WriteStandardBelegarten picks accounts out of the tax table and the
 * fixed accounts, StandardBelegarten turns them into voucher types through a look-up passed in,
 * and the result is stored row by row. An edited voucher type goes through StoreBelegart, which
 * lets BelegartPruefen complete it before the row is written. Both ways share KontoUebernehmen for
 * what the account dictates and BelegartSchreiben for the row. A record holds one current row, so
 * the key look-ups clear it first and values are copied out before the next one.
 */
#include "KasseLib/voucher_types.h"

#include <map>

#include "KasseLib/module_instance.h"
#include "KasseLib/registers.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/company_defaults.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KasseLib.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;
namespace fi = ids::KtFibu;
namespace k = ids::KtrWin;

namespace kasse {

namespace {

qvx::RecordPtr OpenBelegarten(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$sBelArt", mode));
}

// Clears the record before the key is set, so nothing of an earlier row stays in it. After a hit
// the record holds the found row, from which BelegartLesen can read and an update can start.
bool FindBelegart(tagWUXRECORD* r, LONG nummer)
{
    ClearRecord(r);
    qvx::SetLongField(r, s::BelArtNummer, nummer);
    return dbFind(r, s::BelArtNummer) != 0;
}

}  // namespace

// Kinds other than 'A' and 'E' leave the side as the caller set it, so the caller sets its own
// default before this call. For example kind 'E', tax kind 'U' and key 3 give stArt 1, stSchl 3
// and a receipt; kind 'D' with the same values gives stArt 1 but key 0.
void KontoUebernehmen(Belegart* art, char kind, char stArt, LONG stSchl)
{
    art->stSchl = kind == 'D' || kind == 'K' ? 0 : stSchl;
    art->stArt = stArt == 'U' ? 1 : stArt == 'V' ? 0 : 2;
    if (kind == 'A') art->isEinnahme = 0;
    if (kind == 'E') art->isEinnahme = 1;
}

// Numbers come from the size of the list so far, so a type left out leaves no gap: without a
// money-transit account the result is Bareinnahme 1, Wareneinkauf 2, Privatentnahme 3, Barverkauf
// 4. Barverkauf is added whatever the chart offers, so the list is not empty and its last element
// is that type; WriteStandardBelegarten relies on both.
std::vector<Belegart> StandardBelegarten(const StandardKonten& konten,
                                         const std::function<std::optional<KontoDaten>(const std::string&)>& konto)
{
    struct Vorlage {
        UINT bez, text;
        // A reference into konten, which outlives the table of templates.
        const std::string& konto;
        bool einnahme;
    };
    const Vorlage vorlagen[] = {
        {s::sStdBareinnahme, s::sStdBareinnahmeText, konten.erloese, true},
        {s::sStdWareneinkauf, s::sStdWareneinkaufText, konten.wareneinkauf, false},
        {s::sStdBankeinzahlung, s::sStdBankeinzahlungText, konten.geldtransit, false},
        {s::sStdBankabhebung, s::sStdBankabhebungText, konten.geldtransit, true},
        {s::sStdPrivatentnahme, s::sStdPrivatentnahmeText, konten.privat, false},
    };
    std::vector<Belegart> arten;
    for (const Vorlage& v : vorlagen) {
        // An account the chart does not name is not looked up at all; it is treated like one the
        // look-up rejects.
        const std::optional<KontoDaten> daten = v.konto.empty() ? std::nullopt : konto(v.konto);
        if (!daten) continue;
        Belegart art;
        art.nummer = static_cast<LONG>(arten.size()) + 1;
        art.bez = Text(v.bez);
        art.buchText = Text(v.text);
        art.konto = v.konto;
        art.isEinnahme = v.einnahme ? 1 : 0;
        // Comes after the side of the template is set, because an expense or revenue account
        // overrides it.
        KontoUebernehmen(&art, daten->kind, daten->stArt, daten->stSchl);
        arten.push_back(art);
    }
    Belegart barverkauf;
    barverkauf.nummer = static_cast<LONG>(arten.size()) + 1;
    barverkauf.bez = Text(s::sStdBarverkauf);
    barverkauf.buchText = Text(s::sStdBarverkaufText);
    barverkauf.konto = kBarverkaufKonto;
    barverkauf.isEinnahme = 1;
    // Tax kind and key keep the defaults of Belegart, 2 and 0, which stand for no tax.
    arten.push_back(barverkauf);
    return arten;
}

namespace {

// The revenue or purchase account of the standard key of the tax kind in
// the company file: of each key the entry valid at the date, of those the
// highest rate (the lowest number of equal rates) that names an account.
std::string KontoDesRegelsatzes(tagWUXRECORD* steuer, char typ, const tagKDATE& stichtag)
{
    struct Eintrag {
        Currency satz;
        std::string konto;
    };
    std::map<LONG, Eintrag> gueltig;
    for (BOOL ok = dbGetFirst(steuer, fi::StTabTypNummerGueltigab); ok;
         ok = dbGetNext(steuer, fi::StTabTypNummerGueltigab)) {
        const tagKDATE ab = qvx::FieldValue<tagKDATE>(steuer, fi::StTabGueltigAb);
        // The date test lets an entry count from its first day on. Entries of the other tax kind
        // are skipped, not taken as the end of the walk.
        if (qvx::CharField(steuer, fi::StTabTyp) != typ || DateCmp(&ab, &stichtag) > 0) continue;
        // A later entry of the same key replaces the earlier one, so the newest valid entry wins
        // only because the index delivers a key's entries by ascending date.
        gueltig[qvx::LongField(steuer, fi::StTabNummer)] = {qvx::MoneyField(steuer, fi::StTabSteuerSatz),
                                                            qvx::TextField(steuer, fi::StTabSammelKonto)};
    }
    const Eintrag* regel = nullptr;
    // The map runs by ascending key number and the comparison is strict, so of equal rates the
    // first stays: keys 3 and 9 at the same rate give 3. A key whose valid entry names no account
    // drops out here, even if an older entry of it named one.
    for (const auto& [nummer, e] : gueltig)
        if (!e.konto.empty() && (!regel || regel->satz < e.satz)) regel = &e;
    return regel ? regel->konto : std::string();
}

// The fixed accounts of the latest entry not after the year (0: any year).
StandardKonten Festkonten(tagWUXRECORD* fest, LONG jahr, StandardKonten konten)
{
    for (BOOL ok = dbGetFirst(fest, fi::FestJahr); ok; ok = dbGetNext(fest, fi::FestJahr)) {
        // The index ascends by year, so the first later year ends the walk and the last entry
        // copied is the one that applies. With entries for 0, 2020 and 2024 the year 2022 gets the
        // accounts of 2020; the entry 0 serves only years before 2020.
        if (qvx::LongField(fest, fi::FestJahr) > jahr) break;
        konten.geldtransit = qvx::TextField(fest, fi::FestInterZvk);
        konten.privat = qvx::TextField(fest, fi::FestPrivatAnteil);
    }
    return konten;
}

// Names the voucher type of cash sales in the order-processing constants
// of the new company, the row its creation wrote (the defaults filled in at
// the first start keep it); one the row names already stays.
bool BarverkaufEintragen(HWND mainWindow, const std::string& file, LONG nummer)
{
    qvx::RecordPtr abf = ktutils::OpenInCompanyFile(mainWindow, file, "*sABFKons");
    if (!abf || !dbGetFirst(abf.get(), k::FKAbfKey)) return false;
    // A number already named counts as success, so the set-up step does not fail on it.
    if (qvx::LongField(abf.get(), k::FKAbfBelegArt) != 0) return true;
    qvx::SetLongField(abf.get(), k::FKAbfBelegArt, nummer);
    return dbUpdate(abf.get(), k::FKAbfKey) != 0;
}

}  // namespace

bool WriteStandardBelegarten(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company)
{
    using ktutils::OpenInCompanyFile;
    qvx::RecordPtr steuer = OpenInCompanyFile(mainWindow, file, "$sStTab", ktfibu::Instance());
    qvx::RecordPtr fest = OpenInCompanyFile(mainWindow, file, "$sFestKto", ktfibu::Instance());
    qvx::RecordPtr sachKto = OpenInCompanyFile(mainWindow, file, "*sSachKto");
    qvx::RecordPtr belegart = OpenInCompanyFile(mainWindow, file, "$sBelArt", Instance());
    // All four tables must be open before anything is written.
    if (!steuer || !fest || !sachKto || !belegart) return false;
    // A company that has its voucher types keeps them.
    if (dbGetFirst(belegart.get(), s::BelArtNummer)) return true;
    // First day of the company's first business year; it decides which tax entries are valid.
    const tagKDATE beginn{1, static_cast<BYTE>(company.startMonth), static_cast<WORD>(company.firstYear)};
    StandardKonten konten;
    konten.erloese = KontoDesRegelsatzes(steuer.get(), 'U', beginn);
    konten.wareneinkauf = KontoDesRegelsatzes(steuer.get(), 'V', beginn);
    // Passes the accounts found so far through, since Festkonten fills only money transit and
    // private.
    konten = Festkonten(fest.get(), company.firstYear, konten);
    const auto konto = [&sachKto](const std::string& nummer) -> std::optional<KontoDaten> {
        tagWUXRECORD* r = sachKto.get();
        ClearRecord(r);
        SetFieldValue(r, k::SachKtoNummer, nummer.c_str());
        // A locked account is treated like a missing one, so no standard type is built on an
        // account that cannot be posted to.
        if (!dbFind(r, k::SachKtoNummer) || qvx::LongField(r, k::SachKtoBuchsperre)) return std::nullopt;
        // Copies the values out, because the next look-up reuses the same record.
        return KontoDaten{qvx::CharField(r, k::SachKtoKontenArt), qvx::CharField(r, k::SachKtoStArt),
                          qvx::LongField(r, k::SachKtoStSchl)};
    };
    const std::vector<Belegart> arten = StandardBelegarten(konten, konto);
    for (const Belegart& art : arten) {
        ClearRecord(belegart.get());
        BelegartSchreiben(belegart.get(), art);
        if (!dbStore(belegart.get(), s::BelArtNummer)) return false;
    }
    // The last element is Barverkauf, and its number depends on how many types were left out
    // before it.
    return BarverkaufEintragen(mainWindow, file, arten.back().nummer);
}

// Every new company gets them (a step of the company set-up).
const ktutils::CompanyDefaultsRegistration kStandardBelegarten("Kassenbuch: Belegarten", WriteStandardBelegarten);

Belegart BelegartLesen(const tagWUXRECORD* r)
{
    Belegart art;
    art.nummer = qvx::LongField(r, s::BelArtNummer);
    art.bez = qvx::TextField(r, s::BelArtBez);
    art.buchText = qvx::TextField(r, s::BelArtBuchText);
    art.konto = qvx::TextField(r, s::BelArtKonto);
    art.isEinnahme = qvx::LongField(r, s::BelArtIsEinnahme);
    art.stArt = qvx::LongField(r, s::BelArtStArt);
    art.stSchl = qvx::LongField(r, s::BelArtStSchl);
    return art;
}

// Counterpart of BelegartLesen; a new field has to be added to both. Sets just these fields, so a
// caller clears the record or loads the row first.
void BelegartSchreiben(tagWUXRECORD* r, const Belegart& art)
{
    qvx::SetLongField(r, s::BelArtNummer, art.nummer);
    SetFieldValue(r, s::BelArtBez, art.bez.c_str());
    SetFieldValue(r, s::BelArtBuchText, art.buchText.c_str());
    SetFieldValue(r, s::BelArtKonto, art.konto.c_str());
    qvx::SetLongField(r, s::BelArtIsEinnahme, art.isEinnahme);
    qvx::SetLongField(r, s::BelArtStArt, art.stArt);
    qvx::SetLongField(r, s::BelArtStSchl, art.stSchl);
}

bool KontoIsMuster(const std::string& konto)
{
    // "S DIV." contains no wildcard and therefore needs its own test.
    return konto == kDiverse || konto.find_first_of("*?") != std::string::npos;
}

bool BelegartPasst(const std::string& belegartKonto, const std::string& konto)
{
    if (belegartKonto == konto) return true;
    // Only the first letter of the pattern counts, the rest is not matched: "D*" fits each
    // customer account, and "S84*" fits "S120000" as well.
    return KontoIsMuster(belegartKonto) && !konto.empty() && belegartKonto[0] == konto[0];
}

// The order matters: the account is brought into its stored form first, because the comparison
// with the cash account and the look-up work on that form. The voucher type is changed in place,
// so its account may already be converted when a message is returned.
std::string BelegartPruefen(HWND mainWindow, Belegart* art)
{
    if (art->konto == "S*") art->konto = kDiverse;
    if (art->konto.empty()) return Text(s::sGegenkontoLeer);
    // The account as the bookkeeper types it ("8400") or as it is stored
    // ("S840000"); the messages name what was typed.
    const std::string eingabe = art->konto;
    if (!KontoIsMuster(art->konto)) {
        // Without a stored form the input stays as it is, and the look-up below decides on it.
        const std::string gespeichert = ktmain2::StoredAccountNumber(art->konto, 'S');
        if (!gespeichert.empty()) art->konto = gespeichert;
    }
    KassenDaten kasse;
    GetKasseDaten(&kasse);
    if (!kasse.konto.empty() && art->konto == kasse.konto) return Text(s::sGegenkontoKasse);
    if (KontoIsMuster(art->konto)) {
        // A pattern or "S DIV." stands for many accounts and fixes no tax kind.
        art->stArt = 2;
    } else {
        std::string name;
        char kind = 0, stArt = 0;
        LONG stSchl = 0;
        // A failed look-up that still delivered a name means the account exists but is locked;
        // without a name it is unknown. The name must therefore start out empty.
        if (!GetKontoInfo(mainWindow, art->konto.c_str(), 0, nullptr, &name, &kind, &stArt, &stSchl, nullptr, FALSE))
            return name.empty() ? Formatted(s::sGegenkontoNichtVorhanden, eingabe.c_str())
                                : Text(s::sGegenkontoGesperrt);
        KontoUebernehmen(art, kind, stArt, stSchl);
    }
    if (art->bez.empty()) art->bez = Text(s::sBelegOhneBez);
    if (art->buchText.empty()) art->buchText = Text(s::sKassenbuchung);
    return {};
}

// Takes the voucher type by value, so the completions of the check reach the row but not the
// caller's copy.
bool StoreBelegart(HWND mainWindow, Belegart art)
{
    const std::string why = BelegartPruefen(mainWindow, &art);
    if (!why.empty()) {
        Message(mainWindow, ktutils::kInfoBox, why);
        return false;
    }
    qvx::RecordPtr r = OpenBelegarten(mainWindow, ktutils::kOpenReadWrite);
    if (!r) return false;
    // Must run before the fields are written, because the search clears the record. Its result
    // chooses between changing the row and adding one.
    const bool exists = FindBelegart(r.get(), art.nummer);
    BelegartSchreiben(r.get(), art);
    return (exists ? dbUpdate(r.get(), s::BelArtNummer) : dbStore(r.get(), s::BelArtNummer)) != 0;
}

}  // namespace kasse

using namespace kasse;

LONG FillComboBelege(HWND mainWindow, HWND dialog, WORD item, LONG* first, LONG* last, LONG checkKonten)
{
    // Set before the table is opened, so the outputs are defined even when 0 is returned.
    if (first) *first = 0;
    if (last) *last = 0;
    qvx::RecordPtr r = OpenBelegarten(mainWindow, ktutils::kOpenRead);
    if (!r) return 0;
    DlgListClear(dialog, item);
    DlgListAddString(dialog, item, ("0 - " + Text(s::sUngueltig)).c_str(), 0);
    for (BOOL ok = dbGetFirst(r.get(), s::BelArtNummer); ok; ok = dbGetNext(r.get(), s::BelArtNummer)) {
        const LONG nummer = qvx::LongField(r.get(), s::BelArtNummer);
        if (first && *first == 0) *first = nummer;
        const std::string konto = qvx::TextField(r.get(), s::BelArtKonto);
        // A pattern is accepted without asking the ledger, since no single account stands behind
        // it.
        const bool listed = checkKonten ? KontoIsMuster(konto) || GetKontoInfo(mainWindow, konto.c_str(), 0, nullptr,
                                                                                nullptr, nullptr, nullptr, nullptr,
                                                                                nullptr, FALSE)
                                        : !konto.empty();
        if (!listed) continue;
        const std::string text = std::to_string(nummer) + " - " + qvx::TextField(r.get(), s::BelArtBez);
        DlgListAddString(dialog, item, text.c_str(), nummer);
        if (last) *last = nummer;
    }
    return 1;
}

LONG GetBelegFields(HWND mainWindow, LONG nummer, std::string* buchText, std::string* konto, LONG* isEinnahme,
                    char* stArt, LONG* stSchl, std::string* name)
{
    qvx::RecordPtr r = OpenBelegarten(mainWindow, ktutils::kOpenRead);
    if (!r || !FindBelegart(r.get(), nummer)) return 0;
    const Belegart art = BelegartLesen(r.get());
    if (buchText) *buchText = art.buchText;
    if (konto) *konto = art.konto;
    if (isEinnahme) *isEinnahme = art.isEinnahme;
    // Turns the stored number back into the letter, the reverse of KontoUebernehmen: 0 gives 'V',
    // 1 gives 'U', anything else '-'.
    if (stArt) *stArt = art.stArt == 0 ? 'V' : art.stArt == 1 ? 'U' : '-';
    if (stSchl) *stSchl = art.stSchl;
    if (name) *name = art.bez;
    return 1;
}
