/*
 * Works out new position numbers and answers two questions about an order's documents and lines,
 * on plain values and with no state kept between calls. RenumberPositions carries one counter
 * string through the rows: toDepth brings it to the depth of the row's old number, then
 * IncrementString steps its last part, so the row order decides the result.
 */
#include "AuftragDialog/edit_rules.h"

#include <algorithm>

#include "KtAbf2/document_kinds.h"
#include "utils/strings.h"

namespace auftragdlg {

namespace {

namespace pos = ktabf2::pos_type;
namespace flag = ktabf2::doc_flag;

std::size_t points(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')); }

// The counter brought to the depth of a number with `depth` points.
void toDepth(std::string& counter, std::size_t depth)
{
    std::size_t have = points(counter);
    if (have > depth) {
        std::size_t at = 0;
        // Finds the point after the last level to keep. With counter 1.2.3 and depth 1 the first
        // pass stops at index 1, the second at index 3, and the erase leaves 1.2.
        for (std::size_t seen = 0; seen <= depth; ++seen) at = counter.find('.', seen == 0 ? 0 : at + 1);
        counter.erase(at);
        return;
    }
    // A new level starts at 1: a counter still at 0 first becomes 1.
    for (; have < depth; ++have) {
        if (!counter.empty() && counter.back() == '0') counter.back() = '1';
        counter += ".0";
    }
}

}  // namespace

std::vector<std::string> RenumberPositions(const std::vector<NumberedRow>& rows)
{
    std::vector<std::string> numbers;
    numbers.reserve(rows.size());
    std::string counter = "0";
    for (const NumberedRow& row : rows) {
        if (row.type == pos::kZwischensumme || row.type == pos::kSeitenwechsel || row.type == pos::kStueckliste ||
            row.number.empty()) {
            // An empty entry keeps the result parallel to the rows, as the caller writes numbers
            // back by index. The counter stays as it is.
            numbers.emplace_back();
            continue;
        }
        toDepth(counter, points(row.number));
        IncrementString(counter, 1);
        numbers.push_back(counter);
    }
    return numbers;
}

int UnpostedInvoiceOf(const std::vector<OrderDocument>& documents)
{
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const LONG f = documents[i].flags;
        if ((f & flag::kRechnung) && (f & (flag::kStorno | flag::kMitMengen)) && !documents[i].posted)
            return static_cast<int>(i);
    }
    return -1;
}

bool OrderHasRest(const std::vector<OrderLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const OrderLine& l) { return l.ordered != l.delivered; });
}

}  // namespace auftragdlg
