#pragma once
// Editing operations of the memo editor on its rich-text document: the
// character format of a range, the paragraph format of the paragraphs a
// range touches, and what a selection shows in the toolbar. Positions count
// characters as RtfDocument::length does (a paragraph break is one).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/document.h"

namespace qvx {

// Changes the character format of the characters [from, to).
void ApplyCharFormat(RtfDocument& doc, std::size_t from, std::size_t to,
                     const std::function<void(RtfCharFormat&)>& change);
// Changes every paragraph that [from, to] touches (the caret's paragraph
// for an empty range).
void ApplyParagraphFormat(RtfDocument& doc, std::size_t from, std::size_t to,
                          const std::function<void(RtfParagraph&)>& change);

// The format typing at pos continues: that of the character before it (at
// the start of a paragraph, of its first character); `fallback` in an
// empty paragraph.
RtfCharFormat FormatAt(const RtfDocument& doc, std::size_t pos, const RtfCharFormat& fallback);
// The paragraph holding pos.
const RtfParagraph* ParagraphAt(const RtfDocument& doc, std::size_t pos);

// What a range shows: each field set when all its characters agree (for an
// empty range: the format at the caret); the alignment when all touched
// paragraphs agree.
struct SelectionFormat {
    std::optional<std::string> face;
    std::optional<int> charset;
    std::optional<int> halfPoints;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<RtfColor> color;
    std::optional<RtfAlign> align;
};
SelectionFormat FormatOfRange(const RtfDocument& doc, std::size_t from, std::size_t to, const RtfCharFormat& fallback);

// Replaces [from, to) by plain text in a format.
void ReplaceWithText(RtfDocument& doc, std::size_t from, std::size_t to, std::string_view text,
                     const RtfCharFormat& format);

}  // namespace qvx
