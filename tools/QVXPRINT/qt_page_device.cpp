/*
 * Adapts a Qt paged device to the print job interface: startDoc opens one QPainter for the whole
 * job, startPage wraps it in a fresh form painter, and endDoc closes it.
 */
#include "QVXPRINT/qt_page_device.h"

#include <QPrinter>

namespace qvx::qvxprint {

QtPageDevice::QtPageDevice(QPagedPaintDevice& device) : device_(device) {}

bool QtPageDevice::startDoc(const std::string& name)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) printer->setDocName(QString::fromStdString(name));
    if (!painter_.begin(&device_)) return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    geometry_ = std::make_unique<DeviceGeometry>(device_.logicalDpiX(), device_.logicalDpiY(), device_.width(),
                                           device_.height());
    return true;
}

forms::FormPainter* QtPageDevice::startPage(int)
{
    // The device already stands on its first page after begin, so newPage is called from the
    // second page on; otherwise a blank sheet would come first.
    if (started_ && !device_.newPage()) return nullptr;
    started_ = true;
    // This replaces the previous page's painter, so a pointer from an earlier startPage is no
    // longer valid.
    page_ = std::make_unique<QtFormPainter>(painter_, *geometry_, true);
    return page_.get();
}

bool QtPageDevice::endDoc() { return painter_.isActive() && painter_.end(); }

void QtPageDevice::abortDoc()
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) printer->abort();
    if (painter_.isActive()) painter_.end();
}

}  // namespace qvx::qvxprint
