#pragma once
// The importer of a company of the DOS version ("Kontora(DOS)"): the user
// points it at the DOS program folder, chooses one of the companies found
// there (folders DAT000 .. DAT999 with their company file) and, when postal
// codes or banks are wanted and the constants folder holds country
// versions, the country on its page; the run then reads postal codes,
// banks, articles, person accounts with their DATEV references and tax
// keys, general-ledger accounts, DATEV references of the ledger and the
// balances, in this order, and stops at the first step that fails.
#include <string>

#include "KtApi/import/importer.h"

class CKTRDosImport : public CDatenImport {
public:
    // Country values of the page's list.
    enum : LONG { kGermany = 1, kAustria = 2, kSwitzerland = 4 };
    // The country list of the page.
    static constexpr WORD kCountryList = 3001;

    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL FillSelection(HWND list, const char* path) override;
    bool SelectFile(char* path) override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override { return 1; }
    bool AddPages(CImportWizard* wizard, int first) override;
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool IsPageActive(int page, const tagIMPORTOPTIONS* options) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override { return RunImport(options, true); }

    // The run; the craft-trade importer passes withArticles false.
    bool RunImport(tagIMPORTOPTIONS* options, bool withArticles);

    // The page's state, for the importer derived from it and for tests.
    LONG CountryMask() const { return mask_; }
    LONG Country() const { return country_; }
    void SetCountry(LONG country) { country_ = country; }
    HWND CountryPage() const { return page_; }
    // The constants folder of the run: "CONST", then the chosen country's.
    std::string ConstFolder(const tagIMPORTOPTIONS& options) const;

protected:
    LONG mask_ = 0;
    LONG country_ = 0;
    int firstPage_ = 0;
    HWND page_ = nullptr;
};
