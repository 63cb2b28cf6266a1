#pragma once
// The page-file printer's device on screen's side: a Qt paged device (a
// printer, or a PDF file in the tests) whose pages are drawn through the
// form runtime's Qt painter in the device's own pixels, so that a page
// stretched to pageWidth x pageHeight fills the printable area.
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "forms/print_job.h"
#include "forms/recording.h"
#include "qtui/form_painter_qt.h"

namespace qvx::qvxprint {

// A device's resolution and drawing area, for the form runtime's Qt painter.
class DeviceGeometry : public forms::RecordingPainter {
public:
    DeviceGeometry(int dpiX, int dpiY, int width, int height)
        : RecordingPainter(width, height), dpiX_(dpiX), dpiY_(dpiY)
    {
    }
    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }

private:
    int dpiX_, dpiY_;
};

class QtPageDevice : public forms::PrintDevice {
public:
    explicit QtPageDevice(QPagedPaintDevice& device);

    bool startDoc(const std::string& name) override;
    forms::FormPainter* startPage(int paperSource) override;
    bool endPage() override { return true; }
    bool endDoc() override;
    void abortDoc() override;

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    std::unique_ptr<DeviceGeometry> geometry_;
    std::unique_ptr<QtFormPainter> page_;
    bool started_ = false;
};

}  // namespace qvx::qvxprint
