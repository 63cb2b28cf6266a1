#pragma once
// The spool job splitter of the mail pipeline. The mail printer's print
// processor drops each print job as a job file ("*.amf") into the spool
// folder; ProcessPath cuts the oldest-listed one into one page file per page
// ("<job:05><page:05>.qdp", each a page file of forms/page_file.h with one
// page) and reads the target marker that the form runtime draws on a page
// ("@@@/F:" and the path of the TIFF file to make). The spool watcher turns
// the pages into that TIFF file.
//
// Job file (little-endian): a 68-byte fixed part,
//     0 header size (offset of the spool data), 4 string layout (0x28: the
//     strings present follow packed as zero-terminated UTF-16; 0x62: each
//     string field is the file offset of a zero-terminated Windows-1252
//     string), 8/12/16 strings 1-3, 20 the data type, 24 string 5, 28-36
//     numbers, 40 data block, 44-56 numbers, 60/64 strings 6 and 7,
// the strings up to the header size, then the spool data by data type:
//     "NT EMF 1.003": records of u32 type and u32 length; a record of type 1
//         holds one page behind its 8-byte head; any other record is
//         skipped (next record `length` bytes after its start, 8 more for
//         types 2 and 3);
//     "EMF": the pages back to back.
// A page in the spool data is the page file of that page: u32 1, u32 size,
// size bytes.
//
// Folders: the mail spool base folder (setting "Folder" under
// "Formular\TiffMail", default the user's kontora data folder) holds the
// options "spoolsplit.ini" (section "Options": "Logging"),
// the log "spoolsplit.log" and the spool folder "temp/spoolsplit".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvx::spoolsplit {

struct SpoolPaths {
    std::string folder;    // the spool folder
    std::string settings;  // spoolsplit.ini
    std::string log;       // spoolsplit.log
};

// The paths below a base folder, and those of this user's settings.
SpoolPaths SpoolPathsIn(const std::string& base);
SpoolPaths DefaultSpoolPaths();

std::string PageFileName(const std::string& folder, int job, int page);

inline constexpr char kMarker[] = "@@@/F:";

struct SplitResult {
    int ok = 0;           // 1: split and marker found, or no job at all
    bool job = false;     // a job file was there and its pages were written
    std::string target;   // the marker's path
    int number = 0;       // the job number
    int pages = 0;
};

// Takes the first job file of the spool folder (none: ok 1, job false).
// Failures give ok 0 and log their message (see CreateLogEntry); a job file
// that cannot be read or is of another data type stays for the next call,
// one that was split is deleted whatever the marker scan found.
SplitResult ProcessPath(const SpoolPaths& paths);

// Log levels.
enum Level { kNothing = 0, kError = 1, kWarning = 2, kEvent = 3, kDebug = 4 };

// The text of a message of the catalogue (ends in CR LF): `text` is used by
// codes below 1000 and above 8999, `number` by 2001 and 2003.
std::string LogMessageText(int code, const char* text, const int* number);

// Writes one entry into the log, filtered by the option "Logging" ("NO":
// errors in a message box "SPOOLSPLIT", nothing else; "ERROR", "WARNING",
// "EVENT": up to that level; anything else: every level). A log that had
// grown past 1 MiB is cut to its newer half first. 1 when written, shown or
// filtered out; 0 when the log cannot be opened or written.
int CreateLogEntry(const SpoolPaths& paths, int level, int code, const char* text, const int* number = nullptr);

// The print processor's side: writes a job file of those pages (each the
// bytes of one page as a page file stores it) whole under `path`; in the
// "NT EMF 1.003" data type a device-settings record (type 3) is put between
// pages where `settingsBefore` names the page (0-based).
enum class StringLayout : std::uint32_t { Packed = 0x28, Offsets = 0x62 };
bool WriteSpoolJob(const std::string& path, const std::vector<std::vector<std::uint8_t>>& pages,
                   std::string_view dataType, StringLayout layout, const std::vector<int>& settingsBefore = {});

}  // namespace qvx::spoolsplit

// The library entries of the spool watcher. target: a buffer of at least
// 256 bytes for the TIFF file's path (a longer path fails the job). param:
// a string, a pointer to an int or null as the code takes it.
extern "C" int ProcessPath(char* target, int* job, int* pages);
extern "C" int CreateLogEntry(int level, int code, const void* param);
