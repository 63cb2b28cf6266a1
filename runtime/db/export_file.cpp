// Export files and the export of a selection; the format is described in
// export_file.h.
#include "db/export_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/row_range.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

// Holds an export completely in memory between opening and closing. ExportInit checks the columns
// and either writes the caption line into bytes or loads the source there and steps over that
// line. After that ExportWrite appends to bytes, while ExportRead cuts one line at a time from
// position next. Only ExportExit passes gathered text to the file or clipboard, and it frees the
// handle whatever the outcome. ExportSelection runs the whole writing sequence over a table in
// batches.
struct tagEXPORTFILE {
    HWND mainWindow = nullptr;
    std::string path;
    int format = EXPORT_TEXT;
    int mode = EXPORT_WRITE;
    DWORD flags = 0;
    std::vector<WORD> columns;
    std::string bytes;     // gathered for writing, or read whole
    std::size_t next = 0;  // reading: where the next line starts
    long line = 0;         // reading: number of the last line read
    std::string error;
};

namespace {

constexpr std::size_t kValueSize = 4096;
constexpr long kBatch = 256;  // rows read from the table at a time

bool writing(const tagEXPORTFILE* e) { return e->mode == EXPORT_WRITE || e->mode == EXPORT_CLIP_WRITE; }
bool clipboard(const tagEXPORTFILE* e) { return e->mode == EXPORT_CLIP_WRITE || e->mode == EXPORT_CLIP_READ; }

// Clipboard used while none is installed. The mutex covers both calls, and text() hands out a
// copy, so a caller keeps no reference into text_ after the lock is released.
class ProcessClipboard : public qvx::ExportClipboard {
public:
    bool setText(const std::string& text) override
    {
        std::lock_guard lock(mutex_);
        text_ = text;
        return true;
    }
    std::optional<std::string> text() override
    {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    std::mutex mutex_;
    std::string text_;
};

ProcessClipboard& processClipboard()
{
    static ProcessClipboard c;
    return c;
}

// Null selects the in-process clipboard. The pointer is not owned here.
std::atomic<qvx::ExportClipboard*> installed{nullptr};

std::vector<WORD> allColumns(const tagWUXRECORD* record)
{
    std::vector<WORD> ids;
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return ids;
    for (const auto& f : def->fields()) {
        if (f.type == QVT_MEMO) continue;
        // A field spanning several ids gives one column per element: id 10 with a span of 3 yields
        // 10, 11 and 12.
        for (std::uint16_t k = 0; k < f.idSpan(); ++k) ids.push_back(static_cast<WORD>(f.id + k));
    }
    return ids;
}

std::string caption(const tagWUXRECORD* record, WORD id)
{
    const FIELDDEF* def = FindField(record, id);
    if (!def) return std::to_string(id);
    std::string name = def->caption.empty() ? def->name : def->caption;
    // Elements are numbered from 1 so their captions differ: for a field with id 10 and caption
    // "Preis", id 11 becomes "Preis 2".
    if (def->idSpan() > 1) name += " " + std::to_string(id - def->id + 1);
    return name;
}

// A field that is missing or cannot be read gives an empty text instead of an error, so the line
// keeps its number of values. Text fields are returned as stored; the other types go through
// ValueToStr.
std::string valueText(const tagWUXRECORD* record, WORD id)
{
    const FIELDDEF* def = FindField(record, id);
    if (!def) return {};
    std::vector<char> value(kValueSize, 0);
    char text[kValueSize] = "";
    if (!GetFieldValue(record, id, value.data())) return {};
    if (def->type == QVT_TEXT) return value.data();
    ValueToStr(def->type, value.data(), text);
    return text;
}

std::string quoteCsv(const std::string& s)
{
    // Values without a special character stay bare. Otherwise the value is enclosed and its quotes
    // doubled: a"b becomes "a""b".
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

void appendLine(tagEXPORTFILE* e, const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) e->bytes += e->format == EXPORT_CSV ? ';' : '\t';
        e->bytes += e->format == EXPORT_CSV ? quoteCsv(values[i]) : qvx::escapeTabValue(values[i]);
    }
    e->bytes += '\n';
}

// The values of the next line; false at the end or for a damaged line.
bool nextValues(tagEXPORTFILE* e, std::vector<std::string>& values, bool& damaged)
{
    values.clear();
    damaged = false;
    const std::string& b = e->bytes;
    if (e->next >= b.size()) return false;
    // Counts lines as they are split here: the caption line and empty lines count, but a line
    // break inside quotes does not start a new one.
    ++e->line;
    std::string value;
    bool quoted = false;
    std::size_t i = e->next;
    const char separator = e->format == EXPORT_CSV ? ';' : '\t';
    for (; i < b.size(); ++i) {
        const char c = b[i];
        // Inside quotes, separators and line breaks belong to the value. A doubled quote yields
        // one quote and skips its second half; a single one ends the quoted part. So "a"";b" is
        // read as a";b.
        if (quoted) {
            if (c != '"')
                value += c;
            else if (i + 1 < b.size() && b[i + 1] == '"')
                value += b[++i];
            else
                quoted = false;
        } else if (c == '"' && e->format == EXPORT_CSV && value.empty()) {
            // A quote opens a quoted part only while the value is still empty; in ab"c it is an
            // ordinary character.
            quoted = true;
        } else if (c == separator) {
            values.push_back(value);
            value.clear();
        } else if (c == '\n') {
            break;
        } else if (!(c == '\r' && i + 1 < b.size() && b[i + 1] == '\n')) {
            // A CR directly before LF is dropped as part of the line end; a CR elsewhere stays in
            // the value.
            value += c;
        }
    }
    // Steps past the line feed. Without a final one, next ends up one beyond the size, which the
    // >= test at the start of the next call covers.
    e->next = i + 1;
    // The last value has no separator after it and is added here, so even an empty line gives one
    // empty value.
    values.push_back(value);
    // The text ended inside quotes. The function still returns true for a damaged line, so callers
    // must test damaged as well.
    if (quoted) damaged = true;
    // Unescaping has to follow the splitting: done earlier, a \t inside a value would turn into a
    // separator.
    if (e->format == EXPORT_TEXT)
        for (std::string& v : values) {
            std::string plain;
            if (!qvx::unescapeTabValue(v, plain)) damaged = true;
            v = plain;
        }
    return true;
}

// Returns false so that a caller can store the reason and leave in one statement. A later failure
// replaces the text.
bool failExport(tagEXPORTFILE* e, const std::string& why)
{
    e->error = why;
    return false;
}

}  // namespace

HEXPORT ExportInit(HWND mainWindow, const char* path, tagWUXRECORD* record, int format, int mode, const WORD* columns,
                   DWORD flags)
{
    if (!record || (format != EXPORT_TEXT && format != EXPORT_CSV)) return nullptr;
    if (mode != EXPORT_WRITE && mode != EXPORT_READ && mode != EXPORT_CLIP_WRITE && mode != EXPORT_CLIP_READ)
        return nullptr;
    auto e = std::make_unique<tagEXPORTFILE>();
    e->mainWindow = mainWindow;
    e->path = path ? qvx::normalizePath(path) : "";
    e->format = format;
    e->mode = mode;
    e->flags = flags;
    if (columns)
        for (const WORD* c = columns; *c; ++c) e->columns.push_back(*c);
    else
        e->columns = allColumns(record);
    // Every column is checked before any file or clipboard is touched; one unknown id refuses the
    // whole export.
    for (WORD id : e->columns)
        if (!FindField(record, id)) {
            LogMsg(-1, "ExportInit: Feld %u fehlt im Datensatz", id);
            return nullptr;
        }
    if (!clipboard(e.get()) && e->path.empty()) return nullptr;
    if (e->mode == EXPORT_READ) {
        auto content = qvx::ReadWholeFile(e->path);
        if (!content) return nullptr;
        e->bytes = std::move(*content);
    } else if (e->mode == EXPORT_CLIP_READ) {
        e->bytes = qvx::CurrentExportClipboard().text().value_or("");
    }
    const bool header = !(flags & EXPORTF_NOHEADER);
    if (writing(e.get()) && header) {
        std::vector<std::string> captions;
        for (WORD id : e->columns) captions.push_back(caption(record, id));
        appendLine(e.get(), captions);
    } else if (!writing(e.get()) && header) {
        std::vector<std::string> skipped;
        bool damaged = false;
        nextValues(e.get(), skipped, damaged);
    }
    return e.release();
}

BOOL ExportWrite(HEXPORT e, tagWUXRECORD* record)
{
    if (!e || !record || !writing(e)) return FALSE;
    std::vector<std::string> values;
    for (WORD id : e->columns) values.push_back(valueText(record, id));
    appendLine(e, values);
    return TRUE;
}

// FALSE means the end or a failure; the end itself sets no error text. A failed line is already
// consumed, so another call continues with the following one, while the earlier error text
// remains.
BOOL ExportRead(HEXPORT e, tagWUXRECORD* record)
{
    if (!e || !record || writing(e)) return FALSE;
    std::vector<std::string> values;
    bool damaged = false;
    // Empty lines (a last line feed too) carry no row.
    do {
        if (!nextValues(e, values, damaged)) return FALSE;
    } while (!damaged && values.size() == 1 && values[0].empty());
    const std::string where = "Zeile " + std::to_string(e->line) + ": ";
    if (damaged) return failExport(e, where + "ein Wert ist nicht abgeschlossen oder falsch maskiert");
    if (values.size() != e->columns.size())
        return failExport(e,
                          where + std::to_string(values.size()) + " Werte statt " + std::to_string(e->columns.size()));
    // Damaged lines and wrong value counts return before this point and leave the record
    // untouched. A value refused in the loop below leaves it partly filled.
    ClearRecord(record);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The record must have the same fields as the one given to ExportInit, because def is used
        // without a null test.
        const FIELDDEF* def = FindField(record, e->columns[i]);
        std::vector<char> value(kValueSize, 0);
        const std::size_t textSize = def->type == QVT_TEXT ? def->count : 0;
        if (!StrToValue(values[i].c_str(), def->type, value.data(), 0, textSize) ||
            !SetFieldValue(record, e->columns[i], value.data())) {
            // A long value is quoted by its beginning: the message names it, the log stays readable.
            constexpr std::size_t kQuoted = 60;
            const std::string quoted = qvx::utf8Length(values[i]) > kQuoted
                                           ? std::string(qvx::utf8Left(values[i], kQuoted)) + "…"
                                           : values[i];
            return failExport(
                e, where + "der Wert \"" + quoted + "\" passt nicht in das Feld " + caption(record, e->columns[i]));
        }
    }
    return TRUE;
}

long ExportGetSize(HEXPORT e) { return e ? static_cast<long>(e->bytes.size()) : 0; }

const char* ExportGetErrorText(HEXPORT e) { return e ? e->error.c_str() : ""; }

int ExportGetError(HEXPORT e, BOOL show)
{
    if (!e || e->error.empty()) return 0;
    if (show) {
        const std::string where = clipboard(e) ? std::string("Zwischenablage") : e->path;
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, e->mainWindow, "Fehler beim Export (%s):\n%s", where.c_str(),
                  e->error.c_str());
    }
    return 1;
}

BOOL ExportExit(HEXPORT e)
{
    if (!e) return FALSE;
    // Takes ownership first, so the handle is gone on every return, even after a failed write. The
    // message below is shown while it still exists.
    std::unique_ptr<tagEXPORTFILE> owned(e);
    bool ok = true;
    if (e->mode == EXPORT_WRITE) {
        ok = qvx::WriteFileAtomically(e->path, e->bytes);
        if (!ok) failExport(e, std::string("Die Datei konnte nicht geschrieben werden: ") + std::strerror(errno));
    } else if (e->mode == EXPORT_CLIP_WRITE) {
        ok = qvx::CurrentExportClipboard().setText(e->bytes);
        if (!ok) failExport(e, "Die Zwischenablage konnte nicht beschrieben werden");
    }
    if (!ok) ExportGetError(e, TRUE);
    return ok ? TRUE : FALSE;
}

BOOL ExportGetFile(HWND mainWindow, char* path, std::size_t size, int* format, int mode)
{
    if (!path || !size) return FALSE;
    const char* filter = "Text, Tabulator getrennt (*.txt)|*.txt|CSV, Semikolon getrennt (*.csv)|*.csv|";
    if (!DlgOpenFile(mainWindow, mode == EXPORT_READ ? "Datei einlesen" : "Exportieren nach", filter, path, size,
                     mode == EXPORT_READ ? 0 : DOF_SAVE))
        return FALSE;
    const std::string_view name(path);
    // The length is tested first because size() - 4 would wrap around for shorter names. The typed
    // extension decides, in either case: "liste.CSV" gives CSV, "liste" gives text.
    const bool csv = name.size() >= 4 && qvx::compareNoCase(name.substr(name.size() - 4), ".csv") == 0;
    if (format) *format = csv ? EXPORT_CSV : EXPORT_TEXT;
    return TRUE;
}

int ExportSelection(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, int target, const WORD* columns, EXPORTFILTERPROC filter, void* user)
{
    if (!record || !qvx::dbRecordIsOpen(record)) return -1;
    qvx::DbRowFilter range;
    const WORD field = qvx::dbKeyRangeField(record, key);
    // Without a range field, or when no range can be built, the filter stays empty and does not
    // narrow the rows.
    if (field && !qvx::dbRangeFilter(record, field, from, to, range)) range = {};
    char path[260] = "";
    int format = EXPORT_CSV;
    if (target == EXPORT_TO_FILE) {
        // The title becomes the proposed file name, cut to fit the buffer.
        if (title && *title) std::snprintf(path, sizeof path, "%s.csv", title);
        if (!ExportGetFile(mainWindow, path, sizeof path, &format, EXPORT_WRITE)) return -2;
    } else {
        format = EXPORT_TEXT;  // office programs paste tab-separated text as cells
    }
    HEXPORT e = ExportInit(mainWindow, path, record, format,
                           target == EXPORT_TO_FILE ? EXPORT_WRITE : EXPORT_CLIP_WRITE, columns, 0);
    if (!e) return -1;
    // Each row read below overwrites the caller's record; kept preserves its state across all the
    // returns that follow.
    qvx::KeptRecord kept(record);
    MouseWait();
    std::int64_t last = 0;
    int rows = 0;
    long n = kBatch;
    // A short batch ends the loop: 600 rows take reads of 256, 256 and 88.
    while (n == kBatch) {
        n = qvx::dbReadRowsFrom(record, key, range, last, kBatch, false, [&](std::int64_t rowid) {
            // Set before the filter runs, so that the next batch starts after rejected rows too.
            // Returning true for those keeps the batch going without counting them.
            last = rowid;
            if (filter && filter(record, user) != 1) return true;
            ++rows;
            return ExportWrite(e, record) != 0;
        });
    }
    MouseNormal();
    if (n < 0) {
        failExport(e, "Die Zeilen der Tabelle konnten nicht gelesen werden: " + dbErrorMessage(mainWindow));
        ExportGetError(e, TRUE);
        // Deleted directly instead of through ExportExit, which would write the incomplete rows
        // over the target.
        delete e;
        return -1;
    }
    // Zero rows is a success: the result then holds just the caption line.
    return ExportExit(e) ? rows : -1;
}

void ExportAbort(HEXPORT e) { delete e; }

namespace qvx {

// The installed object must outlive its use here; pass null before destroying it.
void SetExportClipboard(ExportClipboard* clipboard) { installed.store(clipboard); }

ExportClipboard& CurrentExportClipboard()
{
    // Loaded once, so the null test and the use see the same pointer even if another thread
    // installs a different one.
    ExportClipboard* c = installed.load();
    return c ? *c : processClipboard();
}

}  // namespace qvx
