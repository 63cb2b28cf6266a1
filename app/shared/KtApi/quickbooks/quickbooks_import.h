#pragma once
// The QuickBooks importer of the data-import wizard: it brings the master
// data of a QuickBooks IIF export (version 5.0G or 5.1G) into the current
// company. It has no pages and no option groups of its own; the wizard
// leads from the source list to the file and then to the summary, and the
// whole work is the run of quickbooks_run.h. Registered as
// "CQuickBooksImport".
#include <string>

#include "KtApi/import/importer.h"

class CQuickBooksImport : public CDatenImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    // Offers the path field for the file; the file is the whole source.
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    // Imports the file ImpPfad names; existing records are asked for
    // (QuickBooks has no options page where another way could be chosen).
    bool Import(tagIMPORTOPTIONS* options) override;
};
