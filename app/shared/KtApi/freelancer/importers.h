#pragma once
// The three importers of the freelancer edition's export files, registered
// under their class names for the data-import wizard:
//   CEURImport  "Tessaro Einnahmen-/Überschuß-Rechnung" (*.EUR): company
//               constants, accounts made from template accounts, fixed assets
//   CLARImport  "Tessaro Leistungsabrechnung" (*.LAR): text blocks,
//               customers, services as articles
//   CZVKImport  "Tessaro Zahlungsverkehr" (*.ZVK): two house banks, payees
//               as suppliers
// The user's answers (template accounts, tax keys, asset group, bank
// accounts) are the shared settings (settings.h), loaded from the company
// on the first SetOptions; Import stores them and runs one table writer per
// kind of data. Every report of a run goes into the run's protocol; a file
// of another kind ends Import at once with message 8459.
#include <optional>
#include <string>
#include <vector>

#include "KtApi/freelancer/file_records.h"
#include "KtApi/freelancer/settings.h"
#include "KtApi/import/importer.h"

class CMultiDlg;

namespace ktapi::freelancer {

// What the three importers share: the settings, their pages and the
// protocol. The pages (page_names in pages.cpp) show the settings; Import
// takes them back from the pages before it stores them.
class CFreelancerImport : public CDatenImport {
public:
    bool AddPages(CImportWizard* wizard, int first) override;
    // The pages added to a multi-page dialog, the first at page `first`.
    bool AddPagesTo(CMultiDlg* frame, int first);
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool OnPageEvent(int event, tagDLGEVENTPARAMS* params) override;
    // The answers for the run (the stored ones until changed).
    OvraSettings& Settings() { return settings_; }

    // An account field of a page: its edit, its description and the kinds
    // of account it takes ("K" a supplier, else general-ledger kinds).
    struct AccountItem {
        int page;
        WORD edit, description;
        const char* kinds;
        std::string OvraSettings::*member;
    };

protected:
    virtual std::vector<const char*> PageNames() const = 0;
    virtual std::vector<AccountItem> AccountItems() const { return {}; }
    // The settings into the pages and back; the file's header shown.
    virtual void ShowSettings() {}
    virtual void ReadPages() {}
    virtual void ShowHeader() {}
    // Defaults of a company that has no stored answers yet.
    virtual void Propose() {}
    // The page window of own page `index` (null without pages), and the
    // own index of a wizard page (-1: not one of ours).
    HWND PageWindow(int index) const;
    int OwnIndex(int page) const;
    // Shows the account's name (or "(ungültiges Konto)"); true when it exists.
    bool ShowAccount(const AccountItem& item);
    bool AccountsComplete(int index);
    // The settings stored for the next run; false with message 8408 in
    // the protocol when they cannot be.
    bool KeepSettings(const tagIMPORTOPTIONS* options);
    template <typename... A>
    void Report(const tagIMPORTOPTIONS* options, const ktapi::ImportText& text, const A&... inserts)
    {
        ImportMessageTo(this, ktapi::ImportProtocolOf(*options), text, inserts...);
    }

    OvraSettings settings_;
    bool loaded_ = false;
    bool stored_ = false;  // the settings came from the company
    int first_ = -1;
    std::vector<HWND> pages_;
};

class CEURImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override { return 3; }
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool IsPageActive(int page, const tagIMPORTOPTIONS* options) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;
    // The file's rate table as SetOptions read it (row 0 is 0).
    const RateTable& Rates() const { return rates_; }

protected:
    std::vector<const char*> PageNames() const override;
    std::vector<AccountItem> AccountItems() const override;
    void ShowSettings() override;
    void ReadPages() override;
    void ShowHeader() override;

private:
    RateTable rates_{};
};

class CLARImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override { return 1; }
    bool IsPageActive(int page, const tagIMPORTOPTIONS* options) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;

protected:
    std::vector<const char*> PageNames() const override;
    void ShowSettings() override;
    void ReadPages() override;
    void ShowHeader() override;
};

class CZVKImport : public CFreelancerImport {
public:
    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override { return 1; }
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;

protected:
    std::vector<const char*> PageNames() const override;
    std::vector<AccountItem> AccountItems() const override;
    void ShowSettings() override;
    void ReadPages() override;
    void Propose() override;
};

}  // namespace ktapi::freelancer
