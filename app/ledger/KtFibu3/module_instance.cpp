#include "KtFibu3/module_instance.h"

#include "KtFibu3/table_upgrade.h"
#include "KtUtils/module_instance.h"
#include "host/module_exports.h"
#include "win/module.h"

namespace ktfibu3 {

HINSTANCE Instance() { return ModuleFind("KtFibu3"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

namespace {

// The ledger's upgrade, which stands below this module, runs the asset step
// through the module registry. Further exports of KtFibu3 join this one
// registration.
const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtFibu3").add("UpdateAnbuTabellen",
                                                                               &UpdateAnbuTabellen));

}  // namespace

}  // namespace ktfibu3
