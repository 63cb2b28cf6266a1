#pragma once
// What the files of the browse-list model (browser_*.cpp) share beyond
// br/browser.h: the helpers that more than one of them calls.
#include <string>
#include <vector>

#include "br/browser.h"

namespace qvx::br {

// Depth of a search code: the levels set from the top (the last element).
int treeDepth(const tagTREEVAL& code);

// The SQL column of a field id (vector elements as Name_k).
std::string columnNameOf(const tagWUXRECORD* rec, WORD id);
// A toolbar text without its leading image, menu and layout codes
// ("$A$I9[1,2]", "$M[NAME]") and the trailing "_".
std::string commandText(const std::string& text);
// The menu a toolbar text names ("$M[NAME]"), "" when none.
std::string commandMenuName(const std::string& text);
// Joins a condition and its values to a filter with AND.
void addCondition(DbRowFilter& into, const std::string& condition, std::vector<SqlValue> params);

}  // namespace qvx::br
