// Payment classes and the payment types of a house bank.
#include "ZahlungLib/payment_classes.h"

#include "KtMain2/payment_types.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/payment_types.h"
#include "ZahlungLib/module_instance.h"
#include "dlg/dlg.h"
#include "ids/ZahlungLib.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

// Turns payment classes and payment types into what the dialogs show: class names, a choice mask
// of the classes a list kind allows, and a combo box of the types agreed with a house bank. The
// mask takes its classes from ListenKlassen and its texts from ZArtGetKlasse, so a new class has
// to be added to both. Nothing is kept between calls.
std::string ZArtGetKlasse(HWND window, LONG klasse)
{
    switch (klasse) {
    case kKlasseZahlen: return Text(l::sKlasseZahlen);
    case kKlasseScheck: return Text(KtGetLand(window) == ktutils::kSchweiz ? l::sKlasseCheck : l::sKlasseScheck);
    case kKlasseEinziehen: return Text(l::sKlasseEinziehen);
    default: return Text(l::sKlasseKeine);
    }
}

std::vector<LONG> ListenKlassen(int listKind)
{
    if (listKind) return {kKlasseZurueckgestellt, kKlasseZahlen, kKlasseScheck};
    return {kKlasseZurueckgestellt, kKlasseEinziehen};
}

std::string KlassenMaske(HWND window, int listKind)
{
    std::string mask = "$[";
    for (LONG klasse : ListenKlassen(listKind)) {
        // The opening bracket text is already two characters long, so a longer mask holds an entry
        // and needs a separator; debits give two entries, for the values 0 and 3.
        if (mask.size() > 2) mask += ";";
        mask += ZArtGetKlasse(window, klasse) + "=" + std::to_string(klasse);
    }
    return mask + "]";
}

int FillComboZArt(HWND window, HWND dialog, WORD control, int listType, LONG houseBank)
{
    DlgListClear(dialog, control);
    ktzvk::HausbankDaten bank;
    if (!ktzvk::HausbankLesen(window, houseBank, &bank)) return 0;
    // A bank with no agreed types stored (0) gets the country's preset.
    const DWORD agreed = bank.zahlungsarten ? bank.zahlungsarten : ktmain2::PresetZArten(KtGetLand(window));
    int count = 0;
    for (LONG type : ktmain2::KnownPaymentTypes()) {
        if (!ktmain2::HatZArt(agreed, type)) continue;
        auto art = ktzvk::GetZahlungsart(static_cast<int>(type));
        if (!art || !(listType == 2 ? art->KannZA() : art->KannZE())) continue;
        const std::string name = art->Bezeichnung().empty() ? ktmain2::PaymentTypeName(type) : art->Bezeichnung();
        DlgListAddString(dialog, control, name.c_str(), type);
        ++count;
    }
    return count;
}

bool IsDTAZahlung(int type)
{
    auto art = ktzvk::GetZahlungsart(type);
    if (!art) return false;
    // A type that can do both is judged by its pay-out side only.
    ktzvk::CZahlung* run = art->KannZA() ? art->ZA() : art->ZE();
    return run && run->SchreibtDatei();
}

}  // namespace zahlung
