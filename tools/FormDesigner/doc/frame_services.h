#pragma once
// The services of the designer's frame that concern the window and the
// machine rather than the form: the form's five standard fonts from the
// settings, the window placement kept between runs, the plug-in commands
// other parts of the suite hook into the "Extras" menu, the change
// protocol and the question on closing. No Qt: the frame hands in what it
// has and shows the results.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace qvx::designer {

class FormDoc;

// One standard font: face, height in tenths of a point, weight and the two
// style flags; every member 0 (empty face) when it is cleared.
struct StandardFont {
    std::string face;
    int height = 0;
    int weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;

    bool operator==(const StandardFont&) const = default;
    bool cleared() const { return *this == StandardFont{}; }
};
// "Hintergrundschrift" (0) and "Schrift 1" to "Schrift 4".
using StandardFonts = std::array<StandardFont, 5>;

// Reads "Font0" to "Font4" from the key of the form below the form-settings
// key, a value missing there from the form-settings key itself. A value
// without ";" or with numbers that do not convert ends the reading: that
// font is left as far as it was read, the later ones keep their values.
// The form-settings key may be given with the suite's root in front.
void LoadStandardFonts(StandardFonts& fonts, const std::string& formSettingsKey, const std::string& formName);

// Reads a font text ("Arial;120;700;1;0": face, then up to four numbers)
// into the font; false when it has no ";" (font untouched) or a number does
// not convert (the face is taken, the numbers stay).
bool ParseStandardFont(const std::string& text, StandardFont& font);
// What the print runtime prints for a standard font the settings lack.
StandardFont RuntimeDefaultFont();

// The font text of a standard font ("Arial;120;700;1;0"); the reverse of
// what LoadStandardFonts reads.
std::string StandardFontText(const StandardFont& font);

// The window placement in the program's settings.
enum ShowMode { kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3 };
struct Placement {
    int showMode = kShowMaximized;
    int left = 0, top = 0, right = 100, bottom = 100;  // the normal window's screen edges
};
// The stored placement; a show mode other than 1, 2 or 3 reads as 3, the
// edges are read only for show mode 1.
Placement ReadPlacement();
// Writes the show mode and, for a normal window, its edges (a maximised or
// minimised window leaves the stored edges alone).
void WritePlacement(const Placement& placement);

// Plug-ins: each string value of the program's key "PlugIns" names a
// module of the suite and the number of its entry ("Modul;2"). Only modules
// registered in this program by name are taken (never a library loaded
// from a path): the entry is the module's export "#<number>".
using PLUGINPROC = void (*)(HWND frame, const char* libraryPath, const char* formName);
inline constexpr unsigned kFirstPlugInCommand = 32222;
inline constexpr unsigned kLastPlugInCommand = 32226;  // the commands served
struct PlugIn {
    std::string name;  // the value's name: the menu item's text
    unsigned commandId = 0;
    PLUGINPROC entry = nullptr;
};
// The plug-ins in the order of the values; a value without ";", naming a
// module that is not registered or an entry it does not export is skipped.
std::vector<PlugIn> FindPlugIns();
// Whether plug-in commands can be chosen: a form is open with its library.
bool PlugInsEnabled(const FormDoc* doc);
// Calls the plug-in of the command with the frame, the form library (the
// global one in global mode) and the form; false when nothing was called
// (no document, a command no plug-in has or no handler serves).
bool RunPlugIn(const std::vector<PlugIn>& plugins, unsigned commandId, const FormDoc* doc, HWND frame);

// The change protocol: the database library's protocol function, looked up
// on the first text and kept. Texts are dropped (result 0) while the
// library or its function is not there.
class ProtocolWriter {
public:
    int Write(HWND window, const std::string& text);

private:
    BOOL (*entry_)(HWND, const char*) = nullptr;
};

// Asked when the frame is to close: a changed form is offered for saving;
// false (the frame stays open) when the user cancels or the form could
// not be saved.
bool QueryCloseFrame(FormDoc* doc);

}  // namespace qvx::designer
