/*
 * Looks the module up by name on each call, without caching.
 */
#include "BuchhaltMain/module_instance.h"

#include "win/module.h"

namespace buchhaltmain {

HINSTANCE Instance() { return ModuleFind("BuchhaltMain"); }

}  // namespace buchhaltmain
