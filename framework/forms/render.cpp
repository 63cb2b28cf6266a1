#include "forms/render.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "controls/format_table.h"
#include "controls/format_value.h"
#include "forms/bands.h"
#include "forms/barcode.h"
#include "forms/formlib_read.h"
#include "forms/spool.h"
#include "rtf/reader.h"
#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace qvx::forms {
namespace {

constexpr int kComputedFieldLimit = 8192;  // field ids below: values the calling module computes
constexpr std::size_t kMaxWrapChars = 255;

// Display masks are parsed once per process.
DWORD formatHandle(const std::string& mask)
{
    static std::map<std::string, DWORD> cache;
    auto it = cache.find(mask);
    if (it != cache.end()) return it->second;
    DWORD h = FormatCreate(mask.c_str());
    cache.emplace(mask, h);
    return h;
}

void fillFormatParams(tagFORMEVENTPARAMS& p, FieldRec f)
{
    p.iFormat1 = f.numberFormat(1);
    p.iFormat2 = f.numberFormat(2);
    p.iFormat0 = f.numberFormat(0);
    p.cFormat5 = f.numberFormat(5);
    p.cFormat6a = f.numberFormat(6) & 1;
    p.cFormat6b = f.numberFormat(6) & 2;
    p.iX = f.get(open::X);
    p.iLine = f.get(open::FirstLine);
    p.pField = f.data();
}

TextMetrics textMetrics(HFORM form, const LogFont& font)
{
    FontMetrics m = form->Printer.device->metrics(font);
    TextMetrics t;
    t.baseline = m.ascent + m.externalLeading / 2;
    t.lineHeight = form->ScaleY >= 0 ? form->Printer.device->dpiY() * form->ScaleY / 1000
                                      : m.height() + m.externalLeading;
    if (t.lineHeight <= 0) t.lineHeight = std::max(1, form->Printer.LineHeight);
    return t;
}

std::size_t nextChar(const std::string& s, std::size_t i)
{
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::string spacedOut(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = nextChar(s, i);
        out.append(s, i, n - i);
        out.push_back(' ');
        i = n;
    }
    return out;
}

// Line ends as the wrapping counts them, keeping every position: CR LF
// becomes blank CR, a lone LF a CR.
std::string normaliseBreaks(std::string s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            s[i] = ' ';
            s[i + 1] = '\r';
            ++i;
        } else if (s[i] == '\n') {
            s[i] = '\r';
        }
    }
    return s;
}

int mm10x(HFORM form, int v) { return Mm10ToPixelX(form, v); }

void setRuntimeBox(HFORM form, FieldRec f, const FieldPlan& plan)
{
    f.set(runtime::X, plan.x);
    f.set(runtime::Y, form->CurY);
    f.set(runtime::Width, plan.width);
}

TextStyle styleOf(HFORM form, FieldRec f)
{
    TextStyle s;
    s.font = FieldFont(form, f);
    int idx = f.fontIndex();
    s.fontIndex = idx >= 0 && idx <= 4 ? idx : -1;
    s.fontSize = f.fontSize();
    s.style = f.fontStyle();
    s.flags = f.textFlags();
    s.color = f.textColor();
    int kind = f.kind();
    s.shorten = kind == kDataField || kind == kSystemField;
    if (kind == kSystemField && f.get(open::FieldId) == 4) s.sysRef = 4;
    if (kind == kText && f.get(open::TextOption) != 0) s.escape = true;
    return s;
}

bool isNegative(const FieldValue& value) { return value.text.find('-') != std::string::npos; }

// A data field's style for its value: negative values in red where the
// field asks for it.
TextStyle dataStyle(const TextStyle& s, const FieldValue& value)
{
    TextStyle out = s;
    if ((s.flags & TF_NEGATIVERED) && isNegative(value)) out.color = rgb(255, 0, 0);
    return out;
}

FieldPlan planField(HFORM form, FieldRec f)
{
    FieldPlan p;
    p.x = mm10x(form, f.get(open::X)) + form->LeftOffset;
    p.width = mm10x(form, f.get(open::Width));
    if (f.isTextKind()) {
        p.style = styleOf(form, f);
        p.metrics = textMetrics(form, p.style.font);
        p.singleLine = f.barcodeKind() == 0 && !(p.style.style & FS_SPACED) && !(p.style.flags & TF_MULTILINE);
    }
    if (f.kind() == kDataField || f.kind() == kSystemField) p.name = f.fieldName();
    if (f.kind() == kText) p.text = cp1252ToUtf8(f.extraRaw());
    return p;
}

TextStyle memoStyle(HFORM form, FieldRec f)
{
    TextStyle s;
    s.font = form->MemoFont;
    s.font.height = -((form->MemoFontSize / 10) * form->Printer.device->dpiY()) / 72;
    s.fontIndex = -1;
    s.fontSize = form->MemoFontSize;
    s.flags = f.textFlags();
    s.color = f.textColor();
    return s;
}

// Inline where it is called: most fields of a list spool one text each.
[[gnu::always_inline]] inline void spoolText(HFORM form, FieldRec f, const FieldPlan& plan, const TextStyle& s,
                                             std::string_view text, int y, int baseline, int blockId,
                                             int xOffset = 0)
{
    if (!form->SpoolData) return;
    SpoolText& r = form->SpoolData->next;
    r.x = f.get(runtime::X) + xOffset;
    r.y = y;
    r.width = f.get(runtime::Width) - xOffset;
    r.sysRef = s.sysRef;
    r.shorten = s.shorten ? 1 : 0;
    r.textFlags = s.flags;
    r.fontStyle = s.style;
    r.color = s.color;
    r.baseline = baseline;
    r.fontIndex = s.fontIndex;
    if (s.fontIndex < 0) r.font = s.font;
    r.fontSize = s.fontSize;
    r.escape = s.escape;
    r.source.blockId = blockId;
    const int kind = f.kind();
    r.source.kind = kind;
    r.source.fieldId = kind == kText ? -1 : f.get(open::FieldId);
    const bool named = kind == kDataField || kind == kSystemField;
    SpoolWriteText(form, r, named ? std::string_view(plan.name) : std::string_view(), text);
}

// A field that is placed whole (single-line text, barcode, in-line picture)
// is done once placed: TextEnd past the text, so that a line continued on
// the next page does not place it twice.
bool atomicDone(FieldRec f, std::size_t length)
{
    if (f.get(runtime::TextEnd) < 0) f.set(runtime::TextEnd, static_cast<std::int32_t>(length));
    return f.get(runtime::TextPos) > f.get(runtime::TextEnd);
}

void markPlaced(FieldRec f, std::size_t length) { f.set(runtime::TextEnd, static_cast<std::int32_t>(length) + 1); }

bool breakingPlainSegment(const LineContext& ctx) { return ctx.printing && !ctx.lineFits && ctx.plain; }

[[gnu::always_inline]] inline bool renderSingleLine(HFORM form, FieldRec f, const std::string& text,
                                                    const FieldPlan& plan, const TextStyle& s, LineContext& ctx)
{
    if (breakingPlainSegment(ctx)) return false;  // printed whole on the next page
    if (atomicDone(f, text.size())) return true;
    const TextMetrics& m = plan.metrics;
    int height = std::max(1, f.get(open::LineCount)) * m.lineHeight;
    if (form->CurY + height > ctx.bottom && !ctx.force) {
        f.set(runtime::Height, 0);
        f.set(runtime::TextEnd, 0);
        return false;
    }
    f.set(runtime::Height, height);
    markPlaced(f, text.size());
    if (ctx.printing)
        spoolText(form, f, plan, s, text, form->CurY, ctx.baseline, ctx.blockId);
    else
        ctx.baseline = std::max(ctx.baseline, m.baseline);
    return true;
}

// Where a line may end inside a paragraph without breaking a word: after
// its last blank, else after the last hyphen or slash that follows a letter
// ("Vorauszahlung/" then "Überschuss"); 0 when the piece has none.
std::size_t wordBreak(const std::string& text, std::size_t start, std::size_t end)
{
    for (std::size_t b = end; b > start; --b)
        if (text[b - 1] == ' ') return b;
    for (std::size_t b = end; b > start + 1; --b)
        if ((text[b - 1] == '-' || text[b - 1] == '/') && text[b - 2] != ' ') return b;
    return 0;
}

// The end of the next line of a paragraph [start, paraEnd) that fits the
// width: the longest piece of at most 255 characters, ended at a word
// break when the paragraph goes on; a word wider than the whole line is
// broken where the line is full; at least one character.
template <class Measure>
std::size_t wrapLineEnd(const Measure& measure, const std::string& text, std::size_t start, std::size_t paraEnd,
                        int width)
{
    std::size_t end = start, chars = 0;
    while (end < paraEnd && chars < kMaxWrapChars) {
        std::size_t next = nextChar(text, end);
        if (measure(start, next) > width) break;
        end = next;
        ++chars;
    }
    if (end < paraEnd && end > start) {
        if (std::size_t b = wordBreak(text, start, end)) end = b;
    }
    // A field narrower than one character still advances: one per line.
    if (end == start && start < paraEnd) end = nextChar(text, start);
    return end;
}

// The pieces of [from, to) that share one character format.
struct StyledPiece {
    std::size_t start, end;
    const StyledStretch* format;  // null: the field's own
};

std::vector<StyledPiece> styledPieces(const std::vector<StyledStretch>& styles, std::size_t from, std::size_t to)
{
    std::vector<StyledPiece> pieces;
    if (styles.empty()) {
        if (from < to) pieces.push_back({from, to, nullptr});
        return pieces;
    }
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const std::size_t start = std::max(from, styles[i].start);
        const std::size_t end = std::min(to, i + 1 < styles.size() ? styles[i + 1].start : to);
        if (start < end) pieces.push_back({start, end, &styles[i]});
    }
    return pieces;
}

// The style a piece of a memo is drawn with: the field's, with the face,
// size, style bits and colour of the piece's rich text.
TextStyle pieceStyle(HFORM form, const TextStyle& s, const StyledStretch* format)
{
    TextStyle t = s;
    if (!format) return t;
    t.style = s.style | format->style;
    if (!format->face.empty()) t.font.setFace(format->face);
    if (format->pointTenths > 0) {
        t.font.height = -((format->pointTenths / 10) * form->Printer.device->dpiY()) / 72;
        t.fontSize = format->pointTenths;
    }
    if (format->color) t.color = *format->color;
    return t;
}

// The alignment of the paragraph that holds the byte offset `at`.
int alignAt(const std::vector<ParagraphAlign>& aligns, std::size_t at)
{
    int align = 0;
    for (const ParagraphAlign& a : aligns) {
        if (a.start > at) break;
        align = a.align;
    }
    return align;
}

bool renderWrapped(HFORM form, FieldRec f, const std::string& value, const FieldPlan& plan, const TextStyle& s,
                   const TextMetrics& m, LineContext& ctx, const std::vector<StyledStretch>& styles = {},
                   const std::vector<ParagraphAlign>& aligns = {})
{
    std::string text = normaliseBreaks(value);
    if (f.get(runtime::TextEnd) < 0) f.set(runtime::TextEnd, static_cast<std::int32_t>(text.size()));
    std::int32_t startPos = f.get(runtime::TextPos);
    if (startPos > f.get(runtime::TextEnd)) return true;
    std::size_t pos = static_cast<std::size_t>(std::max(0, startPos));

    FormPainter& device = *form->Printer.device;
    // Width of [from, to): each styled piece in its own font.
    auto measure = [&](std::size_t from, std::size_t to) {
        int w = 0;
        for (const StyledPiece& piece : styledPieces(styles, from, to)) {
            const TextStyle t = pieceStyle(form, s, piece.format);
            w += device.textWidth(StyledFont(t.font, t.style),
                                  std::string_view(text).substr(piece.start, piece.end - piece.start));
        }
        return w;
    };
    // The height and baseline of a line: those of its largest piece.
    auto lineMetrics = [&](std::size_t from, std::size_t to) {
        if (styles.empty()) return m;
        TextMetrics lm{};
        const std::vector<StyledPiece> pieces = styledPieces(styles, from, std::max(to, from + 1));
        for (const StyledPiece& piece : pieces) {
            const TextMetrics pm = textMetrics(form, pieceStyle(form, s, piece.format).font);
            lm.lineHeight = std::max(lm.lineHeight, pm.lineHeight);
            lm.baseline = std::max(lm.baseline, pm.baseline);
        }
        return pieces.empty() ? m : lm;
    };
    const bool styled = !styles.empty() || !aligns.empty();
    TextStyle lineStyle = s;
    lineStyle.shorten = false;  // wrapped lines fit by construction; a forced one stays whole
    if (styled) lineStyle.flags &= ~TF_ALIGNMASK;  // the rich text aligns its own paragraphs
    int width = f.get(runtime::Width);
    int used = 0;
    TextMetrics first{}, last = m;
    bool fits = true;
    bool ownBaseline = (s.flags & TF_ALIGNBOTTOM) != 0;
    while (pos < text.size()) {
        std::size_t content = text[pos] == '\r' ? pos + 1 : pos;
        std::size_t paraEnd = std::min(text.find('\r', content), text.size());
        std::size_t end = content < paraEnd ? wrapLineEnd(measure, text, content, paraEnd, width) : content;
        const TextMetrics lm = lineMetrics(content, end);
        bool firstOnPage = used == 0;
        if (form->CurY + used + lm.lineHeight > ctx.bottom && !(ctx.force && firstOnPage)) {
            fits = false;
            break;
        }
        if (firstOnPage) first = lm;
        const int baseline = ownBaseline ? lm.baseline : std::max(ctx.baseline, lm.baseline);
        if (ctx.printing && !styled) {
            spoolText(form, f, plan, lineStyle, std::string_view(text).substr(content, end - content), form->CurY + used,
                      ownBaseline ? m.baseline : ctx.baseline, ctx.blockId);
        } else if (ctx.printing) {
            // A styled line: each piece in its format, one after the other,
            // the line placed as its paragraph is aligned.
            const int free = std::max(0, width - measure(content, end));
            const int align = alignAt(aligns, content);
            int x = align == TF_RIGHT ? free : align == TF_CENTER ? free / 2 : 0;
            for (const StyledPiece& piece : styledPieces(styles, content, end)) {
                TextStyle t = pieceStyle(form, lineStyle, piece.format);
                spoolText(form, f, plan, t, std::string_view(text).substr(piece.start, piece.end - piece.start),
                          form->CurY + used, baseline, ctx.blockId, x);
                x += measure(piece.start, piece.end);
            }
        }
        used += lm.lineHeight;
        last = lm;
        pos = end;
    }
    int measured = used;
    if (s.flags & TF_NOGROW) measured = m.lineHeight;
    f.set(runtime::Height, measured);
    if (!ctx.printing) {
        if (ownBaseline && used > 0)
            ctx.baseline = std::max(ctx.baseline, used - last.lineHeight + last.baseline);
        else
            ctx.baseline = std::max(ctx.baseline, used > 0 ? first.baseline : m.baseline);
    }
    f.set(runtime::TextEnd, static_cast<std::int32_t>(fits ? text.size() : pos));
    return fits;
}

bool renderBarcode(HFORM form, FieldRec f, const std::string& text, LineContext& ctx)
{
    f.set(runtime::Height, 0);
    if (breakingPlainSegment(ctx)) return false;
    if (atomicDone(f, text.size())) return true;
    int height = Mm10ToPixelY(form, f.get(open::LineCount));
    if (form->CurY + height > ctx.bottom && !ctx.force) return false;
    markPlaced(f, text.size());
    if (ctx.printing) {
        SpoolBarcode b;
        b.left = f.get(runtime::X);
        b.top = form->CurY;
        b.right = b.left + f.get(runtime::Width);
        b.bottom = form->CurY + height;
        b.widthMm10 = f.get(open::Width);
        b.heightMm10 = f.get(open::LineCount);
        const BarcodeType type = BarcodeTypeOf(f.barcodeKind());
        b.kind = type.kind;
        b.option = f.barcodeOption() | type.option;
        b.text = text;
        SpoolWriteBarcode(form, b);
    }
    return true;
}

bool renderInlinePicture(HFORM form, FieldRec f, LineContext& ctx)
{
    f.set(runtime::Height, 0);
    if (atomicDone(f, 0)) return true;
    if (form->CurY > ctx.bottom && !ctx.force) return false;
    markPlaced(f, 0);
    if (!ctx.printing) return true;
    SpoolPicture p;
    p.left = f.get(runtime::X);
    p.top = form->CurY;
    p.right = p.left + f.get(runtime::Width);
    p.height = Mm10ToPixelY(form, f.get(open::LineCount));
    p.option = f.get(open::PictureOption);
    int number = f.get(open::PictureNumber);
    if (f.get(open::PictureFromFile)) {
        std::string company;
        if (!GetCompanyLibraryPath(form, company)) return true;
        f.set(open::PictureMode, 2);
        p.fileName = ReplaceExtension(company, "BMP");
    } else if (number != 0) {
        f.set(open::PictureMode, 1);
        p.number = number;
        p.metafile = number != kFrankingPicture;
    } else {
        p.fileName = cp1252ToUtf8(f.extraRaw());
        p.metafile = f.get(open::PictureMode) == 1;
        if (p.fileName.empty()) return true;
    }
    SpoolWritePicture(form, p);
    return true;
}

bool renderText(HFORM form, FieldRec f, const std::string& text, const FieldPlan& plan, const TextStyle& s,
                LineContext& ctx)
{
    if (s.flags & TF_MULTILINE) return renderWrapped(form, f, text, plan, s, plan.metrics, ctx);
    return renderSingleLine(form, f, text, plan, s, ctx);
}

bool renderTextLike(HFORM form, FieldRec f, const std::string& text, const FieldPlan& plan, const TextStyle& s,
                    LineContext& ctx)
{
    if (f.barcodeKind() != 0) return renderBarcode(form, f, text, ctx);
    if (s.style & FS_SPACED) return renderText(form, f, spacedOut(text), plan, s, ctx);
    return renderText(form, f, text, plan, s, ctx);
}

// The element a field name "<vector>#<n>" names (n written plainly, without
// leading zeros), -1 when the name is not one of the vector's.
int vectorElement(const dict::FieldDef& fd, std::string_view name)
{
    if (name.size() < fd.name.size() + 2 || name.compare(0, fd.name.size(), fd.name) != 0 ||
        name[fd.name.size()] != '#')
        return -1;
    std::string_view digits = name.substr(fd.name.size() + 1);
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int e = 0;
    for (char c : digits) {
        if (c < '0' || c > '9' || e >= fd.count) return -1;
        e = e * 10 + (c - '0');
    }
    return e < fd.count ? e : -1;
}

// Where a record field sits: its index in the record layout and its
// element of a vector; index -1 when the layout has no such field.
struct RecordSlot {
    int index = -1;
    int element = 0;
};

RecordSlot findRecordField(const RecordDef& def, std::string_view name)
{
    const auto& fields = def.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const dict::FieldDef& fd = fields[i];
        if (fd.count <= 1 || fd.type == QVT_TEXT) {
            if (fd.name == name) return {static_cast<int>(i), 0};
            continue;
        }
        const int e = vectorElement(fd, name);
        if (e >= 0) return {static_cast<int>(i), e};
    }
    return {};
}

// The slot of a data field, kept in its plan for the record layout it was
// found in.
RecordSlot recordSlot(tagWUXRECORD* record, FieldRec field, FieldPlan* plan)
{
    const RecordDef& def = *record->def;
    if (!plan) return findRecordField(def, field.fieldName());
    const auto& fields = def.fields();
    const auto at = static_cast<std::size_t>(plan->index);
    if (plan->def.get() == &def && plan->index >= 0 && at < fields.size() && fields[at].id == plan->fieldId)
        return {plan->index, plan->element};
    RecordSlot slot = findRecordField(def, plan->name);
    plan->def = record->def;
    plan->index = slot.index;
    plan->element = slot.element;
    plan->fieldId = slot.index >= 0 ? fields[static_cast<std::size_t>(slot.index)].id : 0;
    plan->maskOf = nullptr;
    if (slot.index >= 0) {
        const dict::FieldDef& fd = fields[static_cast<std::size_t>(slot.index)];
        plan->valueSize = fd.type == QVT_TEXT ? fd.size : ValueGetSize(fd.type);
        plan->valueOffset = fd.offset + plan->valueSize * static_cast<std::size_t>(slot.element);
    }
    return slot;
}

// The parsed display mask of a record field, kept in its plan while the
// record names the same mask.
DWORD maskHandle(tagWUXRECORD* record, const dict::FieldDef& fd, FieldPlan* plan)
{
    // A record without masks of its own gives the layout's (which never
    // changes): the mask kept from it holds.
    if (plan && plan->maskOf == &fd.mask && record->formats.empty()) return plan->maskHandle;
    const std::string& mask = RecordFieldFormat(record, fd.id);
    if (!plan) return formatHandle(mask);
    if (!plan->mask || *plan->mask != mask) {
        plan->maskHandle = formatHandle(mask);
        plan->mask = mask;
        plan->plainMask = plan->maskHandle && FormatWritesPlainText(plan->maskHandle, &plan->maskCut);
    }
    plan->maskOf = &mask == &fd.mask ? &fd.mask : nullptr;
    return plan->maskHandle;
}

// An amount of a record row in the currency the field prints it in.
tagCY printedAmount(HFORM form, FieldRec field, const std::uint8_t* raw)
{
    tagCY amount;
    std::memcpy(&amount, raw, sizeof amount);
    if (field.get(open::DataType) == QVT_CURRENCY && form->SourceCurrency >= 0) {
        int target = field.numberFormat(7) ? form->ComplementCurrency : form->PrintCurrency;
        if (target >= 0 && target != form->SourceCurrency) {
            Currency c(amount);
            if (c.DoConvert(form->SourceCurrency, target)) amount = c.Cy();
        }
    }
    return amount;
}

// A value under a mask that writes plain text. An amount is grouped by the
// thousands separator, as the amount masks write it, so that every report
// shows "1.190,00"; its decimals stay as the plain text has them.
bool plainValue(int type, const void* value, std::size_t cut, std::string& out)
{
    // Amounts, most values of a list, go straight to the money writer that
    // FormatPlainText reaches for them, grouped as they are written (no
    // amount's text comes near its length limit).
    if (type == QVT_CURRENCY && value) {
        tagCY amount;
        std::memcpy(&amount, value, sizeof amount);
        GroupedMoneyToText(amount, out);
        return true;
    }
    return FormatPlainText(type, value, cut, out);
}

// The value recordValue gives where the plan holds the field's place in
// this record's layout and the layout's plain-text mask (most fields of a
// list), in a small function of its own; false, nothing changed, where it
// does not.
bool plannedPlainValue(HFORM form, FieldRec field, const tagWUXRECORD* record, std::string& value,
                       const FieldPlan& plan)
{
    const RecordDef* def = record->def.get();
    if (!def || plan.def.get() != def || plan.index < 0 || !plan.plainMask || !plan.maskHandle ||
        !record->formats.empty())
        return false;
    const auto& fields = def->fields();
    const auto at = static_cast<std::size_t>(plan.index);
    if (at >= fields.size()) return false;
    const dict::FieldDef& fd = fields[at];
    if (fd.id != plan.fieldId || plan.maskOf != &fd.mask || fd.type == QVT_MEMO || fd.type == QVT_OPTIONSET ||
        fd.type == QVT_CHOICE)
        return false;
    const std::size_t size = plan.valueSize, offset = plan.valueOffset;
    if (size == 0 || offset + size > def->recordLength()) return false;
    field.set(open::FieldId, fd.id);
    const std::uint8_t* raw = record->data() + offset;
    if (fd.type == QVT_TEXT) {
        const char* chars = reinterpret_cast<const char*>(raw);
        FormatPlainString(std::string_view(chars, strnlen(chars, size)), plan.maskCut, value);
        return true;
    }
    tagCY amount;
    const void* ptr = raw;
    if (fd.type == QVT_CURRENCY) {
        amount = printedAmount(form, field, raw);
        ptr = &amount;
    }
    if (!plainValue(fd.type, ptr, plan.maskCut, value)) value = "?";
    return true;
}

// The value of a record field, formatted by its display mask.
bool recordValue(HFORM form, FieldRec field, tagWUXRECORD* record, std::string& value, bool& isMemo, int blockId,
                 FieldPlan* plan)
{
    if (!record->def) return false;
    const RecordSlot slot = recordSlot(record, field, plan);
    if (slot.index < 0) return false;
    const int index = slot.index, element = slot.element;
    const dict::FieldDef& fd = record->def->fields()[static_cast<std::size_t>(index)];
    field.set(open::FieldId, fd.id);

    if (fd.type == QVT_MEMO) {
        isMemo = true;
        value = RecordMemoText(record, index);
        if (form->EventProc) value = FireValueEvent(form, FORMEVENT_VALUE, record, fd.id, value, blockId, field);
        return true;
    }
    const std::span<const std::uint8_t> row(record->data(), record->def->recordLength());
    std::size_t elemSize = 0, offset = 0;
    if (plan) {
        elemSize = plan->valueSize;
        offset = plan->valueOffset;
    } else {
        elemSize = fd.type == QVT_TEXT ? fd.size : ValueGetSize(fd.type);
        offset = fd.offset + elemSize * static_cast<std::size_t>(element);
    }
    if (elemSize == 0 || offset + elemSize > row.size()) {
        value = "?";
        return true;
    }
    const std::uint8_t* raw = row.data() + offset;

    DWORD handle = maskHandle(record, fd, plan);
    std::string text;  // a text value that fills its field, as a terminated copy
    tagCY amount;
    const void* ptr = raw;
    if (fd.type == QVT_TEXT) {
        const char* chars = reinterpret_cast<const char*>(raw);
        const std::string_view whole(chars, strnlen(chars, elemSize));
        if (handle && plan && plan->plainMask) {
            // As FormatPlainText writes a text, from its bytes in the row.
            FormatPlainString(whole, plan->maskCut, value);
            return true;
        }
        if (whole.size() == elemSize) {
            text.assign(whole);
            ptr = text.c_str();
        }
    } else if (fd.type == QVT_CURRENCY) {
        amount = printedAmount(form, field, raw);
        ptr = &amount;
    }
    if (handle && plan && plan->plainMask && fd.type != QVT_OPTIONSET && fd.type != QVT_CHOICE) {
        // As FormatSethGlobal writes it, without looking the mask up again.
        if (!plainValue(fd.type, ptr, plan->maskCut, value)) value = "?";
    } else if (std::size_t cut = 0; handle && fd.type == QVT_CURRENCY && FormatWritesPlainText(handle, &cut)) {
        if (!plainValue(fd.type, ptr, cut, value)) value = "?";
    } else if (handle) {
        value = "?";  // stays for a value the mask cannot write
        FormatSethGlobal(handle, fd.type, ptr, &value);
    } else {
        char buffer[512];
        value = ValueToStr(fd.type, ptr, buffer, sizeof buffer) ? buffer : "?";
    }
    return true;
}

// What the plans of a block derive from besides its bytes.
struct PlanInputs {
    const FormPainter* device = nullptr;
    int dpiX = 0, dpiY = 0, scaleY = 0, lineHeight = 0, leftOffset = 0;
    std::array<LogFont, 5> fonts{};
};

// A font record has no padding: equal records have equal bytes.
static_assert(std::has_unique_object_representations_v<LogFont>);

PlanInputs planInputs(HFORM form)
{
    PlanInputs in;
    in.device = form->Printer.device.get();
    in.dpiX = in.device->dpiX();
    in.dpiY = in.device->dpiY();
    in.scaleY = form->ScaleY;
    in.lineHeight = form->Printer.LineHeight;
    in.leftOffset = form->LeftOffset;
    for (std::size_t i = 0; i < in.fonts.size(); ++i) in.fonts[i] = form->Fonts[i].logFont;
    return in;
}

// Whether the form's inputs are still those the plans derive from, compared
// in place: every print of a block asks.
bool sameInputs(const PlanInputs& in, HFORM form)
{
    const FormPainter* device = form->Printer.device.get();
    if (in.device != device || in.scaleY != form->ScaleY || in.lineHeight != form->Printer.LineHeight ||
        in.leftOffset != form->LeftOffset || in.dpiX != device->dpiX() || in.dpiY != device->dpiY())
        return false;
    for (std::size_t i = 0; i < in.fonts.size(); ++i)
        if (std::memcmp(&in.fonts[i], &form->Fonts[i].logFont, sizeof(LogFont)) != 0) return false;
    return true;
}

// Whether the block's buffer holds the bytes of `copy`, the run-time words
// of its field records aside: those words are first taken over into the
// copy at the places of the plans' field records, then the buffers are
// compared in one go. Where a field record's size differs, its size word
// (before its run-time words, at the same place in both while the records
// before it are equal) differs, so a changed layout is never missed.
bool sameLayout(Bytes& copy, const std::uint8_t* block, const FieldPlans& plans)
{
    const std::size_t size = BlockBufferSize(block);
    if (copy.size() != size) return false;
    constexpr std::size_t runtimeEnd = runtime::TextEnd + 4;
    for (const FieldPlan& p : plans.fields)
        if (p.at + runtimeEnd <= size)
            std::memcpy(copy.data() + p.at + runtime::X, block + p.at + runtime::X, runtimeEnd - runtime::X);
    return std::memcmp(copy.data(), block, size) == 0;
}

// Whether preparing the field's value fires a value event (see
// GetFormFieldValue and recordValue).
bool firesValueEvent(FieldRec f)
{
    const int kind = f.kind(), id = f.get(open::FieldId);
    if (kind == kSystemField) return id == 12;
    return kind == kDataField && (id < kComputedFieldLimit || f.get(open::DataType) == QVT_MEMO);
}

struct BlockPlanEntry {
    const std::uint8_t* block = nullptr;
    Bytes copy;  // the buffer the plans were derived from
    PlanInputs inputs;
    FieldPlans plans;
};

}  // namespace

// One entry per block laid out, each kept at its address: a band holds its
// block's plans while it prints its header and footer.
struct LayoutPlans {
    std::vector<std::unique_ptr<BlockPlanEntry>> blocks;
};

bool KeepsPlans(HFORM form) { return form && form->KeepPlans && form->Printer.device; }

bool FiresValueEvents(std::uint8_t* block)
{
    for (FieldRec f : FieldsOf(block))
        if (f.visible() && firesValueEvent(f)) return true;
    return false;
}

FieldPlans* BlockPlans(HFORM form, std::uint8_t* block)
{
    if (!block || !KeepsPlans(form)) return nullptr;
    if (!form->Plans) form->Plans = std::make_shared<LayoutPlans>();
    auto& blocks = form->Plans->blocks;
    auto it = std::find_if(blocks.begin(), blocks.end(), [&](const auto& e) { return e->block == block; });
    if (it == blocks.end()) it = blocks.insert(blocks.end(), std::make_unique<BlockPlanEntry>());
    BlockPlanEntry& e = **it;
    if (e.block == block && sameInputs(e.inputs, form) && sameLayout(e.copy, block, e.plans)) return &e.plans;
    e.block = block;
    e.copy.assign(block, block + BlockBufferSize(block));
    e.inputs = planInputs(form);
    // Derived anew; the values a print of the block may hold stay.
    e.plans.fields.clear();
    e.plans.fixedLines.reset();
    e.plans.valueEvents = FiresValueEvents(block);
    e.plans.lineFields.assign(static_cast<std::size_t>(BlockLineCount(block)), {});
    e.plans.lineConditions.assign(e.plans.lineFields.size(), false);
    for (FieldRec f : FieldsOf(block)) {
        const std::size_t i = e.plans.fields.size();
        e.plans.fields.push_back(planField(form, f));
        e.plans.fields.back().at = static_cast<std::size_t>(f.data() - block);
        const auto line = static_cast<std::size_t>(f.get(open::FirstLine));
        if (!f.visible() || line >= e.plans.lineFields.size()) continue;
        e.plans.lineFields[line].push_back(i);
        if (IsLineCondition(f)) e.plans.lineConditions[line] = true;
    }
    return &e.plans;
}

void FirePageEvent(HFORM form, unsigned long event, int blockId)
{
    if (!form || !form->EventProc || blockId == -1 || form->InEvent) return;
    tagFORMEVENTPARAMS p;
    p.hWnd = form->hWndMain;
    p.iBlock = blockId;
    p.pForm = form;
    form->InEvent = 1;
    form->EventProc(event, &p, form->EventUser);
    form->InEvent = 0;
}

std::string FireValueEvent(HFORM form, unsigned long event, tagWUXRECORD* record, int fieldId,
                           const std::string& value, int blockId, FieldRec field, const char* text)
{
    if (!form || !form->EventProc) return value;
    tagFORMEVENTPARAMS p;
    p.hWnd = form->hWndMain;
    p.hRecord = record;
    p.iField = fieldId;
    p.hValue = StringNew(value.c_str());
    p.iBlock = blockId;
    p.pForm = form;
    fillFormatParams(p, field);
    std::string ownText = text ? text : "";
    p.pszText = text ? ownText.data() : nullptr;
    form->EventProc(event, &p, form->EventUser);
    std::string result = p.hValue ? p.hValue : "";
    StringFree(&p.hValue);
    return result;
}

int FireLineCondition(HFORM form, tagWUXRECORD* record, int blockId, FieldRec field)
{
    if (!form || !form->EventProc) return 1;
    tagFORMEVENTPARAMS p;
    p.hWnd = form->hWndMain;
    p.hRecord = record;
    p.iField = 13;
    p.iBlock = blockId;
    p.pForm = form;
    fillFormatParams(p, field);
    p.iFormat1 = field.numberFormat(4);
    p.iFormat2 = field.numberFormat(3);
    return form->EventProc(FORMEVENT_LINECONDITION, &p, form->EventUser);
}

std::string SampleValue(int dataType)
{
    switch (dataType) {
    case 1:
    case 2: return "X";
    case 3:
    case 5: return "-2147483648";
    case 4: return "65536";
    case 6: return "4294967295";
    case 7: return "123.456,7890";
    case 8: return "N";
    case 11: return "100.000,00";
    case 12: case 15: case 16: case 17: return "Text";
    case 13: return "31.12.99";
    case 14: return "23:59";
    case 18: return "Dies ist ein Memofeld";
    case 20: return "01.02.03";
    case 21:
    case 22: return "01/93";
    default: return "?";
    }
}

LogFont FieldFont(HFORM form, FieldRec field)
{
    int idx = field.fontIndex();
    if (idx >= 0 && idx <= 4) return form->Fonts[idx].logFont;
    LogFont lf;
    std::string_view bytes(reinterpret_cast<const char*>(field.ownLogFont()), LogFont::kSize);
    if (auto own = LogFont::fromBytes(bytes)) lf = *own;
    lf.height = -((field.fontSize() / 10) * form->Printer.device->dpiY()) / 72;
    return lf;
}

bool GetFormFieldValue(HFORM form, FieldRec field, tagWUXRECORD* record, std::string& value, bool& isMemo,
                       int blockId, FieldPlan* plan)
{
    value.clear();
    isMemo = false;
    switch (field.kind()) {
    case kText: value = plan ? plan->text : cp1252ToUtf8(field.extraRaw()); return true;
    case kDataField: {
        // "?" stands for a value that cannot be read.
        int id = field.get(open::FieldId);
        if (id < kComputedFieldLimit) {
            isMemo = field.get(open::DataType) == QVT_MEMO;
            value = FireValueEvent(form, FORMEVENT_VALUE, record, id, "?", blockId, field);
            return true;
        }
        if (record == FORM_SAMPLE_RECORD) {
            value = SampleValue(field.get(open::DataType));
            isMemo = field.get(open::DataType) == QVT_MEMO;
            return true;
        }
        if (!record) {
            value = "?";
            return true;
        }
        return recordValue(form, field, record, value, isMemo, blockId, plan);
    }
    case kSystemField: {
        int id = field.get(open::FieldId);
        if (id < 0 || id >= kSysFieldCount) return false;
        value = form->SysFields[id];
        if (value.empty() && record == FORM_SAMPLE_RECORD) value = "Systemfeld";
        if (id == 12 && form->EventProc) {
            std::string own = cp1252ToUtf8(field.extraRaw());
            LogMsg(-1, "%s", own.c_str());
            value = FireValueEvent(form, FORMEVENT_SYSFIELD12, record, id, value, blockId, field, own.c_str());
        }
        return true;
    }
    case kPicture: return field.get(open::PictureInLine) != 0;
    case kOleObject: return true;
    default: return false;
    }
}

void PrepareValues(HFORM form, std::uint8_t* block, Values& values, tagWUXRECORD* record, FieldPlans* plans)
{
    // The entries are overwritten in place: values kept from an earlier
    // print of the block lend their memory.
    values.reserve(BlockFieldCount(block));
    const int blockId = BlockId(block);
    auto prepare = [&](FieldRec f, FieldValue& v, FieldPlan* plan) {
        v.has = v.memo = false;
        v.text.clear();
        v.styles.clear();
        v.aligns.clear();
        if (!f.visible()) return;
        bool memo = false;
        // A record field with a plan, most fields of a list, straight from the record.
        const bool got = plan && record && record != FORM_SAMPLE_RECORD && f.kind() == kDataField &&
                                 f.get(open::FieldId) >= kComputedFieldLimit
                             ? plannedPlainValue(form, f, record, v.text, *plan) ||
                                   recordValue(form, f, record, v.text, memo, blockId, plan)
                             : GetFormFieldValue(form, f, record, v.text, memo, blockId, plan);
        if (!got) {
            v.text.clear();
            return;
        }
        // Memos print in the memo font; a rich text keeps the fonts, sizes,
        // colours and alignments of its characters and paragraphs.
        if (memo && isRtf(v.text)) v = RichMemoValue(v.text);
        if (memo && v.text.empty()) {
            v.has = v.memo = false;
            v.styles.clear();
            v.aligns.clear();
            return;
        }
        v.has = true;
        v.memo = memo;
    };
    if (plans) {
        // The plans know where each field record starts.
        const std::size_t n = plans->fields.size();
        values.resize(n);
        for (std::size_t i = 0; i < n; ++i) prepare(plans->field(block, i), values[i], &plans->fields[i]);
        return;
    }
    std::size_t i = 0;
    for (FieldRec f : FieldsOf(block)) {
        if (i == values.size()) values.emplace_back();
        prepare(f, values[i++], nullptr);
    }
    values.resize(i);
}

FieldValue RichMemoValue(std::string_view rtf)
{
    FieldValue value{true, true, {}, {}, {}};
    // A run in the format of the stretch before joins it; a stretch that
    // holds no character yet takes the run's format.
    auto add = [&value](StyledStretch stretch) {
        stretch.start = value.text.size();
        if (!value.styles.empty()) {
            StyledStretch& back = value.styles.back();
            if (back.style == stretch.style && back.face == stretch.face && back.pointTenths == stretch.pointTenths &&
                back.color == stretch.color)
                return;
            if (back.start == stretch.start) {
                back = std::move(stretch);
                return;
            }
        }
        value.styles.push_back(std::move(stretch));
    };
    const RtfDocument doc = readRtf(rtf);
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        if (i > 0) value.text += "\r\n";
        const RtfParagraph& paragraph = doc.paragraphs[i];
        const int align = paragraph.align == RtfAlign::Center ? TF_CENTER
                          : paragraph.align == RtfAlign::Right ? TF_RIGHT
                                                               : 0;
        if (align != alignAt(value.aligns, value.text.size())) value.aligns.push_back({value.text.size(), align});
        for (const RtfRun& run : paragraph.runs) {
            const RtfCharFormat& c = run.format;
            StyledStretch stretch;
            stretch.style = (c.bold ? FS_BOLD : 0) | (c.italic ? FS_ITALIC : 0) | (c.underline ? FS_UNDERLINE : 0) |
                            (c.strike ? FS_STRIKEOUT : 0);
            stretch.face = c.fontName;
            stretch.pointTenths = c.halfPoints * 5;
            if (!c.color.automatic)
                stretch.color = static_cast<std::uint32_t>(c.color.red) |
                                static_cast<std::uint32_t>(c.color.green) << 8 |
                                static_cast<std::uint32_t>(c.color.blue) << 16;
            add(std::move(stretch));
            for (char ch : run.text) value.text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        }
    }
    return value;
}

bool FieldCanGrow(FieldRec f)
{
    int kind = f.kind();
    if (kind == kDataField && f.get(open::DataType) == QVT_MEMO) return true;
    return (kind == kText || kind == kDataField || kind == kSystemField) && f.barcodeKind() == 0 &&
           (f.textFlags() & TF_MULTILINE) != 0;
}

namespace {

// A field that is no text of its own style on one line (see RenderField),
// apart from that path, which most fields of a list take.
[[gnu::noinline]] bool renderOther(HFORM form, FieldRec f, const FieldValue& value, LineContext& ctx,
                                   const FieldPlan& plan, int kind)
{
    switch (kind) {
    case kText: return renderTextLike(form, f, value.text, plan, plan.style, ctx);
    case kSystemField: {
        // A system field shows its text as it is now: a header printed on a
        // new page shows that page's number, not the one of the page on
        // which the band's values were prepared.
        int id = f.get(open::FieldId);
        bool current = id != 12 && id >= 0 && id < kSysFieldCount && !form->SysFields[id].empty();
        return renderTextLike(form, f, current ? form->SysFields[id] : value.text, plan, plan.style, ctx);
    }
    case kDataField: {
        if (value.memo) {
            ctx.plain = false;
            TextStyle memo = memoStyle(form, f);
            return renderWrapped(form, f, value.text, plan, memo, textMetrics(form, memo.font), ctx, value.styles,
                                 value.aligns);
        }
        if (ctx.printing && form->ValueEvents && form->EventProc) {
            std::string text =
                FireValueEvent(form, FORMEVENT_PRINTVALUE, nullptr, f.get(open::FieldId), value.text, -1, f);
            return renderTextLike(form, f, text, plan, dataStyle(plan.style, value), ctx);
        }
        if ((plan.style.flags & TF_NEGATIVERED) && isNegative(value))
            return renderTextLike(form, f, value.text, plan, dataStyle(plan.style, value), ctx);
        return renderTextLike(form, f, value.text, plan, plan.style, ctx);
    }
    case kPicture: return renderInlinePicture(form, f, ctx);
    case kOleObject:
        // Embedded objects are not instantiated; the field stays empty.
        f.set(runtime::Height, 0);
        return form->CurY <= ctx.bottom || ctx.force;
    default: return true;
    }
}

// A field without a plan: its plan derived for this once.
[[gnu::noinline]] bool renderUnplanned(HFORM form, FieldRec f, const FieldValue& value, LineContext& ctx)
{
    const FieldPlan own = planField(form, f);
    return RenderField(form, f, value, ctx, &own);
}

}  // namespace

bool RenderField(HFORM form, FieldRec f, const FieldValue& value, LineContext& ctx, const FieldPlan* plan)
{
    if (!plan) return renderUnplanned(form, f, value, ctx);
    setRuntimeBox(form, f, *plan);
    const int kind = f.kind();
    // Most fields of a list: a text of the field's own style on one line.
    if (plan->singleLine && !value.memo && (kind == kText || kind == kDataField) &&
        !(kind == kDataField && ctx.printing && form->ValueEvents && form->EventProc) &&
        !(kind == kDataField && (plan->style.flags & TF_NEGATIVERED) && isNegative(value)))
        return renderSingleLine(form, f, value.text, *plan, plan->style, ctx);
    return renderOther(form, f, value, ctx, *plan, kind);
}

}  // namespace qvx::forms
