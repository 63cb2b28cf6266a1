/*
 * Builds log entries from a message code and one parameter and appends them to the spool
 * pipeline's log. The Logging option is read again for each entry and decides whether it is
 * written, dropped or, under NO, shown in a message box if it is an error. LogMessageText makes
 * the message, and heading puts level and time on a line above it. When the log was over its limit
 * before an append, shortenLog is called to cut it. The extern "C" function gives the untyped
 * parameter its type by the code.
 */
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "SpoolSplit/spool_split.h"
#include "utils/msgbox.h"
#include "utils/profile_file.h"
#include "win/module.h"

namespace qvx::spoolsplit {
namespace {

// In bytes, compared with the size before the new entry is added, so the entry that crosses the
// limit is still appended in full.
constexpr std::uintmax_t kLogLimit = 1048576;

struct Message {
    int code;
    const char* text;
};
// The messages the pipeline raises; %s or %d is the parameter.
constexpr Message kCatalogue[] = {
    {300, ">>>Datei %s konnte nicht geöffnet werden"},
    {301, ">>>Datei %s konnte nicht gelesen werden"},
    {302, ">>>Datei %s konnte nicht geschrieben werden"},
    {304, ">>>Datei %s konnte nicht angelegt werden"},
    {305, ">>>Fehler beim positionieren in Datei %s"},
    {306, ">>>EMF-Datei %s konnte nicht verarbeitet werden"},
    {308, ">>>Ungültiger Datentyp in Archiv Meta File %s"},
    {400, ">>>Fehler beim reservieren von Hauptspeicher"},
    {910, ">>>Es konnte keine eindeutige Jobnummer vergeben werden. Temp-Verzeichnis voll"},
    {2000, ">>>Temporäre Dateien werden nicht gelöscht"},
    {2001, ">>>Verarbeitung Job mit %d Seiten begonnen"},
    {2002, ">>>Maximale Größe der Log-Datei wurde erreicht. Alte Einträge wurden gelöscht."},
    {2003, ">>>Neuer Job mit Jobnummer: %d"},
};

const char* levelName(int level)
{
    static const char* const names[] = {"Nothing", "Fehler", "Warnung", "Ereignis", "Debug"};
    return level >= 0 && level <= 4 ? names[level] : "Debug";
}

HINSTANCE spoolSplitModule()
{
    // Initialised once, on the first call; a module registered elsewhere under this name is used
    // before a new one is registered.
    static HINSTANCE module = ModuleFind("SPOOLSPLIT") ? ModuleFind("SPOOLSPLIT") : ModuleRegister("SPOOLSPLIT");
    return module;
}

// The highest level written for the option's value; -1: message boxes.
int levelLimit(const SpoolPaths& paths)
{
    // A missing settings file or option counts as ERROR. Case does not matter, and a value that
    // matches none of the names below gives the debug limit.
    std::string option = "ERROR";
    if (auto file = ProfileFile::load(paths.settings)) option = file->get("Options", "Logging", "ERROR");
    for (char& c : option) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (option == "NO") return -1;
    if (option == "ERROR") return kError;
    if (option == "WARNING") return kWarning;
    if (option == "EVENT") return kEvent;
    return kDebug;
}

std::string heading(int level)
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char line[96];
    std::snprintf(line, sizeof line, "SPOOLSPLIT - *** %s *** vom %.2d.%.2d.%.4d %.2d:%.2d:%.2d\r\n", levelName(level),
                  t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return line;
}

// Keeps the newer half of the log: from the first line that starts behind
// its middle. A half without any line end keeps nothing of it.
void shortenLog(const SpoolPaths& paths)
{
    namespace fs = std::filesystem;
    // The last four characters are taken to be the extension: spoolsplit.log is moved to
    // spoolsplit.lot.
    const std::string copy = paths.log.substr(0, paths.log.size() - 4) + ".lot";
    std::error_code ec;
    fs::remove(copy, ec);
    fs::rename(paths.log, copy, ec);
    if (ec) {
        DLLMsgBox(spoolSplitModule(), MB_OK, nullptr, "%s",
                  "Reorganisation der Log-Datei (spoolsplit.log) fehlgeschlagen!");
        return;
    }
    {
        std::ifstream in(copy, std::ios::binary);
        std::ofstream out(paths.log, std::ios::binary | std::ios::app);
        in.seekg(0, std::ios::end);
        in.seekg(static_cast<std::streamoff>(in.tellg()) / 2);
        // The middle mostly falls inside a line; its rest is skipped so that the kept part begins
        // with a whole line.
        for (int c; (c = in.get()) != EOF && c != '\n';) {
        }
        // The last, shorter read fails but still has bytes in gcount, which the loop condition
        // lets through.
        char buffer[8192];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) out.write(buffer, in.gcount());
    }
    // Both streams are closed by the end of the block above, before the copy is deleted.
    fs::remove(copy, ec);
}

}  // namespace

// The code decides how the parameter is used: 2001 and 2003 take the number, codes below 1000 or
// above 8999 the text, the others neither. 2003 with 17 gives "2003: >>>Neuer Job mit Jobnummer:
// 17" and a line end.
std::string LogMessageText(int code, const char* text, const int* number)
{
    // A long file name is cut to fit; the line end is added afterwards and so survives the cut.
    char out[1024];
    for (const Message& m : kCatalogue) {
        if (m.code != code) continue;
        int n = std::snprintf(out, sizeof out, "%d: ", code);
        if (code == 2001 || code == 2003)
            std::snprintf(out + n, sizeof out - n, m.text, number ? *number : 0);
        else if (code < 1000 || code > 8999)
            std::snprintf(out + n, sizeof out - n, m.text, text ? text : "");
        else
            std::snprintf(out + n, sizeof out - n, "%s", m.text);
        return std::string(out) + "\r\n";
    }
    return std::to_string(code) + ": undefinierter Log-Eintrag\r\n";
}

// Gives 0 when the log cannot be opened, positioned or written, and 1 otherwise, also for an entry
// that the level filters out.
int CreateLogEntry(const SpoolPaths& paths, int level, int code, const char* text, const int* number)
{
    const int limit = levelLimit(paths);
    const std::string message = LogMessageText(code, text, number);
    if (limit < 0) {
        if (level == kError) {
            // Without the line end, which has its place in the log but not in a message box.
            std::string bare = message.substr(0, message.size() - 2);
            DLLMsgBox(spoolSplitModule(), MB_OK, nullptr, "%s", bare.c_str());
        }
        return 1;
    }
    if (level > limit) return 1;
    std::FILE* log = std::fopen(paths.log.c_str(), "ab");
    if (!log) return 0;
    if (std::fseek(log, 0, SEEK_END) != 0) {
        std::fclose(log);
        return 0;
    }
    const long oldSize = std::ftell(log);
    const std::string entry = heading(level) + message;
    const bool written = std::fwrite(entry.data(), 1, entry.size(), log) == entry.size();
    // fclose writes out what is still buffered, so its result counts as much as that of fwrite.
    if (std::fclose(log) != 0 || !written) return 0;
    if (oldSize > 0 && static_cast<std::uintmax_t>(oldSize) > kLogLimit) {
        shortenLog(paths);
        CreateLogEntry(paths, kEvent, 2002, nullptr);
    }
    return 1;
}

}  // namespace qvx::spoolsplit

extern "C" int CreateLogEntry(int level, int code, const void* param)
{
    try {
        // The same split by code as in LogMessageText; the two must stay in step, or the pointer
        // would be read as the wrong type.
        const bool number = code == 2001 || code == 2003;
        const bool text = !number && (code < 1000 || code > 8999);
        return qvx::spoolsplit::CreateLogEntry(qvx::spoolsplit::DefaultSpoolPaths(), level, code,
                                               text ? static_cast<const char*>(param) : nullptr,
                                               number ? static_cast<const int*>(param) : nullptr);
    } catch (const std::exception&) {
        // An exception must not leave a function with C linkage for a C caller, so it becomes the
        // failure value.
        return 0;
    }
}
