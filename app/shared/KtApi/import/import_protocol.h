#pragma once
// The protocol file of an import: a new file of this user in the host's
// temporary folder, headed with the date and the summary, filled line by
// line by the importer (ImportMessage), closed with the date of the end,
// shown in the text viewer and deleted. The run time's protocol file
// (host/protokoll.h) holds it; this class adds the line ends and the
// messages of a failure.
#include <cstdio>
#include <string>

#include "host/protokoll.h"
#include "win/types.h"

class CImportProtokoll {
public:
    CImportProtokoll() = default;
    ~CImportProtokoll();
    CImportProtokoll(const CImportProtokoll&) = delete;
    CImportProtokoll& operator=(const CImportProtokoll&) = delete;

    // Creates the file; on failure shows the error text in a message box
    // and answers false.
    bool Open(HWND mainWindow);
    // The same without a window: the system's temporary folder.
    bool OpenTemporary() { return Open(nullptr); }
    // Creates (or empties) the file at a path the caller chose, which stays
    // when the object goes; on failure as Open.
    bool Open(const std::string& path);
    // Writes the text and a line end; false when the file is not open or
    // the write failed.
    bool WriteString(const std::string& text);
    // Ends writing; the file stays until Remove or the object goes.
    void Close();
    // Deletes the file; when that fails, shows the error text in a message
    // box owned by the window and answers false.
    bool Remove(HWND owner);
    bool IsOpen() const { return at_ != nullptr || file_.IsOpen(); }
    const std::string& Path() const { return at_path_.empty() ? file_.FileName() : at_path_; }
    // The error text of the last failed operation.
    const std::string& ErrorText() const { return error_; }

private:
    bool fail(HWND owner, const std::string& text);

    CProtokoll file_;
    // The file at the caller's path, when opened so.
    std::FILE* at_ = nullptr;
    std::string at_path_;
    std::string error_;
};
