/*
 * Turns a definition text into the columns of a header bar and wraps that bar in a window. define
 * walks the text, fills one block per column and hands it to addBlock, which works out format and
 * width and enters an item through insertItem. blocks_ owns the bitmaps, while items_ keeps the
 * order of the columns and refers back by block index. HeaderWindow owns one HeaderControl from
 * create to destroy and passes definition messages to define.
 */
#include "controls/header_control.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "controls/control.h"
#include "controls/library.h"
#include "win/module.h"
#include "win/window.h"

namespace qvx {

namespace {

constexpr std::uint16_t RT_BITMAP_TYPE = 2;
constexpr std::size_t TITLE_LIMIT = 99;

// Little-endian read; the caller must make sure that at + 3 is inside b. The top byte is widened
// to unsigned first, because shifting it as an int could reach the sign bit.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Digits at text[i] as a number; i moves past them. False without digits.
bool readDigits(const char* text, std::size_t& i, int& value)
{
    // value stays untouched without digits, so a preset default survives: ~'Währung' keeps the
    // block's width of 120 at this point.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long n = 0;
    while (std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Stops adding digits once n has nine, which keeps it within an int. Further digits are
        // still passed over: 1234567890 gives 123456789.
        if (n < 100000000) n = n * 10 + (text[i] - '0');
        ++i;
    }
    value = static_cast<int>(n);
    return true;
}

void skipUntil(const char* text, std::size_t& i, std::string_view stops)
{
    while (text[i] && stops.find(text[i]) == std::string_view::npos) ++i;
}

}  // namespace

bool LoadHeaderBitmap(HINSTANCE instance, int id, DWORD colour, std::vector<std::uint8_t>& bitmap, int& width)
{
    HINSTANCE source = id >= 300 ? instance : ModuleFind("QVXClass");
    // The id is narrowed to 16 bits below, so larger ones are refused rather than wrapped to
    // another resource.
    if (!source || id <= 0 || id > 0xFFFF) return false;
    const auto* bytes = ModuleFindResource(source, RT_BITMAP_TYPE, static_cast<std::uint16_t>(id));
    // A device-independent bitmap starts with its 40-byte information header.
    if (!bytes || bytes->size() < 40) return false;
    const std::uint32_t headerSize = readU32(*bytes, 0);
    if (headerSize < 40 || headerSize > bytes->size()) return false;
    // The recolouring works on a copy, so the module's resource keeps its own colours. On the
    // failure returns above, bitmap and width are unchanged.
    bitmap = *bytes;
    width = static_cast<int>(static_cast<std::int32_t>(readU32(bitmap, 4)));
    const int bitCount = bitmap[14] | (bitmap[15] << 8);
    // The colour table follows the header, four bytes per entry. With a 40-byte header entry 13
    // starts at byte 92, so the bitmap needs at least 96 bytes to be recoloured.
    const std::size_t entry13 = headerSize + 13 * 4;
    if (bitCount == 4 && entry13 + 4 <= bitmap.size()) {
        // Colour-table entries are blue, green, red, reserved.
        bitmap[entry13] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
        // colour holds red in its low byte, the reverse of the table: 0xFFFF80 is stored as FF,
        // FF, 80, 0.
        bitmap[entry13 + 1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
        bitmap[entry13 + 2] = static_cast<std::uint8_t>(colour & 0xFF);
        bitmap[entry13 + 3] = 0;
    }
    return true;
}

HeaderControl::HeaderControl(HINSTANCE instance, const char* text, HeaderMeasure measure)
    : instance_(instance), measure_(std::move(measure))
{
    // Runs after measure_ is set, since define may already measure titles. A later setMeasure does
    // not change the widths of items built here.
    define(text);
}

int HeaderControl::measure(std::string_view text) const
{
    return measure_ ? measure_(text) : MeasureText(text, FONT_DIALOG);
}

// Adds to the existing items instead of replacing them. Each $W list counts its blocks from 0
// again, so the items of a second list are inserted in front of those of the first.
int HeaderControl::define(const char* text)
{
    if (!text) return 1;
    std::size_t i = 0;
    while (text[i]) {
        if (text[i++] != '$') continue;
        if (!text[i]) break;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        if (code == '!') continue;
        if (code == 'T') {
            if (text[i] == '[') ++i;
            // Also stops at '$', so an unclosed $T does not swallow the command after it.
            skipUntil(text, i, "]$");
            if (text[i] == ']') ++i;
            continue;
        }
        if (code != 'W') continue;  // not read: go on with the next character
        if (text[i] == '[') ++i;
        // Each pass reads one block up to its '|' or the closing ']'. In 80'Konto'|*60'Betrag' the
        // first is 80 wide and left-aligned, the second 60 wide and centred. An empty block
        // between two bars still gives an item of default width, but a bar right before ']' adds
        // none.
        for (int k = 0; text[i] && text[i] != ']'; ++k) {
            HeaderItemBlock block;
            block.index = k;
            switch (text[i]) {
            case '*': block.align = 2, ++i; break;
            case '+': block.align = 0, ++i; break;
            case '-': block.align = 1, ++i; break;
            case '~': block.align = 3, ++i; break;
            default: break;
            }
            readDigits(text, i, block.width);
            // Passes over unknown characters between the width and the next part, so they do not
            // end the block.
            skipUntil(text, i, "'|]I");
            if (text[i] == 'I') {
                ++i;
                int id = 0;
                if (readDigits(text, i, id)) {
                    block.bitmapId = id;
                    int width = 0;
                    // If loading fails the block stays without bitmap and keeps bitmapWidth 0; its
                    // column is still added.
                    if (LoadHeaderBitmap(instance_, id, block.colour, block.bitmap, width))
                        block.bitmapWidth = width + 12;
                }
                skipUntil(text, i, "'|]");
            }
            if (text[i] == '\'') {
                ++i;
                const std::size_t start = i;
                // Inside quotes '|' and ']' belong to the title. Without a closing quote the title
                // runs to the end of the text.
                skipUntil(text, i, "'");
                // The limit shortens the stored title; i has already moved past all of it.
                block.title.assign(text + start, std::min(i - start, TITLE_LIMIT));
                if (text[i] == '\'') ++i;
            }
            skipUntil(text, i, "|]");
            if (text[i] == '|') ++i;
            addBlock(std::move(block));
        }
        if (text[i] == ']') ++i;
    }
    return 1;
}

void HeaderControl::addBlock(HeaderItemBlock block)
{
    if (blocks_.size() >= HEADER_MAX_BLOCKS) return;
    blocks_.push_back(std::move(block));
    // block has been moved from, so everything below reads the stored copy. The reference holds
    // because blocks_ does not grow again in this method.
    const HeaderItemBlock& b = blocks_.back();
    HeaderItem item;
    item.mask = HDI_WIDTH_MASK | HDI_FORMAT_MASK;
    item.format = b.align == 1 ? HDF_RIGHT_ALIGN : b.align >= 2 ? HDF_CENTER_ALIGN : HDF_LEFT_ALIGN;
    if (!b.bitmap.empty()) {
        item.mask |= HDI_BITMAP_MASK;
        item.format |= HDF_BITMAP_ITEM;
        // An index rather than a pointer, as blocks_ may reallocate when it grows. Blocks are not
        // removed with their items, so the index stays right after deleteItem.
        item.block = static_cast<int>(blocks_.size()) - 1;
    }
    if (!b.title.empty()) {
        item.mask |= HDI_TEXT_MASK;
        item.format |= HDF_STRING_ITEM;
        item.text = b.title;
    }
    item.width = b.width;
    // '~' and an explicit width of 0 both size the column by its content. A title measured at 42
    // gives 54, or the bitmap's width plus 12 if that is larger; a failed measurement gives 120.
    if (b.align == 3 || b.width == 0) {
        const int measured = measure(b.title);
        item.width = measured < 0 ? HEADER_DEFAULT_WIDTH : std::max(b.bitmapWidth, measured + 12);
    }
    insertItem(b.index, item);
}

int HeaderControl::insertItem(int index, const HeaderItem& item)
{
    // With three items, index 7 becomes 3 and appends, and -1 becomes 0.
    const int at = std::clamp(index, 0, itemCount());
    items_.insert(items_.begin() + at, item);
    return at;
}

bool HeaderControl::deleteItem(int index)
{
    if (index < 0 || index >= itemCount()) return false;
    items_.erase(items_.begin() + index);
    return true;
}

// The pointer leads into blocks_, so do not keep it across a define that may add blocks.
const std::vector<std::uint8_t>* HeaderControl::itemBitmap(int index) const
{
    if (index < 0 || index >= itemCount()) return nullptr;
    const int block = items_[static_cast<std::size_t>(index)].block;
    if (block < 0 || block >= static_cast<int>(blocks_.size())) return nullptr;
    return &blocks_[static_cast<std::size_t>(block)].bitmap;
}

GridRect HeaderControl::itemRect(int index) const
{
    GridRect r{0, 0, 0, rect.height()};
    // Sums the widths up to index: for widths 80 and 60, item 1 spans 80 to 140. An index past the
    // end gives the last item's rectangle, a negative one an empty width at 0.
    for (int k = 0; k < itemCount() && k <= index; ++k) {
        r.left = r.right;
        r.right += items_[static_cast<std::size_t>(k)].width;
    }
    return r;
}

}  // namespace qvx

namespace qvx {

namespace {

// The window of a header: its record hangs at "CtlInfo".
class HeaderWindow : public Control {
public:
    explicit HeaderWindow(const ControlCreate& create) : Control(create) {}
    // Valid between create and destroy; outside that span header_ is null.
    HeaderControl& header() { return *header_; }

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case TBM_SETDEFINITION:
            return header_->define(reinterpret_cast<const char*>(lParam));
        case gwm::SETCURSOR:
            return 1;  // the arrow everywhere: dividers offer no sizing cursor
        default:
            return Control::message(msg, wParam, lParam);
        }
    }

protected:
    bool create(const ControlCreate& create) override
    {
        header_ = std::make_unique<HeaderControl>(create.instance, create.text.c_str(),
                                                  [](std::string_view text) { return MeasureText(text, FONT_DIALOG); });
        // The property holds a plain pointer; header_ remains the owner.
        SetProp(window(), "CtlInfo", header_.get());
        return true;
    }
    void destroy() override { header_.reset(); }

private:
    std::unique_ptr<HeaderControl> header_;
};

}  // namespace

}  // namespace qvx

using namespace qvx;

HeaderControl* HeaderFromWindow(HWND hwnd)
{
    auto* w = ControlAs<HeaderWindow>(hwnd);
    return w ? &w->header() : nullptr;
}

LRESULT HeaderWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* w = ControlAs<HeaderWindow>(hwnd);
    return w ? w->message(msg, wParam, lParam) : 0;
}

// Id and style are fixed here, and position and size keep the defaults of ControlCreate.
HWND HeaderCreate(HWND parent, HINSTANCE instance, const char* text)
{
    ControlCreate c;
    c.parent = parent;
    c.id = HEADER_CHILD_ID;
    c.style = WS_CHILD;
    // A std::string must not be built from a null pointer.
    c.text = text ? text : "";
    c.instance = instance;
    return BindControl(std::make_unique<HeaderWindow>(c), c);
}
