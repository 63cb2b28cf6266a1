#pragma once
// The text file viewer "QVXView32" (class code 22): shows a text file read
// only, line by line, with tabs expanded and both scroll bars, without
// loading it into memory: it keeps the offsets of the line starts and
// reads the lines it shows from the file when it paints.
//
// Format text: "$B" and a frame letter (u 1, 3/d 2, 1 3, 2 4, s 5, w 6,
// g 7; other letters leave it), "$F" and a file name, optionally in
// "[" "]" (the name runs to the next "$" or "]"; an empty name opens
// nothing), "$S" with f (fixed font) or v (shared variable font). Any other
// letter after "$" makes the text invalid; so does a file that cannot be
// opened or indexed. At creation an invalid text leaves the viewer without
// state: it shows nothing.
//
// Files are UTF-8 or Windows-1252: a file whose bytes are valid UTF-8 is
// read as UTF-8, any other as Windows-1252.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/listview_common.h"

inline constexpr const char* kTextViewerClassName = qvx::kTextViewerClass.name;

// Scroll-bar codes of WM_HSCROLL and WM_VSCROLL (low word of wParam; the
// high word carries the thumb position).
enum : WORD {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
};

namespace qvx {

// The lines of a text file: offsets of the line starts, read block by block.
class TextFileIndex {
public:
    TextFileIndex() = default;
    ~TextFileIndex();
    TextFileIndex(const TextFileIndex&) = delete;
    TextFileIndex& operator=(const TextFileIndex&) = delete;

    // Opens and indexes the file; false (nothing open) when it cannot be
    // opened or read.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    int lineCount() const { return static_cast<int>(starts_.size()); }
    int longestLine() const { return longest_; }  // characters
    bool utf8() const { return utf8_; }
    // A line as UTF-8 without its line end, at most kMaxLine characters,
    // tabs expanded to the next multiple of 8 columns. Empty when the line
    // does not exist or cannot be read.
    std::string line(int index) const;

    static constexpr int kMaxLine = 1024;

private:
    std::FILE* file_ = nullptr;
    std::vector<std::uint64_t> starts_;  // one per line; the file's end follows
    std::uint64_t end_ = 0;
    int longest_ = 0;
    bool utf8_ = true;
};

class TextViewer : public Control {
public:
    explicit TextViewer(const ControlCreate& create);
    ~TextViewer() override;

    bool hasState() const { return hasState_; }
    int frame() const { return frame_; }
    int fontRole() const { return fontRole_; }
    const TextFileIndex& file() const { return file_; }

    // A new format text (WM_SETTEXT, 1280); true when it parsed.
    bool setFormat(std::string_view text);

    // The font's measure (the screen side sets it; headless 8 x 16).
    void setFontMetrics(int charWidth, int lineHeight);
    int charWidth() const { return charWidth_; }
    int lineHeight() const { return lineHeight_; }
    // The client size (WM_SIZE).
    void setClientSize(int width, int height);

    int hRange() const { return hRange_; }
    int vRange() const { return vRange_; }
    int hPos() const { return hPos_; }
    int vPos() const { return vPos_; }
    // Scrolls by a scroll-bar code; the distance moved in lines/columns.
    int scroll(bool vertical, WORD code, int thumb = 0);

    // What a painting shows: the visible lines with their text and place.
    struct PaintLine {
        int x = 0, y = 0;
        std::string text;
    };
    std::vector<PaintLine> visibleLines() const;
    // The screen side scrolls the window's contents by pixels.
    std::function<void(int dx, int dy)> onScroll;

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    bool parse(std::string_view text);
    void setRanges();
    int visibleColumns() const;
    int visibleLines(bool rounded) const;

    bool hasState_ = false;
    int frame_ = 0;
    int fontRole_ = -1;  // -1 the parent's font
    TextFileIndex file_;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int width_ = 0;
    int height_ = 0;
    int hRange_ = 0, vRange_ = 0;
    int hPos_ = 0, vPos_ = 0;
};

HWND CreateTextViewer(const ControlCreate& create);

}  // namespace qvx
