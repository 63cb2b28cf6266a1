// The record writer of one target table: the read-validate-store loop, the
// rule for records that exist already, the overwrite question and the
// counters of the protocol's final line.
#include <cstdint>
#include <string>

#include "KtApi/import/import_protocol.h"
#include "KtApi/import/importer.h"
#include "KtApi/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace {

namespace s = ids::KtApi;

constexpr int kOpenReadWrite = 1;
// Ids from here on are index ids: they have no value to show.
constexpr WORD kFirstIndexId = 0x83FF;
// The answers of the overwrite question (flags 550: yes, yes to all, no,
// cancel) that the writer tells apart.
constexpr int kAnswerYesToAll = IDOK;
constexpr UINT kOverwriteQuestion = 550;

// The field's value as the user reads it.
std::string FieldAsText(const tagWUXRECORD* record, WORD id)
{
    const int type = GetFieldType(record, id);
    if (type == QVT_TEXT || type == QVT_MEMO) return qvx::TextField(record, id);
    alignas(std::max_align_t) unsigned char value[64] = {};
    if (!GetFieldValue(record, id, value)) return {};
    char text[128] = "";
    return ValueToStr(type, value, text) ? std::string(text) : std::string();
}

}  // namespace

// The duplicate is made from the target record and not opened on the table by itself, so it is
// destroyed without a close.
CTabellenImport::~CTabellenImport()
{
    if (record_) dbCloseDestroyRecord(record_);
    if (duplicate_) DestroyRecord(duplicate_);
}

void CTabellenImport::StartProgress(CProgressDlg* progress, int n)
{
    // Set before the null check, so the flag fits the source even when there is no progress
    // window.
    perRecord_ = n >= 0;
    if (!progress) return;
    // An unknown count gives the range 0 to 2 with position 1, which is the half-way mark; a count
    // of 40 gives 0 to 40, starting at 0.
    progress->SetRange(0, n < 0 ? 2 : n);
    progress->SetPos(n < 0 ? 1 : 0);
}

// Drives the virtual steps in a fixed order: Open, Count, First, then Step, Validate, Write and
// Next for each record, and Close at the end. When Open fails, it returns without calling Close
// and without a message.
bool CTabellenImport::Run(HWND main, const tagIMPORTOPTIONS* options)
{
    perRecord_ = true;
    mode_ = options ? options->ImpOverwrite : 0;
    main_ = main;
    created_ = written_ = skipped_ = faulty_ = 0;
    cancelled_ = false;
    if (!Open(main, options)) return false;

    // Has to follow Open, which copies the options; the progress and protocol handles are read
    // from that copy.
    CProgressDlg* progress = ktapi::ImportProgressOf(options_);
    if (progress) progress->SetCaption(Name().c_str());
    const int n = Count();
    // An empty source counts as success: it is closed and leaves neither a start line nor a
    // counter line in the protocol.
    if (n == 0) {
        Close(true);
        return true;
    }
    std::string line;
    if (n < 0)
        line = ktapi::Text(s::sDatensaetzeOhneAnzahl);
    else
        ktapi::FormatImportMessage(ktapi::Text(n == 1 ? s::sDatensatzWirdImportiert : s::sDatensaetzeWerdenImportiert),
                                   {n}, line);
    StartProgress(progress, n);
    // The count goes to the protocol only: no message box for it.
    if (CImportProtokoll* protocol = ktapi::ImportProtocolOf(options_)) protocol->WriteString(line);

    read_ = 0;
    bool more = First();
    bool ok = true;
    while (more && ok) {
        // A cancel here leaves the loop before Next, so more is still true and the closing line
        // reports the run as cancelled.
        if (!Step()) {
            ok = false;
            break;
        }
        const std::string t = DisplayText();
        if (!Validate()) {
            ImportMessage(this, s::sDatensatzUngueltig, t);
            ++faulty_;
            if (options_.ImpStopOnError) ok = false;
        } else {
            ok = Write();
            // In modes 0 and 1 a failed write has already been reported and counted, so the run
            // goes on unless ImpStopOnError is set. In mode 2 the false must stand, because that
            // is how a cancelled question ends the loop.
            if (!options_.ImpStopOnError && mode_ != 2) ok = true;
        }
        // Read even when ok has just become false: more then tells whether records were left over,
        // which picks the closing line.
        more = Next();
    }
    // A question answered with cancel ends the run as cancelled even when
    // it came at the last record.
    ImportMessage(this, more || cancelled_ ? s::sImportAbgebrochen : s::sImportBeendet);
    // New records are counted as written too. Of 10 records with 3 new, 5 overwritten and 2
    // skipped, the line shows read 10, new 3, written 8, skipped 2, faulty 0.
    ImportMessage(this, s::sImportZaehler, read_, created_, written_, skipped_, faulty_);
    Close(ok);
    return ok;
}

bool CTabellenImport::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    main_ = main;
    if (options) options_ = *options;
    if (!CreateRecord()) return false;
    // The duplicate needs the target record as its model, hence the order. Both are kept when they
    // exist, so a second Run on the same object reuses them.
    if (!duplicate_) duplicate_ = CreateDuplicateRecord(record_);
    return duplicate_ != nullptr;
}

bool CTabellenImport::CreateRecord()
{
    if (!record_) record_ = dbCreateOpenRecord(main_, ktapi::Instance(), table_.c_str(), kOpenReadWrite);
    return record_ != nullptr;
}

// With -1 Run announces the import without a number and the progress bar rests at half.
int CTabellenImport::Count() { return -1; }

bool CTabellenImport::First() { return Next(); }

std::string CTabellenImport::DisplayText()
{
    std::string text;
    if (!record_) return text;
    // A key 10000 with the name "Muster" gives "10000/Muster". When the key is null, empty or an
    // index id, the name stands alone, without the slash.
    if (keyId_ && keyId_ < kFirstIndexId && !FieldValueIsNull(record_, keyId_)) {
        text = FieldAsText(record_, keyId_);
        if (!text.empty()) text += "/";
    }
    if (nameId_) text += FieldAsText(record_, nameId_);
    return text;
}

std::string CTabellenImport::Name() { return {}; }

bool CTabellenImport::Validate()
{
    // The key must have a value, since Find and Store work by it; a name is required just for
    // tables that set nameId_.
    if (!record_ || FieldValueIsNull(record_, keyId_)) return false;
    return nameId_ == 0 || !FieldValueIsNull(record_, nameId_);
}

bool CTabellenImport::Find()
{
    // The stored row becomes the current one for dbUpdate; the record keeps
    // the values read from the source.
    return record_ && dbKeyFind(record_, keyId_) != FALSE;
}

bool CTabellenImport::Ask(int* choice)
{
    // Outside mode 2 there is no question and choice stays untouched, so the caller has to preset
    // it.
    if (mode_ != 2) return true;
    const std::string name = nameId_ ? FieldAsText(record_, nameId_) : DisplayText();
    switch (DLLMsgBox(ktapi::Instance(), kOverwriteQuestion, main_, s::sUeberschreibenFrage, name.c_str())) {
    case IDYES:
        if (choice) *choice = 0;
        return true;
    case IDNO:
        if (choice) *choice = 1;
        return true;
    case kAnswerYesToAll:
        // Switching the mode makes Write overwrite the remaining existing records without asking
        // again; mode_ is the writer's own field, so the user's option in options_ is unchanged.
        mode_ = 0;
        if (choice) *choice = 0;
        return true;
    case IDCANCEL:
        return false;
    default:
        return true;
    }
}

bool CTabellenImport::Store()
{
    if (!record_) return false;
    // Looks the key up itself rather than relying on Write, so it can choose between update and
    // insert on its own; a hit also makes the stored row current for dbUpdate.
    return (Find() ? dbUpdate(record_, keyId_) : dbStore(record_, keyId_)) != FALSE;
}

// Nothing to do here: the target record stays open until the destructor. Derived classes get the
// result of the run in ok to finish their source.
void CTabellenImport::Close(bool) {}

bool CTabellenImport::Step()
{
    if (CProgressDlg* progress = ktapi::ImportProgressOf(options_)) {
        if (perRecord_) progress->OffsetPos(1);
        progress->SetStatus(DisplayText().c_str());
        // Checked before the counter, so the record at which the user cancels is not counted as
        // read.
        if (progress->CheckCancelButton()) return false;
    }
    ++read_;
    return true;
}

// Returns true for a record that was stored or deliberately left alone, false for a failed store
// or a cancelled question. Run decides whether false ends the loop.
bool CTabellenImport::Write()
{
    const std::string t = DisplayText();
    if (Find()) {
        if (mode_ == 1) {
            ImportMessage(this, s::sDatensatzVorhanden, t);
            ++skipped_;
            return true;
        }
        if (mode_ == 2) {
            // Preset to overwrite: Ask can return true without setting a choice.
            int choice = 0;
            if (!Ask(&choice)) {
                ImportMessage(this, s::sDatensatzVorhanden, t);
                cancelled_ = true;
                return false;
            }
            if (choice == 1) {
                ImportMessage(this, s::sDatensatzVorhanden, t);
                ++skipped_;
                return true;
            }
        } else if (mode_ != 0) {
            // Any other mode leaves the existing record as it is, with no message and no counter.
            return true;
        }
        if (Store()) {
            ImportMessage(this, s::sDatensatzAktualisiert, t);
            ++written_;
            return true;
        }
        ImportMessage(this, s::sFehlerBeimSchreiben, t);
        ++faulty_;
        return false;
    }
    if (Store()) {
        ImportMessage(this, s::sDatensatzGeschrieben, t);
        ++written_;
        ++created_;
        return true;
    }
    ImportMessage(this, s::sFehlerBeimSchreiben, t);
    ++faulty_;
    return false;
}
