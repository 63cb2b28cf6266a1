// Special depreciation: a percentage of the cost per favoured year, from the
// company's special-depreciation types (*SAfATab) and their rates per
// acquisition year (*SJAfA).
#include <algorithm>

#include "KtFibu3/depreciation_method.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu3 {

namespace {

// The percentage of favoured year k + 1.
Currency GetSAfASatz(const tagWUXRECORD* rates, int k)
{
    // The percentage fields are reached by offset from SAfAPJ1, so their ids have to stay
    // consecutive: k = 2 reads the third one.
    tagCY value{};
    GetFieldValue(rates, static_cast<WORD>(k::SAfAPJ1 + k), &value);
    return Currency(value);
}

}  // namespace

// Writes each favoured year's amount into its year row and then spreads it over that year's
// months. A table that cannot be opened, an unknown type or a missing rate year gives 0 before the
// map is touched.
int CLinear::SonderAfA(PERIODE start, AuswertungMap& map)
{
    qvx::RecordPtr types(dbCreateOpenRecord(window_, nullptr, "*SAfATab", ktutils::kOpenRead));
    qvx::RecordPtr rates(dbCreateOpenRecord(window_, nullptr, "*SJAfA", ktutils::kOpenRead));
    if (!types || !rates) return 0;
    const LONG typ = sonderTyp_;
    SetFieldValue(types.get(), k::SAfATyp, &typ);
    if (!dbFind(types.get(), k::SAfATyp)) return 0;
    const LONG year = alt_ ? static_cast<LONG>(PeriodeGetJahr(effPeriode_)) : anlDate_.year;
    SetFieldValue(rates.get(), k::SJAfATyp, &typ);
    SetFieldValue(rates.get(), k::SJAfAJahr, &year);
    if (!dbFind(rates.get(), k::SJAfATypJahr)) return 0;

    Currency base = basis_;
    const int firstYear = std::max<int>(PeriodeGetJahr(start), qvx::LongField(types.get(), k::SAfAVon));
    const int lastYear = std::min<int>(firstYear + qvx::LongField(types.get(), k::SAfADauer) - 1,
                                       static_cast<int>(PeriodeGetJahr(perFertig_)));
    sonderEnde_ = YearRow(static_cast<unsigned>(lastYear));
    Currency rate;
    for (int y = firstYear; y <= lastYear; ++y) {
        const int kYear = y - firstYear;
        MonatsAuswertung* yearRow = row(map, YearRow(static_cast<unsigned>(y)));
        if (!yearRow) continue;
        rate = GetSAfASatz(rates.get(), kYear);
        Currency catchUp, added;
        // An addition raises the base for this and later years, and the earlier years are topped
        // up here. With 20 % a year, a base of 1000 and 500 added in the second year, 300 is due
        // for the first year and 200 was taken, so 100 is added to this year's 300.
        if (ZugaengeImJahr(y, &added)) {
            base += added;
            for (int j = 0; j < kYear; ++j) {
                Currency due = base * GetSAfASatz(rates.get(), j) / 100;
                due.Round(2, 0);
                auto earlier = map.find(YearRow(static_cast<unsigned>(firstYear + j)));
                catchUp += due - (earlier != map.end() ? earlier->second.GetSonder() : Currency());
            }
        }
        Currency amount = base.GetPercent(rate, 1);
        amount.Round(2, 0);
        amount += catchUp;
        if (amount == Currency()) continue;
        yearRow->SetSonder(amount);
        const auto uy = static_cast<unsigned>(y);
        if (uy == PeriodeGetJahr(effPeriode_))
            VerteileSonderAfA(effPeriode_, MakePeriode(12, uy), amount, map);
        else if (uy == PeriodeGetJahr(perFertig_))
            VerteileSonderAfA(MakePeriode(1, uy), perFertig_, amount, map);
        else
            VerteileSonderAfA(MakePeriode(1, uy), MakePeriode(12, uy), amount, map);
    }
    // The rate still holds the last value read in the loop. With rates of 20, 20 and 0 from 2001
    // the end moves from 2003 to 2002. Without the year check an empty loop, whose rate is zero
    // too, would also move it.
    if (lastYear >= firstYear && rate == Currency()) sonderEnde_ = YearRow(static_cast<unsigned>(lastYear - 1));
    return 1;
}

}  // namespace ktfibu3
