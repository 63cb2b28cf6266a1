#pragma once
// Behaviour of the frame's bars: a box of the format bar takes Enter as
// choosing its current entry, a tool bar laid out vertically hides its
// boxes, and a docking tree bar keeps its sizes in the program's settings.
#include <string>

class QComboBox;
class QDockWidget;
class QToolBar;

namespace qvx::designer {

// Enter in the box emits activated() with the current entry, as choosing it does.
void ConfirmWithEnter(QComboBox* combo);
// Docked vertically the bar hides the boxes it holds; horizontally it shows them again.
void HideBoxesWhenVertical(QToolBar* bar);
// Gives the bar its stored docked or floating size and stores the sizes
// whenever the bar is resized.
void KeepDockSizes(QDockWidget* dock, const std::string& section);

}  // namespace qvx::designer
