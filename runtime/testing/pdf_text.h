#pragma once
// The text of a PDF as pdftotext reads it, the layout kept: what a reader
// of the printed page sees, read by a program independent of ours. Empty
// when the file cannot be read (or pdftotext is missing).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvx::testing {

inline std::string PdfText(const std::string& pdf)
{
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout -enc UTF-8 '" + pdf + "' -").c_str(), "r"),
                                               pclose);
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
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
