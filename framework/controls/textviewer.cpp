/*
 * Shows a text file of which only an index is kept in memory. Opening reads the file once from
 * start to end, noting where each line begins, how wide the widest is and whether the bytes are
 * UTF-8; the handle then stays open so that painting can seek to single lines. The format text
 * names the file, and the scroll ranges follow from the index, the font measure and the client
 * size. Whatever changes one of these has to run setRanges() afterwards, which also pulls the
 * scroll positions back into range.
 */
#include "controls/textviewer.h"

#include <algorithm>
#include <cctype>

#include "controls/control_messages.h"
#include "controls/format_mask.h"
#include "controls/library.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx {

namespace {

constexpr std::size_t kBlock = 1 << 16;

// Counts the columns of the line being read (tabs to the next multiple of
// 8), once as UTF-8 characters and once as single bytes, and checks the
// bytes for valid UTF-8 on the way.
struct LineScan {
    int columnsUtf8 = 0;
    int columnsBytes = 0;
    int pending = 0;  // continuation bytes a UTF-8 sequence still needs
    bool utf8 = true;

    // A continuation byte adds a column only to the byte count: "ü" as C3 BC is one column in
    // UTF-8 and two in single bytes. When a sequence breaks off, the byte that broke it is counted
    // as the start of a new character.
    void byte(unsigned char b)
    {
        if (pending > 0) {
            if ((b & 0xC0) == 0x80) {
                --pending;
                ++columnsBytes;
                return;
            }
            utf8 = false;
            pending = 0;
        } else if ((b & 0xC0) == 0x80 || b >= 0xF8) {
            // A continuation byte with nothing before it, or a byte from 0xF8 up, cannot begin a
            // sequence.
            utf8 = false;
        }
        // The lead byte tells how many bytes must follow: 0xC3 one, 0xE2 two, 0xF0 three.
        if (b >= 0xC0) pending = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        if (b == '\t') {
            // Column 5 goes to 8, and column 8 goes on to 16, so a tab is at least one column
            // wide.
            columnsUtf8 = (columnsUtf8 / 8 + 1) * 8;
            columnsBytes = (columnsBytes / 8 + 1) * 8;
        } else {
            ++columnsUtf8;
            ++columnsBytes;
        }
    }
    // A sequence may not run across a line end. The "\r" before "\n" was already counted as a
    // column by byte() and is taken off again.
    void endLine(bool carriageReturn)
    {
        if (pending) utf8 = false;
        pending = 0;
        if (carriageReturn) {
            --columnsUtf8;
            --columnsBytes;
        }
    }
};

// Expects UTF-8 and counts a character as one column however many bytes it has, so tab stops match
// those of LineScan.
std::string expandTabs(std::string_view text)
{
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t n = utf8Next(text, i, cp);
        if (cp == '\t') {
            const std::size_t next = (column / 8 + 1) * 8;
            out.append(next - column, ' ');
            column = next;
        } else {
            out.append(text.substr(i, n));
            ++column;
        }
        i += n;
    }
    return out;
}

}  // namespace

// ----------------------------------------------------------------- index

TextFileIndex::~TextFileIndex()
{
    close();
}

// Puts the index back to its initial state. open() relies on this both before a new file and after
// a failure, and closing twice does no harm.
void TextFileIndex::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    starts_.clear();
    starts_.shrink_to_fit();
    end_ = 0;
    longest_ = 0;
    utf8_ = true;
}

bool TextFileIndex::open(const std::string& path)
{
    // The former file goes before the new one is tried, so after a failure nothing is open, not
    // the old file.
    close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    std::vector<unsigned char> block(kBlock);
    std::uint64_t offset = 0;
    // A line start is noted only when a byte follows: "a\nb\n" gives the starts 0 and 2 and no
    // third line, while "\n\n" gives two empty lines.
    bool lineOpen = false;
    bool lastCR = false;
    int longestUtf8 = 0, longestBytes = 0;
    LineScan scan;
    bool utf8 = true;
    // Both widths are kept up to the end because one invalid byte in the last line still turns the
    // whole file to Windows-1252.
    auto endLine = [&] {
        scan.endLine(lastCR);
        utf8 = utf8 && scan.utf8;
        longestUtf8 = std::max(longestUtf8, scan.columnsUtf8);
        longestBytes = std::max(longestBytes, scan.columnsBytes);
        scan = LineScan{};
        lineOpen = false;
    };
    try {
        for (;;) {
            const std::size_t n = std::fread(block.data(), 1, block.size(), file_);
            for (std::size_t k = 0; k < n; ++k) {
                if (!lineOpen) {
                    starts_.push_back(offset + k);
                    lineOpen = true;
                }
                const unsigned char b = block[k];
                if (b == '\n') {
                    endLine();
                    lastCR = false;
                    continue;
                }
                scan.byte(b);
                lastCR = b == '\r';
            }
            offset += n;
            // A short block means the end of the file or a read error; ferror() below tells them
            // apart.
            if (n < block.size()) break;
        }
    } catch (const std::bad_alloc&) {
        // The offsets of a file with very many lines may not fit into memory; the half-built index
        // is dropped.
        close();
        return false;
    }
    if (std::ferror(file_)) {
        close();
        return false;
    }
    // The last line has no "\n" to close it, so its width and encoding are taken in here.
    if (lineOpen) {
        lastCR = false;
        endLine();
    }
    end_ = offset;
    utf8_ = utf8;
    // line() cuts at the same length, so the horizontal range does not grow with text that is not
    // shown.
    longest_ = std::min(utf8_ ? longestUtf8 : longestBytes, kMaxLine);
    return true;
}

std::string TextFileIndex::line(int index) const
{
    if (!file_ || index < 0 || index >= lineCount()) return {};
    const std::uint64_t from = starts_[index];
    const std::uint64_t to = index + 1 < lineCount() ? starts_[index + 1] : end_;
    // 4098 bytes at most: 1024 characters of up to four bytes each, plus "\r\n". A line of many
    // megabytes thus costs no more than this.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, kMaxLine * 4 + 2));
    std::string bytes(want, '\0');
    // Each call seeks for itself, so lines may be asked for in any order.
    if (fseeko(file_, static_cast<off_t>(from), SEEK_SET) != 0) return {};
    // The file may have become shorter since it was indexed; only the bytes really read count.
    bytes.resize(std::fread(bytes.data(), 1, want, file_));
    // In a line that was read only in part, the last bytes are text and not the line end.
    if (to - from <= want) {
        if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    }
    const std::string text = utf8_ ? bytes : cp1252ToUtf8(bytes);
    return expandTabs(utf8Left(text, kMaxLine));
}

// ----------------------------------------------------------------- viewer

TextViewer::TextViewer(const ControlCreate& create) : Control(create) {}

TextViewer::~TextViewer() = default;

// An invalid text does not make the creation fail: the window exists without state. The file is
// closed since a code before the invalid one may have opened it, as in "$Fa.txt$Q".
bool TextViewer::create(const ControlCreate& c)
{
    setClassCode(CC_VIEWER);
    hasState_ = parse(c.text);
    if (!hasState_) {
        file_.close();
        return true;
    }
    SetProp(window(), "CtlInfo", this);
    setRanges();
    return true;
}

void TextViewer::destroy()
{
    file_.close();
    RemoveProp(window(), "CtlFont");
    hasState_ = false;
}

// Codes take effect as they are read and are not taken back when a later one is invalid. Text
// outside the codes and a "$" at the very end are skipped.
bool TextViewer::parse(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i++] != '$' || i >= text.size()) continue;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        switch (code) {
        case 'B':
            if (i < text.size()) {
                const int f = FrameStyleOfLetter(text[i++]);
                if (f >= 0) frame_ = f;
            }
            break;
        case 'F': {
            const bool bracket = i < text.size() && text[i] == '[';
            if (bracket) ++i;
            std::size_t end = i;
            while (end < text.size() && text[end] != '$' && text[end] != ']') ++end;
            const std::string name(text.substr(i, end - i));
            i = end < text.size() && text[end] == ']' ? end + 1 : end;
            // Leaves before the positions are reset, so an empty name keeps the current file and
            // its place.
            if (name.empty()) break;
            hPos_ = vPos_ = 0;
            if (!file_.open(name)) return false;
            break;
        }
        case 'S':
            if (i < text.size()) {
                const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
                if (letter == 'f') fontRole_ = FONT_FIXED;
                if (letter == 'v') fontRole_ = FONT_DIALOG;
            }
            break;
        default: return false;
        }
    }
    return true;
}

// A viewer without state stays so: no later text revives it. The redraw happens on failure too,
// because codes before the invalid one have already changed something.
bool TextViewer::setFormat(std::string_view text)
{
    if (!hasState_) return false;
    const bool ok = parse(text);
    if (ok) setRanges();
    changed();
    return ok;
}

// Zero and negative measures are ignored, as both values are used as divisors.
void TextViewer::setFontMetrics(int charWidth, int lineHeight)
{
    if (charWidth > 0) charWidth_ = charWidth;
    if (lineHeight > 0) lineHeight_ = lineHeight;
    setRanges();
}

void TextViewer::setClientSize(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    setRanges();
    changed();
}

int TextViewer::visibleColumns() const
{
    return width_ / charWidth_;
}

// Whole lines set the scroll range, while painting and paging also count a last line that shows at
// least half: a height of 168 with lines of 16 gives 10 whole and 11 rounded.
int TextViewer::visibleLines(bool rounded) const
{
    return (height_ + (rounded ? lineHeight_ / 2 : 0)) / lineHeight_;
}

// A text that fits gets range 0. Otherwise there is room past the end, one line or 10 columns: 60
// lines in a window of 10 give 51.
void TextViewer::setRanges()
{
    const int longest = file_.longestLine();
    const int lines = file_.lineCount();
    if (file_.isOpen()) {
        hRange_ = longest > visibleColumns() ? longest - visibleColumns() + 10 : 0;
        vRange_ = lines > visibleLines(false) ? lines - visibleLines(false) + 1 : 0;
    } else {
        hRange_ = longest;
        vRange_ = lines;
    }
    // A shorter file or a larger window can leave the old position beyond the new range.
    hPos_ = std::clamp(hPos_, 0, hRange_);
    vPos_ = std::clamp(vPos_, 0, vRange_);
}

int TextViewer::scroll(bool vertical, WORD code, int thumb)
{
    if (!hasState_) return 0;
    const int page = vertical ? visibleLines(true) : (width_ + charWidth_ / 2) / charWidth_;
    const int range = vertical ? vRange_ : hRange_;
    // A reference, so that the new position ends up in the field of the chosen direction.
    int& pos = vertical ? vPos_ : hPos_;
    int target = pos;
    switch (code) {
    case SB_LINEUP: target = pos - 1; break;
    case SB_LINEDOWN: target = pos + 1; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = range; break;
    case SB_THUMBPOSITION: target = thumb; break;
    default: return 0;  // dragging the thumb is not followed
    }
    target = std::clamp(target, 0, range);
    const int moved = target - pos;
    // At either end nothing moves, and neither the callback nor a redraw is triggered.
    if (!moved) return 0;
    pos = target;
    // The contents move against the position: three lines down are -48 pixels at a line height of
    // 16.
    if (onScroll) onScroll(vertical ? 0 : -moved * charWidth_, vertical ? -moved * lineHeight_ : 0);
    changed();
    return moved;
}

std::vector<TextViewer::PaintLine> TextViewer::visibleLines() const
{
    std::vector<PaintLine> out;
    if (!hasState_ || !file_.isOpen()) return out;
    const int n = visibleLines(true);
    // Lines are read from the file on each call and returned uncut; horizontal scrolling only
    // moves their x to the left, to -79 at column 10 with characters 8 wide.
    for (int i = 0; i < n && vPos_ + i < file_.lineCount(); ++i)
        out.push_back({1 - charWidth_ * hPos_, lineHeight_ * i + 1, file_.line(vPos_ + i)});
    return out;
}

LRESULT TextViewer::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
    case viewmsg::SetText:
        // A null pointer counts as an empty text, which is valid and changes nothing. The answer
        // is 1 even for an invalid text; the real result comes from setFormat().
        setFormat(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    case QM_MERGEFORMAT:
    case QM_RETURNSTOP: return 0;
    case viewmsg::Size:
        setClientSize(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
        return 0;
    case viewmsg::SettingChange: changed(); return 0;
    case viewmsg::HScroll:
    case viewmsg::VScroll:
        scroll(msg == viewmsg::VScroll, LoWord(wParam), static_cast<std::int16_t>(HiWord(wParam)));
        return 0;
    case viewmsg::KeyDown:
        switch (wParam) {
        case vk::Prior: scroll(true, SB_PAGEUP); break;
        case vk::Next: scroll(true, SB_PAGEDOWN); break;
        case vk::Up: scroll(true, SB_LINEUP); break;
        case vk::Down: scroll(true, SB_LINEDOWN); break;
        case vk::Left: scroll(false, SB_LINEUP); break;
        case vk::Right: scroll(false, SB_LINEDOWN); break;
        default: break;
        }
        return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreateTextViewer(const ControlCreate& create)
{
    return BindControl(std::make_unique<TextViewer>(create), create);
}

}  // namespace qvx
