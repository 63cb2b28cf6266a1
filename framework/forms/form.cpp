/*
 * Gives access to the open form: it reads packed block headers and field records, keeps the table
 * of block buffers and converts 0.1 mm to printer pixels. BlockStore owns the buffers while Blocks
 * holds raw pointers into them, so SetBlock and FreeBlocks change both together. AddBlock stamps
 * the buffer size into the header, and the field walk later uses that size as its bound. The
 * records themselves carry run-time state, which ResetFieldState starts afresh and ContinueLine
 * carries over to the next page.
 */
#include "forms/form.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "forms/franking.h"
#include "utils/codepage.h"
#include "utils/msgbox.h"

tagFORMSTRUCT::tagFORMSTRUCT()
{
    std::copy(std::begin(qvx::forms::kDefaultFrameColors), std::end(qvx::forms::kDefaultFrameColors), FrameColors);
    MemoFont.setFace("Arial");
    MemoFont.weight = 400;
}

tagFORMSTRUCT::~tagFORMSTRUCT() = default;

namespace qvx::forms {
namespace {

// Builds the word byte by byte because header words sit at odd offsets such as 307. The top byte
// becomes unsigned before the shift, as 0x80 << 24 does not fit a signed int.
std::int32_t word(const std::uint8_t* p, std::size_t off)
{
    std::uint32_t v = p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) | (static_cast<std::uint32_t>(p[off + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

bool isDataKind(int kind) { return kind == kDataField || kind == kSystemField; }

// Rounds halves away from zero, alike on both sides: with b = 254, 127 gives 1, 126 gives 0 and
// -127 gives -1. b must be positive.
int roundDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b)); }

}  // namespace

std::string FieldRec::extraRaw() const
{
    std::int32_t extra = get(open::ExtraLength);
    if (extra <= 0) return {};
    std::string s(reinterpret_cast<const char*>(p_ + kOpenRecordSize), static_cast<std::size_t>(extra));
    if (auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
}

std::string FieldRec::fieldName() const
{
    // Stops after 48 bytes even without a terminating zero, so the read stays inside the name
    // member.
    std::size_t n = 0;
    while (n < 48 && p_[open::FieldName + n] != 0) ++n;
    return cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p_ + open::FieldName), n));
}

// Like the getters below, this uses the text offsets for any kind that is not a data or system
// field; for lines, frames and pictures the result means nothing, so check isTextKind() first.
std::int32_t FieldRec::fontIndex() const
{
    return get(isDataKind(kind()) ? open::DataFontIndex : open::TextFontIndex);
}
std::int32_t FieldRec::textFlags() const { return get(isDataKind(kind()) ? open::DataTextFlags : open::TextFlags); }
std::int32_t FieldRec::fontStyle() const
{
    return get(isDataKind(kind()) ? open::DataFontStyle : open::TextFontStyle);
}
std::int32_t FieldRec::fontSize() const { return get(isDataKind(kind()) ? open::DataFontSize : open::TextFontSize); }
const std::uint8_t* FieldRec::ownLogFont() const
{
    return p_ + (isDataKind(kind()) ? open::DataLogFont : open::TextLogFont);
}
std::uint32_t FieldRec::textColor() const
{
    return static_cast<std::uint32_t>(get(isDataKind(kind()) ? open::DataTextColor : open::TextColor));
}
std::int32_t FieldRec::barcodeKind() const
{
    return get(isDataKind(kind()) ? open::DataBarcodeKind : open::TextBarcodeKind);
}
std::int32_t FieldRec::barcodeOption() const
{
    return get(isDataKind(kind()) ? open::DataBarcodeOption : open::TextBarcodeOption);
}

int FindBlockIndex(const tagFORMSTRUCT* form, int id)
{
    if (!form) return -1;
    // Slots must be filled without gaps: emptying one in the middle hides the blocks behind it
    // from this search.
    for (int i = 0; i < kMaxBlocks && form->Blocks[i]; ++i)
        if (BlockId(form->Blocks[i]) == id) return i;
    return -1;
}

std::uint8_t* GetBlock(tagFORMSTRUCT* form, int index)
{
    if (!form || index < 0 || index >= kMaxBlocks) return nullptr;
    return form->Blocks[index];
}

BOOL SetBlock(tagFORMSTRUCT* form, int index, Bytes buffer)
{
    if (!form) return 0;
    if (index < 0 || index >= kMaxBlocks) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, nullptr, "SetBlock() ungültig !!");
        return 0;
    }
    form->BlockStore[index] = std::move(buffer);
    // The pointer is taken anew from the store after the move; pointers into the slot's former
    // buffer are no longer valid. BlockCount is left to the caller.
    form->Blocks[index] = form->BlockStore[index].empty() ? nullptr : form->BlockStore[index].data();
    return 1;
}

tagWUXRECORD* GetBlockRecord(const tagFORMSTRUCT* form, int id)
{
    if (!form || id < 0 || id >= kMaxBlocks) return nullptr;
    // Indexed by block id, not by slot as in GetBlock.
    return form->BlockRecords[id];
}

BOOL SetBlockRecord(tagFORMSTRUCT* form, int id, tagWUXRECORD* record)
{
    if (!form) return 0;
    if (id < 0 || id >= kMaxBlocks) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, nullptr, "SetBlockRecord() ungültig !!");
        return 0;
    }
    form->BlockRecords[id] = record;
    return 1;
}

void FreeBlocks(tagFORMSTRUCT* form)
{
    if (!form) return;
    for (int i = 0; i < kMaxBlocks; ++i) {
        form->BlockStore[i].clear();
        form->BlockStore[i].shrink_to_fit();
        form->Blocks[i] = nullptr;
    }
    form->BlockCount = 0;
    // LastBlock and the kept plans refer to blocks, so they go with the buffers. BlockRecords
    // stays as it is.
    form->LastBlock = nullptr;
    form->Plans.reset();
}

bool AddBlock(tagFORMSTRUCT* form, Bytes buffer)
{
    if (form->BlockCount >= kMaxBlocks || buffer.size() < kBlockHeaderSize) return false;
    // Must be written before the buffer is moved away; the field walk reads this word to know
    // where to stop.
    putU32(buffer, blockhdr::BufferSize, static_cast<std::uint32_t>(buffer.size()));
    SetBlock(form, form->BlockCount, std::move(buffer));
    ++form->BlockCount;
    return true;
}

std::int32_t BlockId(const std::uint8_t* block) { return word(block, blockhdr::Id); }
std::int32_t BlockType(const std::uint8_t* block) { return word(block, blockhdr::Type); }
std::uint32_t BlockFieldCount(const std::uint8_t* block)
{
    return static_cast<std::uint32_t>(word(block, blockhdr::FieldCount));
}
std::uint32_t BlockBufferSize(const std::uint8_t* block)
{
    return static_cast<std::uint32_t>(word(block, blockhdr::BufferSize));
}

std::string_view BlockName(const std::uint8_t* block)
{
    const char* name = reinterpret_cast<const char*>(block + blockhdr::Name);
    // The name may fill its whole member, 303 bytes, without a zero. The view points into the
    // block and lives only as long as the buffer.
    return std::string_view(name, strnlen(name, blockhdr::Id - blockhdr::Name));
}

BlockFieldRange::iterator BlockFieldRange::begin() const
{
    return iterator(block_, BlockBufferSize(block_), BlockFieldCount(block_));
}

std::vector<FieldRec> BlockFields(std::uint8_t* block)
{
    std::vector<FieldRec> out;
    for (FieldRec r : FieldsOf(block)) out.push_back(r);
    return out;
}

void ResetFieldState(FieldRec f)
{
    f.set(runtime::TextPos, 0);
    f.set(runtime::TextEnd, -1);
    f.set(runtime::Height, 0);
}

void ResetFieldState(std::uint8_t* block)
{
    for (FieldRec f : FieldsOf(block)) ResetFieldState(f);
}

void ContinueLine(std::uint8_t* block, int line)
{
    for (FieldRec f : FieldsOf(block)) {
        if (!f.visible() || f.get(open::FirstLine) != line) continue;
        // With TextPos 0 and TextEnd 120 the next page starts at 120. A TextEnd still at -1 makes
        // TextPos negative, and it then stays so on later calls.
        if (f.get(runtime::TextPos) >= 0) f.set(runtime::TextPos, f.get(runtime::TextEnd));
        f.set(runtime::TextEnd, -1);
        f.set(runtime::Height, 0);
    }
}

int Mm10ToPixelX(const tagFORMSTRUCT* form, int mm10)
{
    // Without a device 254 dpi makes one unit one pixel. At 600 dpi, 100 units (10 mm) give 60000
    // / 254, rounded to 236.
    int dpi = form->Printer.device ? form->Printer.device->dpiX() : 254;
    return roundDiv(static_cast<long long>(mm10) * dpi, 254);
}

int Mm10ToPixelY(const tagFORMSTRUCT* form, int mm10)
{
    int dpi = form->Printer.device ? form->Printer.device->dpiY() : 254;
    return roundDiv(static_cast<long long>(mm10) * dpi, 254);
}

}  // namespace qvx::forms
