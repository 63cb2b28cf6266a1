#pragma once
// The printer of a job: its device (the painter the layout measures
// against), the five form fonts and the page geometry. The host installs a
// factory for the real printer; without one the job measures against the
// recording device (an A4 page at 300 dpi).
#include <functional>
#include <memory>

#include "forms/form.h"

namespace qvx::forms {

using PrinterFactory = std::function<std::shared_ptr<FormPainter>()>;

// Installs the factory of the default printer (empty: the recording device).
// A factory that returns null means: no printer.
void SetPrinterFactory(PrinterFactory factory);

// Default printer, copy count 1, default fonts (Arial 8 pt in all five
// slots) and geometry; without printer the message "Kein Standarddrucker
// vorhanden!" and 0.
BOOL PrinterInit(HFORM form);
BOOL PrinterExit(HFORM form);
// Recomputes the page geometry after a change of printer, fonts, margins or
// scale; 0 without device.
BOOL PrinterChanged(HFORM form);

// A form font record for the printer: face, size in tenths of a point.
FormFont MakeFormFont(HFORM form, const char* face, int tenths, int weight = 400);

}  // namespace qvx::forms
