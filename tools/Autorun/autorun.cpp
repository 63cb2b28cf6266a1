/*
 * Turns the settings file into a layout, pages of items and the actions behind them. Menu keeps
 * the file in ini_: openPage pushes a section and fills items_ from it, and activate either moves
 * between pages or hands the item's section to runActions, which reaches the system through the
 * Shell it is given. pages_ and statusStack_ grow and shrink together, and openPage has to run
 * before pageStatus, which reads the top of the stack. The free functions keep no state, so paths,
 * colours, geometry and the picture check work without a window.
 */
#include "Autorun/autorun.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "utils/strings.h"
#include "win/text.h"

namespace qvx::autorun {
namespace {

constexpr char kRoot[] = "PageRoot";
constexpr char kBack[] = "PageBack";
constexpr char kSettings[] = "Autorun";
constexpr char kWorkingDir[] = "<AutorunWorkingDir>";

// A profile text cut to what the reader's buffer held.
std::string cut(std::string text, std::size_t chars) { return std::string(utf8Left(text, chars)); }

// A missing key and an empty one both give an empty text here; callers that must tell them apart
// ask ini.get without a default first.
std::string value(const ProfileFile& ini, const std::string& section, const char* key, std::size_t chars = 255)
{
    return cut(ini.get(section, key, ""), chars);
}

bool yes(std::string_view text)
{
    for (const char* word : {"Ja", "J", "Yes", "Y", "True"})
        if (equalNoCaseAscii(text, word)) return true;
    return false;
}

// Numbering starts at 1 and ends at the first missing key: with Item1 and Item3 but no Item2, just
// the section named by Item1 is returned.
std::vector<std::string> itemSections(const ProfileFile& ini, const std::string& section)
{
    std::vector<std::string> items;
    for (int n = 1;; ++n) {
        std::optional<std::string> item = ini.get(section, "Item" + std::to_string(n));
        if (!item) return items;
        items.push_back(cut(*item, 511));
    }
}

}  // namespace

std::string ProgramFolder(std::string_view programPath)
{
    const std::size_t slash = programPath.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(programPath.substr(0, slash));
}

std::string FindAutorunIni(const std::string& folder)
{
    for (const char* name : {"/Autorun.ini", "/Autorun/Autorun.ini"}) {
        const std::string path = folder + name;
        if (std::ifstream(path)) return path;
    }
    return {};
}

std::string ResolvePath(std::string_view value, const std::string& folder)
{
    std::string out;
    if (value.empty()) return out;
    // The network form is tested before the single leading backslash, which would otherwise put
    // "\\server" behind the folder.
    const bool network = value.size() >= 2 && value[0] == '\\' && value[1] == '\\';
    if (network || value[0] == '.')
        out = value;
    else if (value[0] == '\\' || value[0] == '/')
        out = folder + std::string(value);
    else
        out = folder + "/" + std::string(value);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

Rgb ParseColour(std::string_view text)
{
    const std::string s(text);
    // With no first comma, second also becomes npos, so a plain number skips the triple.
    const std::size_t first = s.find(','), second = first == std::string::npos ? first : s.find(',', first + 1);
    if (second != std::string::npos) {
        const int r = std::atoi(s.c_str()), g = std::atoi(s.c_str() + first + 1), b = std::atoi(s.c_str() + second + 1);
        const auto inRange = [](int v) { return v >= 0 && v <= 255; };
        if (inRange(r) && inRange(g) && inRange(b)) return {r, g, b};
    }
    // atol stops at the first comma, so "0,300,0", refused as a triple, is read as 0 and gives
    // black. For "16711680" (0xFF0000) the low two bytes are 0 and the third is 255, which is
    // blue.
    const long colour = std::atol(s.c_str());
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

Layout ReadLayout(const ProfileFile& ini, const std::string& folder)
{
    Layout l;
    l.title = value(ini, kSettings, "Title");
    if (l.title.empty()) l.title = "Autorun";
    l.bitmap = ResolvePath(value(ini, kSettings, "Bitmap", 259), folder);
    if (auto c = ini.get(kSettings, "BackColor")) l.back = ParseColour(*c);
    if (auto c = ini.get(kSettings, "TextColor")) l.text = ParseColour(*c);
    l.heightBitmap = int(ini.getInt(kSettings, "HeightBitmap", 200));
    if (l.heightBitmap < 0) l.heightBitmap = 200;
    // Up to four root items get one height, five or more get double. This is just the default: a
    // HeightPage of 0 or more replaces it below, while a negative or missing one leaves it.
    l.heightPage = itemSections(ini, kRoot).size() < 5 ? 70 : 140;
    if (long h = ini.getInt(kSettings, "HeightPage", -1); h >= 0) l.heightPage = int(h);
    if (long h = ini.getInt(kSettings, "HeightStatusText", -1); h >= 0) l.heightStatus = int(h);
    l.sound = value(ini, kSettings, "Sound", 259);
    return l;
}

Geometry ComputeGeometry(const Layout& layout, int pictureWidth, int pictureHeight)
{
    Geometry g;
    g.width = std::max(400, pictureWidth);
    g.pictureLeft = pictureWidth > 400 ? 0 : (400 - pictureWidth) / 2;
    g.pictureArea = std::max(layout.heightBitmap, pictureHeight);
    // A picture lower than its area is centred: 120 in an area of 200 starts at 40. A higher one
    // has already stretched the area and starts at 0, which also moves the list and the status
    // line down.
    g.pictureTop = pictureHeight > layout.heightBitmap ? 0 : (g.pictureArea - pictureHeight) / 2;
    g.height = layout.heightPage + layout.heightStatus + g.pictureArea + 10;
    g.listTop = g.pictureArea;
    g.statusLeft = 10;
    g.statusTop = g.pictureArea + layout.heightPage;
    g.statusWidth = g.width - 20;
    return g;
}

Icon IconFor(std::string_view image, const std::string& folder)
{
    // Indexed by the "Image" number minus one, and not in ascending order: 3 gives 143 and 4 gives
    // 142.
    static const int builtIn[] = {130, 134, 143, 142, 139, 140, 141, 144, 145, 146, 148};
    if (image.empty()) return {kProgramIcon, {}};
    const std::string text(image);
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() && n > 0) return {n <= 11 ? builtIn[n - 1] : kProgramIcon, {}};
    // The resource stays the program icon, so the window has something to show when the file gives
    // no picture.
    return {kProgramIcon, ResolvePath(text, folder)};
}

std::vector<std::string> SplitParameters(std::string_view text, const std::string& folder)
{
    std::string s(text);
    // The search goes on behind the inserted folder, so a folder that itself contains the
    // placeholder can't be replaced again without end. Replacing before splitting means a folder
    // with blanks stays one argument just where double quotes surround it.
    for (std::size_t at = s.find(kWorkingDir); at != std::string::npos;
         at = s.find(kWorkingDir, at + folder.size()))
        s.replace(at, std::strlen(kWorkingDir), folder);
    std::vector<std::string> args;
    std::string current;
    // any marks that an argument has begun, even with no characters yet: "" yields an empty
    // argument, while a run of blanks yields none.
    bool quoted = false, any = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

// Members are initialised in the order of their declaration, so ini_ and folder_ must stay
// declared before layout_, which is read from them after the parameters have been moved away.
Menu::Menu(ProfileFile ini, std::string folder)
    : ini_(std::move(ini)), folder_(std::move(folder)), layout_(ReadLayout(ini_, folder_))
{
}

void Menu::openPage(const std::string& section)
{
    items_.clear();
    pages_.push_back(section);
    statusStack_.push_back(value(ini_, section, "StatusText"));
    // The section is already pushed here, so the first page has size 1 and gets no back item; on
    // deeper pages the back item is at index 0.
    if (pages_.size() > 1) {
        Item back;
        back.back = true;
        back.section = kBack;
        back.text = value(ini_, kBack, "Text");
        if (!ini_.get(kBack, "Text")) back.text = "Zurück";
        back.statusText = ini_.get(kBack, "StatusText") ? value(ini_, kBack, "StatusText") : "zurück zur vorherigen Seite";
        back.icon = ini_.get(kBack, "Image") ? IconFor(value(ini_, kBack, "Image"), folder_) : Icon{kBackIcon, {}};
        items_.push_back(back);
    }
    for (const std::string& name : itemSections(ini_, section)) {
        Item item;
        item.section = name;
        item.text = ini_.get(name, "Text") ? value(ini_, name, "Text") : "<Text missing>";
        item.statusText = value(ini_, name, "StatusText");
        item.icon = IconFor(value(ini_, name, "Image", 259), folder_);
        items_.push_back(item);
    }
}

std::string Menu::status(std::optional<std::size_t> selected) const
{
    if (selected && *selected < items_.size()) return items_[*selected].statusText;
    return pageStatus();
}

bool Menu::activate(std::size_t index, Shell& shell)
{
    if (index >= items_.size()) return false;
    // A copy is needed: openPage clears items_ first, and a reference to the item's section would
    // dangle.
    const Item item = items_[index];
    if (item.back) {
        // The current page and then the previous one are popped, because openPage pushes the
        // previous one again: depth 2 goes to 0 and back to 1. A back item exists only above depth
        // 1, so pages_.back() is valid after the first pop.
        pages_.pop_back(), statusStack_.pop_back();
        const std::string previous = pages_.back();
        pages_.pop_back(), statusStack_.pop_back();
        openPage(previous);
        return false;
    }
    // A section with Item1 counts as a page, and action keys in it are not run.
    if (ini_.get(item.section, "Item1")) {
        openPage(item.section);
        return false;
    }
    return runActions(item.section, shell);
}

// NoAssocInfo takes precedence over the question, which is asked only if NoAssocApp names a
// program to run. An alternative file is applied in either case and written into the caller's
// file; without one, a retry uses the same file after the program has ended.
bool Menu::withoutAssociation(const std::string& section, Shell& shell, std::string& file, bool closeAfter)
{
    bool programEnded = false;
    if (auto info = ini_.get(section, "NoAssocInfo")) {
        shell.information(layout_.title, *info);
    } else if (auto question = ini_.get(section, "NoAssocQuestion"); question && ini_.get(section, "NoAssocApp")) {
        if (shell.question(layout_.title, *question)) {
            shell.minimise(true);
            programEnded = shell.runAndWait(ResolvePath(value(ini_, section, "NoAssocApp", 259), folder_));
            // With CloseAutorun set the window stays minimised, since it is about to close.
            if (!closeAfter) shell.minimise(false);
        }
    }
    bool alternative = false;
    if (auto other = ini_.get(section, "NoAssocAlternative"); other && !other->empty()) {
        file = ResolvePath(*other, folder_);
        alternative = true;
    }
    // The user may have closed the window while the program ran; then nothing more is opened.
    return (alternative || programEnded) && !shell.closeRequested();
}

bool Menu::runActions(const std::string& section, Shell& shell)
{
    const bool closeAfter = yes(ini_.get(section, "CloseAutorun", ""));
    bool acted = false;
    if (auto info = ini_.get(section, "Infobox")) {
        shell.information(layout_.title, *info);
        acted = true;
    }
    if (std::string file = ResolvePath(value(ini_, section, "Open", 259), folder_); !file.empty()) {
        const auto params = SplitParameters(value(ini_, section, "Parameters", 519), folder_);
        const bool maximised = equalNoCaseAscii(ini_.get(section, "Show", "Normal"), "Maximized");
        // The retry happens at most once, and its result is not looked at. Other failure numbers
        // lead to no retry and still count as an action.
        if (shell.open(file, params, maximised) == Shell::kNoAssociation &&
            withoutAssociation(section, shell, file, closeAfter))
            shell.open(file, params, maximised);
        acted = true;
    }
    if (std::string file = ResolvePath(value(ini_, section, "Print", 259), folder_); !file.empty()) {
        if (shell.print(file) == Shell::kNoAssociation && withoutAssociation(section, shell, file, closeAfter))
            shell.print(file);
        acted = true;
    }
    // An information text, an open and a print may all run for one item, but a folder is shown
    // only when none of them was named.
    if (!acted) {
        if (std::string path = ResolvePath(value(ini_, section, "Explore", 259), folder_); !path.empty()) {
            shell.explore(path, false);
            acted = true;
        } else if (std::string folder = ResolvePath(value(ini_, section, "Explorer", 259), folder_); !folder.empty()) {
            shell.explore(folder, true);
            acted = true;
        }
    }
    // An item with no action at all ends the program, which is how a plain "quit" entry is
    // written.
    return closeAfter || !acted;
}

std::optional<BmpInfo> CheckBmp(const std::string& b)
{
    const auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8; };
    const auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    // The size is tested first, because the header fields read below lie within these 54 bytes.
    if (b.size() < 14 + 40 || b[0] != 'B' || b[1] != 'M' || u32(14) != 40) return std::nullopt;
    BmpInfo info;
    info.width = std::int32_t(u32(18));
    info.height = std::abs(std::int32_t(u32(22)));
    info.bitsPerPixel = int(u16(28));
    info.colours = int(u32(46));
    if (info.colours == 0 && info.bitsPerPixel <= 8) info.colours = info.bitsPerPixel == 1 ? 2 : info.bitsPerPixel == 4 ? 16 : 256;
    if (info.width <= 0 || info.height <= 0 || info.colours > 256) return std::nullopt;
    std::uint64_t image = u32(34);
    // A stored image size of 0 is replaced by the computed one. Rows are padded to 4 bytes: 10
    // pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 words, so 32 bytes a row.
    if (image == 0) image = std::uint64_t((std::uint64_t(info.width) * info.bitsPerPixel + 31) / 32 * 4) * info.height;
    if (14 + 40 + std::uint64_t(info.colours) * 4 + image > b.size()) return std::nullopt;
    return info;
}

}  // namespace qvx::autorun
