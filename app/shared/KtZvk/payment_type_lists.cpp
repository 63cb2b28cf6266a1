// What the dialogs and the other modules ask about payment types: which
// types write a bank file, which type reads a house bank's statements, the
// payment-type and payment-class lists, and the ledger accounts of a house
// bank.
#include <string>
#include <utility>
#include <vector>

#include "KtMain2/payment_types.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "dlg/dlg.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Type n sits at bit n - 1 of an agreed-types mask, so type 1 gives 0x1 and type 25 gives
// 0x1000000. The type must lie between 1 and 32, because a shift outside the DWORD's width is
// undefined.
DWORD bit(int type) { return DWORD(1) << (type - 1); }

// The types that read statements by themselves: BTX, online, VESR.
constexpr int kAbglTypen[] = {5, 6, 19};

}  // namespace

int IsDTAZahlung(HWND window, int type)
{
    // The country comes from the window's context, so the same number can give different answers:
    // type 12 yields 1 in Austria and 0 in Germany.
    switch (KtGetLand(window)) {
    case ktutils::kDeutschland: return type == 4 || type == 5 || type == 6 ? 1 : 0;
    case ktutils::kOesterreich: return type == 12 || type == 13 ? 1 : 0;
    case ktutils::kSchweiz: return 0;
    default: LogMsg(-1, "IsDTAZahlung: Unbekannter Ländercode!"); return 0;
    }
}

int SelectAbglZArt(HWND window, LONG houseBank)
{
    HausbankDaten bank;
    // A house bank that can't be read ends here with a message, whereas one that agreed none of
    // the three types returns 0 silently at the end.
    if (!HausbankLesen(window, houseBank, &bank)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, window, z::sKeinAuszugEinlesen);
        return 0;
    }
    int found = 0, count = 0;
    for (int type : kAbglTypen) {
        if (!(bank.zahlungsarten & bit(type))) continue;
        // Each hit overwrites the last one, so the ascending order of kAbglTypen decides the
        // result: with types 5 and 19 both agreed, 19 is returned. Reordering the array would
        // change which type wins.
        found = type;
        ++count;
    }
    // Several agreed types are only logged; the choice made by the loop still stands.
    if (count > 1) LogMsg(-1, "TODO:ZAHLUNSARTENAUSWAHL");
    return found;
}

// Builds the candidates for the country and direction first, then filters them by the agreed mask.
// For Germany with agreed 0x29 (types 1, 4 and 6), paying gives 4, 6, 1 and collecting gives 4, 6.
// VESR (19) is in neither Swiss list, so it never appears here even when agreed.
std::vector<ZArtEintrag> ZArtListe(LONG country, int direction, DWORD agreed, bool btx)
{
    const bool zahlen = direction == 2;
    std::vector<ZArtEintrag> all;
    if (country == ktutils::kSchweiz) {
        if (zahlen)
            all = {{17, z::sZArtDta}, {18, z::sZArtSad}, {23, z::sZArtEzag}, {22, z::sZArtCheck}, {25, z::sZArtAscii}};
        else
            all = {{20, z::sZArtLsv}, {21, z::sZArtBad}, {25, z::sZArtAscii}};
    } else if (country == ktutils::kOesterreich) {
        all = {{12, z::sZArtDta}, {13, z::sZArtEdifact}};
        if (zahlen)
            all.insert(all.end(), {{9, z::sZArtUeberweisung}, {25, z::sZArtAscii}, {10, z::sZArtScheck}});
        else
            all.insert(all.end(), {{11, z::sZArtLastschrift}, {25, z::sZArtAscii}});
    } else {
        // DTA, online and BTX are offered in both directions; the types added below depend on the
        // direction.
        all = {{4, z::sZArtDta}, {6, z::sZArtOnline}};
        if (btx) all.push_back({5, z::sZArtBtx});
        if (zahlen)
            all.insert(all.end(), {{1, z::sZArtUeberweisung}, {25, z::sZArtAscii}, {2, z::sZArtScheck}});
        else
            all.insert(all.end(), {{3, z::sZArtLastschrift}, {25, z::sZArtAscii}});
    }
    // Filtering in a separate pass keeps the country's order, whatever the bit order of the mask.
    std::vector<ZArtEintrag> list;
    for (const ZArtEintrag& e : all)
        if (agreed & bit(e.type)) list.push_back(e);
    return list;
}

// Unlike ZArtListe, this neither filters by agreement nor separates paying from collecting, so the
// Swiss list includes VESR. The order differs from ZArtListe too, so the two tables are kept
// separately and a new type has to be considered in both.
std::vector<ZArtEintrag> ZArtenDesLandes(LONG country, bool btx)
{
    if (country == ktutils::kSchweiz)
        return {{17, z::sZArtDta}, {18, z::sZArtSad},  {23, z::sZArtEzag},  {21, z::sZArtBad},
                {20, z::sZArtLsv}, {19, z::sZArtVesr}, {22, z::sZArtCheck}, {25, z::sZArtAscii}};
    if (country == ktutils::kOesterreich)
        return {{9, z::sZArtUeberweisung}, {12, z::sZArtDta},   {13, z::sZArtEdifact},
                {11, z::sZArtLastschrift}, {10, z::sZArtScheck}, {25, z::sZArtAscii}};
    std::vector<ZArtEintrag> list = {{1, z::sZArtUeberweisung}, {4, z::sZArtDta}, {6, z::sZArtOnline}};
    if (btx) list.push_back({5, z::sZArtBtx});
    list.insert(list.end(), {{3, z::sZArtLastschrift}, {2, z::sZArtScheck}, {25, z::sZArtAscii}});
    return list;
}

LONG FillComboHB(HWND window, HWND dialog, WORD control, DWORD mask, LONG country)
{
    DlgListClear(dialog, control);
    for (const ZArtEintrag& e : ZArtenDesLandes(country, ZvkMitBtx(window) != 0)) {
        // With mask 0x28, types 4 and 6 get the state character 2 and the others get 1. The
        // parentheses of the constructor call hold the whole conditional, so exactly one character
        // comes before the tab.
        const std::string line = std::string(1, mask & bit(e.type) ? '\2' : '\1') + "\t" + Text(e.text);
        DlgListAddString(dialog, control, line.c_str(), e.type);
    }
    return 1;
}

int FillComboZArt(HWND window, HWND dialog, WORD control, int direction, LONG houseBank)
{
    DlgListClear(dialog, control);
    HausbankDaten bank;
    // Stays 0 when the house bank can't be read; no type passes the mask test then, and the
    // cleared list remains empty.
    DWORD agreed = 0;
    // A house bank that never chose its types has the country's defaults,
    // as its runs do.
    if (HausbankLesen(window, houseBank, &bank))
        agreed = bank.zahlungsarten ? bank.zahlungsarten : ktmain2::PresetZArten(KtGetLand(window));
    // The country is taken from the window here, while FillComboHB gets it from its caller.
    for (const ZArtEintrag& e : ZArtListe(KtGetLand(window), direction, agreed, ZvkMitBtx(window) != 0))
        DlgListAddString(dialog, control, Text(e.text).c_str(), e.type);
    return 1;
}

std::string ZKlasseEintrag(HWND window, LONG klasse)
{
    switch (klasse) {
    case 1: return Text(z::sKlasseZahlen);
    case 2: return Text(KtGetLand(window) == ktutils::kSchweiz ? z::sKlasseCheck : z::sKlasseScheck);
    case 3: return Text(z::sKlasseEinziehen);
    // Class 0 and any unknown class share this entry; ZArtGetKlasse tells them apart.
    default: return Text(z::sKlasseKeine);
    }
}

std::vector<LONG> ZKlassen(int mode)
{
    if (mode == 1) return {0, 3};
    return {0, 1, 2};
}

int FillComboZKlasse(HWND window, HWND dialog, WORD control, int mode)
{
    // The control isn't cleared here, unlike in FillComboHB and FillComboZArt, so a caller
    // refilling it has to empty it first.
    for (LONG klasse : ZKlassen(mode)) DlgListAddString(dialog, control, ZKlasseEintrag(window, klasse).c_str(), klasse);
    return 1;
}

int ZArtGetKlasse(HWND window, LONG klasse, std::string* name)
{
    if (!name) return 0;
    switch (klasse) {
    case 0: *name = Text(z::sKlasseNameZurueckgestellt); break;
    case 1: *name = Text(z::sKlasseNameUeberweisung); break;
    case 2: *name = Text(KtGetLand(window) == ktutils::kSchweiz ? z::sKlasseNameCheck : z::sKlasseNameScheck); break;
    case 3: *name = Text(z::sKlasseNameBankeinzug); break;
    // An unknown class still returns 1, so callers recognise it by the empty name; 0 is returned
    // only for a null output pointer.
    default: name->clear();
    }
    return 1;
}

int ZvkGetHbKontenEx(HWND window, LONG houseBank, std::string* glAccount, std::string* transitAccount,
                     std::string* chequeCreditor, std::string* bankName, std::string* bankCode,
                     std::string* bankAccount)
{
    HausbankDaten bank;
    const bool found = HausbankLesen(window, houseBank, &bank) != 0;
    // The copy runs even when the read failed, so old contents of the caller's strings don't
    // survive. Spelling out the first std::pair fixes the element type that the other braced pairs
    // are converted to.
    for (auto [out, value] : {std::pair{glAccount, &bank.fibuKonto}, {transitAccount, &bank.geldtransitKonto},
                              {chequeCreditor, &bank.scheckKreditor}, {bankName, &bank.bankBezeichnung},
                              {bankCode, &bank.bankleitzahl}, {bankAccount, &bank.bankKonto}})
        if (out) *out = *value;
    return found ? 1 : 0;
}

int ZvkGetHbKonten(HWND window, LONG houseBank, std::string* glAccount, std::string* transitAccount,
                   std::string* chequeCreditor)
{
    // With nothing to fill, the house bank isn't looked up, so a missing one causes no message
    // here.
    if (!glAccount && !transitAccount && !chequeCreditor) return 1;
    // The extended call has already written the requested outputs by the time the message below
    // appears.
    if (ZvkGetHbKontenEx(window, houseBank, glAccount, transitAccount, chequeCreditor, nullptr, nullptr, nullptr))
        return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, window, z::sHausbankNichtGefunden, static_cast<int>(houseBank));
    return 0;
}

}  // namespace ktzvk
