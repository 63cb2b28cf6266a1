// The home-banking payment type: its set-up wizard and row, the program
// types chosen by the row, and their DTAUS runs.
#include "KtZvk/homebanking_types.h"

#include "KtZvk/module_instance.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "dlg/dlg_driver.h"
#include "ids/KtZvk.h"
#include "utils/files.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// Gives the house bank the online type in its mask, where type n is bit n - 1: type 6 becomes 1 <<
// 5 = 32.
class HomebankingTypes : public BankFileTest {
protected:
    // The house bank agreed the home-banking type.
    DWORD houseBankTypes() const override { return 1u << (kZArtOnline - 1); }
    // Reads a field of house bank 1's ZOnline row from the database, so it shows what was written
    // and not what a type object still holds in memory. The key goes into the record first, since
    // dbFind searches by it. A result of -1 means there is no row.
    LONG stored(WORD field)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), Instance(), "$ZOnline", 3));
        qvx::SetLongField(row.get(), z::ZOhbNummer, 1);
        return dbFind(row.get(), z::ZOhbNummer) ? qvx::LongField(row.get(), field) : -1;
    }
};

TEST_F(HomebankingTypes, TheWizardSetsUpTheHouseBanksPrograms)
{
    auto type = GetZahlungsart(kZArtOnline);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Bezeichnung(), "Online");
    EXPECT_EQ(type->GetZTyp(), 7);
    const std::string exportFile = (folder_ / "DTAUS0.TXT").string();
    // The answer to the file question has to lie ready before the script clicks the browse button.
    qvx::HeadlessFiles().pick(exportFile);
    // The script is only laid ready here and runs inside the HBInfo call below. It captures by
    // reference, so exportFile must live until then.
    qvx::ScriptDialog("Online", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(z::itOnlZart1), 1) << "no row yet: StarMoney";
        EXPECT_EQ(d.text(z::itOnlExPfad), "");
        EXPECT_TRUE(d.nextEnabled());
        // OK stays disabled on the first page, so the wizard cannot be confirmed before the page
        // with the statement program has been reached.
        EXPECT_FALSE(d.okEnabled());
        EXPECT_TRUE(d.click(z::itOnlExDurchsuchen)) << d.error();
        EXPECT_EQ(d.text(z::itOnlExPfad), exportFile);
        EXPECT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.okEnabled());
        EXPECT_TRUE(d.click(z::itOnlAbgl5)) << d.error();
        EXPECT_TRUE(d.enter(z::itOnlImPfad, "/home/user/export.csv")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    // HBInfo returns 1 for OK and 0 for a cancelled wizard and keeps the choice in the object.
    // SaveHBInfo then writes it to the house bank's row.
    ASSERT_EQ(type->HBInfo(window(), 1), 1);
    EXPECT_EQ(qvx::HeadlessFiles().requests().at(0).title, "Export-Datei");
    ASSERT_EQ(type->SaveHBInfo(1), 1);
    EXPECT_EQ(stored(z::ZOZart), 1);
    EXPECT_EQ(stored(z::ZOAbglZart), 5);

    // A second wizard on the same object shows what the first one chose.
    qvx::ScriptDialog("Online", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itOnlExPfad), exportFile);
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.checked(z::itOnlAbgl5), 1);
        d.cancel();
    });
    EXPECT_EQ(type->HBInfo(window(), 1), 0);

    // The statement program chooses the type: SFirm.
    auto sfirm = GetOnlineZahlungsart(window(), 1);
    // The stored statement program 5 gives SFirm, although the payment program stored beside it is
    // 1.
    auto* program = dynamic_cast<CHomebankingArt*>(sfirm.get());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->Bezeichnung(), "SFIRM");
    // Repeated calls must hand out the same object, since the next line asks for it again.
    EXPECT_EQ(sfirm->ZA(), sfirm->ZA());
    EXPECT_EQ(sfirm->ZA()->GetRunName(), "Online (SFIRM/Überweisung)");
    EXPECT_EQ(sfirm->ZE()->GetRunName(), "Online (SFIRM/Lastschrift)");
    auto* reader = dynamic_cast<CImportAbgl*>(sfirm->Abgl());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Programm(), HbProgramm::SFirm);
    // As the payment workspace asks for the house bank's type 6, and for any other.
    const auto houseBankType = ZahlungsartDerHausbank(window(), kZArtOnline, 1);
    auto* used = dynamic_cast<CHomebankingArt*>(houseBankType.get());
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->Programm(), HbProgramm::SFirm);
    EXPECT_EQ(ZahlungsartDerHausbank(window(), kZArtDTA, 1)->Bezeichnung(), GetZahlungsart(kZArtDTA)->Bezeichnung());

    // A stored program number that is none reads as StarMoney and is saved as 1.
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE ZOnline SET ZOZart = 7, ZOAbglZart = 9"));
    // The type is a temporary that dies with this statement, so the result of the cast may be
    // compared with null but not kept.
    EXPECT_EQ(dynamic_cast<CHomebankingArt*>(GetOnlineZahlungsart(window(), 1).get()), nullptr)
        << "another statement program: a plain type";
    // A new object is needed: the one above still holds the first wizard's choice and would show
    // that instead of the changed row.
    COnline fresh;
    qvx::ScriptDialog("Online", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(z::itOnlZart1), 1);
        d.next();
        d.ok();
    });
    ASSERT_EQ(fresh.HBInfo(window(), 1), 1);
    ASSERT_EQ(fresh.SaveHBInfo(1), 1);
    EXPECT_EQ(stored(z::ZOZart), 1);
    EXPECT_EQ(stored(z::ZOAbglZart), 1);
    EXPECT_EQ(fresh.RemoveData(window(), 1), 1);
    EXPECT_EQ(stored(z::ZOZart), -1);
}

TEST_F(HomebankingTypes, TheRunWritesTheDtausFileWhereTheUserChooses)
{
    CHomebankingArt type(HbProgramm::StarMoney);
    auto* run = dynamic_cast<CHomebankingZahlung*>(type.ZA());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->AuftragName(), "Auftrag an StarMoney, Zahlliste");
    initRun(*run);
    qvx::HeadlessFiles().pick(target_.string());
    ASSERT_EQ(run->InitExec(), 1) << run->GetLogFile();
    EXPECT_EQ(qvx::HeadlessFiles().requests().at(0).title, "Auftrag an StarMoney, Zahlliste");
    auto p = payment("K000001", "Schmidt KG", "70020270", "123456", Currency(10), "Rg. 1");
    run->Exec(&p);
    ASSERT_EQ(run->EndExec(), 1) << run->GetLogFile();
    const std::string file = readFile(target_);
    // One payment gives an A record of 128 bytes, a C record filling two blocks of 128 and an E
    // record of 128, together 512.
    ASSERT_EQ(file.size(), 128u + 256u + 128u);
    // The record length takes bytes 0 to 3, so the record type A and the mark GK for credit
    // transfers start at 4.
    EXPECT_EQ(file.substr(4, 3), "AGK");
    // The text key follows length, type, two bank codes, account and internal number of the C
    // record: 4 + 1 + 8 + 8 + 10 + 13 = 44.
    EXPECT_EQ(file.substr(128 + 44, 2), "51");

    // Cancelling the question before an existing file is replaced ends the run.
    CHomebankingArt debits(HbProgramm::Buhl);
    auto* debit = dynamic_cast<CHomebankingZahlung*>(debits.ZE());
    ASSERT_NE(debit, nullptr);
    EXPECT_EQ(debit->AuftragName(), "Auftrag an WiSo-HomeBanking, Lastschriftliste");
    initRun(*debit);
    qvx::HeadlessFiles().pick(target_.string());
    // The question comes up because the first run left a file at target_. InitExec has to ask it
    // before opening the file for writing, or the old content would be lost.
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(debit->InitExec(), 0);
    EXPECT_EQ(readFile(target_), file) << "the file stays as it was";
}

}  // namespace
}  // namespace ktzvk::test
