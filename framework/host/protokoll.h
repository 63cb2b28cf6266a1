#pragma once
// A protocol of a long run (consistency checks, conversions): lines are
// written to a file in the host's temporary folder and shown in the text
// viewer at the end. The file is removed when the object goes.
#include <string>

#include "win/types.h"

class CProtokoll {
public:
    CProtokoll() = default;
    ~CProtokoll();
    CProtokoll(const CProtokoll&) = delete;
    CProtokoll& operator=(const CProtokoll&) = delete;

    // Starts the protocol "name" (letters, digits, '_' and '-') for the
    // window; mode 1 starts it empty, 0 continues the text of this object.
    // Nonzero when the protocol is ready.
    BOOL Open(HWND mainWindow, const char* name, int mode);
    // Appends string `stringId` of the library, formatted with the
    // arguments; appends a text as it is. The texts carry their own line
    // ends ("\r" or "\n"). Nonzero when written.
    BOOL Write(HINSTANCE instance, UINT stringId, ...);
    BOOL Write(const char* text);
    // Shows the protocol in the text viewer; flags as TextViewFile's.
    BOOL Display(const char* title, int flags);
    // Ends writing; the file stays until the object goes.
    BOOL Close();

    const std::string& FileName() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    bool append(const std::string& text);

    HWND m_window = nullptr;
    std::string m_path;
    int m_fd = -1;
};
