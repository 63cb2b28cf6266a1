/*
 * Looks up the ChefMain module by name at each call.
 */
#include "ChefMain/module_instance.h"

#include "win/module.h"

namespace chef {

HINSTANCE Instance() { return ModuleFind("ChefMain"); }

}  // namespace chef
