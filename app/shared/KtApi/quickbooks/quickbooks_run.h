#pragma once
// One import run of a QuickBooks IIF file into the current company: the
// version check, then payment terms, suppliers, items, item groups,
// customers, employees, other names, text blocks and to-dos, each from its
// section of the file. Every line of the protocol goes to the run's
// protocol writer; the progress window shows the section and the record.
//
// The run is one database transaction: a cancel (in the progress window or
// in the overwrite question) or a table that cannot be opened rolls back
// everything the run stored, and the protocol says so. Single records that
// cannot be taken over are reported and skipped; the run goes on.
//
// Existing records follow the overwrite mode: 0 overwrite, 1 keep, 2 ask
// (the question "Datensatz ... ist bereits vorhanden. Überschreiben ?";
// "all" overwrites every later duplicate of the run without asking).
#include <string>
#include <vector>

#include "KtApi/quickbooks/iif_reader.h"
#include "win/types.h"

class CDatenImport;
class CImportProtokoll;
class CProgressDlg;
struct tagWUXRECORD;

namespace ktapi::quickbooks {

// Answers of the overwrite question (message-box ids).
inline constexpr int kAnswerYes = 6, kAnswerNo = 7, kAnswerAll = 1, kAnswerCancel = 2;
// The style of the overwrite question: yes, yes to all, no and cancel, a
// question, the third button the default.
inline constexpr UINT kOverwriteStyle = 550;

struct RunSetup {
    HWND mainWindow = nullptr;
    std::string path;
    LONG overwriteMode = 2;
    CDatenImport* importer = nullptr;     // whose messages the protocol holds
    CImportProtokoll* protocol = nullptr;  // null: messages in message boxes
    CProgressDlg* progress = nullptr;      // may be null
};

class QuickBooksRun {
public:
    explicit QuickBooksRun(RunSetup setup);
    // True when the file was read to its end and the import is kept.
    bool Run();

    // Writes the string of KtApi with its inserts as one protocol line.
    void Message(UINT id, const std::vector<std::string>& inserts = {});

private:
    // Outcome of storing one record.
    enum class Stored { Written, Kept, Failed, Cancelled };

    bool CheckVersion();
    bool ImportSections();

    // Record steps: true when the section was read to its end.
    bool ImportPaymentTerms();
    bool ImportVendors();
    bool ImportItems();
    bool ImportItemGroups();
    bool ImportCustomers();
    bool ImportEmployees();
    bool ImportOtherNames();
    bool ImportTextBlocks();
    bool ImportToDos();

    // The next data line of the section into the reader's current line with
    // column 0 taken; false at the end of the section or the file.
    bool NextDataLine(const char* word);
    // Shows the record's name; false when the user asked to cancel.
    bool ShowRecord(const std::string& name);
    // The overwrite question for an existing record: false on cancel;
    // overwrite tells whether this record is replaced.
    bool AskOverwriteRecord(const std::string& displayName, bool* overwrite);
    // The duplicate rule: the new row in record is stored, or replaces the
    // row with the same key, or leaves it. table names record's table.
    // Without ask an existing row is replaced (the caller has decided).
    Stored StoreRecord(tagWUXRECORD* record, HINSTANCE instance, const char* table, WORD key,
                       const std::string& displayName, bool ask = true);

    // Person accounts.
    struct PersonColumns;
    bool ImportPersons(const char* word, char kind, char prefix, const PersonColumns& columns);
    std::string MapSelectionCode(const std::string& name);
    bool ApplyPaymentTerms(tagWUXRECORD* account, const std::string& text);
    std::string MapSalutation(const std::string& text);
    void AddBankConnection(const std::string& account, const std::string& bankAccount, const std::string& bankCode);

    // Items.
    bool StoreItem(tagWUXRECORD* article, tagWUXRECORD* quantities, tagWUXRECORD* supplier, bool stock,
                   const std::string& number);
    void SetArticleName(tagWUXRECORD* article, const std::string& description);

    RunSetup setup_;
    IifReader file_;
    IifVersion version_ = IifVersion::V50G;
    LONG country_ = 49;
    LONG overwriteMode_ = 2;
};

// The section search and the progress texts in the order of the run.
struct SectionStep {
    const char* word;
    UINT caption;
    UINT missing;
};
const std::vector<SectionStep>& QuickBooksSections();

// A text field of the record set from the string.
void SetText(tagWUXRECORD* record, WORD field, const std::string& text);
// A key field set from the string; false when the field cannot hold the
// whole text (a cut key could name another record).
bool SetKey(tagWUXRECORD* record, WORD field, const std::string& text);
// A memo field of the record set from the string.
void SetMemo(tagWUXRECORD* record, WORD field, const std::string& text);

// A string of KtApi with %1 .. %9 filled in one pass: the inserts are data
// and are never read as inserts themselves.
std::string QbText(UINT id, const std::vector<std::string>& inserts);

}  // namespace ktapi::quickbooks
