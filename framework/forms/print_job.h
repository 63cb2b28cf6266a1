#pragma once
// Printing a spooled job: to the job's printer, or into a PDF file. The
// view layer installs the devices (a printer or a PDF writer); the order of
// the pages, the copies, the paper source of the later pages, the progress
// window and its cancel button are handled here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"

namespace qvx {
class Progress;
}

namespace qvx::forms {

// One document on a printer or in a file.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual bool startDoc(const std::string& name) = 0;
    // Starts the next sheet taken from a paper source (-1: the printer's
    // own); the painter to replay the page onto, null when it failed.
    virtual FormPainter* startPage(int paperSource) = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    // Drops the document (a file is not left behind).
    virtual void abortDoc() = 0;
};

// Makes the device of a job: its printer (Printer.Device) when pdfPath is
// empty, else a PDF file there. Null when the device cannot be opened.
using PrintDeviceFactory = std::function<std::unique_ptr<PrintDevice>(HFORM form, const std::string& pdfPath)>;
void SetPrintDeviceFactory(PrintDeviceFactory factory);

struct PrintSheet {
    int page = 0;  // 0-based
    int copy = 1;  // 1..copies
};

// The sheets of a page range (last < 0: the job's last page), every page
// `copies` times: one page's copies together (1, 1, 2, 2), or whole sets
// when collated (1, 2, 1, 2). first > last gives none.
std::vector<PrintSheet> PrintSequence(HFORM form, int first, int last, int copies, bool collate);

// Prints the sheets as one document; the progress window (may be null)
// shows each sheet and its cancel button stops the job. False when the
// device failed or the user cancelled (the document is then dropped).
bool PrintSheets(HFORM form, PrintDevice& device, const std::vector<PrintSheet>& sheets, Progress* progress);

// Writes the sheets as a PDF file, whole or not at all.
bool WritePdfFile(HFORM form, const std::string& path, const std::vector<PrintSheet>& sheets);

// Prints pages first..last (0-based; last < 0: to the end) with the job's
// copies: to the printer, or, with the print-to-file option, into a PDF
// file the user chooses. 1 when the job ran to its end.
BOOL DoPrint(HFORM form, int first, int last);

}  // namespace qvx::forms
