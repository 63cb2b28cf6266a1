#pragma once
// The protocol file of an import: a new file of this user in the host's
// temporary folder, headed with the date and the summary, filled line by
// line by the importer (ImportMessage), closed with the date of the end,
// shown in the text viewer and deleted. The run time's protocol file
// (host/protokoll.h) holds it; this class adds the line ends and the
// messages of a failure.
#include <string>

#include "host/protokoll.h"
#include "win/types.h"

class CImportProtokoll {
public:
    // Creates the file; on failure shows the error text in a message box
    // and answers false.
    bool Open(HWND mainWindow);
    // The same without a window: the system's temporary folder.
    bool OpenTemporary() { return Open(nullptr); }
    // Writes the text and a line end; false when the file is not open or
    // the write failed.
    bool WriteString(const std::string& text);
    // Ends writing; the file stays until Remove or the object goes.
    void Close();
    // Deletes the file; when that fails, shows the error text in a message
    // box owned by the window and answers false.
    bool Remove(HWND owner);
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return file_.FileName(); }
    // The error text of the last failed operation.
    const std::string& ErrorText() const { return error_; }

private:
    bool fail(HWND owner, const std::string& text);

    CProtokoll file_;
    std::string error_;
};
