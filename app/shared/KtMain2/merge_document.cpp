// OpenDocument main documents and merged letters of the mail merge.
#include "KtMain2/merge_document.h"

#include <string_view>

#include "utils/strings.h"
#include "utils/zip.h"

namespace ktmain2 {

namespace {

// Written both as the package's mimetype member and, spelled out again, as the media type of "/"
// in kManifest; the two must stay equal.
constexpr char kMimeType[] = "application/vnd.oasis.opendocument.text";
// In UTF-8 each of these marks takes two bytes, so the code below advances by the string's size
// and not by one.
constexpr char kFieldOpen[] = "\u00AB";   // «
constexpr char kFieldClose[] = "\u00BB";  // »
constexpr char kDatabaseField[] = "<text:database-display";
// Counted in the escaped text of the document, so an "&" in a title takes the five bytes of
// "&amp;". A longer name is not looked up and stays in the letter as typed.
constexpr std::size_t kLongestField = 120;  // bytes between « and »
// Shared by withPageStyle, which defines the style, and MergeLetters, which refers to it; under
// differing names the letters would no longer start on new pages.
constexpr char kPageStyle[] = "KtSerienbriefSeite";

// Put on the root element of all three XML parts that document() builds. A prefix newly used in
// the styles, the text or the meta data has to be declared here, or the part is not well-formed
// for a namespace-aware reader.
constexpr char kLetterNamespaces[] =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.2\"";

// Lists the XML parts WriteMainDocument packs; a part added there needs its entry here too.
constexpr char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

// A4 with the margins of a business letter.
constexpr char kStyles[] =
    "<office:styles>"
    "<style:default-style style:family=\"paragraph\"><style:text-properties fo:font-family=\"Liberation Sans\" "
    "fo:font-size=\"11pt\" fo:language=\"de\" fo:country=\"DE\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
    "</office:styles>"
    "<office:automatic-styles><style:page-layout style:name=\"KtSeite\"><style:page-layout-properties "
    "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" "
    "fo:margin-bottom=\"2cm\" fo:margin-left=\"2.5cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
    "</office:automatic-styles>"
    "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"KtSeite\"/>"
    "</office:master-styles>";

// The names are those letterheadXml and WriteMainDocument give their paragraphs. Their parent
// "Standard" is defined in kStyles, which goes into styles.xml, while these go into content.xml.
constexpr char kLetterStyles[] =
    "<office:automatic-styles>"
    "<style:style style:name=\"KtFirma\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:text-align=\"end\"/>"
    "<style:text-properties fo:font-size=\"16pt\" fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"KtKopf\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:text-align=\"end\"/><style:text-properties fo:font-size=\"9pt\"/>"
    "</style:style>"
    "<style:style style:name=\"KtAbsender\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:margin-top=\"1.5cm\"/><style:text-properties fo:font-size=\"7pt\" "
    "style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
    "style:text-underline-color=\"font-color\"/></style:style>"
    "<style:style style:name=\"KtDatum\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:text-align=\"end\" fo:margin-top=\"1cm\" fo:margin-bottom=\"1cm\"/>"
    "</style:style>"
    "</office:automatic-styles>";

// The content is inserted as it is, because it may hold markup such as the bookmark of the date
// line; plain text must be escaped by the caller. An empty style leaves the attribute out.
std::string paragraph(std::string_view style, std::string_view xml)
{
    std::string p = "<text:p";
    if (!style.empty()) p += " text:style-name=\"" + std::string(style) + "\"";
    return p + ">" + std::string(xml) + "</text:p>";
}

// Takes the root without its "office:" prefix and uses it for both the opening and the closing
// tag, so the two cannot differ.
std::string document(std::string_view root, std::string_view inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:" + std::string(root) + kLetterNamespaces + ">" +
           std::string(inner) + "</office:" + std::string(root) + ">\n";
}

// The second name, phone and fax get a paragraph only when filled; street and city are written
// even when empty. All values are escaped here, as paragraph() does not do it.
std::string letterheadXml(const Letterhead& c)
{
    std::string x = paragraph("KtFirma", qvx::xmlEscape(c.name1));
    if (!c.name2.empty()) x += paragraph("KtKopf", qvx::xmlEscape(c.name2));
    x += paragraph("KtKopf", qvx::xmlEscape(c.street));
    x += paragraph("KtKopf", qvx::xmlEscape(c.landPlz + " " + c.city));
    if (!c.phone.empty()) x += paragraph("KtKopf", "Tel. " + qvx::xmlEscape(c.phone));
    if (!c.fax.empty()) x += paragraph("KtKopf", "Fax " + qvx::xmlEscape(c.fax));
    // The small sender line joins name, street and city with " - ", for example "Muster -
    // Hauptstr. 1 - 12345 Ort"; the second name is not part of it.
    x += paragraph("KtAbsender", qvx::xmlEscape(c.name1 + " - " + c.street + " - " + c.landPlz + " " + c.city));
    return x;
}

// The end of the element that starts at pos (one past its closing tag);
// npos when the text ends first.
std::size_t elementEnd(std::string_view xml, std::size_t pos)
{
    // Counts open elements: an opening tag adds one, a closing tag takes one away, and a
    // self-closed tag, declaration or processing instruction changes nothing. In "<a><b/></a>" the
    // depth runs 1, 1, 0, and the result is 11, one past the last character.
    int depth = 0;
    while (pos < xml.size()) {
        // Comments are jumped over whole, since a "<", ">" or quote inside them would upset the
        // counting below.
        if (xml.compare(pos, 4, "<!--") == 0) {
            const std::size_t end = xml.find("-->", pos);
            if (end == std::string_view::npos) return end;
            pos = end + 3;
            continue;
        }
        if (xml[pos] != '<') {
            pos = xml.find('<', pos);
            if (pos == std::string_view::npos) return pos;
            continue;
        }
        // The tag's end, passing over quoted attribute values.
        std::size_t end = pos + 1;
        // Holds the quote character that opened the current attribute value, or 0 outside one. A
        // ">" within a value does not end the tag, and an apostrophe within double quotes does not
        // end the value.
        char quote = 0;
        for (; end < xml.size(); ++end) {
            if (quote) {
                if (xml[end] == quote) quote = 0;
            } else if (xml[end] == '"' || xml[end] == '\'') {
                quote = xml[end];
            } else if (xml[end] == '>') {
                break;
            }
        }
        if (end >= xml.size()) return std::string_view::npos;
        if (xml[pos + 1] == '/')
            --depth;
        else if (xml[end - 1] != '/' && xml[pos + 1] != '?' && xml[pos + 1] != '!')
            ++depth;
        pos = end + 1;
        // Also ends a lone self-closed element such as "<text:p/>", whose depth never rises above
        // 0.
        if (depth <= 0) return pos;
    }
    return std::string_view::npos;
}

// Expects pos at a "<". The full name is returned, so comparing with "text:p" does not also catch
// longer names that begin alike. A closing tag yields an empty name, because its "/" ends the
// search at once.
std::string_view elementName(std::string_view xml, std::size_t pos)
{
    const std::size_t end = xml.find_first_of(" \t\r\n/>", pos + 1);
    return end == std::string_view::npos ? std::string_view() : xml.substr(pos + 1, end - pos - 1);
}

// The text document's parts: up to and with <office:text ...>, the
// declarations heading the text (said once in a document), the text, and
// from </office:text> on.
struct ContentParts {
    std::string head, declarations, text, tail;
};

// False when there is no separate opening and closing office:text tag, or when a declaration does
// not end. Joined in order, head, declarations, text and tail give the input again.
bool splitContent(const std::string& xml, ContentParts& parts)
{
    // The first opening and the last closing tag are taken, so everything between the outermost
    // pair counts as the text.
    const std::size_t open = xml.find("<office:text");
    const std::size_t close = xml.rfind("</office:text>");
    if (open == std::string::npos || close == std::string::npos) return false;
    const std::size_t openEnd = xml.find('>', open);
    if (openEnd == std::string::npos || openEnd > close) return false;
    parts.head = xml.substr(0, openEnd + 1);
    parts.tail = xml.substr(close);
    const std::string_view inner = std::string_view(xml).substr(openEnd + 1, close - openEnd - 1);
    std::size_t pos = 0;
    // Moves pos past each leading declaration, such as text:sequence-decls, and stops at the first
    // other element. Blanks before that element stay with the text, because pos still stands at
    // the end of the last declaration.
    while (true) {
        const std::size_t start = inner.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos || inner[start] != '<') break;
        const std::string_view name = elementName(inner, start);
        if (!name.ends_with("-decls") && name != "office:forms") break;
        const std::size_t end = elementEnd(inner, start);
        if (end == std::string_view::npos) return false;
        pos = end;
    }
    parts.declarations = std::string(inner.substr(0, pos));
    parts.text = std::string(inner.substr(pos));
    return true;
}

// Titles must match exactly, including case, and the first of several equal titles wins. Null
// means there is no such column and the field stays; a column with an empty value gives a pointer
// to an empty string, and the field vanishes.
const std::string* valueOf(const MergeRow& row, std::string_view column)
{
    for (const auto& [title, value] : row.fields)
        if (title == column) return &value;
    return nullptr;
}

// The column a database field of the word processor shows.
std::string databaseColumn(std::string_view tag)
{
    constexpr std::string_view kAttr = "text:column-name=\"";
    const std::size_t at = tag.find(kAttr);
    if (at == std::string_view::npos) return {};
    const std::size_t end = tag.find('"', at + kAttr.size());
    if (end == std::string_view::npos) return {};
    // The attribute is stored escaped while the titles of the row are compared as plain text:
    // "Name &amp; Ort" has to become "Name & Ort" to be found.
    return qvx::xmlUnescape(tag.substr(at + kAttr.size(), end - at - kAttr.size()));
}

// One copy of the text with the row's values in place of its fields; both
// kinds of field are replaced in one pass, so a value is never read as a
// field.
std::string fillFields(std::string_view text, const MergeRow& row)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t field = text.find(kFieldOpen, pos);
        const std::size_t database = text.find(kDatabaseField, pos);
        // npos is the largest value, so a kind of field that no longer occurs loses to the other,
        // and the loop ends when neither is left.
        const std::size_t next = std::min(field, database);
        if (next == std::string_view::npos) break;
        out.append(text.substr(pos, next - pos));
        if (next == database) {
            const std::size_t end = elementEnd(text, next);
            if (end == std::string_view::npos) break;
            const std::string column = databaseColumn(text.substr(next, end - next));
            const std::string* value = valueOf(row, column);
            // The value replaces the whole element, tags included, so the letter holds plain text
            // and no live database field. Without a matching column the element is copied
            // unchanged.
            out += value ? qvx::xmlEscape(*value) : std::string(text.substr(next, end - next));
            pos = end;
            continue;
        }
        const std::size_t nameStart = next + std::string_view(kFieldOpen).size();
        const std::size_t close = text.find(kFieldClose, nameStart);
        const std::string_view name =
            close == std::string_view::npos ? std::string_view() : text.substr(nameStart, close - nameStart);
        // A name containing "<" spans markup and is not a field typed in one run, so it is not
        // looked up.
        const std::string* value =
            name.size() <= kLongestField && name.find('<') == std::string_view::npos ? valueOf(row, qvx::xmlUnescape(name))
                                                                                      : nullptr;
        if (value) {
            out += qvx::xmlEscape(*value);
            pos = close + std::string_view(kFieldClose).size();
        } else {
            // Only the mark itself is copied and the search goes on right behind it, so a real
            // field further on is still found: in "«abc «Name 1»" the first mark stays as text and
            // «Name 1» is filled.
            out.append(kFieldOpen);
            pos = nameStart;
        }
    }
    if (pos < text.size()) out.append(text.substr(pos));
    return out;
}

// True when the element shows nothing: tags and blanks only, no drawing.
bool showsNothing(std::string_view xml)
{
    // Characters count only outside tags. A paragraph with nothing but empty spans or a bookmark
    // shows nothing, while a drawing or a tab counts as content even without text.
    bool inTag = false;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '<') {
            if (xml.compare(i, 6, "<draw:") == 0 || xml.compare(i, 10, "<text:tab/") == 0) return false;
            inTag = true;
        } else if (xml[i] == '>') {
            inTag = false;
        } else if (!inTag && xml[i] != ' ' && xml[i] != '\t' && xml[i] != '\r' && xml[i] != '\n') {
            return false;
        }
    }
    return true;
}

// One letter: the text with the row's values, leaving out the paragraphs
// that held merge fields only and are empty with this row's values (an
// address without a second name line closes up).
std::string fillText(std::string_view text, const MergeRow& row)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find('<', pos);
        const std::size_t end = start == std::string_view::npos ? start : elementEnd(text, start);
        // No complete element is left, for example when only blanks follow the last one; the rest
        // is filled and copied so that nothing is lost.
        if (end == std::string_view::npos) {
            out += fillFields(text.substr(pos), row);
            break;
        }
        out.append(text.substr(pos, start - pos));
        const std::string_view element = text.substr(start, end - start);
        std::string filled = fillFields(element, row);
        // All three conditions are needed to drop an element. With an empty Name 2, "<text:p>«Name
        // 2»</text:p>" changes and shows nothing, so it goes; an empty paragraph typed as spacing
        // is unchanged by filling and stays; "Tel. «Telefon»" still shows "Tel." and stays.
        if (elementName(text, start) != "text:p" || filled == element || !showsNothing(filled)) out += filled;
        pos = end;
    }
    return out;
}

// The paragraph style that starts each letter after the first on a page of
// its own, in the document's automatic styles.
std::string withPageStyle(const std::string& head)
{
    // The style belongs to an extra paragraph between letters, so its margins, line height and
    // font are made tiny to take up hardly any room at the top of the page.
    const std::string style = std::string("<style:style style:name=\"") + kPageStyle +
                              "\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\" "
                              "fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:line-height=\"0.05cm\"/>"
                              "<style:text-properties fo:font-size=\"1pt\"/></style:style>";
    std::string out = head;
    // The self-closed form comes first because it has no closing tag to insert before; 26 is the
    // length of that tag. Otherwise the style joins the existing block, and failing that a new
    // block goes in front of the body. A head with none of these places is returned unchanged.
    if (std::size_t at = out.find("<office:automatic-styles/>"); at != std::string::npos)
        return out.replace(at, 26, "<office:automatic-styles>" + style + "</office:automatic-styles>");
    if (std::size_t at = out.find("</office:automatic-styles>"); at != std::string::npos) return out.insert(at, style);
    if (std::size_t at = out.find("<office:body"); at != std::string::npos)
        return out.insert(at, "<office:automatic-styles>" + style + "</office:automatic-styles>");
    return out;
}

}  // namespace

// Both kinds go through the same steps; a blank document merely lacks the letterhead, its styles
// and the date line. The company's name is stored in the meta data in either case.
bool WriteMainDocument(const std::string& path, MainDocumentKind kind, const Letterhead& company,
                       const std::vector<std::string>& addressLines)
{
    std::string text;
    if (kind == MainDocumentKind::kLetterhead) text = letterheadXml(company);
    for (const std::string& line : addressLines) text += paragraph("", qvx::xmlEscape(line));
    if (kind == MainDocumentKind::kLetterhead) {
        // The date line, where the letter begins.
        text += paragraph("KtDatum", "<text:bookmark text:name=\"Datum\"/>");
        text += paragraph("", "");
    }
    const std::string content =
        document("document-content", std::string(kind == MainDocumentKind::kLetterhead ? kLetterStyles : "") +
                                         "<office:body><office:text>" + text + "</office:text></office:body>");
    const std::string meta = document(
        "document-meta", "<office:meta><meta:generator>Kontora</meta:generator><meta:user-defined meta:name=\"Mandant\">" +
                             qvx::xmlEscape(company.name1) + "</meta:user-defined></office:meta>");
    // The mimetype member has to come first and be stored uncompressed, which the false stands
    // for, so that the file type can be recognised from the start of the package.
    return qvx::ZipWriteFile(path, {{"mimetype", kMimeType, false},
                                    {"META-INF/manifest.xml", kManifest},
                                    {"content.xml", content},
                                    {"styles.xml", document("document-styles", kStyles)},
                                    {"meta.xml", meta}});
}

// Error is set before every return of false and is left alone on success. The other members of the
// main document, such as styles and pictures, pass into the target with their data unchanged and
// serve all letters together.
bool MergeLetters(const std::string& mainDocument, const std::vector<MergeRow>& rows, const std::string& target,
                  std::string& error)
{
    qvx::ZipProblem problem = qvx::ZipProblem::None;
    auto members = qvx::ZipReadFile(mainDocument, &problem);
    if (!members) {
        // The shift by 20 turns bytes into whole megabytes: 67108864 would be shown as 64.
        error = problem == qvx::ZipProblem::TooLarge
                    ? "Das Hauptdokument " + mainDocument + " ist entpackt größer als " +
                          std::to_string(qvx::kZipMaxTotalSize >> 20) + " MB und wird nicht gelesen."
                    : "Das Hauptdokument " + mainDocument + " ist kein lesbares OpenDocument.";
        return false;
    }
    if (rows.empty()) {
        error = "Es sind keine Importdaten vorhanden.";
        return false;
    }
    ContentParts parts;
    // Points into the member list, so nothing may be added to or removed from that list until the
    // new content has been stored through it.
    qvx::ZipMember* content = nullptr;
    for (qvx::ZipMember& member : *members) {
        if (member.name == "content.xml") content = &member;
        // The type must stay the first member, stored (the format's rule).
        if (member.name == "mimetype") member.deflate = false;
    }
    if (!content || !splitContent(content->data, parts)) {
        error = "Das Hauptdokument " + mainDocument + " ist kein Textdokument.";
        return false;
    }
    // The declarations go in once, ahead of the first letter; being repeated with each copy, they
    // would stand in the middle of the text, where the format does not allow them.
    std::string merged = withPageStyle(parts.head) + parts.declarations;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The break precedes each letter but the first, so three rows give two breaks and no blank
        // page at either end.
        if (i > 0) merged += std::string("<text:p text:style-name=\"") + kPageStyle + "\"/>";
        merged += fillText(parts.text, rows[i]);
    }
    content->data = merged + parts.tail;
    if (!qvx::ZipWriteFile(target, *members)) {
        error = "Die Datei " + target + " konnte nicht geschrieben werden.";
        return false;
    }
    return true;
}

}  // namespace ktmain2
