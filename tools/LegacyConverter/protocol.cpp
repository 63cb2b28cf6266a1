// The conversion protocol.
#include "protocol.h"

#include "conversion.h"

#include <filesystem>

#include "utils/codepage.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace legacy {
namespace {

// Writes the text log of a run, with fixed banners around time stamps. Open must succeed first,
// since it sets the file handle that all other methods share; without it Write drops its text
// silently, so the block methods can be called regardless. These build their text from Write and
// TimeBlock, and Close, also called by the destructor, ends the file.
constexpr char kSlashes[] = "///////////////////////////////////////\n";

}  // namespace

std::string ProtocolPath(const std::string& target)
{
    // Only the last extension is replaced: "a.b.dat" gives "a.b.cop", and a name without one gets
    // ".cop" appended.
    return std::filesystem::path(target).replace_extension(".cop").string();
}

Protocol::~Protocol() { Close(); }

bool Protocol::Open(HWND owner, const std::string& target)
{
    path_ = ProtocolPath(target);
    std::error_code ec;
    // With the error code overload a failed check does not throw but counts as "not there", so no
    // question is asked and the fopen below decides.
    if (std::filesystem::exists(path_, ec)
        && qvx::showMessageCaptioned(MB_OKCANCEL | MB_ICONQUESTION, owner, kCaption,
                                     "Die Protokolldatei " + path_ + " \nexistiert bereits !\nSoll sie überschrieben werden ?")
               != IDOK)
        return false;
    // Binary mode keeps "\n" from being expanded to "\r\n" on Windows; "w" empties an existing
    // file.
    file_ = std::fopen(path_.c_str(), "w+b");
    if (!file_) {
        qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, owner, kCaption,
                                  "Fehler beim Öffnen der Protokolldatei\n " + path_);
        return false;
    }
    return true;
}

void Protocol::Write(const std::string& text)
{
    if (!file_ || text.empty())
        return;
    std::string bytes = qvx::utf8ToCp1252(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void Protocol::Close()
{
    if (!file_)
        return;
    std::fputc(0, file_);
    std::fclose(file_);
    // Clearing the handle makes a second Close, such as the destructor's, do nothing.
    file_ = nullptr;
}

void Protocol::TimeBlock()
{
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    char dateText[32] = {}, timeText[32] = {};
    ValueToStr(13, &date, dateText);
    ValueToStr(14, &time, timeText);
    Write(std::string("\n") + dateText + "\n" + timeText + "\n" + kSlashes);
}

void Protocol::Header(bool sharedData, const std::string& source, const std::string& target)
{
    Write(std::string(kSlashes) + "//        Datenkonvertierung         //\n" + kSlashes + "\n");
    Write(sharedData ? "Ausgangsverzeichnis:\n" : "Ausgangsmandant:\n");
    Write("\t" + source + "\n");
    Write(sharedData ? "Zielverzeichnis:\n" : "Zielmandant:\n");
    Write("\t" + target + "\n\n");
    Write(std::string(kSlashes) + "Start: \n");
    TimeBlock();
    Write("\n");
}

void Protocol::EndOfData()
{
    Write(std::string("\n") + kSlashes + "Ende: \n");
    TimeBlock();
    Write(kSlashes);
}

void Protocol::FormsStart()
{
    Write(std::string(kSlashes) + "        Formularkonvertierung          \n" + "Start: \n");
    TimeBlock();
    Write("\n");
}

void Protocol::FormsEnd()
{
    Write("\n/////////////////////////////////////\n         Formularkonvertierung         \n"
          "            ist abgeschlossen          \n");
    TimeBlock();
}

}  // namespace legacy
