/*
 * Has the posting engine build the revenue account for a tax key and revenue group, after turning
 * the layout constant into a digit position and width. A first call only looks for the account,
 * and a second call with a name creates it when the first fails.
 */
#include "AuftragLib/revenue_account.h"

#include "AuftragLib/module_instance.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtUtils/context.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {

RevenueDigits RevenueDigitsOf(LONG structure)
{
    // "SxExxxx" .. "SxxxxxE" put one digit at 2..6, "SxEExxx" .. "SxxxxEE"
    // two digits from 2..5 on.
    if (structure >= 1 && structure <= 5) return {int(structure) + 1, false};
    // Layout 6 gives position 2 and layout 9 gives position 5, so the second digit of a pair lands
    // on position 6 at most, the last character of the number.
    if (structure >= 6 && structure <= 9) return {int(structure) - 4, true};
    return {};
}

}  // namespace auftraglib

LONG GetErloesKonto(HWND window, ktfibu::CBuchungsAutomat* handle, LONG key, LONG group, std::string* account)
{
    tagWUXRECORD* constants = nullptr;
    if (!handle || !KtGetFKAbf(window, &constants, FALSE) || !constants) return 0;
    const auto digits = auftraglib::RevenueDigitsOf(qvx::LongField(constants, k::FKAbfErlKtoAufbau));
    const int twoDigits = digits.twoDigits ? 1 : 0;
    if (BuchungCheckKonto(handle, 'U', int(key), int(group), digits.position, twoDigits, account, nullptr, 0))
        return 1;
    const std::string name = qvx::LoadFormatted(auftraglib::Instance(), t::sErloeskontoName, int(key), int(group));
    return BuchungCheckKonto(handle, 'U', int(key), int(group), digits.position, twoDigits, account, name.c_str(), 1);
}
