#pragma once
// Reading the pages a ledger print recorded.
#include <string>
#include <vector>

namespace ledger::test {

// Whether the parts stand in the text in this order.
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
