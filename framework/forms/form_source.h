#pragma once
// Readable definitions of form libraries and their compiler into the form
// library file format (current generation). The default form libraries are
// written in this text and compiled at build time by `formc`.
//
// One statement per line; "#" starts a comment; texts in double quotes
// (\" and \\ inside); attributes as key=value; UTF-8.
//
//   library name="Standard" release="3.0" [version=300]
//   form "Kundenliste" id=901 [subject="Stammdaten"]
//   global form|pos|head|foot        fields below go to that global list
//   variant "Default"                every form needs "Default"
//   block "Kopf" id=1 band=1         id 0-99, band type as the designer stores it
//
// Fields (below a block or a global list), positions in 0.1 mm:
//   text    x= line= width= [lines=1] "Fester Text"
//   data    x= line= width= id=10241 name="PersKtoNr" type=12 [format=0,0,0,0,0,0,0,0]
//   system  x= line= width= number=4
//   line    x= line= width= [lines=1] [pen=style,width,#RRGGBB] [style=0..9] [tonext]
//   frame   x= line= width= lines= [pen=...] [brush=style,hatch,#RRGGBB] [word7=n] [tonext]
//   picture x= line= width= lines= [inline] [number=n | file="..." [metafile] | companybitmap] [option=n]
// Text attributes of text, data and system fields:
//   font=0..4 (form font) or face="Arial" size=100 (own font, tenths of a point)
//   bold italic underline strike spaced  align=left|center|right  wrap (several lines)
//   bottom (align the line at this field's bottom)  nogrow  red (negative values in red)
//   color=#RRGGBB  barcode=type id (forms/barcode.h) [check]  escape (printer escape text)  hidden
#include <string>
#include <string_view>
#include <vector>

#include "cfb/compound_file.h"

namespace qvx::forms {

// Compiles a definition into a library tree; false with messages ("Zeile
// 12: ...") when the text has errors. Nothing of a faulty text is kept.
bool CompileFormSource(std::string_view text, cfb::Node& root, std::vector<std::string>& errors);
// Reads the definition file and writes the library (whole, renamed over
// the target).
bool CompileFormSourceFile(const std::string& sourcePath, const std::string& libraryPath,
                           std::vector<std::string>& errors);
// One library of the forms of several definition files: the first file's
// library statement names it, the others' are read but not used; a form
// name may occur once in all of them. Messages name the file. A release
// text ending in "*" gets a fingerprint of all texts in place of the "*".
bool CompileFormSourceFiles(const std::vector<std::string>& sourcePaths, const std::string& libraryPath,
                            std::vector<std::string>& errors);

}  // namespace qvx::forms
