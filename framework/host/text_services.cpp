/*
 * Brings a text from a run-time string, a record field or a file into plain form with "\n" between
 * paragraphs and hands it to the current host dialog presenter. TextEdit and the two MemoEdit
 * forms meet in editStored, which decides whether the result counts as a change and converts it
 * back to the stored form. The callers then write it to where it came from. An empty optional from
 * editStored becomes FALSE there, before anything is written.
 */
#include "host/text_services.h"

#include <string>

#include "host/application.h"
#include "host/host_dialogs.h"
#include "rtf/memo.h"
#include "rtf/rtftext.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace qvx {
namespace {

constexpr std::size_t MEMO_FONT_RECORD = 60;

bool isRtf(std::string_view text) { return text.starts_with("{\\rtf"); }

// "\r\n" and lone "\r" become "\n" (the editor's paragraphs).
std::string toEditorLines(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the second half of a pair: "a\r\nb" gives one break, "a\r\rb" two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Expects text that has been through toEditorLines; a "\r" still standing before a "\n" would be
// kept and give "\r\r\n".
std::string toStoredLines(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

RtfCharFormat userMemoFormat(HWND owner)
{
    std::string memofont;
    RegistryGetString(owner, "Profile", "Memofont", memofont, 0);
    char lf[MEMO_FONT_RECORD] = {};
    std::string lfBytes;
    // The length is passed explicitly because the record is binary and may contain zero bytes.
    // When the read fails, lfBytes stays empty and the format rests on the Memofont string.
    if (RegistryGetValue(owner, "Profile", "MemofontLF", lf, 0, 0, sizeof lf)) lfBytes.assign(lf, sizeof lf);
    return memoFontFormat(memofont, lfBytes);
}

// Edits a stored text; the new stored text when the user confirmed a change.
std::optional<std::string> editStored(HWND owner, const std::string& stored, const char* title,
                                      std::size_t maxLength, const char* buttonText, TEXTEDITBUTTONPROC proc,
                                      void* user)
{
    bool rich = isRtf(stored);
    // Text going in and text coming back pass through the same line conversion, so a stored
    // "a\r\nb" returned as "a\nb" compares as unchanged.
    std::string plain = toEditorLines(rich ? rtfToPlain(stored) : stored);
    TextEditRequest r;
    r.owner = owner;
    r.title = title ? title : "";
    r.text = plain;
    r.maxLength = maxLength;
    if (buttonText && *buttonText && proc) {
        r.buttonCaption = ImageButtonCaption(buttonText);
        r.pressButton = [owner, proc, user]() -> std::optional<std::string> {
            char* insert = nullptr;
            const BOOL given = proc(owner, &insert, user);
            // Takes ownership before the result is tested, so a string set by a procedure that
            // returns 0 is released too.
            qvx::StringPtr owned(insert);
            if (!given || !owned) return std::nullopt;
            return toEditorLines(owned.get());
        };
    }
    auto edited = CurrentHostDialogPresenter().editText(r);
    if (!edited) return std::nullopt;
    std::string text = toEditorLines(*edited);
    if (text == plain) return std::nullopt;
    std::string result = rich ? plainToRtf(toStoredLines(text), userMemoFormat(owner)) : toStoredLines(text);
    // The limit applies to the stored form in bytes: with maxLength 10, "abcde\nfghi" has 10 bytes
    // in the editor but 11 with "\r\n" and is refused. 0 means no limit.
    if (maxLength && result.size() > maxLength) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, owner,
                  "Der Text ist zu lang und wurde nicht übernommen (höchstens %zu Zeichen).", maxLength);
        return std::nullopt;
    }
    return result;
}

BOOL editField(tagWUXRECORD* record, WORD fieldId, const char* title, const char* buttonText,
               TEXTEDITBUTTONPROC proc, void* user)
{
    const FIELDDEF* def = FindField(record, fieldId);
    if (!def) return FALSE;
    HWND owner = record->mainWindow;
    std::string stored;
    std::size_t maxLength = 0;
    if (def->type == QVT_MEMO) {
        const char* text = nullptr;
        if (!GetFieldValue(record, fieldId, &text)) return FALSE;
        stored = text ? text : "";
    } else if (def->type == QVT_TEXT) {
        // One zero byte more than the field's size, so the text is terminated even when the field
        // fills its whole size.
        std::string buffer(def->size + 1u, '\0');
        if (!GetFieldValue(record, fieldId, buffer.data())) return FALSE;
        stored = buffer.c_str();
        // One byte of the field's size stays free: size 31 allows 30 bytes.
        maxLength = def->size > 0 ? def->size - 1u : 0;
    } else {
        LogMsg(-1, "MemoEdit: Feld %u ist kein Text- oder Memofeld", fieldId);
        return FALSE;
    }
    auto result = editStored(owner, stored, title, maxLength, buttonText, proc, user);
    if (!result) return FALSE;
    const char* text = result->c_str();
    // A memo takes a pointer to the text, a text field the text itself.
    return def->type == QVT_MEMO ? SetFieldValue(record, fieldId, &text) : SetFieldValue(record, fieldId, text);
}

}  // namespace
}  // namespace qvx

using namespace qvx;

BOOL TextEdit(HWND owner, char** text, const char* title, const char* buttonText, TEXTEDITBUTTONPROC buttonProc,
              void* user)
{
    if (!text) return FALSE;
    // A null string is edited as an empty one; if it is confirmed empty, the caller's pointer
    // stays null.
    auto result = editStored(owner, *text ? *text : "", title, 0, buttonText, buttonProc, user);
    if (!result) return FALSE;
    char* replaced = StringSet(*text, result->c_str());
    if (!replaced) return FALSE;
    *text = replaced;
    return TRUE;
}

BOOL MemoEdit(tagWUXRECORD* record, WORD fieldId, const char* title)
{
    return editField(record, fieldId, title, nullptr, nullptr, nullptr);
}

BOOL MemoEditEx(tagWUXRECORD* record, WORD fieldId, const char* title, const char* buttonText,
                TEXTEDITBUTTONPROC buttonProc, void* user)
{
    return editField(record, fieldId, title, buttonText, buttonProc, user);
}

BOOL TextViewFile(HWND owner, const char* path, const char* title, int flags)
{
    if (!path) return FALSE;
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        LogMsg(-1, "TextViewFile: %s kann nicht gelesen werden", path);
        return FALSE;
    }
    std::string text = std::move(*content);
    // One invalid sequence, such as a lone byte E4, makes the whole file count as Windows-1252.
    // Pure ASCII is valid UTF-8 and passes unchanged.
    if (invalidUtf8At(text) != std::string_view::npos) text = cp1252ToUtf8(text);
    TextViewRequest r;
    r.owner = owner;
    r.title = title ? title : "";
    r.path = path;
    r.text = toEditorLines(text);
    r.flags = flags;
    CurrentHostDialogPresenter().viewText(r);
    return TRUE;
}
