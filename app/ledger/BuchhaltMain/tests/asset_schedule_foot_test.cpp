// The fixed-asset schedule of a company whose assets were made the way a
// user makes them: saved by the new-asset wizard, their additions and
// disposals entered in the asset dialog, their earlier years closed. Every
// line of the schedule and of the register foots: the book value at the
// start, with the additions, less the disposals and the year's
// depreciation, is the book value at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "BuchhaltMain/asset_editor.h"
#include "BuchhaltMain/asset_history_checks.h"
#include "BuchhaltMain/asset_master_list.h"
#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/asset_schedule.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/asset_wizard_save.h"
#include "BuchhaltMain/tests/asset_lists_support.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtFibu3/asset_closing.h"
#include "br/br_driver.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace buchhaltmain::test {
namespace {

namespace m = ids::BuchhaltMain;
namespace f = ids::KtFibu;
constexpr char kExpense[] = "S440000";
constexpr char kAccrual[] = "S098000";
constexpr LONG kMachines = 1;

// One movement entered in the asset dialog.
struct Move {
    LONG kind;
    const char* date;
    const char* amount;
    const char* account = "";
    const char* addedOn = "";  // a partial disposal: the date of the addition it takes from
};

class ScheduleFoot : public AssetListTest {
protected:
    void SetUp() override
    {
        AssetListTest::SetUp();
        for (const AccountRow& a :
             {AccountRow{kExpense, "Abschreibungen", 'A'}, AccountRow{kAccrual, "AfA-Abgrenzung", 'B'}})
            StoreAccount(window(), a);
        qvx::RecordPtr g(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
        qvx::SetLongField(g.get(), k::SchlbezTyp, 19);
        qvx::SetLongField(g.get(), k::SchlbezNr, kMachines);
        SetFieldValue(g.get(), k::SchlbezBez, "Maschinen");
        SetFieldValue(g.get(), k::SchlbezSammelKonto, kAssetAccount);
        SetFieldValue(g.get(), k::SchlbezSammelKonto2, kExpense);
        ASSERT_TRUE(dbStore(g.get(), k::SchlbezTypNr));
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), f::AbgrKto, kAccrual);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
        qvx::HeadlessMessages().reset();
    }

    // Saved as the new-asset wizard saves it, without a supplier.
    void wizardAsset(AssetData data, const char* name)
    {
        qvx::RecordPtr a(CreateRecord(window(), nullptr, "*sAnlagen"));
        CopyRecordFields(a.get(), asset(data).get());
        SetFieldValue(a.get(), k::AnlKurzBez, name);
        SetFieldValue(a.get(), k::AnlBez1, name);
        qvx::SetLongField(a.get(), k::AnlGruppe, kMachines);
        const PERIODE start = CompleteWizardAsset(window(), a.get(), false, Day(1, 1, 2001));
        AuswertungMap plan;
        ASSERT_TRUE(AuswertungWiz(window(), a.get(), start, &plan));
        NewAsset save;
        save.asset = a.get();
        save.plan = &plan;
        ASSERT_TRUE(SaveNewAsset(window(), save)) << name;
    }

    // The movements entered on the asset dialog's movements page of the
    // asset named so and saved; a sale is posted with the voucher "VK-1".
    void enterMoves(const std::string& name, const std::vector<Move>& moves)
    {
        qvx::ScriptBrowser("BrAnl2", [&](qvx::BrowseDriver& l) {
            long row = 0;
            while (row < l.rowCount() && !std::ranges::count(l.rowTexts(row), name)) ++row;
            ASSERT_TRUE(l.select(row)) << name << ": " << l.error();
            qvx::ScriptDialog("ADlgNeu", [&](qvx::DlgDriver& d) {
                ASSERT_TRUE(d.selectPage(kMoves));
                const HWND page = DlgMultiGetDlg(d.window(), kMoves);
                for (const Move& move : moves) {
                    ASSERT_TRUE(d.click(m::itZeileEinfuegen)) << d.error();
                    const int at = d.rows(m::itHistorie) - 1;
                    // The kind is set into the cell as its drop-down sets it
                    // (a partial disposal, which the drop-down does not
                    // offer, stands for one a takeover's old data bring).
                    DlgTableItemSetValue(page, m::itHistorie, at, k::sHistVorgang, QVT_CHOICE, &move.kind);
                    EXPECT_TRUE(d.enterCell(m::itHistorie, at, k::sHistDatum, move.date)) << d.error();
                    if (*move.account) {
                        EXPECT_TRUE(d.enterCell(m::itHistorie, at, k::sHistKonto, move.account)) << d.error();
                    }
                    EXPECT_TRUE(d.enterCell(m::itHistorie, at, k::sHistWert, move.amount)) << d.error();
                    if (*move.addedOn) {
                        // Without it the dialog names the field and keeps the movement.
                        qvx::HeadlessMessages().reset();
                        EXPECT_TRUE(d.ok());
                        EXPECT_FALSE(d.ended());
                        EXPECT_EQ(qvx::fixture::ShownTexts(),
                                  std::vector<std::string>{"Die Eingabe ist unvollständig:\nDas Feld\n 'Zugang war am' "
                                                           "\ndarf nicht leer sein."});
                        // The cell opens with the choice of the kind, which
                        // the drop-down was spared: its value as typed.
                        DlgTableItemSetValue(page, m::itHistorie, at, k::sHistDatumZu, QVT_TEXT, move.addedOn);
                    }
                    if (move.kind == kSale)
                        qvx::ScriptDialog("DlgAnbu", [](qvx::DlgDriver& b) {
                            EXPECT_TRUE(b.enter(m::tAnBuchBelegNr, "VK-1")) << b.error();
                            EXPECT_TRUE(b.ok()) << b.error();
                        });
                }
                EXPECT_TRUE(d.ok()) << d.error();
                EXPECT_TRUE(d.ended()) << testing::PrintToString(qvx::fixture::ShownTexts());
            });
            EXPECT_TRUE(l.editRow()) << l.error();
            l.close();
        });
        EXPECT_EQ(BrowseAnl2(window(), nullptr, 0), 1);
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    }

    std::string lineText(const ScheduleLine& l)
    {
        std::ostringstream out;
        out << "AHK " << Text(l.ahk) << " Zu " << Text(l.zu) << " Ab " << Text(l.ab) << " AfA " << Text(l.afa)
            << " kumAfA " << Text(l.kafa) << " RW1 " << Text(l.rw1) << " RW31 " << Text(l.rw31) << " RWAbgang "
            << Text(l.rwAbgang);
        return out.str();
    }
};

TEST_F(ScheduleFoot, EveryLineOfOldLostPartlySoldAndLowValueAssetsFoots)
{
    AssetData old;  // its life ended in 2003
    old.number = 1;
    old.cost = Currency(3000);
    old.life = 3;
    wizardAsset(old, "Altanlage");
    AssetData lowValue;  // written off in its year
    lowValue.number = 2;
    lowValue.acquired = Day(1, 6, 2002);
    lowValue.cost = Currency(5000);
    lowValue.life = 1;
    lowValue.lowValue = true;
    wizardAsset(lowValue, "GwG");
    for (LONG number : {3, 4, 5}) {
        AssetData a;
        a.number = number;
        a.acquired = Day(1, 1, 2002);
        a.cost = Currency(number == 5 ? 6000 : 10000);
        wizardAsset(a, number == 3 ? "Verloren" : number == 4 ? "Teilverkauf" : "Verkauft");
    }
    AssetData fresh;  // bought in the year of the schedule
    fresh.number = 6;
    fresh.acquired = Day(1, 4, 2004);
    fresh.cost = Currency(2400);
    fresh.life = 4;
    wizardAsset(fresh, "Neu");

    for (LONG year : {2002, 2003}) ASSERT_EQ(AnlJahresAbschluss(window(), year), 1) << year;
    // The user works in October 2004.
    const PERIODE october = MakePeriode(10, 2004);
    GlobSetValue(window(), ktfibu::kGlobBuchPeriode, QVT_PERIODE, &october);
    const tagKDATE today = Day(15, 10, 2004);
    GlobSetValue(window(), ktfibu::kGlobBuchDatum, QVT_DATE, &today);
    enterMoves("Verloren", {{kAddition, "1.3.2004", "1100"}, {kLoss, "1.10.2004", "0"}});
    enterMoves("Teilverkauf",
               {{kAddition, "1.3.2004", "1100"}, {kPartialDisposal, "1.9.2004", "400", "", "01.03.2004"}});
    enterMoves("Verkauft", {{kSale, "30.6.2004", "2500", kBank}});

    AssetTables tables(window());
    ASSERT_TRUE(tables.ok());
    std::map<LONG, ScheduleLine> lines2004;
    for (LONG year : {2002, 2003, 2004}) {
        for (LONG number = 1; number <= 6; ++number) {
            qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
            qvx::SetLongField(a.get(), k::AnlNummer, number);
            ASSERT_TRUE(dbFind(a.get(), k::AnlNummer));
            if (YearOf(PeriodOf(window(), DateField(a.get(), k::AnlDate))) > year) continue;
            const auto line = ScheduleValues(window(), tables, a.get(), year, Currency(1));
            ASSERT_TRUE(line) << number << " in " << year;
            if (year == 2004) lines2004[number] = *line;
            SCOPED_TRACE(std::to_string(number) + " in " + std::to_string(year) + ": " + lineText(*line));
            EXPECT_EQ(Text(line->rw1 + line->zu + line->zuschr + line->umb - line->ab - line->afa), Text(line->rw31));
            // What stands has been written off from the cost at the start
            // with the additions, as long as nothing left.
            // The register's line of the year foots the same way.
            const auto registered = RegisterValues(window(), tables, a.get(), year, Currency(1), false);
            ASSERT_TRUE(registered);
            EXPECT_EQ(Text(registered->rw1 + registered->zu + registered->zuschr - registered->ab - registered->afa),
                      Text(registered->rw31));
            if (line->ab == Currency()) {
                EXPECT_EQ(Text(line->ahk + line->zu - line->kafa), Text(line->rw31));
            }
        }
    }
    // The movements of 2004 stand where the dialog put them: the lost and
    // the sold asset left whole, a part of the partly sold one, and the
    // old and the low-value asset stand written off.
    EXPECT_NE(lines2004[3].rwAbgang, Currency());
    EXPECT_EQ(Text(lines2004[3].zu), "1100,00");
    EXPECT_EQ(Text(lines2004[4].ab), "400,00");
    EXPECT_EQ(Text(lines2004[4].zu), "1100,00");
    EXPECT_NE(lines2004[5].rwAbgang, Currency());
    EXPECT_EQ(Text(lines2004[1].kafa), "2999,00");
    EXPECT_EQ(Text(lines2004[2].kafa), "5000,00");

    // The master list shows the low-value asset past its life at the value
    // it was written down to, not at the memo value.
    MasterListChoice choice;
    choice.year = 2004;
    choice.fromNumber = choice.toNumber = 2;
    choice.fromValue = choice.toValue = Currency();
    ktutils::test::PicturedPrint print("anlagenhistorie-gwg", "buchhaltmain");
    EXPECT_EQ(PrintAssetMasterList(window(), choice), 1);
    const std::string pdf = ledger::test::PdfLayoutText(
        ktutils::test::PicturePath("anlagenhistorie-gwg.pdf", "buchhaltmain"));
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf, {"GwG", "Restwert am Ende des Jahres", "2004", "0,00"})) << pdf;
    EXPECT_EQ(pdf.find("1,00"), std::string::npos) << pdf;
}

}  // namespace
}  // namespace buchhaltmain::test
