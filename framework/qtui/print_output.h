#pragma once
// The Qt output channels of the form runtime: the preview window, the
// printer (Qt Print Support over CUPS) and PDF files (QPdfWriter), all
// drawing through QtFormPainter. InstallQtFormOutput puts them in place (a
// QApplication must exist); the Word export stays with the channel the
// runtime had before.
#include <memory>
#include <string>

#include "forms/output.h"
#include "forms/print_job.h"

class QPrinter;
class QPagedPaintDevice;

namespace qvx {

// A QPrinter set up for the job's printer: its name (empty: the default
// printer), orientation, the whole paper as page, one copy per pass (the
// job prints its copies itself). Null when there is no such printer.
std::unique_ptr<QPrinter> MakeJobPrinter(HFORM form);

// A document on a printer or a PDF writer; takes the device.
std::unique_ptr<forms::PrintDevice> MakePagedDevice(HFORM form, std::unique_ptr<QPagedPaintDevice> device);

class QtFormOutput : public forms::FormOutput {
public:
    int output(HFORM form, forms::OutputChannel channel) override;
};

class QtPdfOutput : public forms::PdfOutput {
public:
    bool writePdf(HFORM form, const std::string& path, int copies) override;
};

void InstallQtFormOutput();
void RemoveQtFormOutput();

}  // namespace qvx
