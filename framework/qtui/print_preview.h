#pragma once
// The print preview of a job: its pages one at a time, four zoom levels,
// paging, a page to go to, printing all pages or a range. Every command is
// a member too, so that tests drive the window without a screen.
#include <functional>

#include <QDialog>
#include <QImage>

#include "forms/form.h"
#include "forms/preview_state.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace qvx {

class PrintPreview : public QDialog {
public:
    explicit PrintPreview(HFORM form, QWidget* parent = nullptr);
    ~PrintPreview() override;

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // 1-based; a number outside the job shows the message and changes
    // nothing (false).
    bool goToPage(int number);
    void toggleZoom();
    bool zoomIn();  // false (and a beep) at the last level
    bool zoomOut();
    // Prints pages from..to (1-based) at once; the preview stays open. A
    // range outside the job shows the message and prints nothing.
    bool printRange(int from, int to);
    // Closes the preview; the job is printed after it closed.
    void printAll();
    bool printRequested() const { return print_; }

    int page() const { return nav_.page(); }
    int zoom() const { return nav_.zoom(); }
    QString statusText() const;
    QToolBar* toolBar() const { return tools_; }
    QSize pageSize() const;  // of the page as shown

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void refresh();
    void zoomAt(bool in, QPointF where);
    void askGoTo();
    void askRange();

    HFORM form_;
    forms::PreviewNavigator nav_;
    QToolBar* tools_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* zoomAction_ = nullptr;
    bool print_ = false;
};

// Draws a page of the job into an image of that size (white paper).
QImage RenderFormPage(HFORM form, int pageIndex, QSize size);

// Shows the preview of the job (maximised or where it was left) and prints
// when the user asked for it: the result of the print, else 0.
int RunPrintPreview(HFORM form);
// Tests: instead of waiting for the user, the driver gets the shown
// preview and works its commands.
void SetPrintPreviewDriver(std::function<void(PrintPreview&)> driver);

}  // namespace qvx
