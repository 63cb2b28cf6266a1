#include "forms/printer.h"

#include <cstdlib>

#include "forms/recording.h"
#include "utils/msgbox.h"

namespace qvx::forms {
namespace {

PrinterFactory& factory()
{
    static PrinterFactory f;
    return f;
}

int ceilDiv(int a, int b) { return b > 0 ? static_cast<int>(static_cast<std::uint16_t>((a + b - 1) / b)) : 0; }

}  // namespace

void SetPrinterFactory(PrinterFactory f) { factory() = std::move(f); }

FormFont MakeFormFont(HFORM form, const char* face, int tenths, int weight)
{
    FormFont f;
    f.logFont.setFace(face);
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
    form->Copies = 1;
    form->Printer.device = factory() ? factory()() : std::make_shared<RecordingPainter>();
    if (!form->Printer.device) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain, "Kein Standarddrucker vorhanden!");
        return 0;
    }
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
    FormPainter& dev = *form->Printer.device;
    FormPrinter& p = form->Printer;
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
    if (p.LineHeight == 0) return 0;
    p.Lines = ceilDiv(p.Height - 2 * p.OffsetY, p.LineHeight) - ceilDiv(top + bottom, p.LineHeight) - 1;
    p.LastY = p.Height - 2 * p.OffsetY - top - bottom - 1;
    return 1;
}

}  // namespace qvx::forms
