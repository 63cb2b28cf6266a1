#pragma once
// The CD start program: a menu of large icons with captions and a status
// line, laid out and filled from "Autorun.ini" beside the program. Items
// open files or folders, print files, show information texts or lead to
// sub-pages; a back item returns to the previous page. What an item starts
// is named in that file and started as an argument list, never through a
// shell. This part holds the settings, the page stack and the activation of
// items; the window draws them (autorun_window.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/profile_file.h"

namespace qvx::autorun {

// The folder of the program file (the path cut at its last slash).
std::string ProgramFolder(std::string_view programPath);
// "Autorun.ini" in the program folder, else "Autorun/Autorun.ini" there;
// empty when neither can be read.
std::string FindAutorunIni(const std::string& folder);
// A path of the settings as the program folder makes it: "\\..." and "."
// unchanged, "\x" or "/x" behind the folder, anything else behind the
// folder and a slash; empty stays empty. Backslashes become slashes.
std::string ResolvePath(std::string_view value, const std::string& folder);

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};
// "r,g,b" (each 0 to 255) or a colour value as a number (0x00BBGGRR); a
// triple out of range is read as a number.
Rgb ParseColour(std::string_view text);

struct Layout {
    std::string title = "Autorun";
    std::string bitmap;  // resolved path, empty: none
    Rgb back{255, 255, 255};
    Rgb text{0, 0, 0};
    int heightBitmap = 200;
    int heightPage = 70;
    int heightStatus = 28;
    std::string sound;
};
Layout ReadLayout(const ProfileFile& ini, const std::string& folder);

// Window geometry from the layout and the picture's size (0 x 0: none).
struct Geometry {
    int width = 400, height = 0;
    int pictureLeft = 0, pictureTop = 0, pictureArea = 0;
    int listTop = 0, statusLeft = 10, statusTop = 0, statusWidth = 380;
};
Geometry ComputeGeometry(const Layout& layout, int pictureWidth, int pictureHeight);

// Icons: a built-in icon by resource number, or an icon file.
struct Icon {
    int resource = 0;   // 128 the program icon, 130 ... 148 the built-in ones
    std::string file;   // an icon file (loaded by the window; 128 when it fails)
    bool operator==(const Icon&) const = default;
};
inline constexpr int kProgramIcon = 128;
inline constexpr int kBackIcon = 135;
// The icon of an "Image" value: 1 to 11 the built-in ones, another positive
// number the program icon, anything else an icon file beside the program.
Icon IconFor(std::string_view image, const std::string& folder);

struct Item {
    std::string section;
    std::string text;
    std::string statusText;
    Icon icon;
    bool back = false;
};

// What the items ask of the system. Results follow the shell's: 0 done,
// kNoAssociation when no program takes the file, another number a failure.
class Shell {
public:
    static constexpr int kNoAssociation = 31;
    virtual ~Shell() = default;
    virtual int open(const std::string& file, const std::vector<std::string>& parameters, bool maximised) = 0;
    virtual int print(const std::string& file) = 0;
    virtual int explore(const std::string& path, bool explorer) = 0;
    // Runs the program and waits for it, keeping the window alive; true
    // when it ended normally.
    virtual bool runAndWait(const std::string& program) = 0;
    virtual void information(const std::string& caption, const std::string& text) = 0;
    virtual bool question(const std::string& caption, const std::string& text) = 0;
    // The window is minimised while a program runs and shown again after.
    virtual void minimise(bool minimised) = 0;
    // True once the user asked to close the window.
    virtual bool closeRequested() const = 0;
};

// The parameters of "Parameters" as an argument list: blanks separate,
// double quotes group; "<AutorunWorkingDir>" is replaced by the folder.
std::vector<std::string> SplitParameters(std::string_view text, const std::string& folder);

class Menu {
public:
    Menu(ProfileFile ini, std::string folder);

    // Empties the item list and opens the page of that section on top of
    // the stack.
    void openPage(const std::string& section);
    const std::vector<Item>& items() const { return items_; }
    const std::string& pageStatus() const { return statusStack_.back(); }
    std::size_t depth() const { return pages_.size(); }
    const Layout& layout() const { return layout_; }
    // The status line for a selected item (none: the page's own).
    std::string status(std::optional<std::size_t> selected) const;

    // Activates an item: the back item returns to the previous page, an
    // item with its own items opens them, any other runs its actions.
    // True when the program is to end.
    bool activate(std::size_t index, Shell& shell);

private:
    bool runActions(const std::string& section, Shell& shell);
    // The file of an Open or Print that found no program: true to try again
    // (with `file` changed when an alternative is named).
    bool withoutAssociation(const std::string& section, Shell& shell, std::string& file, bool closeAfter);

    ProfileFile ini_;
    std::string folder_;
    Layout layout_;
    std::vector<std::string> pages_, statusStack_;
    std::vector<Item> items_;
};

// Checks a BMP file as the picture reader does: the file header "BM", a
// 40-byte info header, its colour table and image. The picture's size, or
// nothing ("Read error").
struct BmpInfo {
    int width = 0, height = 0, bitsPerPixel = 0, colours = 0;
};
std::optional<BmpInfo> CheckBmp(const std::string& bytes);

}  // namespace qvx::autorun
