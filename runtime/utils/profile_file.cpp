/*
 * Turns a profile text into one flat list of entries in file order plus a list of section names,
 * and answers lookups by scanning from the front. load reads the file and hands its bytes to
 * parse; the lookups with a fallback rest on the plain get, so the same match decides for them.
 */
#include "utils/profile_file.h"

#include <cstdlib>

#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/strings.h"
#include "win/text.h"

namespace qvx {
namespace {

std::string_view trimProfile(std::string_view s) { return trim(s, " \t\r\n"); }

}  // namespace

std::optional<ProfileFile> ProfileFile::load(const std::string& path)
{
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    return parse(*content);
}

ProfileFile ProfileFile::parse(std::string_view raw)
{
    // One invalid byte anywhere makes the whole text count as Windows-1252. The byte order mark
    // has to go before the loop, or a header on the first line would not start with '['.
    std::string text = invalidUtf8At(raw) == std::string_view::npos ? std::string(raw) : cp1252ToUtf8(raw);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    ProfileFile file;
    std::string section;
    bool inSection = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = trimProfile(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' takes the rest of the line: "[Mail" and "[Mail] x" both name
            // the section Mail.
            section = std::string(trimProfile(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            inSection = true;
            file.sections_.push_back(section);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos) continue;
        std::string_view value = trimProfile(line.substr(eq + 1));
        // Trimming came first, so blanks inside the quotes stay; the length test keeps a lone
        // quote from counting as a pair.
        if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                  (value.front() == '\'' && value.back() == '\'')))
            value = value.substr(1, value.size() - 2);
        file.entries_.push_back({section, std::string(trimProfile(line.substr(0, eq))), std::string(value)});
    }
    return file;
}

std::optional<std::string> ProfileFile::get(std::string_view section, std::string_view key) const
{
    for (const Entry& e : entries_)
        if (equalNoCaseAscii(e.section, section) && equalNoCaseAscii(e.key, key)) return e.value;
    return std::nullopt;
}

std::string ProfileFile::get(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> v = get(section, key);
    return v ? *v : std::string(fallback);
}

long ProfileFile::getInt(std::string_view section, std::string_view key, long fallback) const
{
    std::optional<std::string> v = get(section, key);
    if (!v) return fallback;
    const char* s = v->c_str();
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    // A number too large for long comes back as the nearest limit of long, not as fallback.
    return end == s ? fallback : n;
}

bool ProfileFile::hasSection(std::string_view section) const
{
    // Sections have their own list so that one without any keys is found too.
    for (const std::string& s : sections_)
        if (equalNoCaseAscii(s, section)) return true;
    return false;
}

}  // namespace qvx
