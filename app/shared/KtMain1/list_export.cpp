// The least of the export-file layer the formula list needs: a range of
// rows as tab-separated text with a line of captions, written whole to a
// new file renamed over the target.
#include "KtMain1/list_export.h"

#include <string>
#include <vector>

#include "db/db.h"
#include "res/dictionary.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

constexpr int kToFile = -1;

// Turns one field into one cell. Text is read directly, while other types go through a buffer of
// the field's own size and ValueToStr; a field that is unknown or cannot be read gives an empty
// cell.
std::string fieldText(const tagWUXRECORD* record, WORD id)
{
    char text[1024] = "";
    const int type = GetFieldType(record, id);
    if (type == QVT_TEXT) {
        GetFieldValue(record, id, text);
    } else {
        const FIELDDEF* f = FindField(record, id);
        std::vector<unsigned char> value(f ? f->size : 0);
        if (f && GetFieldValue(record, id, value.data())) ValueToStr(type, value.data(), text);
    }
    std::string out;
    // Tabs and line ends would start a new column or row in the output, so each becomes a blank.
    for (const char* c = text; *c; ++c) out += (*c == '\t' || *c == '\n' || *c == '\r') ? ' ' : *c;
    return out;
}

std::vector<WORD> columnsOf(const tagWUXRECORD* record, const WORD* columns)
{
    std::vector<WORD> out;
    if (columns) {
        for (const WORD* c = columns; *c; ++c) out.push_back(*c);
        return out;
    }
    // Without a column list, memos are left out, and so are fields with several elements; text
    // fields are taken whatever their count.
    for (const auto& f : qvx::RecordGetDef(record)->fields())
        if (f.type != qvx::dict::ftMemo && (f.type == qvx::dict::ftText || f.count == 1)) out.push_back(f.id);
    return out;
}

}  // namespace

int ExportSelection(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, int target, const WORD* columns, EXPORTFILTERPROC filter, void* user)
{
    if (!record || target != kToFile) return -1;
    std::string path;
    // The file is chosen before any row is read, so cancelling costs nothing and is told apart
    // from failure by -2.
    if (!DlgOpenFile(mainWindow, title, "Textdateien (*.txt)|*.txt|", path, DOF_SAVE)) return -2;
    // The walk uses a duplicate, so the key written below and the moves from row to row do not
    // touch the caller's record.
    qvx::RecordPtr rows(CreateDuplicateRecord(record));
    if (!rows || !dbOpenRecord(rows.get(), 3)) return -1;
    const std::vector<WORD> fields = columnsOf(rows.get(), columns);
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const char* caption = GetFieldTitle(rows.get(), fields[i]);
        text += std::string(i ? "\t" : "") + (caption ? caption : "");
    }
    text += "\n";
    // A missing record and a null key value both mean that the range is open at this end.
    const bool fromOpen = !from || FieldValueIsNull(from, key);
    const bool toOpen = !to || FieldValueIsNull(to, key);
    if (!fromOpen) CopyField(rows.get(), key, from, key);
    int count = 0;
    for (BOOL ok = fromOpen ? dbGetFirst(rows.get(), key) : dbFindGreaterEq(rows.get(), key); ok;
         ok = dbGetNext(rows.get(), key)) {
        // Rows come in key order, so the first one above the upper value ends the walk; a row
        // equal to it is still exported.
        if (!toOpen && CompareField(rows.get(), key, to, key) > 0) break;
        if (filter && filter(rows.get(), user) != 1) continue;
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fieldText(rows.get(), fields[i]);
        text += "\n";
        ++count;
    }
    // The text is collected in memory and written once after the walk. With no matching row the
    // file holds just the captions and the result is 0.
    if (!qvx::WriteFileAtomically(path, text)) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, mainWindow, "Die Datei %s konnte nicht geschrieben werden.",
                  path.c_str());
        return -1;
    }
    return count;
}
