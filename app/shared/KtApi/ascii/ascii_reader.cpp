/*
 * Reads the import file byte by byte, for the run and for the preview. AsciiFileReader keeps one
 * stream: after open, count may run through the file without moving the reading position, and
 * nextLine returns the next line worth importing, which ReadAsciiLine splits and stores through
 * the map. The preview function uses a stream of its own and keeps blank and # lines.
 */
#include "KtApi/ascii/ascii_reader.h"

#include <cerrno>
#include <cstring>

#include "KtApi/ascii/ascii_line.h"

namespace ktapi {

namespace {

// The message of a file that cannot be opened, as the system words it.
std::string OpenError(const std::string& path, int error)
{
    // The empty path is tested first: fopen was not called for it, so errno says nothing about it.
    if (path.empty() || error == ENOENT) return "'" + path + "' wurde nicht gefunden.";
    if (error == EACCES) return "Beim Zugriff auf '" + path + "' trat eine Zugriffsverletzung auf.";
    return "Die Datei '" + path + "' konnte nicht geöffnet werden: " + std::strerror(error);
}

}  // namespace

bool AsciiFileReader::open(const std::string& path, std::string* error)
{
    close();
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file_ && error) *error = OpenError(path, errno);
    return file_ != nullptr;
}

void AsciiFileReader::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool AsciiFileReader::readLine(std::string& line)
{
    line.clear();
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c = 0;
    while ((c = std::fgetc(file_)) != EOF) {
        if (c == '\n') return true;
        line += static_cast<char>(c);
    }
    return !line.empty();
}

int AsciiFileReader::count()
{
    if (!file_) return -1;
    const long position = std::ftell(file_);
    std::rewind(file_);
    // Starts at -1, so a file of three lines gives 2; blank and # lines count as well.
    int lines = -1;
    std::string line;
    while (readLine(line)) ++lines;
    // Reading to the end set the end-of-file mark; it is cleared and the old position restored so
    // that nextLine goes on where it was.
    std::clearerr(file_);
    std::fseek(file_, position, SEEK_SET);
    return lines;
}

bool AsciiFileReader::nextLine(std::string& line)
{
    if (!file_) return false;
    std::string raw;
    while (readLine(raw)) {
        const std::string_view trimmed = TrimWhite(raw);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        line.assign(trimmed);
        return true;
    }
    return false;
}

std::vector<std::string> ReadAsciiPreviewLines(const std::string& path, std::size_t count, std::string* error)
{
    std::vector<std::string> lines;
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = OpenError(path, errno);
        return lines;
    }
    std::string line;
    int c = 0;
    while (lines.size() < count && (c = std::fgetc(file)) != EOF) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // The content of a moved-from string is unspecified, so it is emptied before the next line
        // is gathered.
        line.clear();
    }
    if (lines.size() < count && !line.empty()) lines.push_back(std::move(line));
    std::fclose(file);
    return lines;
}

bool ReadAsciiLine(std::string& line, const AsciiLineFormat& format, const std::vector<AsciiFieldMap>& map,
                   tagWUXRECORD* record, const std::function<void(const std::string&)>& shortened)
{
    return SplitAsciiLine(line, format.separator, format.qualifier, map.size(),
                          [&](std::size_t k, std::string_view text) {
                              StoreAsciiColumn(record, map[k], text, format.dos, shortened);
                          });
}

}  // namespace ktapi
