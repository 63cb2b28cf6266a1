#pragma once
// The frame's window services on the Qt frame: the placement restored at
// the start and saved when the frame goes, the mark that lets other
// programs find a running designer, and the plug-in items of "Extras".
#include <functional>
#include <vector>

#include "FormDesigner/doc/frame_services.h"

class QMainWindow;
class QMenu;

namespace qvx::designer {

// The dynamic property set on the frame while it exists.
inline constexpr char kDesignerWindowProperty[] = "PropFormDesigner";

// Marks the frame and, for a normal window, moves it to the stored
// rectangle; the show mode to show the frame with.
int RestorePlacement(QMainWindow* frame);
// Writes the frame's show mode (and its rectangle when normal) and removes
// the mark.
void SavePlacement(QMainWindow* frame);

// Appends one separator and an item per plug-in to the menu; an item whose
// command no handler serves stays disabled, the others are enabled while
// `enabled` answers true. `run` gets the chosen command.
void AddPlugInItems(QMenu* extras, const std::vector<PlugIn>& plugins, std::function<bool()> enabled,
                    std::function<void(unsigned)> run);

}  // namespace qvx::designer
