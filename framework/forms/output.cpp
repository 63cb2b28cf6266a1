/*
 * Holds the process-wide output and PDF writer as unowned pointers, so an installed object must
 * stay alive until it is replaced; with no output installed, jobs go to one shared recorder.
 */
#include "forms/output.h"

namespace qvx::forms {
namespace {

FormOutput* g_output = nullptr;
PdfOutput* g_pdf = nullptr;

}  // namespace

// The job count and channel change even when recording fails and 0 is returned.
int RecordingOutput::output(HFORM form, OutputChannel channel)
{
    ++jobs;
    lastChannel = channel;
    if (!RecordJob(form, last)) return 0;
    return result;
}

void SetFormOutput(FormOutput* output) { g_output = output; }

void SetPdfOutput(PdfOutput* output) { g_pdf = output; }

PdfOutput* CurrentPdfOutput() { return g_pdf; }

RecordingOutput& DefaultRecordingOutput()
{
    static RecordingOutput out;
    return out;
}

FormOutput& CurrentFormOutput() { return g_output ? *g_output : DefaultRecordingOutput(); }

}  // namespace qvx::forms
