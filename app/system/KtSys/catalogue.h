#pragma once
// The start-string catalogue of the system module and its rights check.
//
// A start string names a module and a command ("Abf:DateiNeu_Angebot"; the
// module with the colon alone opens the module). Each catalogue entry carries
// the right bits of its module that permit it, whether it needs its module
// installed, and the countries in which it does not exist. The check is a
// plain function over what it asks of the host and the participant
// (RightsEnvironment), so it holds no window and no database.
//
// Module names of start strings select the participant's rights word by the
// host's module order: the system module word 0, the ledger ("Zavi", "Fibu")
// 1, order processing ("Abf") 2, purchasing ("Zudi", "Best") 3, cash book
// ("Kabu") 4, payments ("Zvk") 5, the overview ("ChefDef") 6. A name outside
// that table gets no rights word and is refused.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "win/types.h"

namespace ktsys {

struct StartEntry {
    const char* caption;  // what the host shows; empty for entries that only carry rights
    DWORD group;          // bits 0-7 section (1 entry, 2 master data, 3 reports, 4 extras), 8-15 sub-group
    const char* startString;
    bool hidden;      // never given out by the enumeration
    BYTE flag;        // handed to the host unchanged
    DWORD rights;     // right bits of the module, any of which permits the entry; 0: none needed
    DWORD exclusion;  // kNeedsInstalledModule: only when the host has the module
    DWORD countries;  // kCountry… bits of the countries without the entry
    DWORD helpId;
    const char* helpTopic;
};

inline constexpr DWORD kNeedsInstalledModule = 0x800;
inline constexpr DWORD kCountryGermany = 1;
inline constexpr DWORD kCountryAustria = 2;
inline constexpr DWORD kCountrySwitzerland = 4;

// Results of the rights check (the values of START_* in host/services.h).
inline constexpr int kAllowed = 1;
inline constexpr int kNoRight = -1;
inline constexpr int kNotHere = -2;

// The catalogue in its fixed order (153 entries).
std::span<const StartEntry> StartCatalogue();
// The entry of the start string, compared without regard to ASCII case; null
// (and the log line "GetRights: Unbekannter StartString! '…'") when unknown.
const StartEntry* FindStartEntry(std::string_view startString);

// The rights word of a module name of a start string (0-6), -1 when the name
// has none.
int RightsWordOf(std::string_view module);
// The kCountry… bit of a telephone country code, 0 for other countries.
DWORD CountryBit(long country);

// What the rights check asks: whether the host has the module, the company's
// country and the participant's rights word.
struct RightsEnvironment {
    std::function<bool(const std::string& module)> installed;
    long country = 0;
    std::function<DWORD(int word)> rightsWord;
};

// kAllowed, kNoRight (the participant lacks every bit of rights, or the
// module has no rights word) or kNotHere (not installed, or not in this
// country).
int CheckRights(const RightsEnvironment& env, std::string_view startString, DWORD rights, DWORD exclusion,
                DWORD countries);

}  // namespace ktsys
