#pragma once
// The reader of the DOS versions' data files: files of fixed-length records
// whose first record is a header (deleted and total record counts, the
// stored record length), each record beginning with a status word (0 live,
// anything else deleted). A layout table names, field by field, the type,
// the target field of the company record (a field id) or a local id the
// derived reader converts itself, and the byte length of text and raw
// fields. CDosDatei reads the file record by record into the target record
// and leaves validating, the overwrite rule, storing and the protocol to
// the table writer (CTabellenImport).
//
// Texts of the DOS files are in code page 850; DosText turns a field into
// the suite's UTF-8.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KtApi/import/importer.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi::dos {

// One field of a layout: type code, target (field id 0x2000..0x83FF, else a
// local id; 0 not used) and the byte length of types 14 and 16.
struct DosField {
    WORD type = 0;
    WORD target = 0;
    WORD length = 0;
};
using DosLayout = std::span<const DosField>;

inline constexpr WORD kFirstFieldId = 0x2000;
inline constexpr WORD kLastFieldId = 0x83FF;
inline bool IsTargetField(WORD id) { return id >= kFirstFieldId && id <= kLastFieldId; }

// The bytes a field takes in the record; 0 for a type code that is not valid.
int DosFieldWidth(const DosField& field);
// The record length of a layout: the sum of its fields' widths.
int DosLayoutLength(DosLayout layout);
// A layout repeated: count fields of the same type, target and length.
void AppendFields(std::vector<DosField>& layout, int count, DosField field);

// Code page 850 bytes as UTF-8 (the DOS programs' character set).
std::string OemToUtf8(std::string_view bytes);
// A text field (a length byte, then the characters) as UTF-8: a NUL among
// the first three characters ends it early, a length beyond the field is
// cut to the field, blanks, tabs and Ctrl-Z are trimmed at both ends.
std::string DosText(std::span<const BYTE> field);
// Trims blanks, tabs and Ctrl-Z at both ends.
std::string_view TrimDos(std::string_view text);

// Little-endian integers of a field (zero-extended).
uint32_t DosUnsigned(std::span<const BYTE> field);
// The IEEE double or single of a field; 0 when the field is too short.
double DosDouble(std::span<const BYTE> field);
double DosSingle(std::span<const BYTE> field);

// Field setters of the readers.
void setText(tagWUXRECORD* record, WORD id, const std::string& text);
void setLong(tagWUXRECORD* record, WORD id, LONG value);
void setChar(tagWUXRECORD* record, WORD id, char c);

// The path with a folder separator at its end.
std::string AppendSlash(std::string path);
// The entry of folder whose name matches pattern ('?' any one character),
// case-insensitive, the first in name order; empty when none matches.
std::string FindDosEntry(const std::string& folder, const std::string& pattern);
// folder/name, with name matched as FindDosEntry does when such an entry
// exists, else folder/name as given.
std::string ResolveDosPath(const std::string& folder, const std::string& name);
// The company folder "DAT%03d" of the program folder.
std::string DosCompanyFolder(const tagIMPORTOPTIONS& options);

}  // namespace ktapi::dos

class CDosDatei : public CTabellenImport {
public:
    CDosDatei();
    ~CDosDatei() override;

    // Builds the path; a file that does not exist is reported and counts
    // as success, so that the importer goes on with its next step.
    bool Run(HWND main, const tagIMPORTOPTIONS* options) override;
    bool Open(HWND main, const tagIMPORTOPTIONS* options) override;
    int Count() override;
    bool First() override;
    bool Next() override;
    void Close(bool ok) override;
    std::string Name() override { return name_; }

    // The file name in its folder; may hold '?'.
    virtual std::string GetFileName() = 0;
    // Chooses the layout from the header's stored record length.
    virtual ktapi::dos::DosLayout SelectLayout(DWORD storedLength) = 0;
    // Called for every record after the target record was cleared, before
    // its fields are read: a reader's defaults of a new row.
    virtual void InitRecord() {}
    // A field with a local id, its bytes in the record.
    virtual void SetLocalField(WORD id, std::span<const BYTE> field);
    // The file's path: the company folder "DAT%03d" of the program path.
    virtual std::string BuildPath(const tagIMPORTOPTIONS& options);

    void SetTable(const char* table, WORD key, WORD name, const char* title);
    const std::string& Path() const { return path_; }
    int RecordLength() const { return length_; }

protected:
    // Reads the next live record into the buffer; false at the end (a
    // partial record at the end is reported once).
    bool ReadRecord();
    // The generic conversion of one field into the target record.
    void ConvertField(const ktapi::dos::DosField& field, std::span<const BYTE> bytes);

    std::string path_;
    std::string name_;
    std::FILE* file_ = nullptr;
    std::vector<BYTE> buffer_;
    int length_ = 0;
    ktapi::dos::DosLayout layout_;
    LONG count_ = 0;
    bool moreThanHeader_ = false;
};
