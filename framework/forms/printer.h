#pragma once
// The printer of a job: its device (the painter the layout measures
// against), the five form fonts and the page geometry. The device follows
// the page chosen in the print options: a landscape or other paper size
// gets a device of that page, so the layout fills the page the printer
// turns out. The host may install a factory for the real printer; without
// one the job measures against the recording device (300 dpi, the page of
// the options).
#include <functional>
#include <memory>
#include <string>

#include "forms/form.h"

namespace qvx::forms {

// Width and height in 0.1 mm of a paper-size code (the codes of the
// printer set-up: 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5, ...), portrait;
// A4 for a code not known here.
struct PaperSize {
    int width = 2100, height = 2970;
};
PaperSize PaperSizeOf(int code);

// The recording device of a page set-up: 300 dpi, the paper's size,
// turned for landscape (orientation 2).
std::shared_ptr<FormPainter> MakeRecordingDevice(const PageSetup& setup);

using PrinterFactory = std::function<std::shared_ptr<FormPainter>(const PageSetup& setup)>;

// Installs the factory of the printers (empty: the recording device). A
// factory that returns null means: no such printer.
void SetPrinterFactory(PrinterFactory factory);

// Default printer, copy count 1, default fonts (Arial 8 pt in all five
// slots) and geometry; without printer the message "Kein Standarddrucker
// vorhanden!" and 0.
BOOL PrinterInit(HFORM form);
BOOL PrinterExit(HFORM form);
// Recomputes the page geometry after a change of printer, fonts, margins or
// scale, first making a new device when printer, orientation or paper size
// differ from the device's (a printer the factory does not find keeps the
// device it had); 0 without device.
BOOL PrinterChanged(HFORM form);

// A form font record for the printer: face, size in tenths of a point.
FormFont MakeFormFont(HFORM form, const char* face, int tenths, int weight = 400);

}  // namespace qvx::forms
