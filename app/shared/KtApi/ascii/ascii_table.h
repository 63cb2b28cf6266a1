#pragma once
// The table writer of a delimited text import: reads the import file line
// by line into a work record, column by column through the field map, and
// hands each line to the record writer of the import base (validation,
// existing records, storing, counters and protocol). One target class per
// kind of record derives from it (ascii_targets.h).
//
// A faulty line (text after a closing qualifier) ends the run as the end of
// the file does; a text cut to its field's size is named in the protocol and
// the record still stored.
#include <string>
#include <vector>

#include "KtApi/ascii/ascii_reader.h"
#include "KtApi/ascii/field_map.h"
#include "KtApi/import/importer.h"
#include "wux/record_ptr.h"

class CAsciiImportTable : public CTabellenImport {
public:
    // table: the table written ("*sPersKto", "sPlz"); key and name field ids;
    // definition: the record definition of the work record, a table name
    // (SelectDefinition may choose a numbered one instead).
    CAsciiImportTable(const char* table, WORD keyId, WORD nameId, const char* definition);
    ~CAsciiImportTable() override;

    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override;
    bool Next() override;
    void Close(bool ok) override;

    // Chooses the record definition before the field record is made.
    virtual void SelectDefinition(HWND main);
    virtual void SetFieldMap(const std::vector<ktapi::AsciiFieldMap>& map);
    // The record whose fields the pages offer; the caller destroys it.
    virtual tagWUXRECORD* CreateFieldRecord(HWND main);
    // Prepares the work record before each line is read into it.
    virtual void InitImportRecord(tagWUXRECORD* record);

    void SetFormat(const ktapi::AsciiLineFormat& format) { format_ = format; }
    const ktapi::AsciiLineFormat& Format() const { return format_; }
    const std::vector<ktapi::AsciiFieldMap>& FieldMap() const { return map_; }
    tagWUXRECORD* WorkRecord() const { return work_.get(); }

protected:
    // A numbered record definition of KtApi for the work record.
    void SetDefinitionNumber(int number) { definitionNumber_ = number; }
    tagWUXRECORD* CreateDefinitionRecord(HWND main);

    ktapi::AsciiFileReader file_;
    std::vector<ktapi::AsciiFieldMap> map_;
    std::string line_;
    ktapi::AsciiLineFormat format_;
    std::string definition_;
    int definitionNumber_ = 0;
    qvx::RecordPtr work_;
};
