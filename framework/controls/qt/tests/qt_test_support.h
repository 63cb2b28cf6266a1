#pragma once
// Helpers the Qt control tests share: letting posted messages and Qt events
// run, and where pictures go.
#include <QApplication>
#include <QString>
#include <QWidget>

#include "testing/test_dir.h"
#include "controls/control.h"

namespace qvx::testing {

// Runs posted window messages and Qt events until both have settled.
inline void Settle()
{
    for (int i = 0; i < 5; ++i) {
        DispatchPostedMessages();
        QApplication::processEvents();
    }
}

// Shows a window as the active one, its events run.
inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::processEvents();
}

// A picture's file in the tests' scratch folder.
inline QString PictureFile(const char* name) { return QString::fromStdString(TestTmpPath(name)); }

}  // namespace qvx::testing
