#include "KasseLib/voucher_types.h"

#include "KasseLib/module_instance.h"
#include "KasseLib/registers.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KasseLib.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {

namespace {

qvx::RecordPtr OpenBelegarten(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$sBelArt", mode));
}

bool FindBelegart(tagWUXRECORD* r, LONG nummer)
{
    ClearRecord(r);
    qvx::SetLongField(r, s::BelArtNummer, nummer);
    return dbFind(r, s::BelArtNummer) != 0;
}

}  // namespace

bool KontoIsMuster(const std::string& konto)
{
    return konto == kDiverse || konto.find_first_of("*?") != std::string::npos;
}

bool BelegartPasst(const std::string& belegartKonto, const std::string& konto)
{
    if (belegartKonto == konto) return true;
    return KontoIsMuster(belegartKonto) && !konto.empty() && belegartKonto[0] == konto[0];
}

std::string BelegartPruefen(HWND mainWindow, Belegart* art)
{
    if (art->konto == "S*") art->konto = kDiverse;
    if (art->konto.empty()) return Text(s::sGegenkontoLeer);
    KassenDaten kasse;
    GetKasseDaten(&kasse);
    if (!kasse.konto.empty() && art->konto == kasse.konto) return Text(s::sGegenkontoKasse);
    if (KontoIsMuster(art->konto)) {
        art->stArt = 2;
    } else {
        std::string name;
        char kind = 0, stArt = 0;
        LONG stSchl = 0;
        if (!GetKontoInfo(mainWindow, art->konto.c_str(), 0, nullptr, &name, &kind, &stArt, &stSchl, nullptr, FALSE))
            return Text(name.empty() ? s::sGegenkontoNichtVorhanden : s::sGegenkontoGesperrt);
        art->stSchl = stSchl;
        art->stArt = stArt == 'U' ? 1 : stArt == 'V' ? 0 : 2;
        if (kind == 'A') art->isEinnahme = 0;
        if (kind == 'E') art->isEinnahme = 1;
        if (kind == 'D' || kind == 'K') art->stSchl = 0;
    }
    if (art->bez.empty()) art->bez = Text(s::sBelegOhneBez);
    if (art->buchText.empty()) art->buchText = Text(s::sKassenbuchung);
    return {};
}

bool StoreBelegart(HWND mainWindow, Belegart art)
{
    const std::string why = BelegartPruefen(mainWindow, &art);
    if (!why.empty()) {
        Message(mainWindow, ktutils::kInfoBox, why);
        return false;
    }
    qvx::RecordPtr r = OpenBelegarten(mainWindow, ktutils::kOpenReadWrite);
    if (!r) return false;
    const bool exists = FindBelegart(r.get(), art.nummer);
    qvx::SetLongField(r.get(), s::BelArtNummer, art.nummer);
    SetFieldValue(r.get(), s::BelArtBez, art.bez.c_str());
    SetFieldValue(r.get(), s::BelArtBuchText, art.buchText.c_str());
    SetFieldValue(r.get(), s::BelArtKonto, art.konto.c_str());
    qvx::SetLongField(r.get(), s::BelArtIsEinnahme, art.isEinnahme);
    qvx::SetLongField(r.get(), s::BelArtStArt, art.stArt);
    qvx::SetLongField(r.get(), s::BelArtStSchl, art.stSchl);
    return (exists ? dbUpdate(r.get(), s::BelArtNummer) : dbStore(r.get(), s::BelArtNummer)) != 0;
}

}  // namespace kasse

using namespace kasse;

LONG FillComboBelege(HWND mainWindow, HWND dialog, WORD item, LONG* first, LONG* last, LONG checkKonten)
{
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
    const tagWUXRECORD* row = r.get();
    if (buchText) *buchText = qvx::TextField(row, s::BelArtBuchText);
    if (konto) *konto = qvx::TextField(row, s::BelArtKonto);
    if (isEinnahme) *isEinnahme = qvx::LongField(row, s::BelArtIsEinnahme);
    if (stArt) {
        const LONG art = qvx::LongField(row, s::BelArtStArt);
        *stArt = art == 0 ? 'V' : art == 1 ? 'U' : '-';
    }
    if (stSchl) *stSchl = qvx::LongField(row, s::BelArtStSchl);
    if (name) *name = qvx::TextField(row, s::BelArtBez);
    return 1;
}
