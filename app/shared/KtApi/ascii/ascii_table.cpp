/*
 * Feeds the lines of a text file to the import base as records. Open makes the work record and
 * opens the file; each Next clears that record, fills it from one line through the map and copies
 * it to record_; Close releases both. The format and the field map must be set before the first
 * Next.
 */
#include "KtApi/ascii/ascii_table.h"

#include "KtApi/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "wux/wux.h"

CAsciiImportTable::CAsciiImportTable(const char* table, WORD keyId, WORD nameId, const char* definition)
    : definition_(definition)
{
    table_ = table;
    keyId_ = keyId;
    nameId_ = nameId;
}

CAsciiImportTable::~CAsciiImportTable() = default;

void CAsciiImportTable::SelectDefinition(HWND) {}

void CAsciiImportTable::SetFieldMap(const std::vector<ktapi::AsciiFieldMap>& map) { map_ = map; }

tagWUXRECORD* CAsciiImportTable::CreateDefinitionRecord(HWND main)
{
    // A number other than 0 takes precedence over the table name.
    return definitionNumber_ ? ::CreateRecord(main, ktapi::Instance(), definitionNumber_)
                             : ::CreateRecord(main, ktapi::Instance(), definition_.c_str());
}

tagWUXRECORD* CAsciiImportTable::CreateFieldRecord(HWND main)
{
    // Comes first because a derived class may set the definition number here, which
    // CreateDefinitionRecord then reads.
    SelectDefinition(main);
    return CreateDefinitionRecord(main);
}

void CAsciiImportTable::InitImportRecord(tagWUXRECORD*) {}

bool CAsciiImportTable::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    if (!CTabellenImport::Open(main, options)) return false;
    work_.reset(CreateDefinitionRecord(main));
    if (!work_) return false;
    std::string error;
    if (!file_.open(options_.ImpPfad, &error)) {
        ImportMessage(this, "%1", error);
        work_.reset();
        return false;
    }
    return true;
}

int CAsciiImportTable::Count() { return file_.count(); }

bool CAsciiImportTable::Next()
{
    tagWUXRECORD* work = work_.get();
    if (!work) return false;
    ClearRecord(work);
    // Runs between clearing and reading, so that its presets remain in the fields the line does
    // not fill.
    InitImportRecord(work);
    if (!file_.nextLine(line_)) return false;
    const bool whole = ktapi::ReadAsciiLine(line_, format_, map_, work, [this](const std::string& field) {
        ImportMessage(this, ids::KtApi::sAscFeldGekuerzt, field);
    });
    // Tested before the copy, so a partly read line never reaches record_.
    if (!whole) return false;
    CopyRecordFields(record_, work);
    return true;
}

void CAsciiImportTable::Close(bool)
{
    file_.close();
    work_.reset();
}
