/*
 * Reads, makes and stamps office documents as zip packages held in memory: a file becomes a vector
 * of ZipMember, the XML of single members is edited by plain string search, and the vector is
 * written back. OpenDocument files keep company and account in meta.xml, Office Open XML files in
 * docProps/custom.xml. New documents come from built-in XML or from a template, whose bookmarks
 * take texts from database records. Pointers from member() point into the vector and must be
 * fetched again once a member has been added. Conversion runs an external program in a job folder.
 */
#include "KtMain2/office_documents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtUtils/context.h"
#include "forms/job_folder.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/process.h"
#include "utils/strings.h"
#include "utils/zip.h"
#include "win/text.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;

namespace ktmain2 {
namespace {

using qvx::ZipMember;

// The limits apply when the properties are written and again when they are read, so a longer value
// set by another program comes back cut as well.
constexpr std::size_t kCompanyChars = 41;
constexpr std::size_t kAccountChars = 9;
constexpr std::size_t kCommentChars = 41;
// These names are the keys in both package formats. With other names, the documents already
// stamped would read as having neither company nor account.
constexpr std::string_view kCompanyProperty = "Mandant";
constexpr std::string_view kAccountProperty = "Konto-Nummer";
// A full media type is this prefix, the mime of a TypeInfo and, for a template, "-template":
// "application/vnd.oasis.opendocument.text-template".
constexpr std::string_view kMimePrefix = "application/vnd.oasis.opendocument.";
// Left open at the end because attributes follow the element name.
constexpr std::string_view kUserDefined = "<meta:user-defined";
constexpr std::string_view kUserDefinedEnd = "</meta:user-defined>";

// Begins with a blank because it is appended straight to the name of a root element, and has no
// closing bracket, which the user of the string must add.
constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\"";

// One OpenDocument type. The extensions carry the dot and are in lower case because they are
// compared with the result of extensionOf. The mime is used twice: as the end of the media type
// and as the name of the body element, "text" giving office:text.
struct TypeInfo {
    LONG type;
    const char* extension;
    const char* templateExtension;
    const char* mime;  // after kMimePrefix
};
// Text must stay the first entry, because EnsureLetterheadTemplate takes kTypes[0] for the
// letterhead.
constexpr TypeInfo kTypes[] = {{kOfficeText, ".odt", ".ott", "text"},
                               {kOfficeSheet, ".ods", ".ots", "spreadsheet"},
                               {kOfficePresentation, ".odp", ".otp", "presentation"}};

// The Word, Excel and PowerPoint files of the correspondence (Office Open
// XML): their types and the main part that tells them apart.
struct OoxmlInfo {
    LONG type;
    const char* extension;
    const char* mainPart;
};
// The extension serves OfficeTypeOfFile, which goes by the name alone; the main part serves
// isOoxml, which looks into the package.
constexpr OoxmlInfo kOoxmlTypes[] = {{kOfficeText, ".docx", "word/document.xml"},
                                     {kOfficeSheet, ".xlsx", "xl/workbook.xml"},
                                     {kOfficePresentation, ".pptx", "ppt/presentation.xml"}};
// Member names in the zip have no leading slash, while the content type entry written by
// addCustomPart names the same part with one.
constexpr std::string_view kOoxmlCustomPart = "docProps/custom.xml";
constexpr std::string_view kOoxmlCorePart = "docProps/core.xml";
// The property set of user-defined properties.
constexpr std::string_view kOoxmlUserDefinedSet = "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}";

// The result points into the static table, so there is nothing to free. Null means that the table
// lacks the type, and the callers use this as their check of the requested type.
const TypeInfo* typeInfo(LONG type)
{
    for (const TypeInfo& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}

// Gives the extension with its dot in lower case: "Brief.ODT" becomes ".odt", and a name without a
// dot gives an empty string. The lambda takes unsigned char because tolower is undefined for
// negative values, which the bytes of an umlaut can be.
std::string extensionOf(std::string_view path)
{
    std::string ext = fs::path(std::string(path)).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// The value of an attribute inside one start tag.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    // The leading blank keeps the search from hitting the tail of a longer name: "name" must not
    // match inside "meta:name". The value must stand in double quotes.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return qvx::xmlUnescape(tag.substr(start, end - start));
}

// The text of the first element with the tag; nothing when absent.
std::optional<std::string> elementText(std::string_view xml, std::string_view tag)
{
    const std::string open = "<" + std::string(tag);
    // The search is for the opening bracket and the name only, so that start tags with attributes
    // are found too.
    for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        // The character after the name must end it. Looking for "meta:user" would otherwise stop
        // at "<meta:user-defined", where a '-' follows; such a hit is passed over and the search
        // goes on.
        if (after >= xml.size() || (xml[after] != '>' && xml[after] != ' ' && xml[after] != '/')) continue;
        const std::size_t tagEnd = xml.find('>', after);
        if (tagEnd == std::string_view::npos) return std::nullopt;
        // A self-closed element is present but empty, which callers can tell from the missing
        // value of an absent one.
        if (xml[tagEnd - 1] == '/') return std::string();
        const std::size_t close = xml.find("</" + std::string(tag) + ">", tagEnd);
        if (close == std::string_view::npos) return std::nullopt;
        return qvx::xmlUnescape(xml.substr(tagEnd + 1, close - tagEnd - 1));
    }
    return std::nullopt;
}

// One user-defined property element: where it stands, its name and value.
struct UserDefined {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string name;
    std::string value;
};

// Collects the elements in document order. begin and end are offsets into meta, end being one past
// the last character, so they hold only until that string is changed. An element that is cut off
// ends the scan, and the ones found before it are still returned.
std::vector<UserDefined> userDefined(std::string_view meta)
{
    std::vector<UserDefined> out;
    for (std::size_t at = meta.find(kUserDefined); at != std::string_view::npos; at = meta.find(kUserDefined, at + 1)) {
        const std::size_t tagEnd = meta.find('>', at);
        if (tagEnd == std::string_view::npos) break;
        UserDefined u;
        u.begin = at;
        u.name = attribute(meta.substr(at, tagEnd - at), "meta:name").value_or("");
        // A self-closed element has no end tag. Searching for one would run on to the end tag of
        // the next property and take that one's text as the value.
        if (meta[tagEnd - 1] == '/') {
            u.end = tagEnd + 1;
        } else {
            const std::size_t close = meta.find(kUserDefinedEnd, tagEnd);
            if (close == std::string_view::npos) break;
            u.value = qvx::xmlUnescape(meta.substr(tagEnd + 1, close - tagEnd - 1));
            u.end = close + kUserDefinedEnd.size();
        }
        out.push_back(std::move(u));
    }
    return out;
}

// The meta data with the property set (replaced or added); nothing when
// the meta data has no place for it.
std::optional<std::string> withUserDefined(std::string meta, std::string_view name, std::string_view value)
{
    // Name and value are escaped here, so callers pass plain text. userDefined undoes the
    // escaping, which is why the comparison below can use the plain name.
    const std::string element = "<meta:user-defined meta:name=\"" + qvx::xmlEscape(name) +
                                "\" meta:value-type=\"string\">" + qvx::xmlEscape(value) + std::string(kUserDefinedEnd);
    for (const UserDefined& u : userDefined(meta)) {
        // Replacing the element makes the offsets of the later ones invalid, so the function
        // returns at once. The old element goes with all its attributes, and the new one is
        // declared as a string.
        if (u.name == name) return meta.replace(u.begin, u.end - u.begin, element);
    }
    if (const std::size_t close = meta.find("</office:meta>"); close != std::string::npos)
        return meta.insert(close, element);
    // An empty meta element may be written self-closed. It is opened into a pair around the new
    // element; 14 is the length of "<office:meta/>".
    if (const std::size_t empty = meta.find("<office:meta/>"); empty != std::string::npos)
        return meta.replace(empty, 14, "<office:meta>" + element + "</office:meta>");
    return std::nullopt;
}

// The meta element is written as a pair and not self-closed, so withUserDefined and withLastSave
// both find the end tag before which they insert.
std::string emptyMeta()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta") + kNamespaces +
           "><office:meta><meta:generator>Kontora</meta:generator></office:meta></office:document-meta>";
}

// The date of the last save as ODF writes it ("2026-02-03T10:11:12").
std::string isoNow()
{
    // Local time without a zone mark. The result has 19 characters and fits the buffer with its
    // terminator.
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &t);
    return text;
}

// Reads the first ten characters only, so a time behind the date does no harm:
// "2026-02-03T10:11:12" gives day 3, month 2, year 2026. "2026-2-3" has just eight characters and
// gives nothing. The part is copied into a string because sscanf needs a terminated text.
std::optional<tagKDATE> isoDate(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || std::sscanf(std::string(text.substr(0, 10)).c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 ||
        y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return tagKDATE{BYTE(d), BYTE(m), WORD(y)};
}

// Replaces the date when there is one, otherwise adds it at the end of the meta element. Without
// an end tag to insert before, the text comes back unchanged.
std::string withLastSave(std::string meta)
{
    const std::string element = "<dc:date>" + isoNow() + "</dc:date>";
    const std::size_t open = meta.find("<dc:date>");
    const std::size_t close = open == std::string::npos ? open : meta.find("</dc:date>", open);
    // close is where the end tag starts; the 10 characters of "</dc:date>" are added so that the
    // end tag is replaced too.
    if (close != std::string::npos) return meta.replace(open, close + 10 - open, element);
    if (const std::size_t end = meta.find("</office:meta>"); end != std::string::npos) meta.insert(end, element);
    return meta;
}

// Compares the whole path inside the package, case included, and gives null when there is no such
// member.
ZipMember* member(std::vector<ZipMember>& members, std::string_view name)
{
    for (ZipMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// Templates pass as well, since their media type begins with the same prefix. The test for
// content.xml is what lets MakeOfficeDocument and insertPicture use that member without a null
// check.
bool isOpenDocument(std::vector<ZipMember>& members)
{
    const ZipMember* mime = member(members, "mimetype");
    return mime && mime->data.starts_with(kMimePrefix) && member(members, "content.xml");
}

// The content type list alone would also match other packages built on the same container
// standard, so one of the three main parts must be there too.
bool isOoxml(std::vector<ZipMember>& members)
{
    if (!member(members, "[Content_Types].xml")) return false;
    return std::any_of(std::begin(kOoxmlTypes), std::end(kOoxmlTypes),
                       [&](const OoxmlInfo& t) { return member(members, t.mainPart) != nullptr; });
}

// One custom property of an Office Open XML package: where it stands, its
// name, id and text value.
struct CustomProperty {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string name;
    long pid = 0;
    std::string value;
};

// Works like userDefined, with offsets that hold only for the unchanged xml, but expects each
// property to have an end tag, as its value stands in a child element.
std::vector<CustomProperty> customProperties(std::string_view xml)
{
    std::vector<CustomProperty> out;
    constexpr std::string_view open = "<property ";
    constexpr std::string_view close = "</property>";
    for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
        const std::size_t tagEnd = xml.find('>', at);
        // If the start tag has no end, npos is passed on, so the one test below covers both a cut
        // tag and a missing end tag.
        const std::size_t stop = tagEnd == std::string_view::npos ? tagEnd : xml.find(close, tagEnd);
        if (stop == std::string_view::npos) break;
        const std::string_view tag = xml.substr(at, tagEnd - at);
        CustomProperty p{at, stop + close.size(), attribute(tag, "name").value_or(""), 0, ""};
        // A missing or unreadable id counts as 0 and so has no effect on the highest id in
        // withCustomProperty.
        p.pid = std::atol(attribute(tag, "pid").value_or("0").c_str());
        // Only text values are read. A property that holds a number or a date has another child
        // element and comes back with an empty value.
        p.value = elementText(xml.substr(tagEnd + 1, stop - tagEnd - 1), "vt:lpwstr").value_or("");
        out.push_back(std::move(p));
    }
    return out;
}

// Writes the value as text, whatever type the property had before; this is the form
// customProperties can read back.
std::string customProperty(std::string_view name, long pid, std::string_view value)
{
    return "<property fmtid=\"" + std::string(kOoxmlUserDefinedSet) + "\" pid=\"" + std::to_string(pid) + "\" name=\"" +
           qvx::xmlEscape(name) + "\"><vt:lpwstr>" + qvx::xmlEscape(value) + "</vt:lpwstr></property>";
}

// The custom properties with the property set (replaced or added).
std::optional<std::string> withCustomProperty(std::string xml, std::string_view name, std::string_view value)
{
    // A new property takes the highest id plus one: with 2 and 5 in use it gets 6, and in an empty
    // part it gets 2.
    long highest = 1;  // ids start at 2
    for (const CustomProperty& p : customProperties(xml)) {
        // The replaced property keeps its own id, so the ids in the part stay unique.
        if (p.name == name) return xml.replace(p.begin, p.end - p.begin, customProperty(name, p.pid, value));
        highest = std::max(highest, p.pid);
    }
    const std::size_t close = xml.find("</Properties>");
    if (close == std::string::npos) return std::nullopt;
    return xml.insert(close, customProperty(name, highest + 1, value));
}

// Inserts the text before the closing tag; false when the part lacks it.
bool insertBefore(std::string& xml, std::string_view closing, std::string_view text)
{
    // Searches from the end because the closing tag of the root element is the last one in the
    // part.
    const std::size_t at = xml.rfind(closing);
    if (at == std::string::npos) return false;
    xml.insert(at, text);
    return true;
}

// A package without custom properties gets the part, its content type and
// the package's relationship to it.
bool addCustomPart(std::vector<ZipMember>& members)
{
    ZipMember* types = member(members, "[Content_Types].xml");
    ZipMember* rels = member(members, "_rels/.rels");
    // types and rels are used only before the push_back below, which may move the members and
    // leave both pointers dangling. If the second insertion fails, the first one stays in the
    // vector, so the caller must not write the members after a false.
    if (!types || !rels ||
        !insertBefore(types->data, "</Types>",
                      "<Override PartName=\"/docProps/custom.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>") ||
        !insertBefore(rels->data, "</Relationships>",
                      "<Relationship Id=\"rIdKontoraCustom\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties\" "
                      "Target=\"docProps/custom.xml\"/>"))
        return false;
    // The part starts with an empty pair of Properties tags, because withCustomProperty inserts
    // before the closing one.
    members.push_back(
        {std::string(kOoxmlCustomPart),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"></Properties>",
         true});
    return true;
}

bool setOoxmlProperties(std::vector<ZipMember>& members, std::string_view company, std::string_view account)
{
    if (!member(members, kOoxmlCustomPart) && !addCustomPart(members)) return false;
    // Fetched after addCustomPart, since adding the part may have moved the members. The pointer
    // cannot be null here: the part was either there or has just been added.
    ZipMember* custom = member(members, kOoxmlCustomPart);
    auto data = withCustomProperty(custom->data, kCompanyProperty, qvx::utf8Left(company, kCompanyChars));
    // Works on the result of the first call, so the part ends up with both properties or stays as
    // it was.
    if (data) data = withCustomProperty(*data, kAccountProperty, qvx::utf8Left(account, kAccountChars));
    if (!data) return false;
    custom->data = std::move(*data);
    return true;
}

// Parts that are missing just leave their fields unset, so a package without custom properties
// still gives its comment and date. The caller must have checked the package with isOoxml.
DocumentProperties ooxmlProperties(std::vector<ZipMember>& members)
{
    DocumentProperties p;
    if (const ZipMember* custom = member(members, kOoxmlCustomPart)) {
        for (const CustomProperty& c : customProperties(custom->data)) {
            if (c.name == kCompanyProperty) p.company = qvx::utf8Left(c.value, kCompanyChars);
            if (c.name == kAccountProperty) p.account = qvx::utf8Left(c.value, kAccountChars);
        }
    }
    if (const ZipMember* core = member(members, kOoxmlCorePart)) {
        p.comments = qvx::utf8Left(elementText(core->data, "dc:description").value_or(""), kCommentChars);
        // The date of the last save comes from the core part here, where OpenDocument keeps it as
        // dc:date in meta.xml.
        if (const auto date = elementText(core->data, "dcterms:modified")) p.saved = isoDate(*date);
    }
    return p;
}

// Sets both properties (and the date of the last save) in the members.
bool setProperties(std::vector<ZipMember>& members, std::string_view company, std::string_view account)
{
    ZipMember* meta = member(members, "meta.xml");
    if (!meta) {
        members.push_back({"meta.xml", emptyMeta(), true});
        // Taken after the push_back, which may have moved the members.
        meta = &members.back();
    }
    // Both properties are put into a copy first. The member is changed only when both found a
    // place, and the date of the last save is set along with them.
    auto data = withUserDefined(meta->data, kCompanyProperty, qvx::utf8Left(company, kCompanyChars));
    if (data) data = withUserDefined(*data, kAccountProperty, qvx::utf8Left(account, kAccountChars));
    if (!data) return false;
    meta->data = withLastSave(std::move(*data));
    return true;
}

// The text as paragraph content: escaped, '\n' as line breaks.
std::string textXml(std::string_view text)
{
    // A break is written only once there is some output, so empty lines at the start of the text
    // leave no breaks at the top of the paragraph.
    std::string xml;
    for (const std::string& line : qvx::split(text, '\n')) {
        if (!xml.empty()) xml += "<text:line-break/>";
        xml += qvx::xmlEscape(line);
    }
    return xml;
}

// Writes the XML after every bookmark of that name; true when there was one.
bool fillBookmark(std::string& content, std::string_view name, const std::string& xml)
{
    bool found = false;
    const std::string_view open = "<text:bookmark";
    // The search text also matches the -start, -end and -ref elements. A point bookmark and a
    // -start one are filled; with the latter, the text already between start and end stays and
    // follows the new one.
    for (std::size_t at = content.find(open); at != std::string::npos; at = content.find(open, at + 1)) {
        const std::size_t tagEnd = content.find('>', at);
        if (tagEnd == std::string::npos) break;
        const std::string_view tag = std::string_view(content).substr(at, tagEnd - at);
        // The tag is a view into content, so it must not be used after the insertion below.
        if (tag.starts_with("<text:bookmark-end") || tag.starts_with("<text:bookmark-ref") ||
            attribute(tag, "text:name") != name)
            continue;
        found = true;
        content.insert(tagEnd + 1, xml);
        // Moves on to the last inserted character, so that the search skips the new XML. With
        // tagEnd 50 and 20 characters inserted at 51 to 70, at becomes 70 and the search goes on
        // at 71.
        at = tagEnd + xml.size();
    }
    return found;
}

// Declares the namespaces of a drawn picture on the content's root element
// where the template did not.
void declarePictureNamespaces(std::string& content)
{
    // Inside this function the list hides the file-wide kNamespaces. It holds just the prefixes
    // used by the frame in insertPicture.
    static constexpr std::pair<const char*, const char*> kNamespaces[] = {
        {"xmlns:draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {"xmlns:xlink", "http://www.w3.org/1999/xlink"}};
    const std::size_t root = content.find("<office:document-content");
    const std::size_t end = root == std::string::npos ? root : content.find('>', root);
    if (end == std::string::npos) return;
    std::string added;
    // Looks only inside the root's start tag. A namespace already declared there is left out,
    // because an attribute given twice would make the XML malformed.
    for (const auto& [name, uri] : kNamespaces)
        if (content.substr(root, end - root).find(std::string(" ") + name + "=") == std::string::npos)
            added += std::string(" ") + name + "=\"" + uri + "\"";
    // In a self-closed root element the text must go before the slash, not between slash and
    // bracket.
    content.insert(content[end - 1] == '/' ? end - 1 : end, added);
}

// Puts the picture at the bookmark "MandantBitmap" (70 x 42 mm, as large as
// the letterhead's place for it); true when the content has the bookmark.
bool insertPicture(std::vector<ZipMember>& members, const std::string& picture)
{
    // The picture is read before anything is changed, so an unreadable file leaves the document as
    // it was.
    const auto bytes = qvx::ReadWholeFile(picture);
    ZipMember* content = member(members, "content.xml");
    if (!bytes) return false;
    const std::string name = "Pictures/firmenlogo" + extensionOf(picture);
    const std::string frame = "<draw:frame draw:name=\"Firmenlogo\" text:anchor-type=\"as-char\" svg:width=\"70mm\""
                              " svg:height=\"42mm\"><draw:image xlink:href=\"" + name +
                              "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
    // The bookmark comes first: without it the picture would be stored in the package with nothing
    // pointing to it.
    if (!fillBookmark(content->data, "MandantBitmap", frame)) return false;
    // Must come before the push_back below, after which content may no longer be valid.
    declarePictureNamespaces(content->data);
    // A template may already contain a picture of this name. Its bytes are replaced, as a second
    // member would give the zip two entries with the same path.
    if (ZipMember* existing = member(members, name))
        existing->data = *bytes;
    else
        members.push_back({name, *bytes, true});
    // The manifest has to list the members of the package. A name it already contains is not
    // entered again.
    if (ZipMember* manifest = member(members, "META-INF/manifest.xml"); manifest && manifest->data.find(name) == std::string::npos) {
        const std::size_t close = manifest->data.find("</manifest:manifest>");
        if (close != std::string::npos)
            manifest->data.insert(close, "<manifest:file-entry manifest:full-path=\"" + name +
                                             "\" manifest:media-type=\"image/bmp\"/>\n");
    }
    return true;
}

// Takes paths inside the package or from its manifest. Both uses must agree, so that the manifest
// names no member that was dropped.
bool isMacroMember(std::string_view name) { return name.starts_with("Basic/") || name.starts_with("Scripts/"); }

// The manifest of a document made from a template: its own media type, no
// entries of the macro members left out.
std::string documentManifest(std::string manifest, const TypeInfo& t)
{
    const std::string templateMime = std::string(kMimePrefix) + t.mime + "-template";
    // Cuts the 9 characters of "-template" off each media type, so "...opendocument.text-template"
    // becomes "...opendocument.text". The shortened text no longer matches, so the search can go
    // on from the same place.
    for (std::size_t at = manifest.find(templateMime); at != std::string::npos; at = manifest.find(templateMime, at))
        manifest.erase(at + templateMime.size() - 9, 9);
    const std::string_view entry = "<manifest:file-entry";
    for (std::size_t at = manifest.find(entry); at != std::string::npos;) {
        const std::size_t end = manifest.find("/>", at);
        if (end == std::string::npos) break;
        const auto path = attribute(std::string_view(manifest).substr(at, end - at), "manifest:full-path");
        // After an erasure, at already stands on what followed the entry. After a kept entry it
        // moves to that entry's end, otherwise the next search would find the same one again.
        if (path && isMacroMember(*path)) {
            manifest.erase(at, end + 2 - at);
        } else {
            at = end;
        }
        at = manifest.find(entry, at);
    }
    return manifest;
}

// Lists the members that emptyDocument puts together, apart from the mimetype and the manifest
// itself. A member added there needs its entry here.
std::string manifestOf(const std::string& mime)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
                       " manifest:version=\"1.2\">\n <manifest:file-entry manifest:full-path=\"/\""
                       " manifest:version=\"1.2\" manifest:media-type=\"") +
           mime + "\"/>\n" +
           " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
           " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
           " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
           "</manifest:manifest>\n";
}

// "Kopf" and "Absender" are the paragraph styles that kLetterheadBody refers to by name, so a
// change of name has to be made in both places.
std::string stylesOf()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles") + kNamespaces +
           "><office:styles><style:style style:name=\"Standard\" style:family=\"paragraph\">"
           "<style:text-properties fo:font-size=\"11pt\" fo:language=\"de\" fo:country=\"DE\"/></style:style>"
           "<style:style style:name=\"Kopf\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
           "<style:text-properties fo:font-size=\"16pt\" fo:font-weight=\"bold\"/></style:style>"
           "<style:style style:name=\"Absender\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
           "<style:text-properties fo:font-size=\"7pt\"/></style:style>"
           "</office:styles></office:document-styles>";
}

// The members of an empty document (or template) of the type with the body.
std::vector<ZipMember> emptyDocument(const TypeInfo& t, std::string_view body, bool asTemplate)
{
    // The same mime goes into the mimetype member and into the manifest's entry for the package,
    // which have to agree. The body is inserted as it is and must be well-formed XML that fits the
    // type.
    const std::string mime = std::string(kMimePrefix) + t.mime + (asTemplate ? "-template" : "");
    const std::string content = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                                kNamespaces + "><office:body><office:" + t.mime + ">" + std::string(body) +
                                "</office:" + t.mime + "></office:body></office:document-content>";
    // The OpenDocument package rules want the mimetype as the first member and uncompressed, so it
    // heads the list and differs from the others in its flag.
    return {{"mimetype", mime, false},
            {"META-INF/manifest.xml", manifestOf(mime), true},
            {"content.xml", content, true},
            {"styles.xml", stylesOf(), true},
            {"meta.xml", emptyMeta(), true}};
}

// A spreadsheet body consists of tables and not paragraphs, so it gets one table with a single
// empty cell.
std::string emptyBody(LONG type)
{
    if (type == kOfficeSheet)
        return "<table:table table:name=\"Tabelle1\"><table:table-column/><table:table-row><table:table-cell/>"
               "</table:table-row></table:table>";
    return "<text:p/>";
}

// The letterhead: the company's head and sender line, the recipient's
// address and numbers, the date and the salutation.
constexpr const char* kLetterheadBody =
    "<text:p><text:bookmark text:name=\"MandantBitmap\"/></text:p>"
    "<text:p text:style-name=\"Kopf\"><text:bookmark text:name=\"MandantName\"/></text:p>"
    "<text:p><text:bookmark text:name=\"MandantAdresse\"/></text:p>"
    "<text:p>Telefon <text:bookmark text:name=\"MandantTel\"/> - Fax <text:bookmark text:name=\"MandantFax\"/></text:p>"
    "<text:p/><text:p/>"
    "<text:p text:style-name=\"Absender\"><text:bookmark text:name=\"MandantAbsender\"/></text:p>"
    "<text:p><text:bookmark text:name=\"Anschrift\"/></text:p>"
    "<text:p/><text:p/>"
    "<text:p>Ihre Kundennummer: <text:bookmark text:name=\"EmpfaengerKundenNr\"/></text:p>"
    "<text:p>Telefon: <text:bookmark text:name=\"EmpfaengerTel\"/> - Fax: "
    "<text:bookmark text:name=\"EmpfaengerFax\"/></text:p>"
    "<text:p>Datum: <text:bookmark text:name=\"Datum\"/><text:date text:fixed=\"false\"/></text:p>"
    "<text:p/>"
    "<text:p><text:bookmark text:name=\"EmpfaengerAnrede\"/> "
    "<text:bookmark text:name=\"EmpfaengerAnsprechpartner\"/>,</text:p>"
    "<text:p/>";

// Empty parts are left out together with their separator: an empty name, "Hafenweg 5" and "20457
// Hamburg" joined by " - " give "Hafenweg 5 - 20457 Hamburg".
std::string joined(std::initializer_list<std::string> parts, std::string_view separator)
{
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

// If one of the two fields is empty, the other stands alone without a stray blank.
std::string townLine(const tagWUXRECORD* r, WORD postcode, WORD town)
{
    return joined({TextField(r, postcode), TextField(r, town)}, " ");
}

}  // namespace

// Gives the extension of documents, not of templates, with its dot; an empty string for a type the
// table lacks.
const char* OfficeExtension(LONG type)
{
    const TypeInfo* t = typeInfo(type);
    return t ? t->extension : "";
}

// Judges by the name and does not open the file. Template extensions are not looked at, so a
// ".ott" file gives kOfficeNone.
LONG OfficeTypeOfFile(std::string_view path)
{
    const std::string ext = extensionOf(path);
    for (const TypeInfo& t : kTypes)
        if (ext == t.extension) return t.type;
    for (const OoxmlInfo& t : kOoxmlTypes)
        if (ext == t.extension) return t.type;
    return kOfficeNone;
}

// Knows the older ".doc", ".xls" and ".ppt" too, for which OfficeTypeOfFile gives kOfficeNone.
// Other files give an empty string.
std::string OfficeProgramOf(std::string_view path)
{
    static const std::pair<std::set<std::string>, const char*> kPrograms[] = {
        {{".doc", ".docx", ".odt"}, "Word"}, {{".xls", ".xlsx", ".ods"}, "Excel"}, {{".ppt", ".pptx", ".odp"}, "PowerPoint"}};
    const std::string ext = extensionOf(path);
    for (const auto& [extensions, program] : kPrograms)
        if (extensions.count(ext)) return program;
    return {};
}

// Gives nothing when the file cannot be read as a zip, is of neither package kind, or is an
// OpenDocument file without meta.xml. A property that is merely absent leaves its field empty
// instead.
std::optional<DocumentProperties> ReadDocumentProperties(const std::string& path)
{
    auto members = qvx::ZipReadFile(qvx::normalizePath(path));
    if (members && isOoxml(*members)) return ooxmlProperties(*members);
    if (!members || !isOpenDocument(*members)) return std::nullopt;
    const ZipMember* meta = member(*members, "meta.xml");
    if (!meta) return std::nullopt;
    DocumentProperties p;
    for (const UserDefined& u : userDefined(meta->data)) {
        if (u.name == kCompanyProperty) p.company = qvx::utf8Left(u.value, kCompanyChars);
        if (u.name == kAccountProperty) p.account = qvx::utf8Left(u.value, kAccountChars);
    }
    p.comments = qvx::utf8Left(elementText(meta->data, "dc:description").value_or(""), kCommentChars);
    if (const auto date = elementText(meta->data, "dc:date")) p.saved = isoDate(*date);
    return p;
}

// All changes are made in memory, and the file is written only after they have succeeded, so a
// package without a place for the properties is not touched.
bool WriteDocumentProperties(const std::string& path, std::string_view company, std::string_view account)
{
    const std::string file = qvx::normalizePath(path);
    auto members = qvx::ZipReadFile(file);
    if (members && isOoxml(*members))
        return setOoxmlProperties(*members, company, account) && qvx::ZipWriteFile(file, *members);
    return members && isOpenDocument(*members) && setProperties(*members, company, account) &&
           qvx::ZipWriteFile(file, *members);
}

// The names must match the bookmarks in kLetterheadBody and in the users' templates. Either record
// may be null and then adds no entries; its bookmarks in the template stay unfilled.
BookmarkTexts LetterBookmarks(const tagWUXRECORD* company, const tagWUXRECORD* person)
{
    BookmarkTexts out;
    if (company) {
        const std::string name1 = TextField(company, k::FKonstName1);
        const std::string street = TextField(company, k::FKonstStrasse);
        const std::string town = townLine(company, k::FKonstLandPlz, k::FKonstOrt);
        out.push_back({"MandantName", name1});
        out.push_back({"MandantAdresse", joined({TextField(company, k::FKonstName2), street, town}, "\n")});
        out.push_back({"MandantTel", TextField(company, k::FKonstTelefon)});
        out.push_back({"MandantFax", TextField(company, k::FKonstTelefax)});
        out.push_back({"MandantAbsender", joined({name1, street, town}, " - ")});
    }
    if (person) {
        const std::string address = joined({TextField(person, k::PersKtoName1), TextField(person, k::PersKtoName2),
                                             TextField(person, k::PersKtoStrasse)},
                                            "\n");
        // The two breaks set the town off from the lines above it, as in "Hafenweg 5", an empty
        // line, "20457 Hamburg".
        out.push_back({"Anschrift", address + "\n\n" + townLine(person, k::PersKtoLandPlz, k::PersKtoOrt)});
        // The date is the template's own date field; the bookmark only marks it.
        out.push_back({"Datum", ""});
        out.push_back({"EmpfaengerTel", TextField(person, k::PersKtoTelefon)});
        out.push_back({"EmpfaengerFax", TextField(person, k::PersKtoTelefax)});
        out.push_back({"EmpfaengerKundenNr", TextField(person, k::PersKtoNummer)});
        out.push_back({"EmpfaengerAnsprechpartner", TextField(person, k::PersKtoAnsprech)});
        out.push_back({"EmpfaengerAnrede", TextField(person, k::PersKtoAnrede)});
    }
    return out;
}

// Builds the whole package in memory and writes the target last, so a bad template or a type that
// is not supported leaves no file behind.
DocumentResult MakeOfficeDocument(const std::string& target, const DocumentRequest& request)
{
    const TypeInfo* t = typeInfo(request.type);
    // Presentations are in the type table for their extensions, but no new ones are made here.
    if (!t || request.type == kOfficePresentation) return DocumentResult::kNotMade;
    std::vector<ZipMember> members;
    bool bookmarkFound = true;
    if (request.templatePath.empty()) {
        members = emptyDocument(*t, emptyBody(request.type), false);
    } else {
        auto read = qvx::ZipReadFile(qvx::normalizePath(request.templatePath));
        if (!read || !isOpenDocument(*read)) return DocumentResult::kTemplateInvalid;
        for (ZipMember& m : *read) {
            // Macros of the template are not carried over into the document; documentManifest
            // drops their entries to match.
            if (isMacroMember(m.name)) continue;
            // The template's media type must become that of a document, or office programs would
            // treat the new file as a template. It is taken from the requested type, so the
            // template has to be of that type.
            if (m.name == "mimetype") m.data = std::string(kMimePrefix) + t->mime;
            if (m.name == "META-INF/manifest.xml") m.data = documentManifest(std::move(m.data), *t);
            members.push_back(std::move(m));
        }
        if (request.type == kOfficeText) {
            ZipMember* content = member(members, "content.xml");
            // Only text documents made from a template are searched for bookmarks. The other ways
            // through keep the initial true and so report kMade.
            bookmarkFound = false;
            // The call stands to the left of the || so that it runs for each bookmark. The other
            // way round, filling would stop after the first one found.
            for (const auto& [name, text] : request.bookmarks)
                bookmarkFound = fillBookmark(content->data, name, textXml(text)) || bookmarkFound;
            // Comes after the texts because it may add a member, after which the content pointer
            // must not be used.
            if (!request.picture.empty()) bookmarkFound = insertPicture(members, request.picture) || bookmarkFound;
        }
    }
    if (!setProperties(members, request.company, request.account) || !qvx::ZipWriteFile(target, members))
        return DocumentResult::kNotMade;
    // The document has been written in both cases; the second result only says that the template
    // had none of the bookmarks.
    return bookmarkFound ? DocumentResult::kMade : DocumentResult::kMadeNoBookmark;
}

std::string CompanyShortName(HWND mainWindow)
{
    tagWUXRECORD* konst = nullptr;
    return KtGetFKonst(mainWindow, &konst, FALSE) ? TextField(konst, k::FKonstKurzbez) : std::string();
}

// The picture lies beside the company file under the same name, with ".bmp" as its extension. An
// empty string means that there is no company file or no such picture.
std::string CompanyPicture(HWND mainWindow)
{
    const std::string company = CompanyFile(mainWindow);
    if (company.empty()) return {};
    const std::string picture = fs::path(company).replace_extension(".bmp").string();
    return FileExist(picture.c_str()) ? picture : std::string();
}

// The templates are in a sibling of the correspondence folder: "/daten/Briefe" gives
// "/daten/Vorlagen". The folder is only named here, not created.
std::string TemplateFolder(HWND mainWindow)
{
    const std::string documents = CorrespondenceFolder(mainWindow);
    return documents.empty() ? std::string() : (fs::path(documents).parent_path() / "Vorlagen").string();
}

// A folder that cannot be opened gives an empty list, because the error code version of the
// iterator does not throw there.
std::vector<std::string> TemplateNames(const std::string& folder, LONG type)
{
    const TypeInfo* t = typeInfo(type);
    std::vector<std::string> names;
    std::error_code ec;
    if (!t || folder.empty()) return names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || extensionOf(name) != t->templateExtension) continue;
        // These two are not offered for selection, however their names are capitalised.
        if (qvx::compareNoCase(name, "QVX Mahnung.ott") == 0 || qvx::compareNoCase(name, "QVX Serienbriefkopf.ott") == 0)
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An existing template is left alone, so changes the user made to it are kept.
bool EnsureLetterheadTemplate(const std::string& folder)
{
    const fs::path path = fs::path(folder) / kLetterheadTemplate;
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    // create_directories returns false for a folder that already exists, so its result is dropped
    // and only the error code is tested.
    if (folder.empty() || (fs::create_directories(folder, ec), ec)) return false;
    return qvx::ZipWriteFile(path.string(), emptyDocument(kTypes[0], kLetterheadBody, true));
}

// Takes the lowest free number and gives the name without an extension. Stems are compared, so any
// file type blocks its number: with "10001_1.odt" and "10001_3.pdf" the next name for account
// 10001 is "10001_2".
std::string NextDocumentName(const std::string& folder, std::string_view account)
{
    std::set<std::string> stems;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) stems.insert(entry.path().stem().string());
    for (long counter = 1;; ++counter) {
        std::string name = std::string(account) + "_" + std::to_string(counter);
        if (!stems.count(name)) return name;
    }
}

// The format wanted is read from the target's extension. The target is written only when the
// program has delivered a file with content.
bool ConvertOfficeDocument(const std::string& source, const std::string& target)
{
    const std::string format = fs::path(target).extension().string();
    // An extension of fewer than two characters is empty or a lone dot and names no format.
    if (format.size() < 2 || !fs::is_regular_file(source)) return false;
    qvx::forms::JobFolder job;
    if (!job.ok()) return false;
    // The source goes into the job folder under a plain name: LibreOffice
    // names its output after the input, and no file name of the user's can
    // then be read as one of its options.
    const std::string input = job.file("dokument" + fs::path(source).extension().string());
    std::error_code ec;
    if (!fs::copy_file(source, input, ec)) return false;
    const std::string out = job.file("aus");
    // The separate profile keeps the run independent of a LibreOffice the user has open, which
    // would otherwise take over the job or block it. The format is passed without its dot and in
    // lower case: ".PDF" becomes "pdf".
    const std::vector<std::string> args{"-env:UserInstallation=file://" + job.file("profil"),
                                        "--headless",
                                        "--norestore",
                                        "--convert-to",
                                        qvx::asciiLower(format.substr(1)),
                                        "--outdir",
                                        out,
                                        input};
    if (qvx::RunProgram(kOfficeConverter, args) != 0) return false;
    const auto converted = qvx::ReadWholeFile(out + "/dokument" + qvx::asciiLower(format));
    // LibreOffice can end with code 0 without having written anything, so the output itself is
    // checked. Its name is the input's stem plus the format, "dokument.pdf" for a PDF.
    return converted && !converted->empty() && qvx::WriteFileAtomically(target, *converted);
}

}  // namespace ktmain2
