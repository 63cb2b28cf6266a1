/*
 * Gives a print job its device and turns margins, scale and paper into the pixel geometry the
 * layout works with. PrinterInit makes the device, then the fonts, and ends in PrinterChanged,
 * which is called again whenever options change. The set-up the current device was made for is
 * kept beside it in deviceSetup, and comparing it with the wanted one decides whether a new device
 * is made. Devices come from one installed factory shared by all jobs, or from the recording
 * device while none is installed.
 */
#include "forms/printer.h"

#include <cstdlib>

#include "forms/debug_log.h"
#include "forms/franking.h"
#include "forms/recording.h"
#include "utils/msgbox.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

// The local static is built on first use, so a factory can be installed even while other globals
// are still being initialised.
PrinterFactory& printerFactory()
{
    static PrinterFactory f;
    return f;
}

// Rounds up: 3508 pixels at 50 per line give 71. A divisor of 0 or less gives 0, and the quotient
// is cut to 16 bits.
int ceilDivWord(int a, int b) { return b > 0 ? static_cast<int>(static_cast<std::uint16_t>((a + b - 1) / b)) : 0; }

PageSetup wantedSetup(HFORM form)
{
    const FormPrinter& p = form->Printer;
    return {p.Device, p.Orientation, p.PaperSize};
}

std::shared_ptr<FormPainter> makeDevice(const PageSetup& setup)
{
    return printerFactory() ? printerFactory()(setup) : MakeRecordingDevice(setup);
}

// An inch has 254 tenths of a millimetre, and adding 127 rounds to the nearest pixel: the A4 width
// at 300 dpi is (2100 * 300 + 127) / 254 = 2480.
int mm10ToPixels(int mm10, int dpi) { return (mm10 * dpi + 127) / 254; }

}  // namespace

void SetPrinterFactory(PrinterFactory f) { printerFactory() = std::move(f); }

PaperSize PaperSizeOf(int code)
{
    switch (code) {
    case 1: return {2159, 2794};   // Letter
    case 3: return {2794, 4318};   // Tabloid
    case 5: return {2159, 3556};   // Legal
    case 7: return {1842, 2667};   // Executive
    case 8: return {2970, 4200};   // A3
    case 11: return {1480, 2100};  // A5
    case 13: return {1820, 2570};  // B5 (JIS)
    case 27: return {1100, 2200};  // envelope DL
    case 28: return {1620, 2290};  // envelope C5
    case 70: return {1050, 1480};  // A6
    default: return {};            // A4
    }
}

std::shared_ptr<FormPainter> MakeRecordingDevice(const PageSetup& setup)
{
    const PaperSize paper = PaperSizeOf(setup.paperSize);
    int width = mm10ToPixels(paper.width, RecordingPainter::kDpi);
    int height = mm10ToPixels(paper.height, RecordingPainter::kDpi);
    if (setup.orientation == 2) std::swap(width, height);
    return std::make_shared<RecordingPainter>(width, height);
}

FormFont MakeFormFont(HFORM form, const char* face, int tenths, int weight)
{
    FormFont f;
    f.logFont.setFace(face);
    // A negative height asks for the character height without internal leading. At 300 dpi, 80
    // tenths give 300 * 80 / 720 = 33, stored as -33. The device must therefore exist before a
    // font is made.
    f.logFont.height = -(form->Printer.device->dpiY() * tenths / 720);
    f.logFont.weight = weight;
    f.logFont.charSet = 0;          // ANSI
    f.logFont.outPrecision = 7;     // TrueType only
    f.logFont.clipPrecision = 0x20; // TrueType always
    f.logFont.quality = 2;          // proof
    f.logFont.pitchAndFamily = 0x22; // variable pitch, Swiss family
    f.size = tenths;
    return f;
}

BOOL PrinterInit(HFORM form)
{
    if (!form) return 0;
    DebugLogStep("PrinterInit", form);
    form->Copies = 1;
    form->Printer.deviceSetup = wantedSetup(form);
    form->Printer.device = makeDevice(form->Printer.deviceSetup);
    if (!form->Printer.device) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain, "Kein Standarddrucker vorhanden!");
        return 0;
    }
    // The fonts must be there before PrinterChanged runs, since it may measure Fonts[0] for the
    // line height.
    form->Fonts[0] = MakeFormFont(form, "Arial", 80);
    for (int i = 1; i < 5; ++i) form->Fonts[i] = form->Fonts[0];
    return PrinterChanged(form);
}

BOOL PrinterExit(HFORM form)
{
    if (!form) return 0;
    form->Printer.device.reset();
    return 1;
}

BOOL PrinterChanged(HFORM form)
{
    if (!form || !form->Printer.device) return 0;
    const PageSetup wanted = wantedSetup(form);
    // When no device can be made, deviceSetup keeps describing the old one, so the next call tries
    // again.
    if (!(wanted == form->Printer.deviceSetup)) {
        if (std::shared_ptr<FormPainter> device = makeDevice(wanted)) {
            form->Printer.device = std::move(device);
            form->Printer.deviceSetup = wanted;
        }
    }
    // Another printer: its driver and port (and with them the fax route).
    if (form->Info && !equalNoCaseAscii(form->Info->deviceName(), form->Printer.Device))
        form->Info->refresh(form->Printer.Device);
    FormPainter& dev = *form->Printer.device;
    FormPrinter& p = form->Printer;
    // A negative ScaleY takes the line height from font 0. Otherwise it counts thousandths of an
    // inch: 167 at 300 dpi gives 50 pixels.
    if (form->ScaleY < 0) {
        FontMetrics m = dev.metrics(form->Fonts[0].logFont);
        p.LineHeight = m.height() + m.externalLeading;
    } else {
        p.LineHeight = dev.dpiY() * form->ScaleY / 1000;
    }
    p.CharWidth = dev.dpiX() / 16;
    p.OffsetX = form->UsePrintingOffset ? -dev.offsetX() : 0;
    p.OffsetY = form->UsePrintingOffset ? -dev.offsetY() : 0;
    p.Width = dev.pageWidth();
    p.Height = dev.pageHeight();
    int top = Mm10ToPixelY(form, form->Margins[0] * 10), bottom = Mm10ToPixelY(form, form->Margins[1] * 10);
    int left = Mm10ToPixelX(form, form->Margins[2] * 10);
    form->LeftOffset = std::abs(left) + p.OffsetX;
    form->TopOffset = std::abs(top) + p.OffsetY;
    p.FirstX = 0;
    p.FirstY = 0;
    // Reached with a ScaleY of 0, for example; Lines and LastY then keep their earlier values.
    if (p.LineHeight == 0) return 0;
    // With Height 3508, LineHeight 50 and neither margins nor offset, Lines becomes 71 - 0 - 1 =
    // 70 and LastY 3507.
    p.Lines = ceilDivWord(p.Height - 2 * p.OffsetY, p.LineHeight) - ceilDivWord(top + bottom, p.LineHeight) - 1;
    p.LastY = p.Height - 2 * p.OffsetY - top - bottom - 1;
    return 1;
}

}  // namespace qvx::forms
