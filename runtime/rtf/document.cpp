/*
 * Edits and builds documents as lists of paragraphs addressed by one character position, where
 * each paragraph break counts as one character. Replacing a range splits the document twice, joins
 * the inserted paragraphs to the two open ends and puts the pieces back together. All text enters
 * a paragraph through append, which keeps runs non-empty and merges neighbours of equal format.
 */
#include "rtf/document.h"

#include <algorithm>
#include <utility>

#include "rtf/codepages.h"
#include "utils/strings.h"

namespace qvx {
namespace {

// Splits a paragraph at a character offset; both halves keep its layout.
std::pair<RtfParagraph, RtfParagraph> splitParagraph(const RtfParagraph& p, std::size_t at)
{
    RtfParagraph left{p.align, p.tabStops, {}};
    RtfParagraph right{p.align, p.tabStops, {}};
    // at counts the characters still to go before the cut. For runs "abc" and "def" cut at 4, the
    // first goes left and leaves 1, the second splits into "d" and "ef", and at is then 0, so
    // later runs go right whole.
    for (const RtfRun& r : p.runs) {
        std::size_t n = utf8Length(r.text);
        if (at >= n) {
            left.append(r.text, r.format);
        } else {
            std::size_t cut = utf8Offset(r.text, at);
            left.append(std::string_view(r.text).substr(0, cut), r.format);
            right.append(std::string_view(r.text).substr(cut), r.format);
        }
        at -= std::min(at, n);
    }
    return {left, right};
}

// Joins b onto a; the joined paragraph keeps b's layout, since b's paragraph
// mark is the one that survives.
RtfParagraph joinParagraphs(const RtfParagraph& a, const RtfParagraph& b)
{
    RtfParagraph out{b.align, b.tabStops, {}};
    for (const RtfRun& r : a.runs) out.append(r.text, r.format);
    for (const RtfRun& r : b.runs) out.append(r.text, r.format);
    return out;
}

// Splits a document at a character position into the paragraphs before and
// after it.
std::pair<std::vector<RtfParagraph>, std::vector<RtfParagraph>> splitDocument(
    const std::vector<RtfParagraph>& paras, std::size_t pos)
{
    std::vector<RtfParagraph> before;
    std::vector<RtfParagraph> after;
    std::size_t i = 0;
    for (; i < paras.size(); ++i) {
        std::size_t n = paras[i].length();
        // A position equal to the length stays in this paragraph, before its break. With "ab" and
        // "cd", 2 is the end of the first and 3 the start of the second.
        if (pos <= n) break;
        before.push_back(paras[i]);
        pos -= n + 1;
    }
    if (i == paras.size()) {  // past the end: split at the end of the last one
        // Both returned lists hold at least one paragraph, even for an empty document;
        // replaceRange relies on this when it calls back() and front().
        if (before.empty()) before.emplace_back();
        after.push_back(RtfParagraph{before.back().align, before.back().tabStops, {}});
        return {before, after};
    }
    auto [left, right] = splitParagraph(paras[i], pos);
    before.push_back(std::move(left));
    after.push_back(std::move(right));
    after.insert(after.end(), paras.begin() + static_cast<std::ptrdiff_t>(i) + 1, paras.end());
    return {before, after};
}

}  // namespace

std::string RtfParagraph::text() const
{
    std::string out;
    for (const RtfRun& r : runs) out += r.text;
    return out;
}

std::size_t RtfParagraph::length() const
{
    std::size_t n = 0;
    for (const RtfRun& r : runs) n += utf8Length(r.text);
    return n;
}

void RtfParagraph::append(std::string_view text, const RtfCharFormat& format)
{
    if (text.empty()) return;
    if (!runs.empty() && runs.back().format == format) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), format});
    }
}

std::string RtfDocument::plainText(std::string_view lineBreak) const
{
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += lineBreak;
        for (const RtfRun& r : paragraphs[i].runs) {
            for (char c : r.text) {
                if (c == '\n') {
                    out += lineBreak;
                } else {
                    out += c;
                }
            }
        }
    }
    return out;
}

std::size_t RtfDocument::length() const
{
    // n paragraphs have n - 1 breaks between them, and an empty list has none.
    std::size_t n = paragraphs.empty() ? 0 : paragraphs.size() - 1;
    for (const RtfParagraph& p : paragraphs) n += p.length();
    return n;
}

void RtfDocument::replaceRange(std::size_t from, std::size_t to, const RtfDocument& piece)
{
    if (from > to) std::swap(from, to);
    auto [before, rest] = splitDocument(paragraphs, from);
    // rest begins at from, so the end of the range is looked up relative to it.
    auto after = splitDocument(rest, to - std::min(to, from)).second;

    std::vector<RtfParagraph> middle = piece.paragraphs;
    // An empty piece still needs one paragraph to carry the join, which makes the call a plain
    // deletion.
    if (middle.empty()) middle.emplace_back();
    middle.front() = joinParagraphs(before.back(), middle.front());
    // With a single inserted paragraph, front and back are the same element. It has already taken
    // the text before the range, so it now becomes before + piece + after with the layout of the
    // text after.
    middle.back() = joinParagraphs(middle.back(), after.front());
    before.pop_back();
    before.insert(before.end(), middle.begin(), middle.end());
    // The first paragraph of after is left out because its text is already in middle.back().
    before.insert(before.end(), after.begin() + 1, after.end());
    paragraphs = std::move(before);
}

RtfDocument RtfDocument::fromPlainText(std::string_view plain, const RtfCharFormat& format)
{
    const std::string valid = validUtf8(plain);
    std::string_view text = valid;
    RtfDocument doc;
    doc.paragraphs.emplace_back();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        doc.paragraphs.back().append(text.substr(i, end - i), format);
        if (end == text.size()) break;
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        // Added even when the break ends the text, so "a\n" gives two paragraphs, the second
        // empty. Empty input gives one empty paragraph.
        doc.paragraphs.emplace_back();
        i = end;
    }
    return doc;
}

}  // namespace qvx
