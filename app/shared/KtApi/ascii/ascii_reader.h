#pragma once
// The import file of a delimited text import, read line by line: lines end
// with CR LF or LF; a line that is empty after trimming, or whose first
// character then is '#', is passed over by the reading (but counts in the
// announced total).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "KtApi/ascii/field_map.h"

struct tagWUXRECORD;

namespace ktapi {

class AsciiFileReader {
public:
    AsciiFileReader() = default;
    ~AsciiFileReader() { close(); }
    AsciiFileReader(const AsciiFileReader&) = delete;
    AsciiFileReader& operator=(const AsciiFileReader&) = delete;

    // Opens the file for reading; false with the system's message text in
    // error when it cannot be opened.
    bool open(const std::string& path, std::string* error);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // The lines of the file minus one (-1 for a file without lines or none
    // open); the reading position is kept.
    int count();
    // The next line to import, trimmed; false at the end of the file.
    bool nextLine(std::string& line);

private:
    bool readLine(std::string& line);
    std::FILE* file_ = nullptr;
};

// The first lines of a file as read, without their line ends; empty with the
// system's message text in error when the file cannot be opened.
std::vector<std::string> ReadAsciiPreviewLines(const std::string& path, std::size_t count, std::string* error);

// What the columns of one line are read with.
struct AsciiLineFormat {
    char separator = ';';
    char qualifier = '"';  // 0: none
    bool dos = false;      // the file is in code page 850
};

// Splits the line (changed in place) and stores column k through map[k] into
// the record; false for a faulty line. shortened(name) for each text cut.
bool ReadAsciiLine(std::string& line, const AsciiLineFormat& format, const std::vector<AsciiFieldMap>& map,
                   tagWUXRECORD* record, const std::function<void(const std::string&)>& shortened);

}  // namespace ktapi
