#pragma once
// Small services of the control library: drag-and-drop names of windows,
// the shared palette from a RIFF palette resource, and the geometry of the
// drawing routines (rules, marks, frames, placeable metafiles) that the
// screen side paints.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "controls/control_types.h"

// Drag-and-drop identifier of a window (an atom of its name in property
// 1014). Nonzero on success.
int SetDragDropID(HWND hwnd, const char* name);
// 1 when the window had one (now removed), else 0.
int RemoveDragDropID(HWND hwnd);
// 1 when the window's identifier is the one of that name.
int CheckDragDropID(HWND hwnd, const char* name);

// Takes the shared palette from an RCDATA resource holding a RIFF palette;
// a missing or different resource keeps the previous one. 1 when a shared
// palette exists afterwards.
int SetQVXPalette(HINSTANCE module, const char* resourceName);
void DelQVXPalette();

namespace qvx {

// RGB entries of a RIFF palette ("RIFF", size, "PAL data", chunk size,
// version 0x0300, count, 4 bytes per entry); null when the bytes are no
// complete palette.
struct PaletteEntry {
    std::uint8_t red, green, blue, flags;
};
std::optional<std::vector<PaletteEntry>> ReadRiffPalette(std::span<const std::uint8_t> data);
// The shared palette, or null.
const std::vector<PaletteEntry>* SharedPalette();

// The name an atom stands for; empty when it is none.
std::string_view AtomName(std::uintptr_t atom);


// One black rule of DrawLine.
struct RuleLine {
    int x1, y1, x2, y2;
    int width;     // 1 or 2 pixels
    int penStyle;  // the system's pen styles: 0 solid, 1 dash, 2 dot, ...
    bool operator==(const RuleLine&) const = default;
};
// The rules of DrawLine: horizontal flags (pairs of bits for the top line,
// a middle line and the bottom line; the low bit of a pair a 1-pixel pen,
// the high bit alone a 2-pixel pen), vertical flags the same for left,
// middle and right.
std::vector<RuleLine> RuleLines(const Rect& r, int hFlags, int hPen, int vFlags, int vPen);

// The "WingDings" character of a mark number; 0 for nothing to draw.
char MarkCharacter(int mark);

// Frame kinds of statics, pop-ups and viewers.
enum FrameKind : int {
    FRAME_NONE = 0,
    FRAME_RAISED = 1,
    FRAME_SUNKEN = 2,
    FRAME_ETCHED = 3,
    FRAME_BUMP = 4,
    FRAME_RAISED_MONO = 5,
    FRAME_WHITELINE = 6,
};

// A placeable metafile: bounding box from the 22-byte header and the
// metafile bits behind it; null without the key 0x9AC6CDD7 or when the
// header's size runs past the data.
struct PlaceableMetafile {
    Rect box;
    std::span<const std::uint8_t> bits;
};
std::optional<PlaceableMetafile> ReadPlaceableMetafile(std::span<const std::uint8_t> data);

}  // namespace qvx
