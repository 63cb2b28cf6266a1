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
    // Keeps the options as the settings value of the source list's entry.
    void SaveOptions(LONG index);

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
    // The page a move from cur towards page ends on (pages passed over,
    // the importer's own pages and its inactive ones).
    int navigate(int cur, int page, bool forward);
    void go(int page);
    void arrive(int page, bool forward);
    void ownClick(WORD item, int page);
    void showSourceInfo();
    bool checked(WORD item, int page);
    void check(WORD item, int page, bool on);
    void enable(WORD item, int page, bool on);
    void show(WORD item, int page, bool on);
    void setText(WORD item, int page, const std::string& text);
    std::string itemText(WORD item, int page);
    std::string selectionText();
    HWND selectionList();
    LONG currentRowValue();
    void enableNext();

    HWND main_ = nullptr;
    std::vector<HWND> pages_;  // at most 100
    int currentPage_ = 0;
    int firstImporterPage_ = 0;
    int wiz04_ = 0;
    tagIMPORTOPTIONS capabilities_{};
    tagIMPORTOPTIONS options_{};
    bool accountingOffered_ = false;
    bool masterOffered_ = false;
    BYTE accountingChosen_ = 0;
    BYTE masterChosen_ = 0;
    BYTE quickBooks_ = 0;
    std::vector<tagIMPORTENTRY> entries_;
    tagIMPORTENTRY current_;
    bool selecting_ = false;  // the wizard itself selects a page
};

namespace ktapi {
// The text of the summary page: the groups chosen, the source, what
// happens to existing records and to errors. fileSource names the source
// a file (", Datei "), else a company (", Mandant ").
std::string ImportSummary(const tagIMPORTOPTIONS& options, bool master, bool accounting,
                          const std::string& importerName, bool fileSource);
}  // namespace ktapi

// Runs the wizard on the main window; the dialog's result, 0 when it could
// not be made.
int RunImportWizard(HWND main);
// The menu and task-tree command that opens the wizard; 1 when it was
// shown (its result is not needed), 0 without a main window.
LONG ImportWizardCommand(HWND main, UINT commandId);
