#pragma once
// The documents of the mail merge, OpenDocument texts (.odt) that the
// user's word processor opens and that no office program has to run for:
//
// - the main document: a new one (the address block of merge fields), the
//   letterhead of the company with the address block, or an existing .odt
//   of the user's;
// - the merged letters: one .odt with one copy of the main document's text
//   per row of the data file, each on a page of its own.
//
// Merge fields are the column titles of the data file: typed as «Name 1»
// (one run of text, as the templates write them), or inserted as database
// fields of the word processor over the data file (text:database-display,
// by column name). A field whose column the data do not have stays as it is;
// a paragraph of fields only that the values leave empty is left out.
// Values are written as XML text, so no value can change the document's
// structure. Files are written whole or not at all.
#include <string>
#include <vector>

#include "KtMain2/mail_merge.h"

namespace ktmain2 {

// The company's values of the letterhead (sFKonst).
struct Letterhead {
    std::string name1;
    std::string name2;
    std::string street;
    std::string landPlz;
    std::string city;
    std::string phone;
    std::string fax;
};

enum class MainDocumentKind { kBlank, kLetterhead };

// Writes a new main document: the letterhead (only for kLetterhead), then
// the address lines (merge fields such as "«Name 1»"); false when it cannot
// be written.
bool WriteMainDocument(const std::string& path, MainDocumentKind kind, const Letterhead& company,
                       const std::vector<std::string>& addressLines);

// Merges the rows into one document at target. False with the reason (a
// German text) when the main document cannot be read or is no text
// document, or the target cannot be written.
bool MergeLetters(const std::string& mainDocument, const std::vector<MergeRow>& rows, const std::string& target,
                  std::string& error);

}  // namespace ktmain2
