// The payment types' properties per house bank for the house-bank dialog.
#include "KtZvk/house_bank_properties.h"

#include <map>
#include <memory>
#include <string>

#include "KtZvk/module_instance.h"
#include "KtZvk/payment_types.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"

namespace ktzvk {

namespace {

// The payment types whose properties the user confirmed in the open dialog,
// by type number.
std::map<LONG, std::unique_ptr<CZahlungsart>>& Bestaetigt()
{
    // Lets the house-bank dialog edit payment-type properties before anything is stored. ZvkHBInfo
    // puts each confirmed type into this map, and ZvkSaveHBInfo writes them all or ZvkDropHBInfo
    // discards them; both empty it, so nothing carries over to the next dialog. The map is shared
    // by the whole process and must not hold null pointers, as saving uses each entry unchecked.
    static std::map<LONG, std::unique_ptr<CZahlungsart>> types;
    return types;
}

}  // namespace

LONG ZvkHatHBInfo(LONG type)
{
    const std::unique_ptr<CZahlungsart> art = GetZahlungsart(static_cast<int>(type));
    return art && art->HatHBInfo() ? 1 : 0;
}

LONG ZvkDarfHBAnlegen(HWND mainWindow, LONG type, const char* bankCode)
{
    const std::unique_ptr<CZahlungsart> art = GetZahlungsart(static_cast<int>(type));
    std::string code = bankCode ? bankCode : "";
    // A number without a type object does not forbid the house bank.
    return !art || art->DarfHBAnlegen(mainWindow, &code) ? 1 : 0;
}

LONG ZvkHBInfo(HWND mainWindow, LONG houseBank, LONG type)
{
    // A type edited before in this dialog shows what was confirmed then.
    auto& confirmed = Bestaetigt();
    std::unique_ptr<CZahlungsart> art;
    if (auto it = confirmed.find(type); it != confirmed.end()) art = std::move(it->second);
    if (!art) art = GetZahlungsart(static_cast<int>(type));
    if (!art || !art->HatHBInfo()) return 0;
    const bool ok = art->HBInfo(mainWindow, houseBank) != 0;
    // The move above left a null entry for a type confirmed before, so it goes back even after a
    // cancel.
    if (ok || confirmed.count(type)) confirmed[type] = std::move(art);
    return ok ? 1 : 0;
}

LONG ZvkSaveHBInfo(HWND mainWindow, LONG houseBank)
{
    bool all = true;
    // A failure does not stop the loop: the remaining types are still saved, and each failed one
    // gets its own message.
    for (auto& [type, art] : Bestaetigt())
        if (!art->SaveHBInfo(houseBank)) {
            all = false;
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, mainWindow, ids::KtZvk::sHBEigenschaftenNichtGespeichert,
                      art->Bezeichnung().c_str());
        }
    Bestaetigt().clear();
    return all ? 1 : 0;
}

LONG ZvkDropHBInfo()
{
    Bestaetigt().clear();
    return 1;
}

LONG ZvkRemoveHBData(HWND mainWindow, LONG houseBank, DWORD types)
{
    // Bit 0 stands for type 1, so the home-banking type 6 is bit 5, value 32.
    for (int type = 1; type <= 32; ++type)
        if (types & (1u << (type - 1)))
            if (const auto art = GetZahlungsart(type)) art->RemoveData(mainWindow, houseBank);
    return 1;
}

}  // namespace ktzvk
