#pragma once
// The output channels a finished job is handed to: the Word/RTF export, the
// preview and the printer (with its fax, mail and file routes). The view
// layer installs the real channels; without them every job goes to the
// recording output, which keeps the last job's pages for tests.
#include <string>

#include "forms/form.h"
#include "forms/recording.h"

namespace qvx::forms {

enum class OutputChannel { WordExport, Preview, Print };

class FormOutput {
public:
    virtual ~FormOutput() = default;
    // Outputs the spooled job; the channel's result (nonzero = done).
    virtual int output(HFORM form, OutputChannel channel) = 0;
};

// Records every job it gets; the default output.
class RecordingOutput : public FormOutput {
public:
    int output(HFORM form, OutputChannel channel) override;
    RecordingPainter last;
    OutputChannel lastChannel = OutputChannel::Print;
    int jobs = 0;
    int result = 1;  // what the channel answers
};

// Writes a spooled job as a PDF file: the fax and mail routes attach it. The
// view layer installs the writer (PDF is drawn through its painter).
class PdfOutput {
public:
    virtual ~PdfOutput() = default;
    // Every page of the job, copies times each (1, 1, 2, 2 for two copies);
    // false when the file cannot be written.
    virtual bool writePdf(HFORM form, const std::string& path, int copies) = 0;
};

// Installs the PDF writer of the process (not owned); null when none is.
void SetPdfOutput(PdfOutput* output);
PdfOutput* CurrentPdfOutput();

// Installs the output of the process (not owned); null: the recording one.
void SetFormOutput(FormOutput* output);
FormOutput& CurrentFormOutput();
RecordingOutput& DefaultRecordingOutput();

}  // namespace qvx::forms
