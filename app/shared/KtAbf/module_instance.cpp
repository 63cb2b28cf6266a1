/*
 * Finds the module KtAbf by name on each call and loads texts from it; currency codes pass through
 * a fixed-size buffer into a string.
 */
#include "KtAbf/module_instance.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace ktabf {

HINSTANCE Instance() { return ModuleFind("KtAbf"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

std::string CurrencyCode(LONG index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(index), code);
    return code;
}

}  // namespace ktabf
