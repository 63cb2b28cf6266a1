#pragma once
// The data-import wizard ("Datenübernahme-Assistent"): a multi-page dialog
// that lets the user choose a source (one importer of the registered
// classes, switched on under the settings key "DatenImport"), where its data
// lie, which kinds of data to take and what to do with records that exist
// already; between its own pages it shows the pages the chosen importer
// adds, then a summary; at the finish it runs the importer with a progress
// window, writes a protocol file and shows it.
//
// The user's options persist per importer as the binary value
// "Import\New2Modul <index>", the last source chosen as "Import\ImportType".
#include <memory>
#include <string>
#include <vector>

#include "KtApi/import/importer.h"
#include "dlg/cdlg.h"

// One entry of the wizard's source list.
struct tagIMPORTENTRY {
    std::string className;  // the importer's registered class name
    int pageCount = 0;
    int firstPage = 0;
    CDatenImport* importer = nullptr;  // owned by the wizard; null when it could not be created
};

class CImportWizard : public CMultiDlg {
public:
    // The wizard's own pages by position; importer pages lie between
    // Wiz03 and Wiz04.
    enum : int { kWiz01 = 0, kWiz01b, kWiz02, kWiz02a, kWiz03 };

    CImportWizard();
    ~CImportWizard() override;

    // Creates the importers and adds all pages; FALSE when the dialog or a
    // page could not be made.
    BOOL Init(HWND main);

    int OnInitDialog() override;
    int OnEvent(int event, tagDLGEVENTPARAMS* params) override;
    int OnClick(tagDLGEVENTPARAMS* params) override;
    int OnDblClick(tagDLGEVENTPARAMS* params) override;
    int OnExit(tagDLGEVENTPARAMS* params) override;
    int OnLookup(tagDLGEVENTPARAMS* params) override;
    int OnSelPage(tagDLGEVENTPARAMS* params) override;
    int OnOk() override;

    void CreateImporters();
    void SelectImporter();
    bool CheckPage(int page);
    void ReadFileSelection();
    void BuildSummary();

    // For importers and tests.
    HWND MainWindow() const { return main_; }
    int FirstImporterPage() const { return firstImporterPage_; }
    int OptionsPage() const { return wiz04_; }
    int SummaryPage() const { return wiz04_ + 1; }
    const tagIMPORTOPTIONS& Capabilities() const { return capabilities_; }
    tagIMPORTOPTIONS& Options() { return options_; }
    const std::vector<tagIMPORTENTRY>& Entries() const { return entries_; }
    const tagIMPORTENTRY& CurrentEntry() const { return current_; }
    bool MasterChosen() const { return masterChosen_ != 0; }
    bool AccountingChosen() const { return accountingChosen_ != 0; }
    bool QuickBooksMode() const { return quickBooks_ != 0; }

private:
    bool onImporterPage(int page) const;
    int pageEvent(int event, tagDLGEVENTPARAMS* params);
    int navigate(int cur, int wanted);
    bool checked(WORD item, int page);
    void check(WORD item, int page, bool on);
    void enable(WORD item, int page, bool on);
    void show(WORD item, int page, bool on);
    std::string itemText(WORD item, int page);
    LONG currentRowValue();
    void fillSelection(const char* path);
    void enableNext();

    HWND main_ = nullptr;
    std::vector<HWND> pages_;  // at most 100
    int current_page_ = 0;
    int firstImporterPage_ = 0;
    int wiz04_ = 0;
    tagIMPORTOPTIONS capabilities_{};
    tagIMPORTOPTIONS options_{};
    LONG accountingOffered_ = 0;
    LONG masterOffered_ = 0;
    BYTE accountingChosen_ = 0;
    BYTE masterChosen_ = 0;
    BYTE quickBooks_ = 0;
    std::vector<tagIMPORTENTRY> entries_;
    tagIMPORTENTRY current_;
    DWORD helpContext_ = 0;
};

// Runs the wizard on the main window; the dialog's result, 0 when it could
// not be made.
int RunImportWizard(HWND main);
