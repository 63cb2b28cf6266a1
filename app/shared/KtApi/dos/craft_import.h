#pragma once
// The importer of a company of the DOS craft-trade product ("Werkoraplus
// (DOS)"): the company import of the DOS product without its article step,
// preceded by the order-processing basics ("HWGRUND.DAT": price groups,
// NE metal prices, rounding, time groups), the article search tree and the
// craft-trade articles with their surcharges. Its second page asks whether
// the search tree is taken over, and whether under a new top-level node.
#include <string>

#include "KtApi/dos/dos_import.h"
#include "utils/currency.h"

class CMVODosImport : public CKTRDosImport {
public:
    static constexpr WORD kTakeTree = 3003;
    static constexpr WORD kNewBranch = 3004;

    std::string GetName() override;
    UINT GetDescriptionId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override { return 2; }
    bool AddPages(CImportWizard* wizard, int first) override;
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool IsPageActive(int page, const tagIMPORTOPTIONS* options) override;
    bool OnPageEvent(int event, tagDLGEVENTPARAMS* params) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;

    // The basics of "HWGRUND.DAT", in one transaction with the constants'
    // row; true when the file is missing or everything was stored.
    bool ImportGrundlagen(const tagIMPORTOPTIONS& options);

    bool TakeTree() const { return takeTree_; }
    bool NewBranch() const { return newBranch_; }
    HWND TreePage() const { return treePage_; }

protected:
    int treePageIndex_ = 0;
    HWND treePage_ = nullptr;
    bool takeTree_ = false;
    bool newBranch_ = false;
};

namespace ktapi::dos {
// The rounding step of a code of HWGRUND.DAT: 0.01, 0.05, 0.10, 0.50,
// 1.00, 10.00, else 100.00.
Currency RoundingStep(int code);
}  // namespace ktapi::dos
