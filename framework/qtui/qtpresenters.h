#pragma once
// Qt views of the run time's message boxes, progress windows, wait cursor,
// file dialogs and the clipboard of exports. The run time presents through
// its presenter interfaces; InstallQtPresenters puts these Qt ones in place
// (a QApplication must exist) and RemoveQtPresenters returns to the headless
// ones.
#include <functional>
#include <string>

#include "utils/msgbox.h"
#include "win/types.h"

class QTranslator;
class QWidget;

namespace qvx {

void InstallQtPresenters();
void RemoveQtPresenters();

// Qt's own German texts for its dialogs (colour, file, font, print) and
// buttons, from Qt's translations folder: the translator installed on the
// application (which owns it), or null when they are not there.
QTranslator* InstallQtGermanTranslations();

// Finds the widget that shows a window handle, as parent of the boxes; the
// host installs it. Without one (or when it gives null) the active window is
// the parent.
void SetQtOwnerResolver(std::function<QWidget*(HWND)> resolver);

// The message text as rich text: one paragraph per line with its alignment,
// strong text bold, variable text italic, everything else escaped.
std::string messageLayoutHtml(const MsgLayout& layout);

}  // namespace qvx
