// Copying payment records through the clipboard.
#include "KtZvk/clipboard.h"

#include "db/export_file.h"

namespace ktzvk {

int ZVKClipCopy(HWND window, tagWUXRECORD* record)
{
    // The record passed here describes the fields to the engine; no handle means nothing to close.
    HEXPORT exp = ExportInit(window, nullptr, record, EXPORT_TEXT, EXPORT_CLIP_WRITE, nullptr, 0);
    if (!exp) return 0;
    ExportWrite(exp, record);
    ExportExit(exp);
    return 1;
}

int ZVKClipPaste(HWND window, tagWUXRECORD* record)
{
    HEXPORT exp = ExportInit(window, nullptr, record, EXPORT_TEXT, EXPORT_CLIP_READ, nullptr, 0);
    if (!exp) return 0;
    // The result is 1 with or without a read, so callers cannot tell an empty clipboard from a
    // pasted record.
    if (ExportGetSize(exp) > 0) ExportRead(exp, record);
    ExportExit(exp);
    return 1;
}

}  // namespace ktzvk
