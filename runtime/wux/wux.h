#pragma once
// Records from the data dictionary and the host-side state of a main
// window: participant, company, rights and folders.
//
// Creating records. A name with the mark '*' (company table) or without a
// mark (global table, or a record of the application definition such as
// TDLGMONAT) is looked up in the application definition of the main window
// (the host's application library), then in the library passed, then in
// KtrWin, the suite's application definition. A name with the mark '$' and a
// number (5000..., 6000...) are looked up only in the library passed: each
// library has its own dictionary and numbering.
//
// Field ids are table number x 128 + field number; element k of a vector
// field is its id + k. Value buffers have the field's type:
//   1 char, 2 byte                  1 byte
//   4 short                         16-bit
//   3 long, 5 serial, 6 ulong, 8 yes/no, 15 option set, 16 choice,
//   21 period, 22 week              32-bit
//   7 double                        8 bytes
//   11 money                        tagCY (for a Currency pass Cy() / CyPtr())
//   12 text                         zero-terminated UTF-8; the buffer holds
//                                   the field's size; a longer text is cut at
//                                   a character boundary to size - 1 bytes
//   13 date, 14 time                tagKDATE, tagKTIME
//   18 memo                         a const char* to the text (Get: valid
//                                   while the field keeps that text; Set: the
//                                   text is copied; null means empty)
//   20 search code                  tagTREEVAL
// A vector field named by its own id moves all its elements at once.
//
// Results: nonzero (or a pointer) on success; 0 (null) for a null record, an
// unknown field id, a type that does not fit, or a buffer that is null
// where a value is needed.
#include <cstddef>
#include <span>
#include <string_view>

#include "res/dictionary.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record.h"

using FIELDDEF = qvx::dict::FieldDef;

// ------------------------------------------------------------------ records

tagWUXRECORD* CreateRecord(HWND mainWindow, HINSTANCE instance, const char* name);
tagWUXRECORD* CreateRecord(HWND mainWindow, HINSTANCE instance, int number);
// From a definition the caller holds (the bytes of a 1004 resource); the
// record keeps `library` as the library of its definition.
tagWUXRECORD* CreateRecordIndirect(HWND mainWindow, const char* name, const void* definition, size_t size,
                                   HINSTANCE library = nullptr);
// A record of `table` on the row of `record`, whose definition must have a
// section of that table: both see and change the same field values.
tagWUXRECORD* CreateUnionRecord(HWND mainWindow, HINSTANCE instance, tagWUXRECORD* record, const char* table);
// An empty record of the same definition, not bound to a database.
tagWUXRECORD* CreateDuplicateRecord(const tagWUXRECORD* record);
void DestroyRecord(tagWUXRECORD* record);

// Every field empty.
BOOL ClearRecord(tagWUXRECORD* record);
// All values of a record of the same definition (same fields and length).
BOOL CopyRecord(tagWUXRECORD* target, const tagWUXRECORD* source);
// The values of the fields with equal id (and type); the number of fields
// copied.
int CopyRecordFields(tagWUXRECORD* target, const tagWUXRECORD* source);

// The row data of a record and its size, for raw copies of whole rows.
void* GetRecordData(tagWUXRECORD* record);
size_t GetRecordDataSize(const tagWUXRECORD* record);
// Copies a row of the record's definition from source data to target data
// (keeping the memo texts' use counts right); clears one.
BOOL _CopyRecData(void* target, const void* source, const tagWUXRECORD* record);
BOOL _ClearRecData(void* data, const tagWUXRECORD* record);

// ------------------------------------------------------------------- fields

BOOL GetFieldValue(const tagWUXRECORD* record, WORD id, void* buffer);
// A null buffer makes the field empty.
BOOL SetFieldValue(tagWUXRECORD* record, WORD id, const void* buffer);
namespace qvx {
// A field of a record's layout found by its id once, for a long run that
// sets the same fields of one record for every row: SetFieldValue with it
// skips finding the field. Not found (ref null) when the layout has no
// field of that id.
struct FieldSlot {
    const RecordDef* layout = nullptr;  // the definition it was found in
    const FieldRef* ref = nullptr;      // held by the layout
};
FieldSlot FindFieldSlot(const tagWUXRECORD* record, WORD id);
// As SetFieldValue by the slot's id; FALSE for a slot not found in the
// record's layout.
BOOL SetFieldValue(tagWUXRECORD* record, const FieldSlot& slot, const void* buffer);
}  // namespace qvx
BOOL GetVectorFieldValue(const tagWUXRECORD* record, WORD id, int index, void* buffer);
BOOL SetVectorFieldValue(tagWUXRECORD* record, WORD id, int index, const void* buffer);
// Nonzero when the field (every element of a vector named by its own id) is
// empty: zero numbers, yes/no and money, the empty text and memo, the null
// date. Also nonzero for an unknown field.
BOOL FieldValueIsNull(const tagWUXRECORD* record, WORD id);
BOOL FieldValueSetNull(tagWUXRECORD* record, WORD id);
BOOL ClearField(tagWUXRECORD* record, WORD id);
// 0 when equal, else 1 or -1 as the field is greater or smaller; 2 for an
// unknown field or null buffer.
int CompareFieldValue(const tagWUXRECORD* record, WORD id, const void* buffer);
// The same between two fields of equal type; 2 when they cannot be compared.
int CompareField(const tagWUXRECORD* a, WORD idA, const tagWUXRECORD* b, WORD idB);
// Copies between fields of equal type (texts are cut to the target's size).
BOOL CopyField(tagWUXRECORD* target, WORD targetId, const tagWUXRECORD* source, WORD sourceId);

// The definition of the field holding the id (also an element id), or null.
const FIELDDEF* FindField(const tagWUXRECORD* record, WORD id);
// The caption of the field ("" when it has none), or null for an unknown id.
const char* GetFieldTitle(const tagWUXRECORD* record, WORD id);
// The field type, 0 for an unknown id.
int GetFieldType(const tagWUXRECORD* record, WORD id);
// A field by its name, value in the field's own type.
BOOL GetFieldSzValue(const tagWUXRECORD* record, const char* fieldName, void* buffer);
BOOL SetFieldSzValue(tagWUXRECORD* record, const char* fieldName, const void* buffer);
// Raises the value by its step (numbers by one, a date by a day, a period
// to the next, a text's trailing number by one).
BOOL IncrementField(tagWUXRECORD* record, WORD id);
// Dialog hints kept on the record: a protected field is shown read-only, a
// key-protected field cannot change while a row is edited.
BOOL FieldSetProtected(tagWUXRECORD* record, WORD id, BOOL flag);
BOOL FieldSetKeyProtected(tagWUXRECORD* record, WORD id, BOOL flag);
// The display mask of the field for this record (null: the dictionary's).
BOOL SetFieldFormat(tagWUXRECORD* record, WORD id, const char* mask);
// Nonzero when the field was set, cleared or copied since the row was
// loaded (or the record created).
BOOL FieldIsChanged(const tagWUXRECORD* record, WORD id);

// ------------------------------------------------- participant and company

// Rights words of the logged-in participant: index -1 sets all 50 words
// from `words`, an index 0..49 the one word at *words.
BOOL SetModuleRights(HWND mainWindow, int index, const DWORD* words);
// The word of the module index (-1 counts as the system module 0); 0 for
// an index outside 0..49.
DWORD GetModuleRights(HWND mainWindow, int index);
BOOL HasModuleRight(HWND mainWindow, int index, DWORD bit);
// The logged-in participant (number 0: nobody). SetTeilnehmer and SetMandant
// also tell the window's host (IHost), so that its answers to messages 1366,
// 1368 and 1370 and the participant's and company's settings follow them.
BOOL SetTeilnehmer(HWND mainWindow, long number, const char* name);
// The logged-in participant's number (0 when none) and name.
long GetTeilnehmerNr(HWND mainWindow);
BOOL GetTeilnehmerName(HWND mainWindow, char* buffer, size_t size = 260);
// The open company: flag 1 opens it (path, short name, unique id); flag 0
// or an empty path closes it.
BOOL SetMandant(HWND mainWindow, int flag, const char* path, const char* name, const char* uuid);
// Path (empty when none) and name of the open company, each buffer (may be
// null) of the given size; nonzero when a company is open. Without a company
// set here the host's answers (messages 1366, 1368) count.
BOOL GetMandantInfo(HWND mainWindow, int flag, char* path, char* name, size_t pathSize = 260,
                    size_t nameSize = 260);
BOOL GetMandantName(HWND mainWindow, char* buffer, size_t size = 260);
// The application flags the host set for the main window (0 when none).
DWORD GetAppFlags(HWND mainWindow);
// Nonzero when the host reports the module as part of the installation.
BOOL IsModuleInstalled(HWND mainWindow, const char* moduleName);
// A new GUID as 36 characters "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
// (upper case); the buffer holds at least 37 bytes.
BOOL CreateGUID(char* buffer, size_t size = 37);
// The host's main window that owns the window (its top-level window).
HWND GetMainWindow(HWND window);

// --------------------------------------------------------------- folders

// Without trailing separator: the data, application and temporary folders
// of the host, and the picture folder (flag 0: the open company's folder
// below the picture root, the root while no company is open; flag 1: the
// root). 0 and an empty text when the host gives no folder or it does not
// fit the buffer.
BOOL GetDataPath(HWND mainWindow, char* buffer, size_t size = 260);
BOOL GetAppPath(HWND mainWindow, char* buffer, size_t size = 260);
BOOL GetTemporyPath(HWND mainWindow, char* buffer, size_t size = 260);
BOOL GetPicturePath(HWND mainWindow, char* buffer, int flag = 0, size_t size = 260);
// The folder of the HTML pages, ending with a separator.
BOOL GetPagePath(HWND mainWindow, char* buffer, size_t size = 260);

namespace qvx {

// Set by the host: the application flags of its main window.
void SetAppFlags(HWND mainWindow, DWORD flags);

}  // namespace qvx
