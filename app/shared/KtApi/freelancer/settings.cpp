/*
 * Carries the importers' answers between an OvraSettings struct and a record of $OVRAImport. Two
 * tables pair a field id with a struct member, and both directions walk them, so only three
 * numeric fields are copied by name. Loading and storing each open a record of their own, go to
 * the first row by ImpOVRALfdNr and leave the copying to the two record functions, which work just
 * as well on a record supplied by a caller.
 */
#include "KtApi/freelancer/settings.h"

#include "KtApi/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktapi::freelancer {

namespace {

namespace a = ids::KtApi;

struct TextField {
    WORD id;
    std::string OvraSettings::*member;
};
// A text setting needs an entry here to be carried at all; the entry then serves reading and
// writing alike.
constexpr TextField kTexts[] = {
    {a::ImpOVRAEinnahmenKto, &OvraSettings::income},     {a::ImpOVRAAusgabenKto, &OvraSettings::expense},
    {a::ImpOVRAPrivatKto, &OvraSettings::privat},        {a::ImpOVRAInvestitionsKto, &OvraSettings::investment},
    {a::ImpOVRAUStKto, &OvraSettings::taxAccount},       {a::ImpOVRABank1Kto, &OvraSettings::bank1},
    {a::ImpOVRABank2Kto, &OvraSettings::bank2},          {a::ImpOVRAScheckKreditorKto, &OvraSettings::chequeCreditor},
    {a::ImpOVRAGeldTransitKto, &OvraSettings::transit},
};
struct KeyField {
    WORD id;
    std::array<LONG, 6> OvraSettings::*member;
};
constexpr KeyField kKeys[] = {{a::ImpOVRAUStSchl, &OvraSettings::outputKeys},
                              {a::ImpOVRAVStSchl, &OvraSettings::inputKeys},
                              {a::ImpOVRAArtStSchl, &OvraSettings::articleKeys}};

qvx::RecordPtr openSettings(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, ktapi::Instance(), "$OVRAImport", mode));
}

}  // namespace

void SettingsFromRecord(const tagWUXRECORD* row, OvraSettings* settings)
{
    for (const auto& f : kTexts) settings->*f.member = qvx::TextField(row, f.id);
    // Element i of the vector field goes with slot i of the array, so element 2 of ImpOVRAVStSchl
    // becomes inputKeys[2]. The bound 6 has to match the array size in OvraSettings.
    for (const auto& f : kKeys)
        for (int i = 0; i < 6; ++i) GetVectorFieldValue(row, f.id, i, &(settings->*f.member)[std::size_t(i)]);
    settings->rightAligned = qvx::LongField(row, a::ImpOVRAKontenRechts);
    settings->datevReference = qvx::LongField(row, a::ImpOVRAKtoInDATEV);
    settings->assetGroup = qvx::LongField(row, a::ImpOVRAAnlGrp);
}

void SettingsToRecord(const OvraSettings& settings, tagWUXRECORD* row)
{
    for (const auto& f : kTexts) SetFieldValue(row, f.id, (settings.*f.member).c_str());
    for (const auto& f : kKeys)
        for (int i = 0; i < 6; ++i) SetVectorFieldValue(row, f.id, i, &(settings.*f.member)[std::size_t(i)]);
    qvx::SetLongField(row, a::ImpOVRAKontenRechts, settings.rightAligned);
    qvx::SetLongField(row, a::ImpOVRAKtoInDATEV, settings.datevReference);
    qvx::SetLongField(row, a::ImpOVRAAnlGrp, settings.assetGroup);
}

bool LoadOvraSettings(HWND mainWindow, OvraSettings* settings)
{
    qvx::RecordPtr row = openSettings(mainWindow, ktutils::kOpenReadWrite);
    // False also covers a table that could not be opened. The return comes before any copying, so
    // defaults such as assetGroup -1 survive.
    if (!row || !dbGetFirst(row.get(), a::ImpOVRALfdNr)) return false;
    SettingsFromRecord(row.get(), settings);
    return true;
}

bool StoreOvraSettings(HWND mainWindow, const OvraSettings& settings)
{
    qvx::RecordPtr row = openSettings(mainWindow, ktutils::kOpenReadWrite);
    if (!row) return false;
    const bool exists = dbGetFirst(row.get(), a::ImpOVRALfdNr) != 0;
    if (!exists) {
        // Only a new row is cleared and numbered 1. For an existing one the record still holds
        // what dbGetFirst read, and SettingsToRecord overwrites just the settings in it.
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), a::ImpOVRALfdNr, 1);
    }
    SettingsToRecord(settings, row.get());
    return (exists ? dbUpdate(row.get(), a::ImpOVRALfdNr) : dbStore(row.get(), a::ImpOVRALfdNr)) != 0;
}

}  // namespace ktapi::freelancer
