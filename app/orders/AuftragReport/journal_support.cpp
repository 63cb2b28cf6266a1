/*
 * Tests texts against ranges whose bounds count as inside; with both bounds empty each text
 * passes, even an empty one.
 */
#include "AuftragReport/journal_support.h"

#include "KtUtils/module_instance.h"
#include "utils/strings.h"
#include "win/module.h"

namespace auftragreport {

bool InTextRange(const std::string& value, const std::string& from, const std::string& to)
{
    return (from.empty() || qvx::compareNoCase(value, from) >= 0) && (to.empty() || qvx::compareNoCase(value, to) <= 0);
}

}  // namespace auftragreport
