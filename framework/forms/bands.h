#pragma once
// The band engine: lays blocks out line by line below CurY, breaks pages
// with footer, new page and header, fires the page events 2, 3 and 4,
// measures bands, keeps FormBlockBegin groups together and draws the
// frames, lines and pictures that span a block's lines.
#include <vector>

#include "forms/form.h"
#include "forms/render.h"

namespace qvx::forms {

// A record kept for a deferred block: a private copy of the caller's record
// (which goes on changing), or the sample and no-record markers as they are.
class RecordSnapshot {
public:
    RecordSnapshot() = default;
    explicit RecordSnapshot(tagWUXRECORD* source);
    ~RecordSnapshot();
    RecordSnapshot(RecordSnapshot&& other) noexcept;
    RecordSnapshot& operator=(RecordSnapshot&& other) noexcept;
    RecordSnapshot(const RecordSnapshot&) = delete;
    RecordSnapshot& operator=(const RecordSnapshot&) = delete;
    tagWUXRECORD* get() const { return record_; }

private:
    tagWUXRECORD* record_ = nullptr;
    bool owned_ = false;
};

struct GroupEntry {
    std::uint8_t* block = nullptr;
    std::uint8_t* header = nullptr;
    std::uint8_t* footer = nullptr;
    RecordSnapshot blockRecord, headerRecord, footerRecord;
    bool lastPage = false;
};

// Takes the blocks by id (0 = none) with their bound records; 0 when a
// non-zero id names no loaded block.
BOOL PrintBands(HFORM form, int blockId, int headerId, int footerId, bool lastPage);
BOOL PrintBand(HFORM form, std::uint8_t* block, std::uint8_t* header, std::uint8_t* footer,
               tagWUXRECORD* blockRecord, tagWUXRECORD* headerRecord, tagWUXRECORD* footerRecord, bool lastPage);
// A whole header or footer at CurY, without page breaks.
void PrintBandSimple(HFORM form, std::uint8_t* block, tagWUXRECORD* record, Values* values = nullptr);
// Height of the block laid out from 0 against Printer.LastY; fixedOnly
// counts only the fields that cannot grow (the block's minimum).
int MeasureBlock(HFORM form, std::uint8_t* block, tagWUXRECORD* record, bool fixedOnly, Values* values = nullptr);
// Lines of a block: the largest FirstLine + span of its visible fields.
int BlockLineCount(std::uint8_t* block);
// Whether one of the block's visible fields can grow.
bool BlockCanGrow(std::uint8_t* block);
// One empty line with page break.
void LineFeed(HFORM form, int headerId, int footerId);
// The open group of FormBlockBegin laid out (FormBlockEnd).
void LayOutGroup(HFORM form);
// Frames and vertical lines of the block printed last extended down to y.
void ExtendToNext(HFORM form, int y);

}  // namespace qvx::forms
