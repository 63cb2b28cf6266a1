#include "forms/output.h"

namespace qvx::forms {
namespace {

FormOutput* g_output = nullptr;

}  // namespace

int RecordingOutput::output(HFORM form, OutputChannel channel)
{
    ++jobs;
    lastChannel = channel;
    if (!RecordJob(form, last)) return 0;
    return result;
}

void SetFormOutput(FormOutput* output) { g_output = output; }

RecordingOutput& DefaultRecordingOutput()
{
    static RecordingOutput out;
    return out;
}

FormOutput& CurrentFormOutput() { return g_output ? *g_output : DefaultRecordingOutput(); }

}  // namespace qvx::forms
