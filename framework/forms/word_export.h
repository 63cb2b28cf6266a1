#pragma once
// Word and RTF export: instead of printing, a job is written as a rich-text
// document. Texts become absolutely positioned paragraphs, lines and frames
// drawing shapes; pictures and barcodes are left out; pages have the
// printer's paper size and the form's margins. Positions are twips (device
// pixels x 1440 / dots per inch), measured from the paper's corner.
//
// The print attribute "Line:Name" picks the target:
//   "NL"  the user's document folder, "<NL:DocNumber>.doc", or the first
//         free "<number>_001.doc" ... "_999.doc"; the document is opened
//         with the desktop's program for it afterwards;
//   "AL"  the file named by "RTF:FileName"; with "RTF:EMAIL" = "TRUE" it is
//         mailed as well (forms/mail.h).
#include <functional>
#include <string>

#include "forms/form.h"

namespace qvx::forms {

// The job's pages as an RTF document (7-bit ASCII).
std::string JobAsRtf(HFORM form);

// Opens a written document for the user; true when the program started.
// Default: "xdg-open <path>" (argument list, no shell).
using DocumentOpener = std::function<bool(const std::string& path)>;
void SetDocumentOpener(DocumentOpener opener);

// The export: 1 when the document was written (and for "NL" opened), else
// 0 with a German message where the user can act. 1 at once for a job whose
// output is suppressed; 0 without spool. writtenPath: the file written.
int ExportWord(HFORM form, std::string* writtenPath = nullptr);

}  // namespace qvx::forms
