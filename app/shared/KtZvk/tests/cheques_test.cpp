// Cheques: the code lines and digit words as tables, a German cheque run
// numbered across a refused payment and printed through the form runtime
// (read back from the recording and from its PDF), a cancelled options
// dialog, and the next number a house bank keeps.
#include "KtZvk/cheques.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "testing/qt_app.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// Checks the text builders alone, without a database or dialog. The German code line has fixed
// columns, so the substr offsets below hold for any input that fits: 13 digits of number and "@",
// the account at 15 to 24, the amount in hundredths at 27 to 37 (1234.50 becomes 00000123450), the
// bank code at 40 to 47 and the two-digit key at 50.
TEST(ChequeLines, GermanAndSwissCodeLinesAndDigitWords)
{
    const OcrZeichen symbols;
    const std::string line = ScheckCodierzeileD("100", "1234567890", Currency(1234, 5000), "70050000", false, symbols);
    EXPECT_EQ(line, "0000000000100@ 1234567890# 00000123450! 70050000@ 01#");
    // With the order flag set, the cheque number column is all zeros although "100" is passed, and
    // the closing key changes from 01 to 02.
    const std::string order = ScheckCodierzeileD("100", "1234567890", Currency(5), "70050000", true, symbols);
    EXPECT_EQ(order.substr(0, 13), std::string(13, '0'));
    EXPECT_EQ(order.substr(50), "02#");
    // An account too long for its column is left blank rather than cut, so the columns after it
    // keep their positions.
    EXPECT_EQ(ScheckCodierzeileD("1", "12345678901", Currency(5), "", false, symbols).substr(15, 10),
              std::string(10, ' '))
        << "an account of eleven digits does not fit";

    const std::string swiss = ScheckCodierzeileCH("4711", "12-3456-7", "00235", "42");
    EXPECT_EQ(swiss, "00004711>12-3456-7000000000235042000>");
    EXPECT_EQ(swiss.size(), 37u);

    // The seven columns run from millions down to units and are filled with NULL on the left; the
    // two decimals are dropped, so 1.234,50 reads as 0001234.
    EXPECT_EQ(*ScheckZiffernCH("***1.234,50"),
              (std::vector<std::string>{"NULL", "NULL", "NULL", "EINS", "ZWEI", "DREI", "VIER"}));
    EXPECT_EQ(*ScheckZiffernCH("***9.876.543,00"),
              (std::vector<std::string>{"NEUN", "ACHT", "SIEBEN", "SECHS", "FÜNF", "VIER", "DREI"}));
    // An amount with neither the thousands point nor the decimal comma gives no value, which is
    // why the result is tested before use and not just dereferenced.
    EXPECT_FALSE(ScheckZiffernCH("***1234"));
    EXPECT_FALSE(ScheckZiffernCH("***12.345.678,00")) << "ten million does not fit the columns";
    EXPECT_EQ(ScheckNrText(Currency(103)), "103");
}

class ChequeRun : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording is shared by the whole process, so a job left by an earlier test would
        // otherwise be counted here, and the check for no pages after a cancel would fail.
        qvx::forms::DefaultRecordingOutput().last = {};
        storeHouseBank(1);
        storePerson("K000001", "Müller & Co");
        storePerson("K000002", "Schmidt KG");
        storePerson("K000003", "Weber OHG");
    }

    // A German cheque run of K000001 (ready), K000002 (nothing to pay) and
    // K000003 (ready).
    CZahlung* run(CDScheck& type)
    {
        // The type keeps its run and returns the same pointer on each ZA() call, so the caller's
        // type must outlive the returned pointer.
        CZahlung* run = type.ZA();
        EXPECT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
        for (const auto& [konto, amount] : {std::pair{"K000001", Currency(1234, 5000)}, std::pair{"K000002", Currency()},
                                            std::pair{"K000003", Currency(80)}}) {
            ZahlungsPosten p;
            p.konto = konto;
            // Skips the first six characters of the account, so K000001 gets the item number R1.
            p.opNummer = std::string("R") + (konto + 6);
            p.zahlBetrag = p.belegBrutto = amount;
            // The zero amount of K000002 is accepted here too; it is only turned down in Do(),
            // after it has taken its place in the numbering.
            EXPECT_EQ(run->AddOP(p), 1) << run->GetLogFile();
        }
        return run;
    }

    // Reads the next number from the house bank's row through a newly opened record, so it sees
    // what was stored and not what a payment type holds in memory. Returns -1 when house bank 1
    // has no row.
    LONG storedNumber() const
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), Instance(), "$ZScheck", 3));
        // The key field must be filled before dbFind, which searches by it.
        qvx::SetLongField(row.get(), z::HBNr, 1);
        if (!dbFind(row.get(), z::HBNr)) return -1;
        // The number is kept in a money field scaled by 10000, so 103 is held as 1030000 and
        // divided back.
        return static_cast<LONG>(qvx::MoneyField(row.get(), z::SNr).Value() / 10000);
    }
};

// Starting at 100, the three payments take 100, 101 and 102 in the order they were added, so 103
// is stored as the next number although only two cheques are printed.
TEST_F(ChequeRun, NumbersAcrossARefusedPaymentAndPrintsTheReadyOnes)
{
    ktutils::test::PicturedPrint print("scheck_d", "ktzvk");
    CDScheck type;
    CZahlung* cheques = run(type);
    // The script has to be registered before Do(), because Do() opens the dialog and runs it.
    qvx::ScriptDialog("ExecScheck", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(20609), "1") << "a house bank without a row starts at 1";
        EXPECT_TRUE(d.visible(z::itScheckOrder));
        EXPECT_TRUE(d.setCheck(z::itScheckCodierzeile, 1));
        EXPECT_TRUE(d.setCheck(z::itScheckLangform, 1));
        EXPECT_TRUE(d.setCheck(z::itScheckDatum, 1));
        EXPECT_TRUE(d.enter(20609, "100")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(cheques->Do(), 1) << cheques->GetLogFile();
    EXPECT_EQ(cheques->GetAnzAusgefuehrt(), 2);
    EXPECT_EQ(cheques->GetAnzNegativ(), 1);
    EXPECT_EQ(storedNumber(), 103);

    // Texts are collected in page order, so the same index in the three lists belongs to the same
    // cheque; index 1 is K000003, not the refused K000002.
    std::vector<std::string> numbers, words, lines;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts()) {
            if (item->source.fieldName == "fSDScheckNr") numbers.push_back(item->text);
            if (item->source.fieldName == "fSDBetragTxt") words.push_back(item->text);
            if (item->source.fieldName == "fSDCodierzeile") lines.push_back(item->text);
        }
    EXPECT_EQ(numbers, (std::vector<std::string>{"100", "102"}));
    EXPECT_EQ(words, (std::vector<std::string>{"Eintausendzweihundertvierunddreißig", "Achtzig"}));
    // Stops the test here if a line is absent, since lines[1] is read next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 14), "0000000000102@");
    EXPECT_EQ(cheques->Zahlungen()[1]->scheckNr, "101") << "the refused payment used up its number";

    const std::string pdf = PdfText(ktutils::test::PicturePath("scheck_d.pdf", "ktzvk"));
    ASSERT_FALSE(pdf.empty()) << "pdftotext";
    for (const char* part : {"Eintausendzweihundertvierunddreißig", "*** 1.234,50", "Müller & Co", "Achtzig",
                             "*** 80,00", "Weber OHG", "100", "102"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
    EXPECT_EQ(pdf.find("Schmidt KG"), std::string::npos) << "the refused payment is not printed";
}

// A number is typed before cancelling, so the test shows that the entry is discarded: there is
// still no row, which storedNumber() reports as -1.
TEST_F(ChequeRun, ACancelledOptionsDialogNumbersAndStoresNothing)
{
    CDScheck type;
    CZahlung* cheques = run(type);
    qvx::ScriptDialog("ExecScheck", [](qvx::DlgDriver& d) {
        d.enter(20609, "500");
        d.cancel();
    });
    EXPECT_EQ(cheques->Do(), 0);
    EXPECT_EQ(storedNumber(), -1);
    EXPECT_EQ(cheques->GetAnzAusgefuehrt(), 0);
    EXPECT_TRUE(qvx::forms::DefaultRecordingOutput().last.pages.empty());
}

// The printed texts of the fields, by field name, of the last job.
std::map<std::string, std::vector<std::string>> printedFields()
{
    std::map<std::string, std::vector<std::string>> fields;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (!item->source.fieldName.empty()) fields[item->source.fieldName].push_back(item->text);
    return fields;
}

TEST_F(ChequeRun, SwissAndAustrianLayouts)
{
    // A postal account with dashes is entered in a Swiss company.
    setCountry(ktutils::kSchweiz);
    // A payment type n is enabled by bit n - 1 of the mask; type 23, for example, is 1 << 22, or
    // 0x400000.
    storeHouseBank(2, (1u << (kZArtScheckCH - 1)) | (1u << (kZArtScheckA - 1)), "12-3456-7", "235");
    ktutils::test::PicturedPrint print("check_ch", "ktzvk");
    for (const int number : {kZArtScheckCH, kZArtScheckA}) {
        // Cleared on each pass so that the Austrian checks cannot find fields left over from the
        // Swiss job.
        qvx::forms::DefaultRecordingOutput().last = {};
        auto type = GetZahlungsart(number);
        CZahlung* run = type->ZA();
        ASSERT_EQ(run->Init(window(), 2, 0), 1) << run->GetLogFile();
        ZahlungsPosten p;
        p.konto = "K000001";
        p.opNummer = "R1";
        p.zahlBetrag = Currency(1234, 5000);
        ASSERT_EQ(run->AddOP(p), 1);
        qvx::ScriptDialog("ExecScheck", [](qvx::DlgDriver& d) {
            d.setCheck(z::itScheckCodierzeile, 1);
            d.enter(20609, "4711");
            d.ok();
        });
        ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
        const auto fields = printedFields();
        if (number == kZArtScheckCH) {
            const std::vector<std::string> columns = {"NULL", "NULL", "NULL", "EINS", "ZWEI", "DREI", "VIER"};
            const char* names[] = {"fSCBetragMil", "fSCBetragHunTau", "fSCBetragZeTau", "fSCBetragTau",
                                   "fSCBetragHun", "fSCBetragZe",     "fSCBetragEin"};
            // Names and words are matched by position, highest digit first, so both lists must
            // keep the same order.
            for (std::size_t i = 0; i < columns.size(); ++i)
                EXPECT_EQ(fields.at(names[i]), std::vector<std::string>{columns[i]}) << names[i];
            EXPECT_EQ(fields.at("fSCBetrag"), std::vector<std::string>{"***1.234,50"});
            EXPECT_EQ(fields.at("fSCCodierzeile"),
                      std::vector<std::string>{"00004711>12-3456-7000000023500000000>"})
                << "the account keeps its separators";
            // Without the long form ticked, this text spells the amount digit by digit, and the
            // space after the last word is part of it.
            EXPECT_EQ(fields.at("fSCBetragTxt"), std::vector<std::string>{"Eins Zwei Drei Vier "});
        } else {
            EXPECT_EQ(fields.at("fSABetrag"), std::vector<std::string>{"1.234,50"});
            EXPECT_EQ(fields.at("fSAScheckNr"), std::vector<std::string>{"4711"});
            EXPECT_EQ(fields.at("fSAAgPlzOrt"), std::vector<std::string>{"80331 München"});
            EXPECT_EQ(fields.count("fSACodierzeile"), 0u) << "Austrian cheques have no code line";
        }
    }
}

// Entering and storing are separate steps: HBInfo() leaves the confirmed number in the type
// object, and SaveHBInfo() writes it to the row. A second object that never saw the entry is used
// to show that the number comes back from the database.
TEST_F(ChequeRun, TheHouseBankKeepsItsNextNumber)
{
    CDScheck type;
    qvx::ScriptDialog("ScheckInfo", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itScheckInfoNr), "1");
        EXPECT_TRUE(d.enter(z::itScheckInfoNr, "250")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(type.HBInfo(window(), 1), 1);
    EXPECT_EQ(storedNumber(), -1) << "nothing stored before SaveHBInfo";
    ASSERT_EQ(type.SaveHBInfo(1), 1);
    EXPECT_EQ(storedNumber(), 250);

    CDScheck fresh;
    qvx::ScriptDialog("ScheckInfo", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itScheckInfoNr), "250") << "read from the house bank's row";
        d.cancel();
    });
    EXPECT_EQ(fresh.HBInfo(window(), 1), 0);
    EXPECT_EQ(fresh.RemoveData(window(), 1), 1);
    EXPECT_EQ(storedNumber(), -1);
    // Without a window the removal reports 0.
    EXPECT_EQ(fresh.RemoveData(nullptr, 1), 0);

    // Without the right to edit master data nothing is stored or removed.
    ASSERT_EQ(type.SaveHBInfo(1), 1);
    const DWORD none = 0;
    ASSERT_TRUE(SetModuleRights(window(), 0, &none));
    EXPECT_EQ(type.SaveHBInfo(1), 0);
    EXPECT_EQ(fresh.RemoveData(window(), 1), 0);
    EXPECT_EQ(storedNumber(), 250);

    EXPECT_EQ(GetZahlungsart(kZArtScheckCH)->ZA()->GetRunName(), "Check");

    // The number field takes thirteen digits, all of them kept.
    qvx::ScriptDialog("ScheckInfo", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(z::itScheckInfoNr, "1234567890123")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(type.HBInfo(window(), 1), 1);
    // Compared as text from the currency value, because thirteen digits exceed a 32-bit LONG and
    // storedNumber() could not return them.
    EXPECT_EQ(ScheckNrText(type.NaechsteNr()), "1234567890123");
}

// Different numbers may share a name and kind, as 1 and 9 do. An unassigned number such as 7 still
// yields a usable object with an empty name, kind 0 and number 0, whereas 0 yields a null pointer,
// so callers must tell the two cases apart.
TEST(PaymentTypeFactory, ClassesAndWhatTheyCanDo)
{
    const struct {
        int number;
        const char* name;
        int ztyp;
    } cases[] = {
        {1, "Überweisung", 1}, {2, "Scheck", 1}, {3, "Lastschrift", 2}, {4, "DTA", 3},   {9, "Überweisung", 1},
        {10, "Scheck", 1},     {11, "Lastschrift", 2}, {12, "DTA", 3}, {13, "EDIFACT", 3}, {17, "DTA", 1},
        {18, "SAD", 1},        {20, "LSV", 2},         {21, "BAD", 2}, {22, "Check", 1},  {23, "EZAG", 1},
        {25, "ASCII", 3},      {7, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto type = GetZahlungsart(c.number);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->Bezeichnung(), c.name);
        EXPECT_EQ(type->GetZTyp(), c.ztyp);
        EXPECT_EQ(type->Nummer(), c.ztyp ? c.number : 0);
        EXPECT_EQ(type->ZA(), type->ZA()) << "the type keeps its run";
        EXPECT_NE(type->Abgl(), nullptr);
    }
    EXPECT_EQ(GetZahlungsart(0), nullptr);
}

}  // namespace
}  // namespace ktzvk::test
