#pragma once
// The protocol of a conversion run: the target file with the extension
// ".cop", single-byte text (Windows-1252) with lines ended by "\n" alone,
// closed by one zero byte.
#include <cstdio>
#include <string>

#include "win/types.h"

namespace legacy {

class Protocol {
public:
    ~Protocol();
    // Asks before an existing protocol is overwritten ("Abbrechen" declines,
    // false); a file that cannot be created is reported. False: the run
    // ends before anything is done.
    bool Open(HWND owner, const std::string& target);
    // Writes the text (UTF-8; stored in Windows-1252).
    void Write(const std::string& text);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // The blocks of a run.
    void Header(bool sharedData, const std::string& source, const std::string& target);
    void EndOfData();
    void FormsStart();
    void FormsEnd();

private:
    void TimeBlock();
    std::FILE* file_ = nullptr;
    std::string path_;
};

// The protocol file of a target.
std::string ProtocolPath(const std::string& target);

}  // namespace legacy
