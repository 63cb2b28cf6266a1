/*
 * Walks a document's paragraphs with a running character position and reads or changes the runs a
 * range covers. Formatting splits the runs at the ends of the range, changes the middle pieces and
 * joins equal neighbours again. Queries over a selection fold the run formats into optional
 * fields, which are emptied on the first disagreement. Positions count characters while run text
 * is cut by bytes, so offsets are converted before a run is split.
 */
#include "controls/memo_document.h"

#include <algorithm>

#include "utils/strings.h"

namespace qvx {

namespace {

// Calls fn(paragraph, start) for each paragraph with its first position.
template <class Doc, class Fn>
void eachParagraph(Doc& doc, Fn fn)
{
    std::size_t start = 0;
    for (auto& p : doc.paragraphs) {
        // Read before the callback runs, so a change it makes to this paragraph does not shift the
        // positions of the later ones.
        const std::size_t length = p.length();
        // A false return ends the walk, which callbacks use once the range lies behind them or
        // their paragraph is found.
        if (!fn(p, start, length)) return;
        // The break takes one position: paragraphs of 3 and 5 characters start at 0 and 4.
        start += length + 1;
    }
}

void mergeRuns(RtfParagraph& p)
{
    std::vector<RtfRun> merged;
    for (RtfRun& r : p.runs) {
        // Empty runs are dropped together with their format, so a paragraph without text ends up
        // with no runs.
        if (r.text.empty()) continue;
        if (!merged.empty() && merged.back().format == r.format)
            merged.back().text += r.text;
        else
            merged.push_back(std::move(r));
    }
    p.runs = std::move(merged);
}

// Splits the runs of p so that local character offsets a and b fall on run
// boundaries, then changes the runs between them.
void formatRuns(RtfParagraph& p, std::size_t a, std::size_t b, const std::function<void(RtfCharFormat&)>& change)
{
    std::vector<RtfRun> out;
    std::size_t at = 0;
    for (const RtfRun& r : p.runs) {
        const std::size_t n = utf8Length(r.text);
        // Clamping handles runs inside, across and outside the range alike. With a = 6 and b = 8,
        // a run of 6 characters at 4 gives lo = 2 and hi = 4, while a run of 4 at 0 gives 4 and 4,
        // an empty middle.
        const std::size_t lo = std::clamp(a, at, at + n) - at;
        const std::size_t hi = std::clamp(b, at, at + n) - at;
        const std::size_t loByte = utf8Offset(r.text, lo), hiByte = utf8Offset(r.text, hi);
        out.push_back({r.text.substr(0, loByte), r.format});
        RtfRun inside{r.text.substr(loByte, hiByte - loByte), r.format};
        // Also called for empty middle pieces, so the callback must not count its calls; mergeRuns
        // drops those pieces afterwards.
        change(inside.format);
        out.push_back(std::move(inside));
        out.push_back({r.text.substr(hiByte), r.format});
        at += n;
    }
    p.runs = std::move(out);
    mergeRuns(p);
}

// The first value is taken as it is. Once a later one differs, the field stays empty, because
// first is false by then and an empty field matches nothing.
template <class T>
void agree(std::optional<T>& field, bool& first, const T& value)
{
    if (first || (field && *field == value))
        field = value;
    else
        field.reset();
}

}  // namespace

void ApplyCharFormat(RtfDocument& doc, std::size_t from, std::size_t to,
                     const std::function<void(RtfCharFormat&)>& change)
{
    if (from > to) std::swap(from, to);
    if (from == to) return;
    eachParagraph(doc, [&](RtfParagraph& p, std::size_t start, std::size_t length) {
        if (start >= to) return false;
        // For the range [5, 12) and two paragraphs of 8 characters, the first is formatted from 5
        // to 8 and the second, starting at 9, from 0 to 3.
        if (from < start + length) formatRuns(p, from > start ? from - start : 0, std::min(to - start, length), change);
        return true;
    });
}

void ApplyParagraphFormat(RtfDocument& doc, std::size_t from, std::size_t to,
                          const std::function<void(RtfParagraph&)>& change)
{
    if (from > to) std::swap(from, to);
    if (doc.paragraphs.empty()) doc.paragraphs.emplace_back();
    eachParagraph(doc, [&](RtfParagraph& p, std::size_t start, std::size_t length) {
        if (start > to) return false;
        // Both ends count, so a range that ends exactly at the start of a paragraph changes that
        // paragraph too.
        if (from <= start + length) change(p);
        return true;
    });
}

const RtfParagraph* ParagraphAt(const RtfDocument& doc, std::size_t pos)
{
    // A position past the end yields the last paragraph; null comes back only for a document
    // without paragraphs. The pointer lasts until the paragraph list changes.
    const RtfParagraph* found = doc.paragraphs.empty() ? nullptr : &doc.paragraphs.back();
    eachParagraph(doc, [&](const RtfParagraph& p, std::size_t start, std::size_t length) {
        if (pos > start + length) return true;
        found = &p;
        return false;
    });
    return found;
}

RtfCharFormat FormatAt(const RtfDocument& doc, std::size_t pos, const RtfCharFormat& fallback)
{
    RtfCharFormat format = fallback;
    eachParagraph(doc, [&](const RtfParagraph& p, std::size_t start, std::size_t length) {
        if (pos > start + length) return true;
        const std::size_t local = pos - start;
        std::size_t at = 0;
        for (const RtfRun& r : p.runs) {
            const std::size_t n = utf8Length(r.text);
            if (n == 0) continue;
            // On a boundary the left run wins: with runs of 3 and 4 characters, offset 3 takes the
            // first format and offset 4 the second.
            if (local == 0 || local <= at + n) {
                format = r.format;
                break;
            }
            at += n;
        }
        return false;
    });
    return format;
}

SelectionFormat FormatOfRange(const RtfDocument& doc, std::size_t from, std::size_t to, const RtfCharFormat& fallback)
{
    if (from > to) std::swap(from, to);
    SelectionFormat s;
    bool firstChar = true;
    auto take = [&](const RtfCharFormat& f) {
        agree(s.face, firstChar, f.fontName);
        agree(s.charset, firstChar, f.charset);
        agree(s.halfPoints, firstChar, f.halfPoints);
        agree(s.bold, firstChar, f.bold);
        agree(s.italic, firstChar, f.italic);
        agree(s.underline, firstChar, f.underline);
        agree(s.color, firstChar, f.color);
        // Lowered only after all fields are folded, since each of them has to see the same flag.
        firstChar = false;
    };
    if (from == to) {
        take(FormatAt(doc, from, fallback));
    } else {
        eachParagraph(doc, [&](const RtfParagraph& p, std::size_t start, std::size_t length) {
            if (start >= to) return false;
            std::size_t at = start;
            for (const RtfRun& r : p.runs) {
                const std::size_t n = utf8Length(r.text);
                if (n && at < to && at + n > from) take(r.format);
                at += n;
            }
            (void)length;
            return true;
        });
        // The range held only paragraph breaks, so the format at its start is shown instead.
        if (firstChar) take(FormatAt(doc, from, fallback));
    }
    bool firstParagraph = true;
    eachParagraph(doc, [&](const RtfParagraph& p, std::size_t start, std::size_t length) {
        if (start > to) return false;
        // The same inclusive test as in ApplyParagraphFormat, so the alignment shown is that of
        // the paragraphs a change would reach.
        if (from <= start + length) {
            agree(s.align, firstParagraph, p.align);
            firstParagraph = false;
        }
        return true;
    });
    return s;
}

void ReplaceWithText(RtfDocument& doc, std::size_t from, std::size_t to, std::string_view text,
                     const RtfCharFormat& format)
{
    doc.replaceRange(from, to, RtfDocument::fromPlainText(text, format));
    for (RtfParagraph& p : doc.paragraphs) mergeRuns(p);
}

}  // namespace qvx
