#pragma once
// Keeping form libraries current: the version check before every open, the
// synchronisation of a library with the update file of a new release, the
// one-time move of the order-processing document forms into "ABF Vorgang",
// and the copy of an older library into the current format.
#include <optional>
#include <string>

#include "cfb/compound_file.h"
#include "forms/form.h"
#include "forms/formlib_records.h"

// Progress texts of FormConvert20to30: (UTF-8 text, caller word).
using FORMCONVERTPROC = void (*)(const char* text, DWORD word);

// 1 when the library may be used, 0 when not: it cannot be opened for
// writing (another program changes it), its header is damaged or of a later
// format (such a library is left exactly as it is), or the update file has
// no readable header. Without update path the update file is the job's
// global library with the extension "FRT"; no update file: 1 at once.
BOOL FormVersionCheck(HFORM form, const char* library, BOOL global, const char* update);
// Brings the library in step with the update file (release text `text`).
// 1 done or nothing to do (a file that cannot be opened is left alone);
// 0 when the changed library cannot be written.
BOOL FormFRTtoFRF(const char* library, const char* update, BOOL global, const char* text);
// Writes a current-format copy of a library (either generation) to target,
// reporting each step through the callback; always 1.
BOOL FormConvert20to30(const char* source, const char* target, FORMCONVERTPROC callback, DWORD word);

namespace qvx::forms {

// The synchronisation on library trees (see formlib_convert.cpp).
void SynchroniseLibrary(cfb::Node& library, const cfb::Node& update, bool global, const std::string& release,
                        HWND owner);
// Conversions of the older generation, shared with the form-library merge:
// an older form header as a current one (name, subject and id kept, the rest
// zero); a block of either generation as a current-format block of `target`
// (header, fields, own fonts and embedded objects), false when its older
// streams are damaged; an older global-field list (count and records) in the
// current format, own fonts falling back to font 0.
std::optional<Bytes> ConvertFormHeader(const cfb::Node& legacy);
bool ConvertBlock(const cfb::Node& source, cfb::Node& target);
std::optional<Bytes> ConvertGlobalList(const cfb::Node& stream);

// The move of the document forms into "ABF Vorgang"; second is the update
// file's sibling library or null. 1 when "ABF Vorgang" could be had.
int MigrateDocumentForms(cfb::Node& library, const cfb::Node* second, HWND owner);

// The document forms the migration moves, in its order, and its target.
inline constexpr const char* kDocumentForms[] = {"Angebot",   "Auftrag",        "Gutschrift",    "Lieferschein",
                                                 "Rechnung",  "Schlußrechnung", "Stornorechnung"};
inline constexpr char kProcessForm[] = "ABF Vorgang";

}  // namespace qvx::forms
