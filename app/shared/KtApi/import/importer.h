#pragma once
// The importer interface of the data-import wizard.
//
// Every source the wizard reads from is a class derived from CDatenImport,
// registered under its class name (RegisterImporter / ImporterClass); the
// wizard creates the importers by those names and talks to them only
// through the virtual operations below. tagIMPORTOPTIONS is the option
// record that travels between wizard and importer; its 632-byte layout is
// fixed because the user's options are kept as a binary settings value.
//
// CTabellenImport writes the records of one target table: the derived class
// reads the source (Next) into the target record, the base validates,
// decides what happens to records that exist already (overwrite, skip,
// ask), stores, counts and reports every step in the protocol. A failed
// record never stops the run unless the user asked for that (stop on error)
// or answered the overwrite question with cancel.
//
// The message functions write one formatted line into the protocol file of
// the run; without a protocol file they show the line in a message box.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;
struct tagDLGEVENTPARAMS;
class CImportWizard;
class CImportProtokoll;
class CProgressDlg;
class CDatenImport;

namespace ktapi {
// A new importer of the class registered under that name, null when none
// is registered (RegisterImporter, below).
std::unique_ptr<CDatenImport> CreateImporter(const std::string& className);
}  // namespace ktapi

// ------------------------------------------------------------- options

// Byte flags are 1 for "selected" (in the capabilities: "offered"), 0
// otherwise. The fields without a name are reserved and stay zero.
struct tagIMPORTOPTIONS {
    BYTE ImpGrundlagen = 0;     //   0 company constants
    BYTE ImpKunden = 0;         //   1 customers
    BYTE ImpLieferanten = 0;    //   2 suppliers
    BYTE ImpMitarbeiter = 0;    //   3 employees and sales representatives
    BYTE ImpAdressen = 0;       //   4 other addresses
    BYTE ImpPlz = 0;            //   5 postal codes
    BYTE ImpBanken = 0;         //   6 banks
    BYTE ImpTextbausteine = 0;  //   7 standard texts and text blocks
    BYTE ImpArtikel = 0;        //   8 articles
    BYTE ImpRabattgruppen = 0;  //   9 discount groups
    BYTE ImpSpezial = 0;        //  10 importer-specific flag
    BYTE ImpKontenrahmen = 0;   //  11 chart of accounts
    BYTE ImpDatevVerweise = 0;  //  12 DATEV account references
    BYTE ImpAnlagen = 0;        //  13 fixed assets
    BYTE ImpAnlagenNeu = 0;     //  14 give imported assets new numbers
    BYTE ImpSalden = 0;         //  15 account balances
    BYTE ImpPersSalden = 0;     //  16 person-account balances as well
    BYTE reserved17[3] = {};    //  17
    LONG ImpOverwrite = 0;      //  20 existing records: 0 overwrite, 1 skip, 2 ask
    BYTE ImpStopOnError = 0;    //  24 stop at the first faulty record
    BYTE reserved25[3] = {};    //  25
    LONG ImpArtPreislisten = 0;      //  28 article price lists
    LONG ImpArtSuchbaum = 0;         //  32 article search tree
    LONG ImpArtMengen = 0;           //  36 article quantities
    LONG ImpArtLagerorte = 0;        //  40 storage locations
    LONG ImpArtStuecklisten = 0;     //  44 bills of materials
    LONG ImpArtStaffelpreise = 0;    //  48 discount-tier prices
    LONG ImpArtStatistik = 0;        //  52 article statistics
    LONG ImpArtBewegungen = 0;       //  56 stock movements
    LONG ImpArtLieferanten = 0;      //  60 article suppliers
    LONG ImpArtStamm = 0;            //  64 article master records
    LONG ImpSeitenGesetzt = 0;       //  68 the company-copy pages have their defaults
    LONG ImpKundengruppen = 0;       //  72 customer groups
    LONG ImpLieferantengruppen = 0;  //  76 supplier groups
    LONG ImpMitarbeitergruppen = 0;  //  80 employee groups
    LONG ImpErloesgruppen = 0;       //  84 revenue groups
    LONG ImpProvisionsgruppen = 0;   //  88 commission groups
    BYTE ImpExklusiv = 0;       //  92 capabilities: master and accounting data exclude each other
    BYTE ImpPfadAktiv = 0;      //  93 capabilities: the path field is enabled
    BYTE ImpAuswahlNoetig = 0;  //  94 capabilities: a company-or-file entry must be chosen
    BYTE reserved95 = 0;        //  95
    LONG ImpJahr = 0;           //  96 fiscal year whose balances are imported
    char ImpPfad[260] = {};     // 100 program path or import file name
    char ImpAuswahl[260] = {};  // 360 text of the chosen company-or-file entry
    LONG ImpAuswahlIndex = 0;   // 620 value of that entry in the list
    // During a run only: the protocol file and the progress window, as
    // 32-bit handles of the run (ImportProtocolOf, ImportProgressOf); 0
    // outside a run. Never stored with a meaning: a saved record's handles
    // name nothing.
    DWORD ImpProtokoll = 0;     // 624
    DWORD ImpProgress = 0;      // 628
};
using IMPORTOPTIONS = tagIMPORTOPTIONS;

static_assert(sizeof(tagIMPORTOPTIONS) == 632);
static_assert(std::is_trivially_copyable_v<tagIMPORTOPTIONS>);
static_assert(offsetof(tagIMPORTOPTIONS, ImpPersSalden) == 16);
static_assert(offsetof(tagIMPORTOPTIONS, ImpOverwrite) == 20);
static_assert(offsetof(tagIMPORTOPTIONS, ImpStopOnError) == 24);
static_assert(offsetof(tagIMPORTOPTIONS, ImpArtPreislisten) == 28);
static_assert(offsetof(tagIMPORTOPTIONS, ImpArtStamm) == 64);
static_assert(offsetof(tagIMPORTOPTIONS, ImpSeitenGesetzt) == 68);
static_assert(offsetof(tagIMPORTOPTIONS, ImpProvisionsgruppen) == 88);
static_assert(offsetof(tagIMPORTOPTIONS, ImpExklusiv) == 92);
static_assert(offsetof(tagIMPORTOPTIONS, ImpAuswahlNoetig) == 94);
static_assert(offsetof(tagIMPORTOPTIONS, ImpJahr) == 96);
static_assert(offsetof(tagIMPORTOPTIONS, ImpPfad) == 100);
static_assert(offsetof(tagIMPORTOPTIONS, ImpAuswahl) == 360);
static_assert(offsetof(tagIMPORTOPTIONS, ImpAuswahlIndex) == 620);
static_assert(offsetof(tagIMPORTOPTIONS, ImpProtokoll) == 624);
static_assert(offsetof(tagIMPORTOPTIONS, ImpProgress) == 628);

namespace ktapi {

// The byte at an offset of the record (0 .. 631): the wizard addresses its
// byte flags by number ("option byte 13").
inline BYTE& OptionByte(tagIMPORTOPTIONS& options, int offset)
{
    return reinterpret_cast<BYTE*>(&options)[offset];
}
inline BYTE OptionByte(const tagIMPORTOPTIONS& options, int offset)
{
    return reinterpret_cast<const BYTE*>(&options)[offset];
}

// The protocol file and progress window that a run's options name; null
// when the handle is 0 or names nothing (outside a run).
CImportProtokoll* ImportProtocolOf(const tagIMPORTOPTIONS& options);
CProgressDlg* ImportProgressOf(const tagIMPORTOPTIONS& options);

// Names a protocol file and a progress window (either may be null) in the
// options for the lifetime of this object; the handles name nothing once
// it is gone. The wizard makes one per run; a test of an importer makes
// one to give its run a protocol.
class ImportRunObjects {
public:
    ImportRunObjects(tagIMPORTOPTIONS& options, CImportProtokoll* protocol, CProgressDlg* progress);
    ~ImportRunObjects();
    ImportRunObjects(const ImportRunObjects&) = delete;
    ImportRunObjects& operator=(const ImportRunObjects&) = delete;

private:
    DWORD protocol_ = 0;
    DWORD progress_ = 0;
};

}  // namespace ktapi

// ------------------------------------------------------------ importer

class CDatenImport {
public:
    CDatenImport() = default;
    virtual ~CDatenImport() = default;
    CDatenImport(const CDatenImport&) = delete;
    CDatenImport& operator=(const CDatenImport&) = delete;

    // Keeps the main window; TRUE. Called right after creation, before the
    // file selection and once more before Import (an importer may refuse).
    virtual BOOL Init(HWND main);
    // Only available importers are listed and add pages.
    virtual bool IsAvailable();
    // The entry in the wizard's source list.
    virtual std::string GetName();
    // Module string (of KtApi) shown under the source list; 0 none.
    virtual UINT GetDescriptionId();
    // Module string with pairs of description and pattern, each part
    // followed by "|" ("QuickBooks (*.iif)|*.IIF|"); 0 no own filter.
    virtual UINT GetFilterId();
    // Fills the company-or-file list (the list item's window: the dialog
    // engine's list calls take it with item 0) for the path; the entries'
    // values become ImpAuswahlIndex.
    virtual BOOL FillSelection(HWND list, const char* path);
    // The open-file dialog on the buffer (260 characters, in and out);
    // true when the user chose a file.
    virtual bool SelectFile(char* fileName);
    // Clears all 632 bytes; the importer then sets what it offers to 1.
    virtual BOOL GetDefaults(tagIMPORTOPTIONS* capabilities);
    // The number of own wizard pages.
    virtual int GetPageCount();
    // Adds exactly GetPageCount pages with the wizard's AddPage, the first
    // of them at page index first.
    virtual bool AddPages(CImportWizard* wizard, int first);
    // Keeps the wizard and a copy of the options.
    virtual void SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options);
    // Navigation skips own pages for which this is false.
    virtual bool IsPageActive(int page, const tagIMPORTOPTIONS* options);
    // Events on own pages: 1 click, 2 double click, 8 a field is left, 16
    // the search button of a field, others as they come. For a click, true
    // means handled.
    virtual bool OnPageEvent(int event, tagDLGEVENTPARAMS* params);
    // The next button is enabled on an own page only when this is true.
    virtual bool IsPageComplete(int page);
    // Runs the import with the options of the run (groups not chosen
    // cleared, protocol and progress set). The wizard does not evaluate
    // the result.
    virtual bool Import(tagIMPORTOPTIONS* options);

    // The name the importer was registered and created under.
    const std::string& ClassName() const { return className_; }

protected:
    HWND main_ = nullptr;
    CImportWizard* wizard_ = nullptr;  // not owned
    tagIMPORTOPTIONS options_{};

private:
    friend std::unique_ptr<CDatenImport> ktapi::CreateImporter(const std::string&);
    std::string className_ = "CDatenImport";
};

namespace ktapi {

using ImporterFactory = std::unique_ptr<CDatenImport> (*)();

// Registers an importer class under its class name ("CAsciiImport"); a
// second registration of a name replaces the first. Call it through a
// namespace-scope ImporterClass object in the importer's own file.
void RegisterImporter(const char* className, ImporterFactory factory);
bool ImporterRegistered(const std::string& className);

// Registers a class (a null factory: none) under the name for the lifetime
// of the object and then restores what was registered before (for tests
// that stand in for an importer).
class ScopedImporterClass {
public:
    ScopedImporterClass(const char* className, ImporterFactory factory);
    ~ScopedImporterClass();
    ScopedImporterClass(const ScopedImporterClass&) = delete;
    ScopedImporterClass& operator=(const ScopedImporterClass&) = delete;

private:
    std::string name_;
    ImporterFactory previous_ = nullptr;
};

// const ktapi::ImporterClass<CAsciiImport> registration("CAsciiImport");
template <typename T>
struct ImporterClass {
    explicit ImporterClass(const char* className)
    {
        RegisterImporter(className, [] { return std::unique_ptr<CDatenImport>(new T); });
    }
};

}  // namespace ktapi

// -------------------------------------------------------- table writer

class CTabellenImport {
public:
    CTabellenImport() = default;
    // Closes and destroys the target record and destroys the duplicate.
    virtual ~CTabellenImport();
    CTabellenImport(const CTabellenImport&) = delete;
    CTabellenImport& operator=(const CTabellenImport&) = delete;

    // The whole loop: open, count, read, validate, write, report; the
    // result is false when the run stopped (cancel, or an error that ends
    // it) or the table could not be opened.
    virtual bool Run(HWND main, const tagIMPORTOPTIONS* options);
    // Keeps main window and options, CreateRecord, then the duplicate.
    virtual bool Open(HWND main, const tagIMPORTOPTIONS* options);
    // Opens the target table read-write.
    virtual bool CreateRecord();
    // The number of source records; -1 when unknown.
    virtual int Count();
    virtual bool First();
    // Reads the next source record into the target record; false at the end.
    virtual bool Next() = 0;
    // "key/name" of the target record, for the protocol.
    virtual std::string DisplayText();
    // The table's title (progress caption).
    virtual std::string Name();
    virtual bool Validate();
    // Whether a record with the target record's key exists.
    virtual bool Find();
    // The overwrite question in mode 2: choice 0 overwrite, 1 skip; false
    // when the user cancelled.
    virtual bool Ask(int* choice);
    virtual bool Store();
    virtual void Close(bool ok);
    // One record read: progress, cancel check, read counter; false when
    // the user cancelled.
    virtual bool Step();
    // The rule for one record (exists: overwrite, skip or ask; else new).
    virtual bool Write();

    LONG ReadCount() const { return read_; }
    LONG NewCount() const { return created_; }
    LONG WrittenCount() const { return written_; }
    LONG SkippedCount() const { return skipped_; }
    LONG FaultyCount() const { return faulty_; }
    const tagIMPORTOPTIONS& Options() const { return options_; }
    HWND MainWindow() const { return main_; }
    tagWUXRECORD* Record() const { return record_; }

protected:
    // Sets the progress bar for a run of n records: a source that cannot
    // count (n < 0) shows the bar at half and does not advance it.
    void StartProgress(CProgressDlg* progress, int n);

    HWND main_ = nullptr;
    LONG mode_ = 0;  // 0 overwrite, 1 skip, 2 ask; yes-to-all sets 0
    tagWUXRECORD* record_ = nullptr;     // target, owned
    tagWUXRECORD* duplicate_ = nullptr;  // owned
    WORD keyId_ = 0;   // field or index id of the unique key
    WORD nameId_ = 0;  // 0: none
    std::string table_;  // "*sPersKto"
    tagIMPORTOPTIONS options_{};
    bool perRecord_ = true;  // the progress bar advances per record
    LONG read_ = 0, created_ = 0, written_ = 0, skipped_ = 0, faulty_ = 0;
    bool cancelled_ = false;  // the overwrite question was cancelled
};

// ------------------------------------------------------------ messages

namespace ktapi {

// A message: a string id of KtApi or a text.
class ImportText {
public:
    ImportText(UINT id) : id_(id) {}
    ImportText(int id) : id_(static_cast<UINT>(id)) {}
    ImportText(const char* text) : text_(text ? text : "") {}
    ImportText(std::string text) : text_(std::move(text)) {}
    UINT id() const { return id_; }
    const std::string& text() const { return text_; }

private:
    UINT id_ = 0;
    std::string text_;
};

// One insert: a number (%1!d!, %1!u!, %1!x!) or a text (%1, %1!s!).
class ImportInsert {
public:
    template <typename N, std::enable_if_t<std::is_integral_v<N>, int> = 0>
    ImportInsert(N n) : number_(static_cast<long long>(n)), isNumber_(true)
    {
    }
    ImportInsert(const char* text) : text_(text ? text : "") {}
    ImportInsert(std::string text) : text_(std::move(text)) {}
    bool isNumber() const { return isNumber_; }
    long long number() const { return number_; }
    const std::string& text() const { return text_; }

private:
    long long number_ = 0;
    bool isNumber_ = false;
    std::string text_;
};

// The message formatted with Windows message-format inserts (%1 ... %99,
// with an optional !printf-type!; %% a percent sign, %n a line end); false
// when the pattern names an insert that is not given.
bool FormatImportMessage(const std::string& pattern, const std::vector<ImportInsert>& inserts, std::string& out);

void ImportMessageV(CTabellenImport* writer, const ImportText& message, const std::vector<ImportInsert>& inserts);
void ImportMessageToV(CDatenImport* importer, CImportProtokoll* protocol, const ImportText& message,
                      const std::vector<ImportInsert>& inserts);

}  // namespace ktapi

// To the writer's protocol file, else a plain message box; a message that
// cannot be formatted shows nothing.
template <typename... A>
void ImportMessage(CTabellenImport* writer, const ktapi::ImportText& message, const A&... inserts)
{
    ktapi::ImportMessageV(writer, message, {ktapi::ImportInsert(inserts)...});
}
// The same with the protocol file given (null: message box).
template <typename... A>
void ImportMessageTo(CDatenImport* importer, CImportProtokoll* protocol, const ktapi::ImportText& message,
                     const A&... inserts)
{
    ktapi::ImportMessageToV(importer, protocol, message, {ktapi::ImportInsert(inserts)...});
}
// A string id with one insert; without a protocol file the message box is
// owned by the application's main window. A message that cannot be
// formatted throws std::bad_alloc.
void ImportMessageId(CTabellenImport* writer, UINT id, const ktapi::ImportInsert& insert);
