#pragma once
// The office documents of the correspondence: OpenDocument files (text,
// spreadsheet, presentation) and the Word, Excel and PowerPoint files of
// Office Open XML (.docx, .xlsx, .pptx) that carry the custom document
// properties "Mandant" (the company's short name) and "Konto-Nummer" (the
// account), which tie a file to its company and account wherever it is
// moved. OpenDocument keeps them in meta.xml, Office Open XML in
// docProps/custom.xml (added with its content type and relationship when a
// file has none).
//
// New documents are made from the company's own templates (OpenDocument
// templates in the folder "Vorlagen" beside the company file) or as an empty
// document; a text template is filled at its bookmarks with the company's
// and the recipient's data. Template members holding macros (Basic/,
// Scripts/) are not copied into a document, so a document made here never
// runs code when it is opened.
//
// No function here talks to the screen; every write replaces a file whole
// or leaves it as it was.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/date.h"
#include "utils/strings.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Document types; equal to the source kinds of their rows.
enum OfficeType : LONG { kOfficeNone = 0, kOfficeText = 1, kOfficeSheet = 2, kOfficePresentation = 3 };

// ".odt", ".ods", ".odp"; "" for none.
const char* OfficeExtension(LONG type);
// The type by the file's extension (case-insensitive): .odt/.docx text,
// .ods/.xlsx spreadsheet, .odp/.pptx presentation; kOfficeNone for any other
// file.
LONG OfficeTypeOfFile(std::string_view path);
// Whether the path ends in the extension, without regard to case.
inline bool HasExtension(std::string_view path, std::string_view extension)
{
    return path.size() >= extension.size() &&
           qvx::compareNoCase(path.substr(path.size() - extension.size()), extension) == 0;
}
// The office program's name for the extension, for messages: "Word" for
// .doc/.docx/.odt, "Excel" for .xls/.xlsx/.ods, "PowerPoint" for
// .ppt/.pptx/.odp, else "".
std::string OfficeProgramOf(std::string_view path);

// The properties the correspondence reads from a document.
struct DocumentProperties {
    std::string company;   // "Mandant" (at most 41 characters)
    std::string account;   // "Konto-Nummer" (at most 9 characters)
    std::string comments;  // the description (at most 41 characters)
    std::optional<tagKDATE> saved;  // the date of the last save
};

// The properties of an OpenDocument or Office Open XML file; nothing when
// the file is neither (cannot be read as one, or has no meta data).
std::optional<DocumentProperties> ReadDocumentProperties(const std::string& path);
// Sets "Mandant" and "Konto-Nummer" (others and the rest of the document
// kept); false, the file unchanged, when it is neither an OpenDocument nor
// an Office Open XML file or cannot be written.
bool WriteDocumentProperties(const std::string& path, std::string_view company, std::string_view account);

// The text that goes to a bookmark of a text template; '\n' breaks a line.
using BookmarkTexts = std::vector<std::pair<std::string, std::string>>;
// The bookmark texts of a letter: the company's (from its constants, when
// given) and the recipient's (an *sPersKto record).
BookmarkTexts LetterBookmarks(const tagWUXRECORD* company, const tagWUXRECORD* person);

struct DocumentRequest {
    LONG type = kOfficeText;
    std::string templatePath;  // empty: an empty document
    std::string company;       // the "Mandant" property
    std::string account;       // the "Konto-Nummer" property
    BookmarkTexts bookmarks;   // filled into a text template
    std::string picture;       // the company's picture at the bookmark "MandantBitmap"; empty: none
};
enum class DocumentResult {
    kMade,             // made, bookmarks filled (or none to fill)
    kMadeNoBookmark,   // made from a text template that has none of the bookmarks
    kTemplateInvalid,  // the template cannot be read as an OpenDocument template
    kNotMade,          // a type that is not made here, or the file could not be written
};
// Makes the document at target (replacing a file there).
DocumentResult MakeOfficeDocument(const std::string& target, const DocumentRequest& request);

// The company's short name (FKonstKurzbez), the "Mandant" of its documents;
// empty without company constants.
std::string CompanyShortName(HWND mainWindow);

// The company's picture: its company file with the extension ".bmp", when
// that file exists; else empty.
std::string CompanyPicture(HWND mainWindow);

// The company's template folder ("Vorlagen" beside the company file);
// empty without a company.
std::string TemplateFolder(HWND mainWindow);
// The template names of the type in the folder, sorted, without the
// templates of dunning letters and mail merge.
std::vector<std::string> TemplateNames(const std::string& folder, LONG type);
// The module's own letterhead, "QVX Briefkopf.ott", with every bookmark of
// a letter; written into the folder when it is not there. False when it is
// missing and cannot be written.
bool EnsureLetterheadTemplate(const std::string& folder);
inline constexpr const char* kLetterheadTemplate = "QVX Briefkopf.ott";

// The first free default name of the account's new documents in the
// folder: account, "_" and a counter from 1 that no file of the folder
// uses with any extension ("D000123_1").
std::string NextDocumentName(const std::string& folder, std::string_view account);

// Converts an OpenDocument file into the format its target's extension
// names (".docx" for the word processors that want Word files, ".pdf") with
// LibreOffice run headless: started with an argument list, never a shell,
// with a profile of its own in a private folder, so that it neither meets
// the user's running office nor runs the document's macros. The target is
// replaced whole or left as it was. False when LibreOffice is missing or
// fails, or the target cannot be written.
bool ConvertOfficeDocument(const std::string& source, const std::string& target);
// The program that converts ("soffice", looked up in PATH).
inline constexpr const char* kOfficeConverter = "soffice";

}  // namespace ktmain2
