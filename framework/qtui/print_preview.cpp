/*
 * Shows a form's pages in a window, where the user can leaf, zoom and print a range or the whole
 * form. nav_ holds the current page and zoom step; the commands change it and then call refresh,
 * which replays the page into an image of the right size and puts it, framed, into the label. Tool
 * bar, keys and mouse clicks end in the same few methods. A range is printed while the window
 * stays open, whereas printing everything sets a flag and closes it, and RunPrintPreview starts
 * the job afterwards.
 */
#include "qtui/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/qt/control_widgets.h"
#include "forms/franking.h"
#include "forms/print_job.h"
#include "forms/spool.h"
#include "qtui/form_painter_qt.h"
#include "qtui/print_options_dialog.h"
#include "utils/msgbox.h"

namespace qvx {
namespace {

// While this is set, RunPrintPreview hands the window to it instead of waiting for the user in
// exec.
std::function<void(PrintPreview&)> g_previewDriver;

// A small dialog of page numbers: one spin box per label, each 1..count;
// OK asks `check` and shows its message, staying open, when it answers one.
bool askPages(QWidget* parent, const QString& title, const QStringList& labels, std::vector<int>& values, int count,
              const std::function<std::string(const std::vector<int>&)>& check)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout;
    std::vector<QSpinBox*> boxes;
    for (int i = 0; i < labels.size(); ++i) {
        auto* box = new QSpinBox;
        // For 5 pages the box takes 0 to 50, so a typed 7 reaches the check instead of being
        // refused by the box.
        box->setRange(0, std::max(1, count) * 10);  // out-of-range entries get the message
        box->setValue(values[i]);
        form->addRow(labels[i], box);
        boxes.push_back(box);
    }
    QDialogButtonBox* buttons = OkCancelButtons(dialog, QStringLiteral("OK"));
    // OK closes only a valid entry.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // The caller's values are overwritten on each OK, even when the check then rejects them,
        // so they are to be used only after a true result.
        for (std::size_t i = 0; i < boxes.size(); ++i) values[i] = boxes[i]->value();
        const std::string error = check(values);
        if (error.empty())
            dialog.accept();
        else
            DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, nullptr, "%s", error.c_str());
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

// The page in its frame with a one-pixel shadow right and below.
QPixmap framedPage(const QImage& page)
{
    // Three extra pixels each way: one for the frame on either side and one for the shadow. A page
    // 100 wide gives a pixmap of 103, with the frame at x 0 and 101, the page at 1 to 100 and the
    // shadow at 102. pageSize subtracts the same 3, so the two must change together.
    QPixmap out(page.width() + 3, page.height() + 3);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The black block goes first; page and frame then cover it except for the strip at the right
    // and bottom.
    p.fillRect(QRect(2, 2, page.width() + 1, page.height() + 1), Qt::black);
    p.drawImage(1, 1, page);
    p.setPen(Qt::black);
    p.drawRect(0, 0, page.width() + 1, page.height() + 1);
    return out;
}

}  // namespace

QImage RenderFormPage(HFORM form, int pageIndex, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const forms::FormPainter* job = form->Printer.device.get();
    // Without a usable job page there is nothing to scale from, and the sizes are divisors below;
    // the caller gets a blank white page.
    if (!job || job->pageWidth() <= 0 || job->pageHeight() <= 0) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Replay draws in job pixels: a page 2480 pixels wide shown in 620 is scaled by 0.25.
    painter.scale(qreal(size.width()) / job->pageWidth(), qreal(size.height()) / job->pageHeight());
    QtFormPainter page(painter, *job, form->PrintGraphics != 0);
    // ReplayPage is not given a page number; it is passed through the form's PageIndex, which is
    // switched for the call and then put back so that rendering leaves the form as it was.
    const int saved = form->PageIndex;
    form->PageIndex = pageIndex;
    forms::ReplayPage(form, page);
    form->PageIndex = saved;
    return image;
}

PrintPreview::PrintPreview(HFORM form, QWidget* parent) : QDialog(parent), form_(form), nav_(form)
{
    setWindowTitle(QString::fromStdString(forms::PreviewCaption(form->Title)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    tools_ = new QToolBar(this);
    tools_->setIconSize(QSize(16, 16));
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new QLabel;
    view_->setAlignment(Qt::AlignCenter);
    // Clicks arrive at the label, not at the dialog, so the dialog watches it through eventFilter.
    view_->installEventFilter(this);
    view_->setCursor(Qt::CrossCursor);
    scroll_->setWidget(view_);
    // The label fills the viewport when the page is smaller, with the page centred in it.
    // eventFilter has to work out the page's position for that reason.
    scroll_->setWidgetResizable(true);
    auto* bar = new QStatusBar(this);
    status_ = new QLabel;
    bar->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(bar);
    // Has to come before refresh, which uses zoomAction_.
    buildToolBar();
    const forms::PreviewPlacement placement = forms::LoadPreviewPlacement(form);
    if (placement.maximised)
        setWindowState(Qt::WindowMaximized);
    else
        setGeometry(QRect(QPoint(placement.left, placement.top), QPoint(placement.right, placement.bottom)));
    refresh();
}

PrintPreview::~PrintPreview()
{
    const QRect r = geometry();
    // QRect's right and bottom are inclusive: left 100 and width 800 give right 899. The
    // constructor rebuilds the rectangle from the same two corners, so the size does not shrink by
    // a pixel from one run to the next.
    forms::SavePreviewPlacement(form_, {zoom(), isMaximized(), r.left(), r.top(), r.right(), r.bottom()});
}

void PrintPreview::buildToolBar()
{
    const std::string device = form_->Printer.Device;
    auto add = [this](const QIcon& icon, const QString& tip, auto slot) {
        QAction* a = tools_->addAction(icon, tip, this, slot);
        a->setToolTip(tip);
        return a;
    };
    const QStyle* s = style();
    tools_->addSeparator();
    add(BundledIcon("document-print"),
        device.empty() ? QStringLiteral("Drucken") : QStringLiteral("Drucken (%1)").arg(QString::fromStdString(device)),
        [this] { printAll(); });
    tools_->addSeparator();
    zoomAction_ = add(BundledIcon("edit-find"), QStringLiteral("Zoom"), [this] { toggleZoom(); });
    zoomAction_->setCheckable(true);
    add(s->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Seitenauswahl"), [this] { askRange(); });
    tools_->addSeparator();
    add(BundledIcon("go-first"), QStringLiteral("Erste Seite"), [this] { firstPage(); });
    add(BundledIcon("go-previous"), QStringLiteral("Vorherige Seite"), [this] { previousPage(); });
    add(BundledIcon("kontora-lookup"), QStringLiteral("Gehe zu"), [this] { askGoTo(); });
    add(BundledIcon("go-next"), QStringLiteral("Nächste Seite"), [this] { nextPage(); });
    add(BundledIcon("go-last"), QStringLiteral("Letzte Seite"), [this] { lastPage(); });
}

QString PrintPreview::statusText() const { return QString::fromStdString(nav_.statusText()); }

// Before the first page is drawn the pixmap is empty and the result is negative, which zoomAt
// catches with isEmpty.
QSize PrintPreview::pageSize() const { return view_->pixmap().size() - QSize(3, 3); }

void PrintPreview::refresh()
{
    const forms::FormPainter* job = form_->Printer.device.get();
    const QSize viewSize = scroll_->viewport()->size();
    if (job && job->dpiX() > 0 && job->dpiY() > 0) {
        // The page size is passed in tenths of a millimetre: 2480 pixels at 300 dpi give 2480 *
        // 254 / 300 = 2099.
        const forms::PreviewSize size =
            forms::PreviewPageSize(nav_.zoom(), viewSize.width() - 8, viewSize.height() - 8,
                                   job->pageWidth() * 254 / job->dpiX(), job->pageHeight() * 254 / job->dpiY());
        // The page is replayed at its final size rather than stretching an earlier image, so text
        // stays sharp when zoomed.
        view_->setPixmap(framedPage(RenderFormPage(form_, nav_.page(), QSize(size.width, size.height))));
    }
    // A click on the checkable button flips its tick by itself, and keys or the mouse zoom without
    // it, so the tick is set from nav_ each time. setChecked does not emit triggered, so this
    // cannot toggle the zoom again.
    zoomAction_->setChecked(nav_.zoom() > 0);
    status_->setText(statusText());
}

void PrintPreview::firstPage() { if (nav_.first()) refresh(); }
void PrintPreview::previousPage() { if (nav_.previous()) refresh(); }
void PrintPreview::nextPage() { if (nav_.next()) refresh(); }
void PrintPreview::lastPage() { if (nav_.last()) refresh(); }

bool PrintPreview::goToPage(int number)
{
    // number counts from 1, while page() counts from 0. A valid number returns true even if nav_
    // reports no move and nothing is redrawn.
    const std::string error = forms::GoToPageError(number, nav_.pageCount());
    if (!error.empty()) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, nullptr, "%s", error.c_str());
        return false;
    }
    if (nav_.goTo(number)) refresh();
    return true;
}

void PrintPreview::toggleZoom()
{
    nav_.toggleZoom();
    refresh();
}

bool PrintPreview::zoomIn()
{
    if (!nav_.zoomIn()) {
        QApplication::beep();
        return false;
    }
    refresh();
    return true;
}

bool PrintPreview::zoomOut()
{
    if (!nav_.zoomOut()) return false;
    refresh();
    return true;
}

bool PrintPreview::printRange(int from, int to)
{
    const std::string error = forms::PageRangeError(from, to, nav_.pageCount());
    if (!error.empty()) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, nullptr, "%s", error.c_str());
        return false;
    }
    // The user's page is remembered around the job, so the window still matches the form whatever
    // the job does to PageIndex.
    const int shown = form_->PageIndex;
    // The user's numbers count from 1 and the job's from 0: pages 2 to 4 are passed as 1 and 3.
    const bool ok = form_->Info->printWithFranking([&] { return forms::DoPrint(form_, from - 1, to - 1); }) != 0;
    form_->PageIndex = shown;
    return ok;
}

void PrintPreview::printAll()
{
    // Nothing is printed yet; RunPrintPreview reads this flag once the window has closed.
    print_ = true;
    accept();
}

void PrintPreview::askGoTo()
{
    std::vector<int> values{page() + 1};
    const int count = nav_.pageCount();
    // The same check as in goToPage runs inside the dialog, so a wrong number keeps it open for
    // another try.
    if (askPages(this, QStringLiteral("Gehe zu"), {QStringLiteral("Seitenzahl eingeben:")}, values, count,
                 [count](const std::vector<int>& v) { return forms::GoToPageError(v[0], count); }))
        goToPage(values[0]);
}

void PrintPreview::askRange()
{
    const int count = nav_.pageCount();
    std::vector<int> values{1, count};
    if (askPages(this, QStringLiteral("Seitenauswahl"), {QStringLiteral("&Von"), QStringLiteral("&Bis")}, values, count,
                 [count](const std::vector<int>& v) { return forms::PageRangeError(v[0], v[1], count); }))
        printRange(values[0], values[1]);
}

void PrintPreview::zoomAt(bool in, QPointF where)
{
    // Must be read before zooming, because refresh replaces the pixmap it is measured from.
    const QSize before = pageSize();
    if (!(in ? zoomIn() : zoomOut()) || before.isEmpty()) return;
    // The clicked point keeps its relative place on the page.
    const QSize after = pageSize();
    QScrollBar* h = scroll_->horizontalScrollBar();
    QScrollBar* v = scroll_->verticalScrollBar();
    // A click at x 100 on a page 400 wide, with a bar running from 0 to 800, sets the bar to 200.
    // A click on the frame or shadow can come out slightly past the end, where setValue clamps it.
    h->setValue(h->minimum() + int(where.x() * (h->maximum() - h->minimum()) / before.width()));
    v->setValue(v->minimum() + int(where.y() * (v->maximum() - v->minimum()) / before.height()));
    (void)after;
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QSize shown = view_->pixmap().size();
        // A label 1000 wide with a pixmap of 603 puts the page's left edge at 198.5. Clicks beside
        // the page fall outside the test below and go on to the base class.
        const QPointF origin((view_->width() - shown.width()) / 2.0, (view_->height() - shown.height()) / 2.0);
        const QPointF where = e->position() - origin;
        if (where.x() >= 0 && where.y() >= 0 && where.x() < shown.width() && where.y() < shown.height()) {
            if (e->button() == Qt::LeftButton) zoomAt(true, where);
            // At zoom 0 a right click does nothing, but it still counts as handled.
            if (e->button() == Qt::RightButton && zoom() > 0) zoomAt(false, where);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreview::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    // Taken before QDialog sees the key, which would otherwise press its default button. Keys that
    // match no case, or lack their modifier, go to QDialog, so Escape still closes the window.
    case Qt::Key_Enter: printAll(); return;
    case Qt::Key_PageUp: if (shift) { previousPage(); return; } break;
    case Qt::Key_PageDown: if (shift) { nextPage(); return; } break;
    case Qt::Key_Home: if (shift) { firstPage(); return; } break;
    case Qt::Key_End: if (shift) { lastPage(); return; } break;
    case Qt::Key_G: if (mods & Qt::ControlModifier) { askGoTo(); return; } break;
    case Qt::Key_V: if (mods & Qt::AltModifier) { toggleZoom(); return; } break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The page size depends on the viewport, so a new window size needs a new rendering.
    refresh();
}

int RunPrintPreview(HFORM form)
{
    PrintPreview preview(form);
    if (g_previewDriver) {
        // The window is shown first so that the driver works with a laid-out viewport, and closed
        // before the print flag is read.
        preview.show();
        g_previewDriver(preview);
        preview.close();
    } else {
        preview.exec();
    }
    // Printed from the preview, a postage imprint is bought as for a print.
    return preview.printRequested() ? form->Info->printWithFranking([form] { return forms::DoPrint(form, 0, -1); }) : 0;
}

void SetPrintPreviewDriver(std::function<void(PrintPreview&)> driver) { g_previewDriver = std::move(driver); }

}  // namespace qvx
