#pragma once
// The progress window of an export run, closed on every way out.
#include <string>

#include "utils/progress.h"

namespace ktapi {

class ExportProgress {
public:
    ExportProgress(HWND mainWindow, const std::string& title, long rows)
        : h_(DlgCompOpen(mainWindow, 0, title.c_str(), 0, rows))
    {
    }
    ~ExportProgress()
    {
        if (h_) DlgCompClose(h_);
    }
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;
    explicit operator bool() const { return h_ != nullptr; }
    // Shows the rows done; false once the user has cancelled.
    bool step(long done) { return DlgCompUpdate(h_, done) != 0; }

private:
    HDLGCOMP h_;
};

}  // namespace ktapi
