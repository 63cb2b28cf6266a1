#pragma once
// What the user answered on the pages of the three freelancer importers:
// the template accounts, the tax keys per rate row, the asset group and the
// accounts of the payment file's banks. Kept in the company as the one row
// of the library's table $OVRAImport, which all three importers read and
// write, so that the next run of the wizard shows them again.
#include <array>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi::freelancer {

struct OvraSettings {
    std::string income, expense, privat, investment, taxAccount;
    std::array<LONG, 6> outputKeys{};   // USt-Zuordnung
    std::array<LONG, 6> inputKeys{};    // VSt-Zuordnung
    std::array<LONG, 6> articleKeys{};  // Artikel-Zuordnung
    std::string bank1, bank2, chequeCreditor, transit;
    LONG rightAligned = 0;  // 0 "linksbündig", 1 "rechtsbündig"
    LONG datevReference = 0;
    LONG assetGroup = -1;
};

// The settings between the struct and a record of $OVRAImport (the pages
// are bound to its fields).
void SettingsFromRecord(const tagWUXRECORD* row, OvraSettings* settings);
void SettingsToRecord(const OvraSettings& settings, tagWUXRECORD* row);

// The stored row; false (settings untouched) when there is none yet.
bool LoadOvraSettings(HWND mainWindow, OvraSettings* settings);
// The row updated, or stored when there is none.
bool StoreOvraSettings(HWND mainWindow, const OvraSettings& settings);

}  // namespace ktapi::freelancer
