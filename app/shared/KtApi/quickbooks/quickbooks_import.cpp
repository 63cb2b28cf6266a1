/*
 * Connects the import wizard to the QuickBooks run: a file-scope object registers the class under
 * its name, small getters supply its texts and file filter, and Import turns the wizard's options
 * into a RunSetup, whose single Run call does the work.
 */
#include "KtApi/quickbooks/quickbooks_import.h"

#include "KtApi/module_instance.h"
#include "KtApi/quickbooks/quickbooks_run.h"
#include "ids/KtApi.h"

namespace s = ids::KtApi;

namespace {

const ktapi::ImporterClass<CQuickBooksImport> quickBooksRegistration("CQuickBooksImport");

}  // namespace

std::string CQuickBooksImport::GetName() { return ktapi::Text(s::sQbName); }

UINT CQuickBooksImport::GetDescriptionId() { return s::sQbBeschreibung; }

UINT CQuickBooksImport::GetFilterId() { return s::sQbFilter; }

BOOL CQuickBooksImport::GetDefaults(tagIMPORTOPTIONS* capabilities)
{
    // The base class fills the options first, so the two flags set below are not overwritten by
    // its defaults.
    CDatenImport::GetDefaults(capabilities);
    if (!capabilities) return FALSE;
    capabilities->ImpExklusiv = 1;
    capabilities->ImpPfadAktiv = 1;
    return TRUE;
}

bool CQuickBooksImport::Import(tagIMPORTOPTIONS* options)
{
    if (!options) return false;
    ktapi::quickbooks::RunSetup setup;
    setup.mainWindow = main_;
    setup.path = options->ImpPfad;
    setup.overwriteMode = 2;
    setup.importer = this;
    setup.protocol = ktapi::ImportProtocolOf(*options);
    setup.progress = ktapi::ImportProgressOf(*options);
    return ktapi::quickbooks::QuickBooksRun(std::move(setup)).Run();
}
