#pragma once
// The text of a PDF as pdftotext reads it, the layout kept: what a reader
// of the printed page sees, read by a program independent of ours. Empty
// when the file cannot be read (or pdftotext is missing). A font that joins
// letters into ligatures ("ff" as one glyph) shows them as one character in
// the text; they are unfolded, so that a text reads the same whatever font
// the machine chose.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvx::testing {

inline std::string PdfText(const std::string& pdf)
{
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout -enc UTF-8 '" + pdf + "' -").c_str(), "r"),
                                               pclose);
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    static const std::pair<std::string_view, std::string_view> ligatures[] = {
        {"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};
    for (const auto& [joined, letters] : ligatures)
        for (std::size_t at = text.find(joined); at != std::string::npos; at = text.find(joined, at + letters.size()))
            text.replace(at, joined.size(), letters);
    return text;
}

// Whether one line of the text holds all parts, in this order.
inline bool HasLine(const std::string& text, const std::vector<std::string>& parts)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        std::size_t at = 0;
        bool all = true;
        for (const std::string& part : parts) {
            at = line.find(part, at);
            if (at == std::string_view::npos) {
                all = false;
                break;
            }
            at += part.size();
        }
        if (all) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace qvx::testing
