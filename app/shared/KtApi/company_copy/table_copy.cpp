// The table copier: the loop over the rows of another company's table, the
// filter, the overwrite rule and the protocol lines of a copied table.
#include "KtApi/company_copy/table_copy.h"

#include <cstdio>
#include <string>

#include "KtApi/import/import_protocol.h"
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

// Copies one table of another company's file into the same table of the current company. Run opens
// a source and a destination record, reads the filtered source once to count it, then reads it
// again and passes each row through Step, Validate and Write. First and Next both end in take,
// which applies the filter and fills the destination record, so Find and the store work on a row
// that is already in place. The overwrite mode in mode_ is shared state: the answer "yes to all"
// changes it for the rest of the run.
constexpr int kCopyOpenReadWrite = 1;
constexpr int kCopyOpenRead = 3;
// Ids from here on name indexes, which have no value of their own.
constexpr WORD kCopyFirstIndexId = 0x83FF;
// The buttons of the import's overwrite question: yes, yes to all, no,
// cancel.
constexpr UINT kCopyOverwriteQuestion = 550;
constexpr int kCopyAnswerAll = IDOK;
constexpr char kCopyIndent[] = "          ";

// A field's value as text (numbers as the run time writes them).
std::string copyFieldText(const tagWUXRECORD* record, WORD id)
{
    // An index id has no value to read, so it gives empty text, as does a table without a key or
    // name field (id 0).
    if (!record || !id || id >= kCopyFirstIndexId) return {};
    const int type = GetFieldType(record, id);
    if (type == QVT_TEXT || type == QVT_MEMO) return qvx::TextField(record, id);
    // The buffer receives the raw value of whatever type the field has, hence the strictest
    // alignment.
    alignas(std::max_align_t) unsigned char value[64] = {};
    // A null field gives the same empty text as an empty one, so the filter comparison does not
    // tell them apart.
    if (FieldValueIsNull(record, id) || !GetFieldValue(record, id, value)) return {};
    char text[128] = "";
    return ValueToStr(type, value, text) ? std::string(text) : std::string();
}

// Sets a field from its text form; false when the text is no value of the
// field's type.
bool setCopyFieldText(tagWUXRECORD* record, WORD id, const std::string& text)
{
    const int type = GetFieldType(record, id);
    if (type == QVT_TEXT || type == QVT_MEMO) return SetFieldValue(record, id, text.c_str()) != 0;
    alignas(std::max_align_t) unsigned char value[64] = {};
    return StrToValue(text.c_str(), type, value, 0) && SetFieldValue(record, id, value);
}

}  // namespace

// ------------------------------------------------------------ the loop

CTabellenKopie::~CTabellenKopie()
{
    // Close only closes this record and keeps it for another Open; it is released here.
    if (destination_) dbCloseDestroyRecord(destination_);
}

bool CTabellenKopie::Run(HWND main, const tagIMPORTOPTIONS* options)
{
    perRecord_ = true;
    if (options) options_ = *options;
    // 0 overwrites existing rows, 1 skips them and 2 asks for each one.
    mode_ = options_.ImpOverwrite;
    stock_ = options_.ImpArtMengen;
    main_ = main;
    read_ = created_ = written_ = skipped_ = faulty_ = 0;
    bool ok = true;
    if (!Open(main, options)) return false;

    CProgressDlg* progress = ktapi::ImportProgressOf(options_);
    if (progress) progress->SetCaption(Name().c_str());
    // Counting moves the source record through all its rows, so the loop below has to begin with
    // First again.
    const int n = Count();
    // A table without matching rows leaves no line in the protocol, not even its title.
    if (n != 0) {
        std::string line;
        if (n < 0) {
            line = ktapi::Text(s::sDatensaetzeOhneAnzahl);
        } else {
            if (header_) {
                message(s::sKopieTrennlinie);
                message(s::sKopieImportGestartet, title_);
            } else {
                message(s::sKopieTabellenTitel, title_);
            }
            const UINT count = header_ ? (n == 1 ? s::sDatensatzWirdImportiert : s::sDatensaetzeWerdenImportiert)
                                       : (n == 1 ? s::sKopieDatensatzEingerueckt : s::sKopieDatensaetzeEingerueckt);
            ktapi::FormatImportMessage(ktapi::Text(count), {n}, line);
        }
        StartProgress(progress, n);
        if (CImportProtokoll* protocol = ktapi::ImportProtocolOf(options_)) protocol->WriteString(line);

        read_ = 0;
        bool more = First();
        while (more && ok) {
            if (!Step()) {
                ok = false;
                break;
            }
            const std::string t = DisplayText();
            if (!Validate()) {
                message(s::sDatensatzUngueltig, t);
                ++faulty_;
            }
            loaded_ = true;
            ok = Write();
            // A failed write ends the run only when the options ask for it or while mode_ is 2,
            // because there the failure may be the user's cancel.
            if (!options_.ImpStopOnError && mode_ != 2) ok = true;
            // The next row is fetched even after a failed write, so more tells the closing line
            // whether rows were left uncopied.
            more = Next();
        }
        if (header_) {
            message(more ? s::sImportAbgebrochen : s::sImportBeendet);
            message(s::sImportZaehler, read_, created_, written_, skipped_, faulty_);
        }
    }
    Close(ok);
    return ok;
}

bool CTabellenKopie::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    main_ = main;
    if (options) options_ = *options;
    // A number given through SetFilter before the run wins over the descriptor's default.
    if (filterNumber_ == kFilterNotSet) filterNumber_ = GetDefaultFilter();
    // The descriptor's virtual methods are asked here and not in the constructor, where a derived
    // class would not yet answer.
    table_ = GetTableName();
    path_ = options_.ImpPfad;
    keyId_ = GetKeyField();
    nameId_ = GetNameField();
    filterField_ = GetFilterField();
    title_ = GetTitle();
    readIndex_ = GetReadIndex();
    // Passing over rows is needed only when there is a filter and the index does not keep its rows
    // together.
    scan_ = filterField_ && !FilterOrdered();
    if (CreateRecord()) return true;
    reportNotOpened();
    return false;
}

void CTabellenKopie::reportNotOpened()
{
    message(s::sKopieTrennlinie);
    message(s::sKopieTabelleNichtGeoeffnet, path_, title_);
    for (UINT id : {s::sKopieErklaerung1, s::sKopieErklaerung2, s::sKopieErklaerung3, s::sKopieErklaerung4})
        message(id);
    message(s::sKopieImportTabelleAbgebrochen, title_);
    message(s::sKopieTrennlinie);
}

bool CTabellenKopie::CreateRecord()
{
    if (table_.empty()) return false;
    // Records left from an earlier Open are reused. Both come from the same table definition,
    // which CopyRecord in take relies on.
    if (!record_) record_ = ::CreateRecord(main_, GetInstance(), table_.c_str());
    if (!destination_) destination_ = ::CreateRecord(main_, GetInstance(), table_.c_str());
    if (!record_ || !destination_) return false;
    // Only the source is opened with the path of the other company; the destination is not opened
    // when the source fails.
    return dbOpenRecordEx(record_, path_.c_str(), kCopyOpenRead) && dbOpenRecord(destination_, kCopyOpenReadWrite);
}

int CTabellenKopie::Count()
{
    int n = 0;
    for (bool on = First(); on; on = Next()) ++n;
    return n;
}

// ------------------------------------------------------------- reading

bool CTabellenKopie::First()
{
    if (!filterField_) return take(dbGetFirst(record_, readIndex_) != 0);
    ClearRecord(record_);
    // A filter text, when given, takes precedence over the number.
    const std::string value = filterText_.empty() ? std::to_string(filterNumber_) : filterText_;
    // A filter that is no value of the field's type selects no row at all.
    if (!setCopyFieldText(record_, filterField_, value)) return take(false);
    // The filter is read back from the field so that both sides of the later comparisons are
    // written in the same form.
    filterValue_ = copyFieldText(record_, filterField_);
    if (scan_) return take(dbGetFirst(record_, readIndex_) != 0);
    // This lands on the first row at or after the filter value. With rows 10, 20, 20, 30 and
    // filter 20 it finds the first 20, and take ends the copy at 30.
    return take(dbFindGreaterEq(record_, readIndex_) != 0);
}

bool CTabellenKopie::Next() { return take(dbGetNext(record_, readIndex_) != 0); }

// A row read is taken while it lies within the filter: copied into the
// destination record and marked as loaded.
bool CTabellenKopie::take(bool found)
{
    loaded_ = false;
    // Without index order a row of another value does not end the copy: for filter 20 the rows 20,
    // 10, 20 yield both 20s.
    if (scan_) {
        while (found && copyFieldText(record_, filterField_) != filterValue_)
            found = dbGetNext(record_, readIndex_) != 0;
    }
    if (!found) return false;
    if (filterField_ && copyFieldText(record_, filterField_) != filterValue_) return false;
    // The store works on this copy, so record_ keeps the source row and its reading position for
    // Next.
    CopyRecord(destination_, record_);
    loaded_ = true;
    return true;
}

std::string CTabellenKopie::DisplayText()
{
    const std::string key = copyFieldText(record_, keyId_);
    const std::string name = copyFieldText(record_, nameId_);
    // Key 12 with name Netto gives "12/Netto"; a missing or equal part is left out.
    if (key.empty()) return name;
    if (name.empty() || name == key) return key;
    return key + "/" + name;
}

std::string CTabellenKopie::Name() { return "Lese Import"; }

bool CTabellenKopie::Validate() { return true; }

// -------------------------------------------------------------- writing

bool CTabellenKopie::Find() { return destination_ && dbKeyFind(destination_, readIndex_) != 0; }

std::string CTabellenKopie::recordText()
{
    std::string text = " '" + copyFieldText(record_, keyId_) + "' ";
    const std::string name = copyFieldText(record_, nameId_);
    if (!name.empty()) text += ", '" + name + "'";
    return text;
}

bool CTabellenKopie::Ask(int* choice)
{
    loaded_ = false;
    // The choice stays untouched here, so the caller's initial 0 stands and the row is
    // overwritten.
    if (mode_ != 2 || !ask_) return true;
    switch (DLLMsgBox(ktapi::Instance(), kCopyOverwriteQuestion, main_, s::sKopieUeberschreiben, recordText().c_str(),
                      title_.c_str())) {
    case kCopyAnswerAll:
        // With the mode at 0 the remaining rows are overwritten without a question.
        mode_ = 0;
        if (choice) *choice = 0;
        return true;
    // False means cancel, not "no"; "no" comes back as true with choice 1.
    case IDCANCEL: return false;
    case IDYES:
        if (choice) *choice = 0;
        return true;
    case IDNO:
        if (choice) *choice = 1;
        return true;
    default: return true;
    }
}

WORD CTabellenKopie::StoreKey() { return keyId_; }

bool CTabellenKopie::Store()
{
    if (!destination_) return false;
    return (Find() ? dbUpdate(destination_, StoreKey()) : dbStore(destination_, StoreKey())) != 0;
}

void CTabellenKopie::Close(bool)
{
    if (record_) dbCloseRecord(record_);
    if (destination_) dbCloseRecord(destination_);
}

// ---------------------------------------------------------- descriptor

void CTabellenKopie::SetFilter(LONG number, const std::string& text)
{
    filterNumber_ = number;
    filterText_ = text;
}

LONG CTabellenKopie::GetDefaultFilter() { return kFilterNotSet; }
std::string CTabellenKopie::GetTableName() { return {}; }
void CTabellenKopie::SetProtocolHeader(bool on) { header_ = on; }
void CTabellenKopie::SetAsk(bool on) { ask_ = on; }
std::string CTabellenKopie::GetTitle() { return " interne Tabelle "; }
WORD CTabellenKopie::GetFilterField() { return 0; }
WORD CTabellenKopie::GetNameField() { return 0; }
WORD CTabellenKopie::GetKeyField() { return 0; }
// A descriptor that names only its key field is read in the order of that key.
WORD CTabellenKopie::GetReadIndex() { return GetKeyField(); }
HINSTANCE CTabellenKopie::GetInstance() { return nullptr; }
bool CTabellenKopie::FilterOrdered() { return true; }

CTabellenKopie::Existing CTabellenKopie::existingRow(const std::string& t)
{
    int choice = 0;
    // A cancelled row gets its protocol line but is not counted as skipped.
    if (mode_ == 2 && !Ask(&choice)) {
        message(s::sDatensatzVorhanden, t);
        return Existing::kCancelled;
    }
    // Without the question (ask cleared) the row follows its owner and is
    // overwritten.
    if (mode_ == 1 || (mode_ == 2 && choice == 1)) {
        message(s::sDatensatzVorhanden, t);
        ++skipped_;
        return Existing::kSkipped;
    }
    return Existing::kOverwrite;
}

// ------------------------------------------------- with its follow-up

bool CTabellenKopieEx::Write()
{
    // A row that the destination lacks is stored without regard to the overwrite mode.
    if (!Find()) return StoreLogged(s::sDatensatzGeschrieben);
    switch (existingRow(DisplayText())) {
    case Existing::kCancelled: return false;
    // A skipped row counts as success, so the run goes on. AfterStore is not reached, and the rows
    // that depend on it stay as they are.
    case Existing::kSkipped: return true;
    default: return StoreLogged(s::sDatensatzAktualisiert);
    }
}

bool CTabellenKopieEx::StoreLogged(UINT text)
{
    const std::string t = DisplayText();
    const bool existed = Find();
    const bool stored = (existed ? dbUpdate(destination_, StoreKey()) : dbStore(destination_, StoreKey())) != 0;
    if (stored) {
        // written_ includes the new rows: three stored and two updated rows give created_ 3 and
        // written_ 5.
        if (!existed) ++created_;
        const std::string pattern = ktapi::Text(text);
        // Without its own header the table appears under another one, so its lines are indented.
        message(header_ ? pattern : kCopyIndent + pattern, t);
        ++written_;
    } else {
        message(s::sFehlerBeimSchreiben, t);
        ++faulty_;
    }
    AfterStore();
    return stored;
}

bool CTabellenKopieEx::AfterStore() { return true; }
