#pragma once
// The fixture of the fixed-asset tests: the posting fixture (fiscal year
// 2001, accounts, tax keys, a customer and a supplier) with the ledger
// constants' memo value and asset accounts, asset records built from a
// short description, and history entries as the asset dialog's table holds
// them.
#include <gtest/gtest.h>

#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu3/depreciation_method.h"
#include "KtFibu3/driver.h"
#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace assets::test {

using namespace ledger::test;
namespace k = ids::KtrWin;

inline constexpr char kAssetAccount[] = "S050000";    // machines
inline constexpr char kLossAccount[] = "S480000";     // loss on disposal
inline constexpr char kGainAccount[] = "S270000";     // gain on disposal
inline constexpr char kSpecialAccount[] = "S465000";  // extraordinary expense

inline tagKDATE Day(int day, int month, int year)
{
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// What a test says about an asset; the rest of the record stays empty.
struct AssetData {
    LONG number = 1;
    tagAbschreibungsart art = AbschrLinear;
    tagKDATE acquired{1, 1, 2001};
    Currency cost = Currency(10000);
    LONG life = 5;
    PERIODE perFertig = 0;  // 0: the period before acquisition + life years
    Currency degrP;
    bool wechsel = false;
    bool halfYear = false;
    bool lowValue = false;
    Currency leiEh, leiGuessMtl;
    bool movable = true;
    // Taken over from an earlier system at this date with this book value.
    tagKDATE takenOver{};
    Currency bookValue;
};

// A history entry of the asset dialog's table.
struct Entry {
    int kind = 0;
    tagKDATE date{};
    Currency amount;
    LONG nd = 0;
};

// The asset dialog's table from entries; row 0 is the acquisition.
class EntryTable : public ktfibu3::HistoryTable {
public:
    explicit EntryTable(std::vector<Entry> rows) : rows_(std::move(rows))
    {
        rows_.insert(rows_.begin(), Entry{2, {}, Currency(), 0});
    }
    int size() const override { return static_cast<int>(rows_.size()); }
    bool read(int row, tagWUXRECORD* r) const override
    {
        const Entry& e = rows_[static_cast<std::size_t>(row)];
        ClearRecord(r);
        qvx::SetLongField(r, k::sHistVorgang, e.kind);
        SetFieldValue(r, k::sHistDatum, &e.date);
        qvx::SetMoneyField(r, k::sHistWert, e.amount);
        qvx::SetLongField(r, k::sHistND, e.nd);
        return true;
    }

private:
    std::vector<Entry> rows_;
};

class AssetTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        for (const AccountRow& a : {AccountRow{kAssetAccount, "Maschinen", 'B', false, 'V'},
                                    AccountRow{kLossAccount, "Anlagenabgänge Restbuchwert", 'A'},
                                    AccountRow{kGainAccount, "Erträge aus Anlagenabgängen", 'E'},
                                    AccountRow{kSpecialAccount, "Außerplanmäßige Abschreibungen", 'A'}})
            StoreAccount(window(), a);
        for (LONG year = 2002; year <= 2010; ++year) storeYear(year);
        setConstants(Currency(1));
    }

    // The ledger constants: memo value and the disposal accounts.
    void setConstants(const Currency& memo, bool statistics = false)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        ktfibu::ReadFibuKonst(window(), r.get());
        qvx::SetLongField(r.get(), f::FKFibuMandantenNr, 1);
        qvx::SetMoneyField(r.get(), f::FKAnbuRem, memo);
        SetFieldValue(r.get(), f::AufwKto, kLossAccount);
        SetFieldValue(r.get(), f::ErtrKto, kGainAccount);
        SetFieldValue(r.get(), f::SAfAKto, kSpecialAccount);
        qvx::SetLongField(r.get(), f::FKAnbuStatistik, statistics ? 1 : 0);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }

    // The company's country (49 Germany, 43 Austria).
    void setCountry(LONG country)
    {
        tagWUXRECORD* konst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
        SetFieldValue(konst, k::FKonstLaendercode, &country);
        ASSERT_TRUE(KtUpdate(window()));
        ASSERT_EQ(KtGetLand(window()), country);
    }

    // The company's fiscal years start in July.
    void startFiscalYearsInJuly()
    {
        tagWUXRECORD* konst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
        const tagKDATE start{1, 7, 2000};
        SetFieldValue(konst, k::FKonstAnfBuchJahr, &start);
        ASSERT_TRUE(KtUpdate(window()));
    }

    qvx::RecordPtr asset(const AssetData& s)
    {
        qvx::RecordPtr r(CreateRecord(window(), nullptr, "*sAnlagen"));
        EXPECT_TRUE(r);
        qvx::SetLongField(r.get(), k::AnlNummer, s.number);
        qvx::SetLongField(r.get(), k::AnlAbschrArt, s.art);
        SetFieldValue(r.get(), k::AnlDate, &s.acquired);
        qvx::SetMoneyField(r.get(), k::AnlKosten, s.cost);
        qvx::SetLongField(r.get(), k::AnlDauer, s.life);
        PERIODE end = s.perFertig;
        if (!end) {
            end = ktfibu3::PrevPeriode(MakePeriode(s.acquired.month, s.acquired.year + s.life));
            if (PeriodeGetPeriode(end) == 13) end = MakePeriode(12, PeriodeGetJahr(end));
        }
        qvx::SetLongField(r.get(), k::AnlPerFertig, static_cast<LONG>(end));
        qvx::SetLongField(r.get(), k::AnlJahrFertig, static_cast<LONG>(PeriodeGetJahr(end)));
        qvx::SetMoneyField(r.get(), k::AnlDegrP, s.degrP);
        qvx::SetLongField(r.get(), k::AnlWechselAfAArt, s.wechsel);
        qvx::SetLongField(r.get(), k::AnlVereinfachung, s.halfYear);
        qvx::SetLongField(r.get(), k::AnlGering, s.lowValue);
        qvx::SetMoneyField(r.get(), k::AnlLeiEh, s.leiEh);
        qvx::SetMoneyField(r.get(), k::AnlLeiGuessMtl, s.leiGuessMtl);
        qvx::SetLongField(r.get(), k::AnlBeweglich, s.movable);
        SetFieldValue(r.get(), k::AnlKonto, kAssetAccount);
        if (s.takenOver.year) {
            SetFieldValue(r.get(), k::AnlEffDate, &s.takenOver);
            qvx::SetMoneyField(r.get(), k::AnlEffKosten, s.bookValue);
            qvx::SetLongField(r.get(), k::AnlAlt, 1);
        }
        return r;
    }

    // The plan of a new asset from its acquisition period.
    AuswertungMap plan(const AssetData& s)
    {
        qvx::RecordPtr a = asset(s);
        AuswertungMap map;
        AuswertungWiz(window(), a.get(), MakePeriode(s.acquired.month, s.acquired.year), &map);
        return map;
    }
};

// The scheduled depreciation of the year rows from the first year on, as
// whole units ("1500 2000 ...").
inline std::string YearAmounts(const AuswertungMap& map, unsigned first, unsigned last)
{
    std::string out;
    for (unsigned y = first; y <= last; ++y) {
        auto it = map.find(ktfibu3::YearRow(y));
        if (!out.empty()) out += ' ';
        out += it == map.end() ? "-" : it->second.GetAfA().ToStr(0, 0);
    }
    return out;
}

}  // namespace assets::test
