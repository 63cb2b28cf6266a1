#pragma once
// The importer "fremder Mandant": master data taken over from another
// company file of the same program version (after a company was set up
// again with another chart of accounts, say). Two pages of its own: the
// article tables to copy, and the customer, supplier and employee groups
// of the other company whose collective accounts the user fits to the new
// chart. The run copies the tables (copy_tables.h) and writes the groups.
#include <string>

#include "KtApi/company_copy/copy_tables.h"
#include "KtApi/import/importer.h"

class CKTRW32Import : public CDatenImport {
public:
    // The pages' check boxes and the group table.
    enum : WORD {
        kArtStamm = 3002,
        kLastArticleBox = 3013,
        kKundengruppen = 3016,
        kLieferantengruppen = 3017,
        kMitarbeitergruppen = 3018,
        kGroupTable = 11393,
    };

    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    bool IsAvailable() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override;
    bool AddPages(CImportWizard* wizard, int first) override;
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool IsPageActive(int page, const tagIMPORTOPTIONS* options) override;
    bool OnPageEvent(int event, tagDLGEVENTPARAMS* params) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;

    // The group rows as the group table shows them.
    const ktapi::company_copy::GroupRows& Groups() const { return groups_; }

private:
    tagIMPORTOPTIONS& settings() { return settings_ ? *settings_ : options_; }
    void showSettings();
    void fillGroups();
    void takeGroupTable();
    void lookUpAccount(int row);
    void enableNext(int page);

    tagIMPORTOPTIONS* settings_ = nullptr;  // the wizard's settings record
    HWND articlePage_ = nullptr;
    HWND groupPage_ = nullptr;
    int firstPage_ = -1;
    bool groupsRead_ = false;  // the group table was filled once
    ktapi::company_copy::GroupRows groups_;
};
