#pragma once
// What a print test reads back from the recording output: the text of every
// page of the last form job, and whether parts occur in a text in order.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "forms/output.h"
#include "utils/strings.h"

namespace ledger::test {

inline std::vector<std::string> RecordedPageTexts()
{
    std::vector<std::string> texts;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) texts.push_back(page.allText());
    return texts;
}

inline bool HoldsInOrder(const std::string& text, const std::vector<std::string>& parts)
{
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) return false;
        at += part.size();
    }
    return true;
}

// The text of a PDF as pdftotext lays it out (empty when it cannot run).
inline std::string PdfLayoutText(const std::string& pdf)
{
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
    return text;
}

// The first line of the text that holds the label.
inline std::string LineHolding(const std::string& text, const std::string& label)
{
    for (const std::string& line : qvx::split(text, '\n'))
        if (line.find(label) != std::string::npos) return line;
    return "";
}

}  // namespace ledger::test
