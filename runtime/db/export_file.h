#pragma once
// Export files: the rows of a record written to a text file or the
// clipboard, and read back from them. One file is one export: ExportInit
// opens it with the record that describes the columns, ExportWrite writes
// the record's current values as one line (ExportRead loads the next line
// into the record), ExportExit ends it. ExportSelection writes a range of a
// table's rows, as the list prints of the master data choose it.
//
// Formats (ours): UTF-8 text, lines ending in LF (CR LF is read too).
//   EXPORT_TEXT: values separated by tabs; a tab, line feed or backslash in
//                a text is written as \t, \n, \\ (read back the same).
//   EXPORT_CSV:  values separated by ";", a value with ";", a double quote
//                or a line break enclosed in double quotes, quotes doubled
//                (RFC 4180 with ";"), as office programs read it.
// The first line holds the column captions (the field's caption, else its
// name) unless EXPORTF_NOHEADER is given; reading then skips it. Values are
// written as a user reads them (utils/values.h, ValueToStr), money and
// numbers without grouping, and read back with StrToValue.
//
// A file is written whole or not at all: the lines are gathered and
// ExportExit writes them to a new file beside the target that is then
// renamed over it (utils/files.h, WriteFileAtomically). A failure leaves an
// existing file as it was and is kept for ExportGetError.
//
// Results: nonzero on success; handles are null on failure.
#include <cstddef>
#include <optional>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;
struct tagEXPORTFILE;
using HEXPORT = tagEXPORTFILE*;

// Row filter of ExportSelection, the same as that of a list print: 1 takes
// the row, any other answer leaves it out.
using EXPORTFILTERPROC = int (*)(tagWUXRECORD* record, void* user);

enum : int { EXPORT_TEXT = 0, EXPORT_CSV = 1 };
enum : int { EXPORT_WRITE = 1, EXPORT_READ = 2, EXPORT_CLIP_WRITE = 17, EXPORT_CLIP_READ = 18 };
enum : DWORD { EXPORTF_NOHEADER = 1 };
// Targets of ExportSelection.
enum : int { EXPORT_TO_CLIPBOARD = 0, EXPORT_TO_FILE = -1 };

// Opens an export: path (ignored for the clipboard modes), the record whose
// fields are the columns, format, mode, the columns as a zero-terminated
// list of field ids (null: every field of the record, vector elements one by
// one, memo fields left out), flags. Reading takes the whole file or
// clipboard text at once.
HEXPORT ExportInit(HWND mainWindow, const char* path, tagWUXRECORD* record, int format, int mode, const WORD* columns,
                   DWORD flags);
// Writes the record's values as one line; 0 when not opened for writing.
BOOL ExportWrite(HEXPORT exp, tagWUXRECORD* record);
// Loads the next line into the record (fields of the columns only); 0 at
// the end or when a value cannot be read (ExportGetError names the line).
BOOL ExportRead(HEXPORT exp, tagWUXRECORD* record);
// The bytes gathered for writing, or the bytes read for reading.
long ExportGetSize(HEXPORT exp);
// The last failure as 0 (none) or 1; with show nonzero it is shown in a
// German message box.
int ExportGetError(HEXPORT exp, BOOL show);
// The text of the last failure ("" for none).
const char* ExportGetErrorText(HEXPORT exp);
// Ends the export: writes the file or the clipboard text (write modes) and
// frees the handle; 0 when that failed (the message is then shown).
BOOL ExportExit(HEXPORT exp);
// Ends an export without writing anything (a run that failed or was given
// up half-way) and frees the handle.
void ExportAbort(HEXPORT exp);
// Lets the user choose the file (DOF_SAVE for mode EXPORT_WRITE) and gives
// the format its extension implies (".csv": EXPORT_CSV, else EXPORT_TEXT).
BOOL ExportGetFile(HWND mainWindow, char* path, std::size_t size, int* format, int mode);

// Exports the rows of the record's table in the order of key whose range
// field (dbKeyRangeField) lies between the values in from and to (null or
// empty: open), each offered to the filter (1 takes the row), to a file the
// user chooses (target EXPORT_TO_FILE) or to the clipboard (0). The record
// keeps its values and current row. Result: the number of rows exported,
// -1 on failure (shown), -2 when the user cancelled the file choice.
int ExportSelection(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, int target, const WORD* columns, EXPORTFILTERPROC filter, void* user);

namespace qvx {

// The clipboard's text. The Qt view installs one on the system clipboard;
// without one, headless, the text stays in the process.
class ExportClipboard {
public:
    virtual ~ExportClipboard() = default;
    virtual bool setText(const std::string& text) = 0;
    virtual std::optional<std::string> text() = 0;
};
// Null puts the in-process clipboard back.
void SetExportClipboard(ExportClipboard* clipboard);
ExportClipboard& CurrentExportClipboard();

}  // namespace qvx
