// The frame of a QuickBooks import run: the file, the version check, the
// sections in their order, the record-step helpers and the duplicate rule.
#include "KtApi/quickbooks/quickbooks_run.h"

#include <array>

#include "KtApi/import/importer.h"
#include "KtApi/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KtApi;

namespace ktapi::quickbooks {

void SetText(tagWUXRECORD* record, WORD field, const std::string& text) { SetFieldValue(record, field, text.c_str()); }

// Writes the text, then reads the field back and compares, so a shortened value shows up as a
// mismatch: if a field keeps only 10 characters of a 12-character key, the result is false. The
// record still holds the shortened text then, so the caller must not search or store with it.
bool SetKey(tagWUXRECORD* record, WORD field, const std::string& text)
{
    SetText(record, field, text);
    return qvx::TextField(record, field) == text;
}

void SetMemo(tagWUXRECORD* record, WORD field, const std::string& text)
{
    // A memo field is given the address of a char pointer, whereas SetText passes the characters
    // themselves.
    const char* memo = text.c_str();
    SetFieldValue(record, field, &memo);
}

std::string QbText(UINT id, const std::vector<std::string>& inserts)
{
    std::string text;
    FormatImportMessage(Text(id), std::vector<ImportInsert>(inserts.begin(), inserts.end()), text);
    return text;
}

// Entry i belongs to entry i of the step table in ImportSections, so a section added, removed or
// moved here needs the same change there.
const std::vector<SectionStep>& QuickBooksSections()
{
    static const std::vector<SectionStep> sections = {
        {"!TERMS", s::sQbTitelZkd, s::sQbKeineZkd},
        {"!VEND", s::sQbTitelLieferanten, s::sQbKeineLieferanten},
        {"!INVITEM", s::sQbTitelArtikel, s::sQbKeineArtikel},
        {"!STKLIST", s::sQbTitelStuecklisten, s::sQbKeineStuecklisten},
        {"!CUST", s::sQbTitelKunden, s::sQbKeineKunden},
        {"!EMP", s::sQbTitelMitarbeiter, s::sQbKeineMitarbeiter},
        {"!OTHERNAME", s::sQbTitelAdressen, s::sQbKeineAdressen},
        {"!INVMEMO", s::sQbTitelTextbausteine, s::sQbKeineTextbausteine},
        {"!TODO", s::sQbTitelAufgaben, s::sQbKeineAufgaben},
    };
    return sections;
}

// overwriteMode_ is read from setup_ because the parameter has already been moved from; this
// relies on setup_ being declared first in the class. It is a separate copy since an "all" answer
// changes the mode during the run.
QuickBooksRun::QuickBooksRun(RunSetup setup) : setup_(std::move(setup)), overwriteMode_(setup_.overwriteMode) {}

void QuickBooksRun::Message(UINT id, const std::vector<std::string>& inserts)
{
    ImportMessageToV(setup_.importer, setup_.protocol, id, std::vector<ImportInsert>(inserts.begin(), inserts.end()));
}

bool QuickBooksRun::Run()
{
    if (!file_.open(setup_.path)) {
        Message(s::sQbDateiFehler);
        Message(s::sQbTrennlinie);
        return false;
    }
    if (setup_.progress) {
        // Ten steps: one for the version check and one for each of the nine sections.
        setup_.progress->SetRange(0, 10);
        setup_.progress->SetStep(1);
        setup_.progress->SetPos(0);
    }
    if (!file_.findSection("!HDR") || !CheckVersion()) {
        Message(s::sQbVersionFehler);
        Message(s::sQbTrennlinie);
        return false;
    }
    // The transaction starts only once the file is open and its version accepted, so the exits
    // above have nothing to roll back.
    if (!dbBeginTrans(setup_.mainWindow)) {
        Message(s::sQbAbgebrochen);
        return false;
    }
    // Success also needs the commit: a zero from dbEndTrans makes the run fail although the
    // sections went through.
    if (ImportSections()) return dbEndTrans(setup_.mainWindow) != 0;
    dbAbortTrans(setup_.mainWindow);
    Message(s::sQbAbgebrochen);
    Message(s::sQbZurueckgenommen);
    return false;
}

bool QuickBooksRun::CheckVersion()
{
    if (setup_.progress) setup_.progress->SetCaption(Text(s::sQbPruefeVersion).c_str());
    country_ = KtGetLand(setup_.mainWindow);
    while (file_.readLine()) {
        // The first line that starts with another word ends the header.
        if (NextField(file_.current()) != "HDR") break;
        const std::vector<std::string> columns = file_.takeColumns(5);
        if (!ShowRecord(columns[2])) return false;
        if (!ParseIifVersion(columns[2], &version_)) return false;
    }
    if (setup_.progress) setup_.progress->StepIt();
    return true;
}

bool QuickBooksRun::ImportSections()
{
    using Step = bool (QuickBooksRun::*)();
    static const std::array<Step, 9> steps = {&QuickBooksRun::ImportPaymentTerms, &QuickBooksRun::ImportVendors,
                                 &QuickBooksRun::ImportItems,        &QuickBooksRun::ImportItemGroups,
                                 &QuickBooksRun::ImportCustomers,    &QuickBooksRun::ImportEmployees,
                                 &QuickBooksRun::ImportOtherNames,   &QuickBooksRun::ImportTextBlocks,
                                 &QuickBooksRun::ImportToDos};
    const std::vector<SectionStep>& sections = QuickBooksSections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SectionStep& section = sections[i];
        // The word is a plain char pointer, so it is compared through std::string; comparing two
        // pointers would test addresses, not text.
        const bool found = section.word == std::string("!STKLIST") ? file_.findGroupSection()
                                                                   : file_.findSection(section.word);
        if (!found) {
            Message(section.missing);
            Message(s::sQbTrennlinie);
            // A section absent from the file is reported but is no failure; only a step that
            // returns false ends the loop and makes Run roll back.
            continue;
        }
        if (setup_.progress) setup_.progress->SetCaption(Text(section.caption).c_str());
        const Step step = steps.at(i);
        if (!(this->*step)()) return false;
        if (setup_.progress) setup_.progress->StepIt();
    }
    return true;
}

// readLine runs first and replaces the current line, so a caller must be done with the previous
// record's columns before asking for the next.
bool QuickBooksRun::NextDataLine(const char* word)
{
    return file_.readLine() && NextField(file_.current()) == word;
}

bool QuickBooksRun::ShowRecord(const std::string& name)
{
    // Without a progress window there is no cancel button to check, so the run continues.
    if (!setup_.progress) return true;
    setup_.progress->SetStatus(name.c_str());
    return !setup_.progress->CheckCancelButton();
}

bool QuickBooksRun::AskOverwriteRecord(const std::string& displayName, bool* overwrite)
{
    *overwrite = overwriteMode_ == 0;
    if (overwriteMode_ != 2) return true;
    // The name is data: it goes in as an argument, never as format text.
    switch (DLLMsgBox(Instance(), kOverwriteStyle, setup_.mainWindow, s::sUeberschreibenFrage, displayName.c_str())) {
    case kAnswerYes: *overwrite = true; return true;
    // Mode 0 makes the next call return before the message box, with overwrite already true.
    case kAnswerAll: overwriteMode_ = 0; *overwrite = true; return true;
    case kAnswerCancel: return false;
    // "No" and any other answer keep the existing row, as overwrite was set to false above in mode
    // 2.
    default: return true;
    }
}

// dbFind works on record itself, so the new values are first saved in fresh and copied back before
// they are written. Failed and Kept concern this one row, while Cancelled tells the caller that
// the user wants to end the run.
QuickBooksRun::Stored QuickBooksRun::StoreRecord(tagWUXRECORD* record, HINSTANCE instance, const char* table,
                                                 WORD key, const std::string& displayName, bool ask)
{
    qvx::RecordPtr fresh(CreateRecord(setup_.mainWindow, instance, table));
    if (!fresh || !CopyRecord(fresh.get(), record)) return Stored::Failed;
    if (!dbFind(record, key)) {
        CopyRecord(record, fresh.get());
        if (dbStore(record, key)) return Stored::Written;
        Message(s::sQbSchreibFehler, {displayName});
        return Stored::Failed;
    }
    // Without ask the overwrite mode is not consulted: even in mode 1, which keeps existing rows,
    // the row is replaced.
    bool overwrite = !ask;
    if (ask && !AskOverwriteRecord(displayName, &overwrite)) {
        return Stored::Cancelled;
    }
    if (!overwrite) return Stored::Kept;
    CopyRecord(record, fresh.get());
    if (dbUpdate(record, key)) return Stored::Written;
    Message(s::sQbSchreibFehler, {displayName});
    return Stored::Failed;
}

}  // namespace ktapi::quickbooks
