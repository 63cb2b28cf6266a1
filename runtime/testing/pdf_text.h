#pragma once
// The text of a PDF as pdftotext reads it, the layout kept: what a reader
// of the printed page sees, read by a program independent of ours. Empty
// when the file cannot be read (or pdftotext is missing).
#include <cstdio>
#include <memory>
#include <string>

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

}  // namespace qvx::testing
