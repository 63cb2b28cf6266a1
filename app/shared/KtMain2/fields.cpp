/*
 * Reads record fields and dialog items through zeroed local buffers, so a read that writes nothing
 * gives empty text or 0.
 */
#include "KtMain2/fields.h"

#include "dlg/dlg.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace ktmain2 {

namespace {
constexpr std::size_t kTextSize = 260;
}

std::string TextField(const tagWUXRECORD* record, WORD id)
{
    char text[kTextSize] = "";
    // No size is passed, so text and terminator must fit kTextSize.
    GetFieldValue(record, id, text);
    return text;
}

char CharField(const tagWUXRECORD* record, WORD id)
{
    char value = 0;
    // The field must be one byte wide.
    GetFieldValue(record, id, &value);
    return value;
}

std::string ItemText(HWND dialog, WORD item)
{
    char text[kTextSize] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

}  // namespace ktmain2
