#include "forms/bands.h"

#include <algorithm>
#include <span>

#include "forms/qvxform.h"
#include "forms/spool.h"
#include "utils/codepage.h"
#include "wux/wux.h"

namespace qvx::forms {
namespace {

bool onLine(FieldRec f, int line) { return f.visible() && f.get(open::FirstLine) == line; }

// Event 8 for every visible system field 13 of the line; false when one of
// them leaves the line out.
bool lineWanted(HFORM form, std::uint8_t* block, tagWUXRECORD* record, int line, const FieldPlans* plans = nullptr)
{
    if (!form->EventProc) return true;  // only a procedure leaves lines out
    if (plans) {
        // The plans list the visible fields of each line, in order, and
        // whether one of them is a line condition.
        const auto at = static_cast<std::size_t>(line);
        if (line < 0 || at >= plans->lineFields.size() || !plans->lineConditions[at]) return true;
        for (std::size_t i : plans->lineFields[at]) {
            const FieldRec f = plans->field(block, i);
            if (IsLineCondition(f) && FireLineCondition(form, record, BlockId(block), f) == 0) return false;
        }
        return true;
    }
    for (FieldRec f : FieldsOf(block))
        if (onLine(f, line) && IsLineCondition(f) && FireLineCondition(form, record, BlockId(block), f) == 0)
            return false;
    return true;
}

int lineHeight(HFORM form, std::uint8_t* block, int line, bool fixedOnly)
{
    if (!lineWanted(form, block, nullptr, line)) return 0;
    int height = 0, visible = 0, growing = 0;
    for (FieldRec f : FieldsOf(block)) {
        if (!onLine(f, line)) continue;
        ++visible;
        bool grows = FieldCanGrow(f);
        if (grows) ++growing;
        if (fixedOnly && grows) continue;
        height = std::max(height, f.get(runtime::Height));
    }
    if (height == 0) return visible > 0 && growing == visible ? 0 : form->Printer.LineHeight;
    return std::max(height, form->Printer.LineHeight);
}

// The plans of a block whose values were just prepared: a form-event
// procedure is handed the field records in the value events and may have
// changed them.
FieldPlans* plansAfterValues(HFORM form, std::uint8_t* block, FieldPlans* plans)
{
    return plans && plans->valueEvents && form->EventProc ? BlockPlans(form, block) : plans;
}

bool layoutLine(HFORM form, std::uint8_t* block, tagWUXRECORD* record, int line, LineContext& ctx,
                const Values& values, const FieldPlans* plans)
{
    ctx.blockId = BlockId(block);
    if (!lineWanted(form, block, record, line, plans)) return true;
    if (!ctx.printing) ctx.baseline = 0;
    bool fits = true;
    if (plans) {
        // The plans list the visible fields of each line.
        if (line < 0 || static_cast<std::size_t>(line) >= plans->lineFields.size()) return true;
        for (std::size_t at : plans->lineFields[static_cast<std::size_t>(line)]) {
            if (at >= values.size() || !values[at].has) continue;
            if (!RenderField(form, plans->field(block, at), values[at], ctx, &plans->fields[at])) fits = false;
        }
        return fits;
    }
    std::size_t i = 0;
    for (FieldRec f : FieldsOf(block)) {
        const std::size_t at = i++;
        if (!onLine(f, line) || at >= values.size() || !values[at].has) continue;
        const FieldPlan* plan = plans ? plans->at(at) : nullptr;
        if (!RenderField(form, f, values[at], ctx, plan)) fits = false;
    }
    return fits;
}

// ResetFieldState over the fields where the plans have them.
void resetFields(std::uint8_t* block, const FieldPlans* plans)
{
    if (!plans) return ResetFieldState(block);
    for (std::size_t i = 0; i < plans->fields.size(); ++i) ResetFieldState(plans->field(block, i));
}

LineContext measuringContext(int bottom, bool force)
{
    LineContext c;
    c.bottom = bottom;
    c.force = force;
    return c;
}

LineContext printingContext(int bottom, const Segment& seg, bool force)
{
    LineContext c;
    c.printing = true;
    c.bottom = bottom;
    c.baseline = seg.baseline;
    c.plain = seg.plain;
    c.lineFits = seg.fits;
    c.force = force;
    return c;
}

int frameWord(FieldRec f, int i) { return f.get(open::FrameParams + 4 * static_cast<std::size_t>(i)); }

void spoolFrame(HFORM form, FieldRec f, int x, int width, int y1, int y2)
{
    // Frame words as the form file stores them: pen style, pen width, pen
    // colour, brush style, hatch, brush colour, a seventh word.
    SpoolFrame r;
    r.left = x;
    r.top = y1;
    r.right = x + width;
    r.bottom = y2;
    r.penStyle = frameWord(f, 0);
    r.penWidth = frameWord(f, 1);
    r.penColor = static_cast<Rgb>(frameWord(f, 2));
    r.brushStyle = frameWord(f, 3);
    r.hatch = frameWord(f, 4);
    r.brushColor = static_cast<Rgb>(frameWord(f, 5));
    r.word7 = frameWord(f, 6);
    SpoolWriteFrame(form, r);
}

void spoolLine(HFORM form, FieldRec f, int x, int y, int dx, int dy)
{
    SpoolLine r;
    r.x = x;
    r.y = y;
    r.dx = dx;
    r.dy = dy;
    r.lineStyle = f.get(open::LineStyle);
    r.penStyle = f.get(open::PenStyle);
    r.penWidth = f.get(open::PenWidth);
    r.penColor = static_cast<Rgb>(f.get(open::PenColor));
    SpoolWriteLine(form, r);
}

void spoolRangePicture(HFORM form, FieldRec f, int x, int width, int y1, int y2)
{
    SpoolPicture p;
    p.left = x;
    p.top = y1 + 1;
    p.right = x + width;
    p.height = y2 - y1;
    p.option = f.get(open::PictureOption);
    int number = f.get(open::PictureNumber);
    if (f.get(open::PictureFromFile)) {
        std::string company;
        if (!GetCompanyLibraryPath(form, company)) return;
        p.fileName = ReplaceExtension(company, "BMP");
    } else if (number != 0) {
        p.number = number;
        p.metafile = number != kFrankingPicture;
    } else {
        p.fileName = cp1252ToUtf8(f.extraRaw());
        p.metafile = f.get(open::PictureMode) == 1;
        if (p.fileName.empty()) return;
    }
    SpoolWritePicture(form, p);
}

// Frames, lines and line-range pictures of the block over segments
// first..last of the current page.
void paintGraphics(HFORM form, std::uint8_t* block, const std::vector<Segment>& segs, std::size_t first,
                   std::size_t last)
{
    if (segs.empty() || first > last || last >= segs.size()) return;
    if (first == last && !segs[first].fits && segs[first].plain) return;  // the whole line went on
    int firstLine = segs[first].line, lastLine = segs[last].line;
    auto segTop = [&](int line) {
        for (std::size_t s = first; s <= last; ++s)
            if (segs[s].line == line) return segs[s].top;
        return segs[first].top;
    };
    auto segBottom = [&](int line) {
        for (std::size_t s = last + 1; s-- > first;)
            if (segs[s].line == line) return segs[s].bottom;
        return segs[last].bottom;
    };
    for (FieldRec f : FieldsOf(block)) {
        if (!f.visible()) continue;
        int kind = f.kind();
        bool rangePicture = kind == kPicture && f.get(open::PictureInLine) == 0;
        if (kind != kFrame && kind != kLine && !rangePicture) continue;
        if (kind == kFrame && !form->PrintGraphics) continue;
        bool toNext = (kind == kFrame && f.get(open::FrameToNextBlock) == 1) ||
                      (kind == kLine && f.get(open::LineToNextBlock) == 1);
        int l1 = f.get(open::FirstLine);
        int l2 = l1 + std::max(1, f.get(open::LineCount)) - 1;
        if (!toNext && (l2 < firstLine || l1 > lastLine)) continue;
        if (toNext && l1 > lastLine) continue;
        l1 = std::max(l1, firstLine);
        l2 = toNext ? lastLine : std::min(l2, lastLine);
        int y1 = segTop(l1), y2 = segBottom(l2);
        int x = Mm10ToPixelX(form, f.get(open::X)) + form->LeftOffset;
        int width = Mm10ToPixelX(form, f.get(open::Width));
        if (kind == kFrame) {
            if (y1 < y2) spoolFrame(form, f, x, width, y1 + 1, y2 + 1);
        } else if (rangePicture) {
            if (y1 < y2) spoolRangePicture(form, f, x, width, y1, y2);
        } else if (f.get(open::Width) == 0) {
            spoolLine(form, f, x, y1, 0, y2 - y1);
        } else if (f.get(open::LineCount) <= 1) {
            int style = f.get(open::LineStyle);
            int y = style == 6 || style == 7 ? y1 : style == 8 || style == 9 ? y2 : (y1 + y2) / 2;
            spoolLine(form, f, x, y, width, 0);
        }
    }
}

// Segments of the page that begins at `from`: up to and including the next
// segment that breaks, or to the end.
std::size_t pageEnd(const std::vector<Segment>& segs, std::size_t from)
{
    std::size_t s = from;
    while (s + 1 < segs.size() && segs[s].fits) ++s;
    return s;
}

void markBlock(HFORM form, std::uint8_t* block) { SpoolWriteBlock(form, BlockId(block), BlockName(block)); }

void deferBlock(HFORM form, std::uint8_t* block, std::uint8_t* header, std::uint8_t* footer, tagWUXRECORD* br,
                tagWUXRECORD* hr, tagWUXRECORD* fr, bool lastPage)
{
    GroupEntry e;
    e.block = block;
    e.header = header;
    e.footer = footer;
    e.blockRecord = RecordSnapshot(br);
    e.headerRecord = RecordSnapshot(hr);
    e.footerRecord = RecordSnapshot(fr);
    e.lastPage = lastPage;
    form->Group->push_back(std::move(e));
}

// The values of a header or footer that goes with a block, prepared when
// first used: most blocks break no page and print neither. Preparing reads
// the band's record and the system fields; a page break only sets system
// fields to texts that the printing takes as they are then. Without a
// form-event procedure nothing writes the record while a block is laid
// out, so a later preparation prints the same. A procedure may write it
// from a page event: its bytes are kept when the band is named, and a later
// preparation reads them as they were then. A procedure gets the value
// events of a band where it always had them (at once), since they may have
// effects.
class BandValues {
public:
    BandValues(HFORM form, std::uint8_t* band, tagWUXRECORD* record) : form_(form), band_(band), record_(record) {}
    ~BandValues()
    {
        // Never grows the spare list here: a destructor must not throw.
        std::vector<std::vector<std::uint8_t>>& spare = spareBuffers();
        if (kept_.capacity() == 0 || spare.size() == spare.capacity()) return;
        kept_.clear();
        spare.push_back(std::move(kept_));
    }
    BandValues(const BandValues&) = delete;
    BandValues& operator=(const BandValues&) = delete;
    // Where the values were always prepared: at once for a procedure.
    void prepareForEvents()
    {
        if (!form_->EventProc) return;
        // Read from the band's bytes: its plans are checked when its values
        // are prepared.
        if (!KeepsPlans(form_) || FiresValueEvents(band_) || !keepRecord()) get();
    }
    Values* get()
    {
        if (ready_) return &values_;
        ready_ = true;
        if (kept_.empty()) {
            PrepareValues(form_, band_, values_, record_, BlockPlans(form_, band_));
            return &values_;
        }
        // The record as it was when the band was named, for the preparation.
        const std::span<std::uint8_t> now = qvx::RecordRowBytes(record_);
        const bool same = std::equal(now.begin(), now.end(), kept_.begin(), kept_.end());
        if (!same) std::swap_ranges(now.begin(), now.end(), kept_.begin());
        PrepareValues(form_, band_, values_, record_, BlockPlans(form_, band_));
        if (!same) std::swap_ranges(now.begin(), now.end(), kept_.begin());
        return &values_;
    }

private:
    // Keeps the bytes of the band's record (none without a record); false
    // for a record whose bytes cannot be read.
    bool keepRecord()
    {
        if (!record_ || record_ == FORM_SAMPLE_RECORD) return true;
        if (!record_->def || !record_->row) return false;
        const std::span<const std::uint8_t> bytes = qvx::RecordRowBytes(record_);
        if (bytes.empty()) return false;
        std::vector<std::vector<std::uint8_t>>& spare = spareBuffers();
        if (kept_.capacity() == 0 && !spare.empty()) {
            kept_ = std::move(spare.back());
            spare.pop_back();
        }
        kept_.assign(bytes.begin(), bytes.end());
        return true;
    }

    // The memory of bytes kept by bands printed before: a band is kept on
    // every print of a block, and a page break in between prints further
    // bands while the block's are kept.
    static std::vector<std::vector<std::uint8_t>>& spareBuffers()
    {
        thread_local std::vector<std::vector<std::uint8_t>> spare = [] {
            std::vector<std::vector<std::uint8_t>> list;
            list.reserve(8);
            return list;
        }();
        return spare;
    }

    HFORM form_;
    std::uint8_t* band_;
    tagWUXRECORD* record_;
    Values values_;
    std::vector<std::uint8_t> kept_;
    bool ready_ = false;
};

// The values of one print of a block: those kept with its plans when no
// print of the block holds them (a page event may print the same block
// again), else values of its own.
class BlockValues {
public:
    explicit BlockValues(FieldPlans* plans) : plans_(plans && !plans->valuesInUse ? plans : nullptr)
    {
        if (plans_) plans_->valuesInUse = true;
    }
    ~BlockValues()
    {
        if (plans_) plans_->valuesInUse = false;
    }
    BlockValues(const BlockValues&) = delete;
    BlockValues& operator=(const BlockValues&) = delete;
    Values& get() { return plans_ ? plans_->values : own_; }
    // The segments of the print, none yet.
    std::vector<Segment>& segments()
    {
        std::vector<Segment>& segs = plans_ ? plans_->segments : ownSegments_;
        segs.clear();
        return segs;
    }

private:
    FieldPlans* plans_;
    Values own_;
    std::vector<Segment> ownSegments_;
};

const FixedLines* plannedLines(HFORM form, std::uint8_t* block, const Values& values, FieldPlans* plans, int top,
                               int bottom);

int measureBlock(HFORM form, std::uint8_t* block, tagWUXRECORD* record, bool fixedOnly, Values* values,
                 FieldPlans* plans)
{
    resetFields(block, plans);
    Values local;
    if (!values) {
        PrepareValues(form, block, local, record, plans);
        plans = plansAfterValues(form, block, plans);
        values = &local;
    }
    // Laid out from the top of a page, the lines of a planned block are
    // those of its plans.
    if (!fixedOnly)
        if (const FixedLines* fixed = plannedLines(form, block, *values, plans, 0, form->Printer.LastY))
            return fixed->height;
    int saved = form->CurY;
    form->CurY = 0;
    int height = 0;
    for (int i = 0, n = BlockLineCount(block); i < n; ++i) {
        LineContext ctx = measuringContext(form->Printer.LastY, form->CurY == 0);
        layoutLine(form, block, record, i, ctx, *values, plans);
        int h = lineHeight(form, block, i, fixedOnly);
        form->CurY += h;
        height += h;
    }
    form->CurY = saved;
    return height;
}

bool isRangeGraphic(FieldRec f)
{
    const int kind = f.kind();
    return kind == kFrame || kind == kLine || (kind == kPicture && f.get(open::PictureInLine) == 0);
}

// The lines of a block's fixed part for values without a memo: per line the
// printer's line height or the tallest text that cannot grow, and the
// largest baseline of those texts. Measuring gives at most these heights;
// exactly these unless a line condition (system field 13) is asked.
FixedLines fixedLines(HFORM form, std::uint8_t* block, const FieldPlans& plans)
{
    FixedLines out;
    out.lines.assign(static_cast<std::size_t>(BlockLineCount(block)), LinePlan{form->Printer.LineHeight, 0});
    out.exact = true;
    std::size_t i = 0;
    for (FieldRec f : FieldsOf(block)) {
        const std::size_t at = i++;
        const FieldPlan* plan = plans.at(at);
        if (!f.visible()) continue;
        if (isRangeGraphic(f)) out.graphics = true;
        // A line condition may leave its line out: only measuring knows.
        if (IsLineCondition(f)) out.exact = false;
        const auto line = static_cast<std::size_t>(f.get(open::FirstLine));
        if (!plan || !f.isTextKind() || f.barcodeKind() != 0 || FieldCanGrow(f) || line >= out.lines.size()) {
            if (!isRangeGraphic(f)) out.exact = false;
            continue;
        }
        LinePlan& l = out.lines[line];
        l.height = std::max(l.height, std::max(1, f.get(open::LineCount)) * plan->metrics.lineHeight);
        l.baseline = std::max(l.baseline, plan->metrics.baseline);
        out.texts.push_back(at);
    }
    for (const LinePlan& l : out.lines) out.height += l.height;
    return out;
}

const FixedLines& fixedLinesOf(HFORM form, std::uint8_t* block, FieldPlans& plans)
{
    if (!plans.fixedLines) plans.fixedLines = fixedLines(form, block, plans);
    return *plans.fixedLines;
}

bool anyMemo(const Values& values)
{
    return std::any_of(values.begin(), values.end(), [](const FieldValue& v) { return v.memo; });
}

// Whether the fixed part of the block fits above `bottom` from CurY. With
// plans a bound on its height spares measuring a block that clearly fits.
bool fixedPartFits(HFORM form, std::uint8_t* block, tagWUXRECORD* record, Values& values, FieldPlans* plans,
                   int bottom)
{
    if (plans && !anyMemo(values) && form->CurY + fixedLinesOf(form, block, *plans).height <= bottom) return true;
    return form->CurY + measureBlock(form, block, record, true, &values, plans) <= bottom;
}

// The lines of a block laid out from `top` as measuring would find them,
// without measuring: for a block whose lines are exact (see FixedLines),
// whose texts all have values, none a memo, and which fits above `bottom`,
// where every line then ends. Null when the block has to be measured.
const FixedLines* plannedLines(HFORM form, std::uint8_t* block, const Values& values, FieldPlans* plans, int top,
                               int bottom)
{
    if (!plans || anyMemo(values)) return nullptr;
    const FixedLines& fixed = fixedLinesOf(form, block, *plans);
    if (!fixed.exact || top + fixed.height > bottom) return nullptr;
    for (std::size_t at : fixed.texts)
        if (at >= values.size() || !values[at].has) return nullptr;
    return &fixed;
}

// The segments of a planned block from CurY (see plannedLines); false when
// the block has to be measured.
bool plannedSegments(HFORM form, std::uint8_t* block, const Values& values, FieldPlans* plans, int bottom,
                     std::vector<Segment>& segs)
{
    const FixedLines* fixed = plannedLines(form, block, values, plans, form->CurY, bottom);
    if (!fixed) return false;
    int y = form->CurY;
    for (std::size_t i = 0; i < fixed->lines.size(); ++i) {
        const LinePlan& l = fixed->lines[i];
        segs.push_back({y, y + l.height, static_cast<int>(i), l.baseline, true, true});
        y += l.height;
    }
    return true;
}

std::uint8_t* blockById(HFORM form, int id)
{
    if (id == 0) return nullptr;
    int index = FindBlockIndex(form, id);
    return index < 0 ? nullptr : form->Blocks[index];
}

}  // namespace

RecordSnapshot::RecordSnapshot(tagWUXRECORD* source) : record_(source)
{
    if (!source || source == FORM_SAMPLE_RECORD) return;
    if (tagWUXRECORD* copy = CreateDuplicateRecord(source)) {
        if (CopyRecord(copy, source)) {
            record_ = copy;
            owned_ = true;
        } else {
            DestroyRecord(copy);
        }
    }
}

RecordSnapshot::~RecordSnapshot()
{
    if (owned_) DestroyRecord(record_);
}

RecordSnapshot::RecordSnapshot(RecordSnapshot&& other) noexcept : record_(other.record_), owned_(other.owned_)
{
    other.owned_ = false;
    other.record_ = nullptr;
}

RecordSnapshot& RecordSnapshot::operator=(RecordSnapshot&& other) noexcept
{
    if (this != &other) {
        if (owned_) DestroyRecord(record_);
        record_ = other.record_;
        owned_ = other.owned_;
        other.owned_ = false;
        other.record_ = nullptr;
    }
    return *this;
}

int BlockLineCount(std::uint8_t* block)
{
    int n = 0;
    for (FieldRec f : FieldsOf(block)) {
        if (!f.visible()) continue;
        int kind = f.kind();
        bool oneLine = f.barcodeKind() != 0 && f.isTextKind();
        oneLine = oneLine || kind == kOleObject || (kind == kPicture && f.get(open::PictureInLine) != 0);
        int span = oneLine ? 1 : std::max(1, f.get(open::LineCount));
        n = std::max(n, f.get(open::FirstLine) + span);
    }
    return n;
}

bool BlockCanGrow(std::uint8_t* block)
{
    for (FieldRec f : FieldsOf(block))
        if (f.visible() && FieldCanGrow(f)) return true;
    return false;
}

int MeasureBlock(HFORM form, std::uint8_t* block, tagWUXRECORD* record, bool fixedOnly, Values* values)
{
    if (!block) return 0;
    return measureBlock(form, block, record, fixedOnly, values, BlockPlans(form, block));
}

void ExtendToNext(HFORM form, int y)
{
    if (form->LastBlock && form->LastBlockBottom < y) {
        for (FieldRec f : FieldsOf(const_cast<std::uint8_t*>(form->LastBlock))) {
            if (!f.visible()) continue;
            int x = Mm10ToPixelX(form, f.get(open::X)) + form->LeftOffset;
            if (f.kind() == kFrame && f.get(open::FrameToNextBlock) == 1 && form->PrintGraphics)
                spoolFrame(form, f, x, Mm10ToPixelX(form, f.get(open::Width)), form->LastBlockBottom + 1, y + 1);
            if (f.kind() == kLine && f.get(open::LineToNextBlock) == 1 && f.get(open::Width) == 0)
                spoolLine(form, f, x, form->LastBlockBottom, 0, y - form->LastBlockBottom);
        }
    }
    form->LastBlock = nullptr;
    form->LastBlockBottom = y;
}

void PrintBandSimple(HFORM form, std::uint8_t* block, tagWUXRECORD* record, Values* values)
{
    if (!block) return;
    FieldPlans* plans = BlockPlans(form, block);
    resetFields(block, plans);
    Values local;
    if (!values) {
        PrepareValues(form, block, local, record, plans);
        plans = plansAfterValues(form, block, plans);
        values = &local;
    }
    int y0 = form->CurY;
    int n = BlockLineCount(block);
    if (n == 0) return;
    // A planned block is laid out once, as the printing of a block is.
    std::vector<Segment> segs;
    const bool planned = plannedSegments(form, block, *values, plans, form->Printer.LastY, segs);
    for (int i = 0; !planned && i < n; ++i) {
        int start = form->CurY;
        LineContext ctx = measuringContext(form->Printer.LastY, true);
        layoutLine(form, block, record, i, ctx, *values, plans);
        form->CurY += lineHeight(form, block, i, false);
        segs.push_back({start, form->CurY, i, ctx.baseline, true, ctx.plain});
    }
    if (!planned) resetFields(block, plans);  // a planned block laid out nothing since the reset above
    form->CurY = y0;
    ExtendToNext(form, y0);
    markBlock(form, block);
    paintGraphics(form, block, segs, 0, segs.size() - 1);
    for (int i = 0; i < n; ++i) {
        const Segment& laid = segs[static_cast<std::size_t>(i)];
        LineContext ctx = printingContext(form->Printer.LastY, laid, true);
        layoutLine(form, block, record, i, ctx, *values, plans);
        form->CurY += planned ? laid.bottom - laid.top : lineHeight(form, block, i, false);
    }
    form->LastBlock = block;
    form->LastBlockBottom = form->CurY;
}

BOOL PrintBand(HFORM form, std::uint8_t* block, std::uint8_t* header, std::uint8_t* footer,
               tagWUXRECORD* blockRecord, tagWUXRECORD* headerRecord, tagWUXRECORD* footerRecord, bool lastPage)
{
    int bottom = form->Printer.LastY;
    int top = form->Printer.FirstY;
    bool groupLaidOut = false;
    if (form->Grouping) {
        if (block && form->Group) {
            deferBlock(form, block, header, footer, blockRecord, headerRecord, footerRecord, lastPage);
            return 1;
        }
        FormBlockEnd(form);
        groupLaidOut = true;
    }

    BandValues headerValues(form, header, headerRecord), footerValues(form, footer, footerRecord);
    if (header) {
        headerValues.prepareForEvents();
        if (form->HeaderHeight == -1)
            form->HeaderHeight = MeasureBlock(form, header, headerRecord, false, headerValues.get());
        top = form->Printer.FirstY + form->HeaderHeight;
    }
    int reserve = 0;
    if (footer) {
        footerValues.prepareForEvents();
        if (form->FooterHeight == -1)
            form->FooterHeight = MeasureBlock(form, footer, footerRecord, false, footerValues.get());
        reserve = lastPage && form->FooterLastOffset != 0 ? form->FooterLastOffset : form->FooterOffset;
        bottom -= form->FooterHeight + reserve;
    }
    int headerId = header ? BlockId(header) : 0;
    int footerId = footer ? BlockId(footer) : 0;

    if (!block) {
        int savedGrouping = form->Grouping;
        form->Grouping = 0;
        if (footer) {
            form->CurY = bottom;
            FirePageEvent(form, FORMEVENT_PAGEEND, footerId);
            form->CurY = bottom + reserve;
            PrintBandSimple(form, footer, footerRecord, footerValues.get());
            if (header) {
                FormNewPage(form);
                FirePageEvent(form, FORMEVENT_NEWPAGE, 0);
            }
        }
        if (header) {
            form->CurY = top - form->HeaderHeight;
            form->LastBlock = nullptr;
            PrintBandSimple(form, header, headerRecord, headerValues.get());
            FirePageEvent(form, FORMEVENT_AFTERHEADER, headerId);
            form->PageNumberSet = 0;
        } else {
            form->CurY = top;
        }
        form->Grouping = savedGrouping;
        if (groupLaidOut) FormBlockBegin(form);
        return 1;
    }

    if (form->InEvent) bottom += reserve;  // a block printed from a page event may use the reserve
    if (form->CurY > bottom) FormPrintFormFeed(form);
    FieldPlans* plans = BlockPlans(form, block);
    // A block prints its values from the memory of its last print: a list
    // prints the same block on every line.
    BlockValues kept(plans);
    Values& values = kept.get();
    PrepareValues(form, block, values, blockRecord, plans);
    plans = plansAfterValues(form, block, plans);
    // The fixed part of a block is not split without need; on a page that
    // holds nothing yet a form feed would only leave an empty page.
    if (form->CurY > top && !fixedPartFits(form, block, blockRecord, values, plans, bottom))
        FormPrintFormFeed(form);

    // With plans the lines of the block, whether it holds graphics over
    // lines, and for planned segments the height of each line are known.
    const FixedLines* fixed = plans ? &fixedLinesOf(form, block, *plans) : nullptr;
    int n = fixed ? static_cast<int>(fixed->lines.size()) : BlockLineCount(block);
    resetFields(block, plans);
    int y0 = form->CurY;
    std::vector<Segment>& segs = kept.segments();
    const bool planned = plannedSegments(form, block, values, plans, bottom, segs);
    if (!planned) {
        for (int i = 0; i < n; ++i) {
            int start = form->CurY;
            LineContext ctx = measuringContext(bottom, form->CurY <= top);
            bool fits = layoutLine(form, block, blockRecord, i, ctx, values, plans);
            while (!fits) {
                form->CurY += lineHeight(form, block, i, false);
                segs.push_back({start, bottom, i, ctx.baseline, false, ctx.plain});
                form->CurY = top;
                form->Measuring = 1;
                FirePageEvent(form, FORMEVENT_AFTERHEADER, headerId);
                form->Measuring = 0;
                start = form->CurY;
                ContinueLine(block, i);
                ctx = measuringContext(bottom, true);
                fits = layoutLine(form, block, blockRecord, i, ctx, values, plans);
            }
            form->CurY += lineHeight(form, block, i, false);
            segs.push_back({start, form->CurY, i, ctx.baseline, true, ctx.plain});
        }
        resetFields(block, plans);  // a planned block laid out nothing since the reset above
    }

    form->CurY = y0;
    ExtendToNext(form, y0);
    markBlock(form, block);
    std::size_t painted = segs.empty() ? 0 : pageEnd(segs, 0);
    if (!segs.empty() && (!fixed || fixed->graphics)) paintGraphics(form, block, segs, 0, painted);

    std::size_t s = 0;
    auto segment = [&](std::size_t k) { return k < segs.size() ? segs[k] : Segment{}; };
    for (int i = 0; i < n; ++i) {
        LineContext ctx = printingContext(bottom, segment(s), form->CurY <= top);
        bool fits = layoutLine(form, block, blockRecord, i, ctx, values, plans);
        form->LastBlock = block;
        form->LastBlockBottom = form->CurY;
        while (!fits) {
            form->CurY += lineHeight(form, block, i, false);
            if (footer) FirePageEvent(form, FORMEVENT_PAGEEND, footerId);
            int savedGrouping = form->Grouping;
            form->Grouping = 0;
            form->CurY = bottom;
            if (footer) {
                form->CurY = bottom + form->FooterOffset;
                PrintBandSimple(form, footer, footerRecord, footerValues.get());
            } else {
                ExtendToNext(form, bottom);
            }
            form->LastBlock = nullptr;
            FormNewPage(form);
            if (footer) FirePageEvent(form, FORMEVENT_NEWPAGE, footerId);
            if (header) {
                form->CurY = top - form->HeaderHeight;
                PrintBandSimple(form, header, headerRecord, headerValues.get());
            }
            form->Grouping = savedGrouping;
            form->CurY = top;
            // The same event as in the planning pass, which reserved the
            // space of what the module prints here.
            FirePageEvent(form, FORMEVENT_AFTERHEADER, headerId);
            markBlock(form, block);
            if (painted + 1 < segs.size()) {
                std::size_t from = painted + 1;
                painted = pageEnd(segs, from);
                paintGraphics(form, block, segs, from, painted);
            }
            ContinueLine(block, i);
            ++s;
            ctx = printingContext(bottom, segment(s), true);
            fits = layoutLine(form, block, blockRecord, i, ctx, values, plans);
            form->LastBlock = block;
            form->LastBlockBottom = form->CurY;
        }
        const Segment& laid = segment(s);
        form->CurY += planned ? laid.bottom - laid.top : lineHeight(form, block, i, false);
        ++s;
    }
    form->LastBlock = block;
    form->LastBlockBottom = form->CurY;
    return 1;
}

BOOL PrintBands(HFORM form, int blockId, int headerId, int footerId, bool lastPage)
{
    std::uint8_t* block = blockById(form, blockId);
    std::uint8_t* header = blockById(form, headerId);
    std::uint8_t* footer = blockById(form, footerId);
    if ((blockId && !block) || (headerId && !header) || (footerId && !footer)) return 0;
    return PrintBand(form, block, header, footer, block ? GetBlockRecord(form, blockId) : nullptr,
                     header ? GetBlockRecord(form, headerId) : nullptr,
                     footer ? GetBlockRecord(form, footerId) : nullptr, lastPage);
}

void LineFeed(HFORM form, int headerId, int footerId)
{
    std::uint8_t* header = blockById(form, headerId);
    std::uint8_t* footer = blockById(form, footerId);
    int top = form->Printer.FirstY;
    if (header) top += MeasureBlock(form, header, GetBlockRecord(form, headerId), false);
    int bottom = form->Printer.LastY;
    if (footer) bottom -= MeasureBlock(form, footer, GetBlockRecord(form, footerId), false);
    if (form->CurY + form->Printer.LineHeight > bottom) {
        FirePageEvent(form, FORMEVENT_PAGEEND, footerId);
        if (footer) {
            form->CurY = bottom;
            ExtendToNext(form, bottom);
            PrintBandSimple(form, footer, GetBlockRecord(form, footerId));
        }
        FormNewPage(form);
        FirePageEvent(form, FORMEVENT_NEWPAGE, footerId);
        if (header) {
            form->CurY = form->Printer.FirstY;
            PrintBandSimple(form, header, GetBlockRecord(form, headerId));
        }
        form->CurY = top;
        FirePageEvent(form, FORMEVENT_AFTERHEADER, headerId);
    }
    form->CurY += form->Printer.LineHeight;
}

void LayOutGroup(HFORM form)
{
    if (!form->Group) return;
    std::vector<GroupEntry>& group = *form->Group;
    int needed = 0, footerMax = std::max(0, form->FooterHeight);
    for (GroupEntry& e : group) {
        if (e.footer) footerMax = std::max(footerMax, MeasureBlock(form, e.footer, e.footerRecord.get(), false));
        needed += MeasureBlock(form, e.block, e.blockRecord.get(), true);
    }
    int bottom = form->Printer.LastY - form->FooterOffset - footerMax;
    form->CurY = form->GroupStartY;
    form->Grouping = 0;
    if (form->GroupStartY + needed > bottom) FormPrintFormFeed(form);
    for (GroupEntry& e : group) {
        PrintBand(form, e.block, e.header, e.footer, e.blockRecord.get(), e.headerRecord.get(), e.footerRecord.get(),
                  e.lastPage);
        e = GroupEntry{};  // the snapshots go as soon as their block is printed
    }
}

}  // namespace qvx::forms
