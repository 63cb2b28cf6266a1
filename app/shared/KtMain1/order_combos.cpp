/*
 * Fills combo boxes with price kinds, time kinds and price units, and sets up two learning combos
 * that share one table. The fillers for price and time kinds clear the list, fetch the constants
 * record and return 0 without it; then they add the optional standard entry, the three named kinds
 * and, where asked, the price groups. The entry data keep these blocks apart: 0, then 1 to 3, then
 * 500 plus the group's number. The price units come from a vector field of the same record and
 * carry their index as data.
 */
#include "KtMain1/order_combos.h"

#include <cstring>
#include <vector>

#include "KtMain1/code_tables_p.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/intl.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace {

constexpr LONG kPriceGroupKind = 20;
constexpr LONG kPriceGroupData = 500;
constexpr int kPriceUnits = 10;
enum : LONG { kMeasureUnits = 1, kArticleGroups = 2 };

tagWUXRECORD* constants(HWND mainWindow)
{
    tagWUXRECORD* abf = nullptr;
    return KtGetFKAbf(mainWindow, &abf, FALSE) ? abf : nullptr;
}

std::string numbered(LONG number, LONG compact, const std::string& text)
{
    // Number 2 with the text "X" gives "2 X" when compact is above 0, otherwise "2 - X".
    return std::to_string(number) + (compact > 0 ? " " : " - ") + text;
}

void addStandard(HWND dialog, WORD item, LONG compact)
{
    DlgListAddString(dialog, item, numbered(0, compact, ktmain1::Text(m::sPreisArtStandard)).c_str(), 0);
}

// The three texts of the constants as entries 1 to 3. A company whose
// constants leave a name empty (only craft companies get time kinds named)
// sees the default name of that entry instead of a bare number.
void addThree(HWND dialog, WORD item, const tagWUXRECORD* abf, WORD first, UINT defaultName, LONG compact)
{
    // Counts up from both first and defaultName, so the three field ids and the three string ids
    // must each be consecutive; entry 3 reads first + 2 and defaultName + 2.
    for (LONG n = 1; n <= 3; ++n) {
        std::string name = ktmain1::RecordText(abf, static_cast<WORD>(first + n - 1));
        if (name.empty()) name = ktutils::LoadText(defaultName + n - 1);
        DlgListAddString(dialog, item, numbered(n, compact, name).c_str(), n);
    }
}

// The price groups of the key descriptions, in number order.
void addPriceGroups(HWND mainWindow, HWND dialog, WORD item, LONG compact)
{
    qvx::RecordPtr schlbez(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    // Without the table the list merely lacks its price groups; the filler still reports 1.
    if (!schlbez) return;
    const LONG kind = kPriceGroupKind, first = 1;
    SetFieldValue(schlbez.get(), k::SchlbezTyp, &kind);
    SetFieldValue(schlbez.get(), k::SchlbezNr, &first);
    // The search starts at kind 20, number 1, so a description numbered 0 is passed over. The walk
    // ends at the first row of another kind, which relies on the key sorting by kind before
    // number.
    for (BOOL ok = dbFindGreaterEq(schlbez.get(), k::SchlbezTypNr);
         ok && ktutils::LongField(schlbez.get(), k::SchlbezTyp) == kind;
         ok = dbGetNext(schlbez.get(), k::SchlbezTypNr)) {
        // Groups show no number, only an indent, because their data (group 7 has 507) is not a
        // number the user knows.
        const std::string text = std::string(compact > 0 ? "  " : "  - ") +
                                 ktmain1::RecordText(schlbez.get(), k::SchlbezBez);
        DlgListAddString(dialog, item, text.c_str(), kPriceGroupData + ktutils::LongField(schlbez.get(), k::SchlbezNr));
    }
}

}  // namespace

namespace ktmain1 {

// Element i of the price units, whatever number type the dictionary gives
// them (money, or whole units).
bool PriceUnitValue(const tagWUXRECORD* abf, int i, tagCY& unit)
{
    const FIELDDEF* def = FindField(abf, k::FKAbfPreisEinheit);
    // The upper bound comes from the dictionary, and the false returned past it ends the loop in
    // FillComboPreiseinheit.
    if (!def || i >= def->count) return false;
    if (def->type == QVT_CURRENCY) return GetVectorFieldValue(abf, k::FKAbfPreisEinheit, i, &unit) != 0;
    // Any type but money is read as a LONG and converted to an amount without decimals.
    LONG whole = 0;
    if (!GetVectorFieldValue(abf, k::FKAbfPreisEinheit, i, &whole)) return false;
    return CurrSet(&unit, whole, 0) != 0;
}

std::string PriceUnitText(const tagCY& unit)
{
    char text[64] = "";
    if (!currtoa(unit, text)) return {};
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // "0,5000" has become "0,5" here and keeps its mark; "100,0000" has become "100," and loses
    // it. The next step covers a comma or point that differs from the configured separator.
    if (!s.empty() && s.back() == GetIntl()->sDecimal) s.pop_back();
    if (!s.empty() && (s.back() == ',' || s.back() == '.')) s.pop_back();
    return s;
}

}  // namespace ktmain1

LONG FillComboPreisArt(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard)
{
    return FillComboPreisArtEx(mainWindow, dialog, item, compact, withStandard, TRUE);
}

LONG FillComboPreisArtEx(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard, BOOL withPriceGroups)
{
    // Cleared before the constants are fetched, so a failure leaves an empty list rather than old
    // entries.
    DlgListClear(dialog, item);
    const tagWUXRECORD* abf = constants(mainWindow);
    if (!abf) return 0;
    if (withStandard) addStandard(dialog, item, compact);
    addThree(dialog, item, abf, k::FKAbfPreisGrp1, ids::KtUtils::sPreisGrp1, compact);
    if (withPriceGroups) addPriceGroups(mainWindow, dialog, item, compact);
    return 1;
}

LONG FillComboPreisArtPauschal(HWND mainWindow, HWND dialog, WORD item)
{
    DlgListClear(dialog, item);
    const tagWUXRECORD* abf = constants(mainWindow);
    if (!abf) return 0;
    // Flat rates take the compact form, with neither the standard entry nor price groups.
    addThree(dialog, item, abf, k::FKAbfPreisGrp1, ids::KtUtils::sPreisGrp1, 1);
    return 1;
}

LONG FillComboZeitArt(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard)
{
    DlgListClear(dialog, item);
    const tagWUXRECORD* abf = constants(mainWindow);
    if (!abf) return 0;
    if (withStandard) addStandard(dialog, item, compact);
    addThree(dialog, item, abf, k::FKAbfZeitGrp1, ids::KtUtils::sZeitGrp1, compact);
    return 1;
}

LONG FillComboPreiseinheit(HWND mainWindow, HWND dialog, WORD item)
{
    DlgListClear(dialog, item);
    const tagWUXRECORD* abf = constants(mainWindow);
    tagCY unit{};
    // A unit of 0 is skipped but its index is not reused: the units 1, 0 and 100 give two entries
    // with the data 0 and 2. Without the constants the loop does not start and the list stays
    // empty.
    for (int i = 0; abf && i < kPriceUnits && ktmain1::PriceUnitValue(abf, i, unit); ++i)
        if (unit.int64 != 0) DlgListAddString(dialog, item, ktmain1::PriceUnitText(unit).c_str(), i);
    return 1;
}

namespace {

// Both combos keep their texts in *ABFMe, told apart by the type.
BOOL initAbfMe(CLearningCombo& combo, HWND mainWindow, LONG type, int length)
{
    // The type is set only after a successful Init; it is what separates the units of measure from
    // the article groups in the shared table.
    if (!combo.Init(mainWindow, ktmain1::Instance(), "*ABFMe", k::ABFMeType, k::ABFMeKey, k::ABFMeBezeichnung))
        return FALSE;
    combo.SetType(type, length);
    return TRUE;
}

}  // namespace

CMECombo::CMECombo(HWND mainWindow)
{
    // Without a window the combo stays uninitialised until Init is called. The constructor drops
    // Init's result, so a caller who needs it should construct without a window and call Init.
    if (mainWindow) Init(mainWindow);
}

BOOL CMECombo::Init(HWND mainWindow) { return initAbfMe(*this, mainWindow, kMeasureUnits, 6); }

CArtGrpCombo::CArtGrpCombo(HWND mainWindow)
{
    if (mainWindow) Init(mainWindow);
}

BOOL CArtGrpCombo::Init(HWND mainWindow) { return initAbfMe(*this, mainWindow, kArticleGroups, 4); }
