#pragma once
// The delimited text importer of the data-import wizard: its two pages
// (the file's structure with a preview, then the assignment of the file's
// columns to program fields, saved and loaded as import definition files)
// and the run through the target of the chosen kind of records.
#include <memory>
#include <string>
#include <vector>

#include "KtApi/ascii/ascii_targets.h"
#include "KtApi/ascii/mapping.h"
#include "KtApi/import/importer.h"
#include "dlg/cdlg.h"
#include "wux/record_ptr.h"

class CAsciiImport : public CDatenImport {
public:
    CAsciiImport();
    ~CAsciiImport() override;

    std::string GetName() override;
    UINT GetDescriptionId() override;
    UINT GetFilterId() override;
    BOOL GetDefaults(tagIMPORTOPTIONS* capabilities) override;
    int GetPageCount() override;
    bool AddPages(CImportWizard* wizard, int first) override;
    void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options) override;
    bool OnPageEvent(int event, tagDLGEVENTPARAMS* params) override;
    bool IsPageComplete(int page) override;
    bool Import(tagIMPORTOPTIONS* options) override;

    // The two pages added to a multi-page frame (the wizard's AddPages).
    bool AddPagesTo(CMultiDlg* frame, int first);

    // What the pages hold, for the wizard's tests.
    const ktapi::AsciiMapping& Mapping() const { return mapping_; }
    char Separator() const { return separator_; }
    char Qualifier() const { return qualifier_; }
    HWND OptionsPage() const { return page1_; }
    HWND MappingPage() const { return page2_; }

private:
    bool preparePages();
    bool optionsEvent(int event, WORD item);
    bool mappingEvent(int event, WORD item);
    void showFormat();
    void readFormat();
    void fillPreview();
    void fillMappingList();
    void showMappingRow(std::size_t row);
    void showPreviewLine();
    void showArticleOptions(bool articles);
    void fillFieldLists();
    void assignCurrent();
    void removeCurrent();
    void saveDefinition();
    void loadDefinition();
    void supplierLeft();
    void supplierSearch();
    void readArticleOptions();
    void enableNext();
    bool articlesChosen() const { return options_.ImpArtikel != 0; }

    char separator_ = ';';
    char qualifier_ = '"';
    bool dos_ = false;
    std::vector<std::string> preview_;
    std::size_t shown_ = 0;
    ktapi::AsciiMapping mapping_;
    std::vector<ktapi::AsciiProgramField> fields_, sorted_;
    int layout_ = 0;
    std::string supplier_;
    std::unique_ptr<CAsciiImportTable> target_;
    qvx::RecordPtr articleOptions_;  // record 6001 of the first page
    CMultiDlg* frame_ = nullptr;  // the wizard, not owned
    HWND page1_ = nullptr;
    HWND page2_ = nullptr;
    int firstPage_ = 0;
};
