#pragma once
// The chart dialog "GrafikDlg": shows a chart data set (chart_data.h) as
// bars, 3D bars (in front of or behind each other), lines or strips, with
// or without lines at the axes, copies the chart to the clipboard and prints
// it through the form "Grafik" of KtUtils (QVXPrintGraphicEx, which the
// other chart dialogs of the suite print through as well).
//
// A caller that pages through its data gives a step function: the dialog's
// items 10 (forward) and 11 (back) call it, and it refills the data set
// (GraphResetData, GraphAddPoint) and returns nonzero to have it shown
// again. A data set keeps its handle while it grows, so the step function
// refills the set the dialog shows; the set it hands out is taken only when
// the dialog was opened without one.
#include <memory>

#include "KtUtils/chart_data.h"
#include "forms/form.h"
#include "win/types.h"

// forward: 1 for item 10, 0 for item 11; *data may receive a data set.
using GRAPHSTEPPROC = BOOL (*)(int forward, HGRAPHDATA* data, LPARAM user);

// DoGrafikDlgEx with 3D bars.
int DoGrafikDlg(HWND mainWindow, HGRAPHDATA data, GRAPHSTEPPROC step, LPARAM user);
// Runs the chart dialog with the chart kind (qvx::ChartKind) and no axis
// lines. 1 when the dialog ran; 0 when it cannot be opened, or when there
// are no points and no step function (the dialog then closes at once).
int DoGrafikDlgEx(HWND mainWindow, HGRAPHDATA data, GRAPHSTEPPROC step, LPARAM user, int kind);

// Prints the chart of a chart control on one page of the form "Grafik",
// with the title above it (none: no title). A form that cannot be opened
// ends the print (the form runtime reports it). Always 1.
int QVXPrintGraphic(HWND mainWindow, HWND chart);
int QVXPrintGraphicEx(HWND mainWindow, HWND chart, const char* title);

namespace ktutils {

// The drawn chart of a chart control as a picture for a form's picture
// slot (a JPEG of the control's size); null when nothing is drawn.
std::unique_ptr<qvx::forms::Picture> ChartPrintPicture(HWND chart);

}  // namespace ktutils
