#pragma once
// The open form in memory: the print job context tagFORMSTRUCT, its block
// buffers and field records, the form-event procedure and the helpers on
// them.
//
// Units: positions and widths in form files are 0.1 mm from the left page
// margin; the job lays pages out in printer pixels, vertically from the top
// margin (TopOffset is added when a page is replayed), horizontally
// including the left margin (LeftOffset).
//
// Block buffer (binding layout, the older file generation's): a 323-byte
// header (u32 BufferSize at 0 = size of the whole buffer, the name at 4,
// u32 Id at 307, u32 Type at 311, u32 FieldCount at 319) followed by the
// field records of 216 bytes plus extra bytes (formlib_records.h). In memory
// the block name is UTF-8; the field records keep the bytes of the form file,
// so their field names, fixed texts and file names are Windows-1252 and the
// renderer converts them where it uses them. The seven frame words at 56
// are in the order of the form file: pen style (5 = no border), pen width,
// pen colour, brush style (10-13 = the job's frame colours 1-4), hatch,
// brush colour, a seventh word carried unchanged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/formlib_records.h"
#include "forms/painter.h"
#include "rtf/logfont.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagFORMSTRUCT;
using HFORM = tagFORMSTRUCT*;

// The record value that asks for sample values (test print).
inline tagWUXRECORD* const FORM_SAMPLE_RECORD = reinterpret_cast<tagWUXRECORD*>(1);

struct tagFORMEVENTPARAMS {
    HWND hWnd = nullptr;
    tagWUXRECORD* hRecord = nullptr;
    std::int32_t iField = 0;
    char* hValue = nullptr;  // run-time string (utils/strings.h); the procedure may replace it
    std::int32_t iBlock = 0;
    tagFORMSTRUCT* pForm = nullptr;
    std::int32_t iFormat1 = 0;
    std::int32_t iFormat2 = 0;
    std::int32_t iFormat0 = 0;
    char* pszText = nullptr;
    std::uint8_t cFormat5 = 0;
    std::uint8_t cFormat6a = 0;
    std::uint8_t cFormat6b = 0;
    std::int32_t iX = 0;
    std::int32_t iLine = 0;
    void* pField = nullptr;
};
using FORMEVENTPARAMS = tagFORMEVENTPARAMS;

// Form-event procedure: (event code, parameters, user word).
using FORMEVENTPROC = int (*)(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

// Replacement of the settings store for print options: (main window, key,
// value name, value type, buffer, size, flag) -> nonzero on success.
using FORMSETTINGSPROC = BOOL (*)(HWND mainWindow, const char* key, const char* name, int type, void* buffer,
                                  int size, int flag);

enum FormEvent : unsigned long {
    FORMEVENT_VALUE = 1,
    FORMEVENT_PAGEEND = 2,
    FORMEVENT_NEWPAGE = 3,
    FORMEVENT_AFTERHEADER = 4,
    FORMEVENT_PRINTVALUE = 5,
    FORMEVENT_SYSFIELD12 = 7,
    FORMEVENT_LINECONDITION = 8,
};

namespace qvx::forms {

constexpr int kMaxBlocks = 100;
constexpr int kSysFieldCount = 18;
constexpr int kPictureSlots = 20;
constexpr std::size_t kBlockHeaderSize = 323;

// Offsets of the block buffer header.
namespace blockhdr {
constexpr std::size_t BufferSize = 0, Name = 4, Id = 307, Type = 311, FieldCount = 319;
}

// A picture of a slot: a file (any format the outputs read) or its bytes.
struct Picture {
    int kind = 0;  // 1 metafile, 2 bitmap, 4 icon
    std::string fileName;
    Bytes data;
};

// One form font: the LOGFONT (height in printer pixels), its size in tenths
// of a point and its type word.
struct FormFont {
    LogFont logFont;
    std::int32_t size = 0;
    std::int32_t type = 0;
};

// Shading colours of frames until the print options set others: yellow,
// light yellow, cyan, light cyan.
constexpr Rgb kDefaultFrameColors[4] = {rgb(255, 255, 0), rgb(255, 255, 128), rgb(0, 255, 255),
                                        rgb(128, 255, 255)};

// What a job's device was made for: printer name, orientation, paper size.
struct PageSetup {
    std::string device;
    std::int32_t orientation = 1;
    std::int32_t paperSize = 9;
    bool operator==(const PageSetup&) const = default;
};

struct FormPrinter {
    std::shared_ptr<FormPainter> device;  // measures the layout
    PageSetup deviceSetup;                // the page set-up of device
    std::int32_t Width = 0, Height = 0;
    std::int32_t OffsetX = 0, OffsetY = 0;
    std::int32_t CharWidth = 0;
    std::int32_t LineHeight = 0;
    std::int32_t FirstX = 0;
    std::int32_t Lines = 0;
    std::int32_t FirstY = 0;
    std::int32_t LastY = 0;
    // The printer chosen in the print options: its name (empty: the
    // system's default printer), orientation (1 portrait, 2 landscape),
    // paper size and paper source codes, the source of pages 2 and later
    // (when SecondBinFlag is set) and whether copies are collated.
    std::string Device;
    std::int32_t Orientation = 1;
    std::int32_t PaperSize = 9;
    std::int32_t Source = 0;
    std::int32_t SecondBinFlag = 0;
    std::int32_t SecondBin = 0;
    std::int32_t Collate = 0;
};

struct Spool;      // spool.h
class PrinterInfo; // franking.h
struct GroupEntry; // bands.cpp
struct LayoutPlans; // render.cpp

// A field record of a block buffer: 32-bit words by offset, extra bytes.
class FieldRec {
public:
    explicit FieldRec(std::uint8_t* p) : p_(p) {}
    std::uint8_t* data() const { return p_; }
    // Little-endian words; inline, as the layout reads them for every field
    // of every line it places.
    std::int32_t get(std::size_t off) const
    {
        const std::uint8_t* b = p_ + off;
        return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    }
    void set(std::size_t off, std::int32_t v) const
    {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) p_[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(get(open::RecordSize)); }
    int kind() const { return get(open::Kind); }
    bool visible() const { return get(open::Visible) != 0; }
    // The extra bytes as the file has them (Windows-1252 text or file name).
    std::string extraRaw() const;
    // Field name of a data or system field, as UTF-8.
    std::string fieldName() const;
    std::uint8_t numberFormat(int i) const { return p_[open::NumberFormat + i]; }
    // Layout members that sit at different offsets per kind.
    std::int32_t fontIndex() const;
    std::int32_t textFlags() const;
    std::int32_t fontStyle() const;
    std::int32_t fontSize() const;
    const std::uint8_t* ownLogFont() const;
    std::uint32_t textColor() const;
    std::int32_t barcodeKind() const;
    std::int32_t barcodeOption() const;
    bool isTextKind() const { int k = kind(); return k == kText || k == kDataField || k == kSystemField; }

private:
    std::uint8_t* p_;
};

// Run-time words of a field record (printer pixels).
namespace runtime {
constexpr std::size_t X = 32, Y = 36, Width = 40, Height = 44, TextPos = 48, TextEnd = 52;
}

// Layout flags of text, data and system fields.
enum : std::int32_t {
    TF_ALIGNMASK = 3,
    TF_CENTER = 1,
    TF_RIGHT = 2,
    TF_MULTILINE = 4,
    TF_NEGATIVERED = 8,
    TF_ALIGNBOTTOM = 16,
    TF_NOGROW = 32,
};

// Font style bits.
enum : std::int32_t { FS_BOLD = 1, FS_ITALIC = 2, FS_UNDERLINE = 4, FS_SPACED = 8, FS_STRIKEOUT = 16 };

}  // namespace qvx::forms

// One print job with its open form.
struct tagFORMSTRUCT {
    std::int32_t PageIndex = 0;
    std::int32_t PageNumber = 1;
    std::int32_t LastPageIndex = 0;
    std::int32_t CurX = 0;
    std::int32_t CurY = 0;
    std::int32_t OutputResult = 0;
    std::int32_t Preview = 1;
    std::int32_t PrintGraphics = 1;
    std::int32_t OrigVariant = 1;
    std::int32_t PrintToFile = 0;
    std::string VariantName;  // at most 39 bytes
    std::int32_t GlobVariant = 1;
    std::int32_t Margins[4] = {0, 0, 0, 0};  // top, bottom, left, right in mm
    std::int32_t ScaleX = -1, ScaleY = -1;
    qvx::forms::Rgb FrameColors[4] = {};
    std::int32_t LeftOffset = 0, TopOffset = 0;
    std::string Title = "Standard Formular";
    std::string FormName;
    std::string VariantRequest;
    std::string FormName2;
    std::int32_t FirstHeaderId = 0, HeaderId = 0, FooterId = 0, LastFooterId = 0;
    std::int32_t HeaderHeight = -1, FooterHeight = -1;
    std::int32_t FooterOffset = 0, FooterLastOffset = 0;
    std::int32_t BlockCount = 0;
    FORMEVENTPROC EventProc = nullptr;
    void* EventUser = nullptr;
    std::int32_t InEvent = 0;
    HWND hWndMain = nullptr;
    std::int32_t HeaderPrinted = 0;
    std::int32_t Measuring = 0;
    std::int32_t PageNumberSet = 0;
    std::array<std::uint8_t*, qvx::forms::kMaxBlocks> Blocks{};
    const std::uint8_t* LastBlock = nullptr;
    std::int32_t LastBlockBottom = 0;
    std::array<tagWUXRECORD*, qvx::forms::kMaxBlocks> BlockRecords{};
    std::array<std::string, qvx::forms::kSysFieldCount> SysFields;
    std::int32_t Copies = 1;
    qvx::forms::FormPrinter Printer;
    std::array<qvx::forms::FormFont, 5> Fonts;
    std::shared_ptr<qvx::forms::Spool> SpoolData;
    std::int32_t SpoolFailed = 0;
    std::int32_t Grouping = 0;
    std::int32_t GroupStartY = 0;
    std::shared_ptr<std::vector<qvx::forms::GroupEntry>> Group;
    std::int32_t UsePrintingOffset = 0;
    std::array<std::unique_ptr<qvx::forms::Picture>, qvx::forms::kPictureSlots> Pictures;
    std::int32_t WordExport = 0;
    std::int32_t PrintDialogOption = 0;
    qvx::LogFont MemoFont;
    std::int32_t MemoFontSize = 80;
    qvx::forms::Bytes GlobalFields, PosGlobalFields, HeadGlobalFields, FootGlobalFields;
    std::string FaxNumber, FaxRecipient;
    std::vector<std::string> FaxExtraLines;  // extended fax attributes ("@@@...")
    // Fax route: enabled flag and the codes of the fax program (fax.h).
    std::int32_t FaxEnabled = 0;
    std::int32_t FaxCodeF = 0, FaxCodeB = 0, FaxCodeA = 0;
    std::int32_t ValueEvents = 0;
    std::int32_t ChannelOption[3] = {1, 1, 1};
    std::int32_t SuppressOutput = 0;
    std::int32_t SourceCurrency = -1, PrintCurrency = -1, ComplementCurrency = -1;
    std::string GlobalPath, MandantPath, User, MandantName;
    std::string DesignerText[3];
    FORMSETTINGSPROC SettingsWrite = nullptr;
    FORMSETTINGSPROC SettingsRead = nullptr;
    // The job's printer names and franking service (made by FormInitExtra).
    std::unique_ptr<qvx::forms::PrinterInfo> Info;

    // Storage behind Blocks (Blocks[i] == BlockStore[i].data()).
    std::array<qvx::forms::Bytes, qvx::forms::kMaxBlocks> BlockStore;
    // What the layout keeps of each block between records (render.h).
    std::shared_ptr<qvx::forms::LayoutPlans> Plans;
    // 0: every print derives the layout of each field anew and measures
    // every block (the reference the kept layout is checked against).
    std::int32_t KeepPlans = 1;

    tagFORMSTRUCT();
    ~tagFORMSTRUCT();
    tagFORMSTRUCT(const tagFORMSTRUCT&) = delete;
    tagFORMSTRUCT& operator=(const tagFORMSTRUCT&) = delete;
};
using FORMSTRUCT = tagFORMSTRUCT;

namespace qvx::forms {

// Index of the loaded block with that id, -1 when none (stops at the first
// empty slot).
int FindBlockIndex(const tagFORMSTRUCT* form, int id);
std::uint8_t* GetBlock(tagFORMSTRUCT* form, int index);
// Places a buffer in a slot (0-99); outside: the error box "SetBlock()
// ungültig !!" and 0. An empty buffer empties the slot.
BOOL SetBlock(tagFORMSTRUCT* form, int index, Bytes buffer);
tagWUXRECORD* GetBlockRecord(const tagFORMSTRUCT* form, int id);
BOOL SetBlockRecord(tagFORMSTRUCT* form, int id, tagWUXRECORD* record);
void FreeBlocks(tagFORMSTRUCT* form);
// Appends a block buffer in the next free slot; false when all 100 are taken.
bool AddBlock(tagFORMSTRUCT* form, Bytes buffer);

// Header members of a block buffer.
std::int32_t BlockId(const std::uint8_t* block);
std::int32_t BlockType(const std::uint8_t* block);
std::uint32_t BlockFieldCount(const std::uint8_t* block);
std::uint32_t BlockBufferSize(const std::uint8_t* block);
// The name as it stands in the block buffer.
std::string_view BlockName(const std::uint8_t* block);
// The field records of a block in order, walked in place (nothing is
// allocated): the walk stops at the field count, at the end of the buffer
// and at a record whose size does not fit.
class BlockFieldRange {
public:
    class iterator {
    public:
        iterator() = default;
        iterator(std::uint8_t* block, std::uint32_t size, std::uint32_t count)
            : block_(block), size_(size), pos_(static_cast<std::uint32_t>(kBlockHeaderSize)), left_(count)
        {
            check();
        }
        FieldRec operator*() const { return FieldRec(block_ + pos_); }
        iterator& operator++()
        {
            pos_ += FieldRec(block_ + pos_).size();
            --left_;
            check();
            return *this;
        }
        bool operator==(const iterator& o) const { return left_ == o.left_; }

    private:
        // Buffers are checked when they are loaded; the walk still stays
        // inside the buffer's size.
        void check()
        {
            if (left_ == 0) return;
            if (pos_ >= size_ || size_ - pos_ < kOpenRecordSize) {
                left_ = 0;
                return;
            }
            std::uint32_t n = FieldRec(block_ + pos_).size();
            if (n < kOpenRecordSize || n > size_ - pos_) left_ = 0;
        }
        std::uint8_t* block_ = nullptr;
        std::uint32_t size_ = 0, pos_ = 0, left_ = 0;  // left_ 0: the end
    };
    explicit BlockFieldRange(std::uint8_t* block) : block_(block) {}
    iterator begin() const;
    iterator end() const { return {}; }

private:
    std::uint8_t* block_;
};
inline BlockFieldRange FieldsOf(std::uint8_t* block) { return BlockFieldRange(block); }
// The same as a vector, for callers that index the fields.
std::vector<FieldRec> BlockFields(std::uint8_t* block);

// Before each pass over a block: TextPos 0, TextEnd -1, measured height 0.
void ResetFieldState(std::uint8_t* block);
void ResetFieldState(FieldRec field);
// A line continues on the next page: TextPos := TextEnd where not negative,
// TextEnd := -1, measured height 0, for the visible fields of the line.
void ContinueLine(std::uint8_t* block, int line);

// 0.1 mm to printer pixels (x and y separately, rounded to the nearest).
int Mm10ToPixelX(const tagFORMSTRUCT* form, int mm10);
int Mm10ToPixelY(const tagFORMSTRUCT* form, int mm10);

}  // namespace qvx::forms
