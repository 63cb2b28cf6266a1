#include "KtUtils/registry_id.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/module_exports.h"
#include "ids/KtrWin.h"
#include "win/module.h"

namespace {

namespace id = ids::KtrWin;

UINT registryString(char variant)
{
    switch (variant) {
    case '1': return id::sVarianteKomplett;
    case '7': return id::sVarianteOffice;
    case '4': return id::sVarianteBuchhaltung;
    case '5': return id::sVarianteStart;
    case '6': return id::sVarianteHandel;
    case '9': return id::sVarianteProfi;
    case 'K': return id::sVarianteKasse;
    case 'F': return id::sVarianteFaktura;
    case 'E': return id::sVarianteEinnahmen;
    default: return id::sVarianteAllgemein;
    }
}

const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtrWin").add("GetRegistryId", GetRegistryId));

}  // namespace

LONG GetRegistryId(LONG code, char* buffer, LONG size)
{
    if (!buffer || size <= 0) return 1;
    const std::string* text = ModuleFindString(ModuleFind("KtrWin"), registryString(static_cast<char>(code & 0xFF)));
    const std::string name = text ? *text : std::string();
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return 1;
}
