/*
 * Maps a product variant's code to a string of the KtrWin module and copies that string into the
 * caller's buffer. A static registration object enters the function as an export of KtrWin during
 * static initialisation, before any caller can look it up.
 */
#include "KtUtils/registry_id.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/module_exports.h"
#include "ids/KtrWin.h"
#include "win/module.h"

namespace {

namespace k = ids::KtrWin;

UINT registryString(char variant)
{
    switch (variant) {
    case '1': return k::sVarianteKomplett;
    case '7': return k::sVarianteOffice;
    case '4': return k::sVarianteBuchhaltung;
    case '5': return k::sVarianteStart;
    case '6': return k::sVarianteHandel;
    case '9': return k::sVarianteProfi;
    case 'K': return k::sVarianteKasse;
    case 'F': return k::sVarianteFaktura;
    case 'E': return k::sVarianteEinnahmen;
    default: return k::sVarianteAllgemein;
    }
}

const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtrWin").add("GetRegistryId", GetRegistryId));

}  // namespace

LONG GetRegistryId(LONG code, char* buffer, LONG size)
{
    // Without a buffer or room there is nothing to write, yet the result is still 1.
    if (!buffer || size <= 0) return 1;
    // Higher bytes of the code are ignored: 0x137 selects like 0x37, the character '7'.
    const std::string* text = ModuleFindString(ModuleFind("KtrWin"), registryString(static_cast<char>(code & 0xFF)));
    const std::string name = text ? *text : std::string();
    // One byte is kept for the terminator, so size 8 copies at most 7 characters.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return 1;
}
