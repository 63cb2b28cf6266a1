#pragma once
// What a print test reads back from the recording output: the text of every
// page of the last form job, and whether parts occur in a text in order.
#include <string>
#include <vector>

#include "forms/output.h"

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

}  // namespace ledger::test
