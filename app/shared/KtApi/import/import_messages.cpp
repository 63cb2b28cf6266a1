// The protocol lines of the importers: Windows message-format inserts, the
// line into the run's protocol file, or a message box without one.
#include <cctype>
#include <cstdio>
#include <new>
#include <string>

#include "KtApi/import/import_protocol.h"
#include "KtApi/import/importer.h"
#include "KtApi/module_instance.h"
#include "utils/msgbox.h"
#include "win/window.h"

namespace ktapi {
namespace {

// One insert by its printf type ("d", "ld", "u", "x", "s" ...).
std::string InsertText(const ImportInsert& insert, const std::string& type)
{
    // A text insert ignores the type, so even %1!d! prints it unchanged.
    if (!insert.isNumber()) return insert.text();
    // Only the last character of the type counts: "ld" prints like "d", and widths have no effect,
    // so 255 with "04x" gives "ff". Without a type, or with one not listed below, a number is
    // printed as signed decimal.
    const char conv = type.empty() ? 'd' : type.back();
    char out[32];
    switch (conv) {
    case 'u': std::snprintf(out, sizeof out, "%llu", static_cast<unsigned long long>(insert.number())); break;
    case 'x': std::snprintf(out, sizeof out, "%llx", static_cast<unsigned long long>(insert.number())); break;
    case 'X': std::snprintf(out, sizeof out, "%llX", static_cast<unsigned long long>(insert.number())); break;
    default: std::snprintf(out, sizeof out, "%lld", insert.number()); break;
    }
    return out;
}

std::string PatternOf(const ImportText& message)
{
    // An id of 0 marks a message that brings its own text.
    return message.id() ? Text(message.id()) : message.text();
}

}  // namespace

bool FormatImportMessage(const std::string& pattern, const std::vector<ImportInsert>& inserts, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign at the very end has nothing to introduce and is copied as it is.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char e = pattern[i + 1];
        if (e == 'n') {
            out += "\r\n";
            ++i;
            continue;
        }
        // Has to come before the digit test, which would otherwise take the 0 for an insert
        // number.
        if (e == '0') break;  // %0 ends the message
        if (!std::isdigit(static_cast<unsigned char>(e))) {
            out += e;  // %% %. %! and the like stand for the character
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int number = 0;
        // Stops once the number has three digits, which keeps it from overflowing; "%1000" is read
        // as insert 100 followed by a plain "0".
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && number < 100)
            number = number * 10 + (pattern[j++] - '0');
        std::string type;
        if (j < pattern.size() && pattern[j] == '!') {
            // The type stands between two exclamation marks: "%1!ld! Konten" with 12 gives "12
            // Konten". A mark directly after the number always opens a type, so "%1!" without a
            // second mark later in the pattern fails.
            const std::size_t close = pattern.find('!', j + 1);
            if (close == std::string::npos) return false;
            type = pattern.substr(j + 1, close - j - 1);
            j = close + 1;
        }
        // Inserts count from 1. On failure out keeps the part built so far, so callers must not
        // use it.
        if (number < 1 || number > static_cast<int>(inserts.size())) return false;
        out += InsertText(inserts[number - 1], type);
        // The loop's own increment then lands on j, the first character after the insert.
        i = j - 1;
    }
    return true;
}

void ImportMessageToV(CDatenImport*, CImportProtokoll* protocol, const ImportText& message,
                      const std::vector<ImportInsert>& inserts)
{
    std::string line;
    // A pattern that cannot be formatted yields no line at all, whereas ImportMessageId throws in
    // that case.
    if (!FormatImportMessage(PatternOf(message), inserts, line)) return;
    if (protocol) {
        protocol->WriteString(line);
        return;
    }
    // The line is passed as an argument, not as the format, because it may itself contain percent
    // signs.
    DLLMsgBox(Instance(), MB_OK, nullptr, "%s", line.c_str());
}

void ImportMessageV(CTabellenImport* writer, const ImportText& message, const std::vector<ImportInsert>& inserts)
{
    ImportMessageToV(nullptr, writer ? ImportProtocolOf(writer->Options()) : nullptr, message, inserts);
}

}  // namespace ktapi

void ImportMessageId(CTabellenImport* writer, UINT id, const ktapi::ImportInsert& insert)
{
    std::string line;
    if (!ktapi::FormatImportMessage(ktapi::Text(id), {insert}, line)) throw std::bad_alloc();
    if (CImportProtokoll* protocol = writer ? ktapi::ImportProtocolOf(writer->Options()) : nullptr) {
        protocol->WriteString(line);
        return;
    }
    // Unlike ImportMessageToV, the box here is owned by the top-level window above the writer's
    // main window; without a writer it has no owner.
    HWND owner = writer ? GetTopLevelWindow(writer->MainWindow()) : nullptr;
    DLLMsgBox(ktapi::Instance(), MB_OK, owner, "%s", line.c_str());
}
