// The Austrian EDIFACT interchange, read back segment by segment: the
// segment sequence of PAYMUL and DIRDEB, the counts in UNT and UNZ, the
// release character in free texts and purpose components, five-digit bank
// codes, the debit suffix, ISO 8859-1 bytes, and refused payments and
// interchanges.
#include "KtZvk/edifact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "forms/recording.h"

namespace ktzvk::test {
namespace {

// The segments of an interchange, split at "'" that is not released.
std::vector<std::string> segments(const std::string& file)
{
    // The list starts with one empty segment, and a terminator opens the next, so a well-formed
    // file leaves one empty piece at the end, which is checked and dropped.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '?' && i + 1 < file.size()) {
            out.back() += file.substr(i, 2);
            ++i;
        } else if (file[i] == '\'') {
            out.emplace_back();
        } else {
            out.back() += file[i];
        }
    }
    EXPECT_TRUE(out.back().empty()) << "the file ends with a segment terminator";
    out.pop_back();
    return out;
}

std::string tag(const std::string& segment) { return segment.substr(0, 3); }

// The house bank code has four digits on purpose: the segments must show it filled to five, as
// 01234.
class Edifact : public BankFileTest {
protected:
    LONG companyCountry() const override { return ktutils::kOesterreich; }
    DWORD houseBankTypes() const override { return 0x1000; }
    const char* houseBankCode() const override { return "1234"; }
    std::string targetName() const override { return "EDIFACT"; }

    // The general values come first and are then replaced by Austrian ones. The plus sign in the
    // company name forces a release character wherever the name is written, the ß checks the
    // single-byte character set, and the account has eleven digits.
    void initAustrian(CZahlung& run)
    {
        initRun(run);
        run.firma1 = "Kontora+Handel";
        run.firma2 = "";
        run.firmaStrasse = "Ringstraße 1";
        run.firmaLandPlz = "1010";
        run.firmaOrt = "Wien";
        run.hbEdifact = "BANKAT";
        run.hbBankKonto = "12345678901";
    }
};

TEST(EdifactPurpose, ComponentsAndReleaseCharacter)
{
    // The two numbers passed to EdifactVZ are the length of a component and that of the whole
    // field, so 70 and 350 allow five components. Components are joined by an unreleased colon,
    // and 75 characters become 70, a colon and 5.
    std::string out;
    ASSERT_TRUE(EdifactVZ("A+B", 70, 350, &out));
    EXPECT_EQ(out, "A?+B");
    ASSERT_TRUE(EdifactVZ(std::string(70, 'x'), 70, 350, &out));
    EXPECT_EQ(out, std::string(70, 'x')) << "exactly one line: no separator";
    ASSERT_TRUE(EdifactVZ(std::string(75, 'x'), 70, 350, &out));
    EXPECT_EQ(out, std::string(70, 'x') + ":" + std::string(5, 'x'));
    // A released character at the last position of a line moves to the next.
    ASSERT_TRUE(EdifactVZ(std::string(19, 'x') + "'y", 20, 100, &out));
    EXPECT_EQ(out, std::string(19, 'x') + ":?'y");
    EXPECT_FALSE(EdifactVZ(std::string(101, 'x'), 20, 100, &out)) << "beyond the field";
    EXPECT_EQ(EdifactText("a'b+c:d?e"), "a?'b?+c?:d??e");
}

TEST_F(Edifact, PaymulSegmentBySegment)
{
    CAEDIFACT type;
    auto* run = dynamic_cast<CEDIFACTZahlung*>(type.ZA());
    ASSERT_NE(run, nullptr);
    initAustrian(*run);
    // The third payment has a bank code of six digits and is refused, yet the file is written with
    // the other two and the run still reports 1. The counts and sums below must leave it out.
    auto payments = list(payment("K000001", "Hofer's Söhne", "1234", "98765", Currency(12, 5000), "A+B"),
                         payment("K000002", "Wagner", "32000", "12", Currency(7), std::string(75, 'x')),
                         payment("K000003", "Falsch", "123456", "12", Currency(1), "x"));
    payments[1].name2 = "Filiale Graz";
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_NE(run->GetLogFile().find("Zahlung K000003 (Falsch): BLZ ist zu lang (maximal 5 Stellen)"),
              std::string::npos)
        << run->GetLogFile();

    const std::string file = readFile(target_);
    const std::vector<std::string> s = segments(file);
    std::vector<std::string> tags;
    for (const auto& segment : s) tags.push_back(tag(segment));
    // One payment makes these eleven segments. With eight before the groups, the first payment
    // starts at index 8 and the second at 19, which the numbered checks below depend on.
    const std::vector<std::string> group{"LIN", "DTM", "RFF", "BUS", "MOA", "FII", "SEQ", "MOA", "FII", "PRC", "FTX"};
    std::vector<std::string> expected{"UNB", "UNH", "BGM", "DTM", "FII", "NAD", "CTA", "COM"};
    expected.insert(expected.end(), group.begin(), group.end());
    expected.insert(expected.end(), group.begin(), group.end());
    expected.insert(expected.end(), {"CNT", "CNT", "CNT", "UNT", "UNZ"});
    // A fatal check, because the lines after it index into the list and would read past its end if
    // segments were missing.
    ASSERT_EQ(tags, expected);

    const std::string ref = run->Referenz();
    EXPECT_EQ(ref.size(), 14u);
    // The header is compared at its start and end alone; the reference at its end must return in
    // UNH, UNT and UNZ.
    EXPECT_EQ(s[0].substr(0, 31), "UNB+UNOC:3+Kontora?+Handel+BANK");
    EXPECT_EQ(s[0].substr(s[0].size() - 15), "+" + ref);
    EXPECT_EQ(s[1], "UNH+" + ref + "+PAYMUL:D:96A:UN");
    EXPECT_EQ(s[4], "FII+MR+12345678901+01234:25:137");
    // The literal is split after \xDF because the following e is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(s[5], "NAD+MS+++Kontora?+Handel+Ringstra\xDF" "e 1+Wien+1010+AT") << "ISO 8859-1 bytes";
    EXPECT_EQ(s[8], "LIN+1");
    EXPECT_EQ(s[9], "DTM+203:20270115:102");
    EXPECT_EQ(s[10], "RFF+AEK:4711K000001");
    EXPECT_EQ(s[11], "BUS++DO++TRF");
    const std::string euro = IsoWaehrung(static_cast<int>(ktutils::kEuro));
    EXPECT_EQ(s[12], "MOA+9:12,50:" + euro);
    EXPECT_EQ(s[13], "FII+OR+12345678901:Kontora?+Handel::" + euro + "+01234:25:137");
    EXPECT_EQ(s[14], "SEQ++1");
    EXPECT_EQ(s[16], "FII+BF+98765:Hofer?'s S\xF6hne+01234");
    EXPECT_EQ(s[17], "PRC+11");
    EXPECT_EQ(s[18], "FTX+PMD+++A?+B");
    EXPECT_EQ(s[19], "LIN+2");
    EXPECT_EQ(s[27], "FII+BF+12:Wagner:Filiale Graz+32000");
    EXPECT_EQ(s[29], "FTX+PMD+++" + std::string(70, 'x') + ":xxxxx");
    // The total is 12.50 + 7.00, written with a decimal comma; the refused 1.00 is missing from
    // it.
    EXPECT_EQ(s[30], "CNT+1:19,50");
    EXPECT_EQ(s[31], "CNT+2:2");
    EXPECT_EQ(s[32], "CNT+27:2");
    // UNT counts the message from UNH up to and including itself: 35 segments less UNB and UNZ.
    // That is 7 before the payments, 2 * 11 for them, and 4 after.
    EXPECT_EQ(s[33], "UNT+33+" + ref) << "11 + 11 segments per payment";
    EXPECT_EQ(s[34], "UNZ+1+" + ref);
}

TEST_F(Edifact, DirdebSuffixAndAMissingBankIdentifier)
{
    storePerson("D000001", "Kunde Abbuchung", "1111", "12000");
    // The procedure is read from the stored customer, as with the German file: 2 gives the suffix
    // 83, while D000002, for whom nothing is stored here, gets 82.
    masterdata::test::ChangePerson(window(), "D000001",
                                   [](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtrWin::PersKtoLastschrift, 2); });

    CAEDIFACT type;
    auto* run = dynamic_cast<CEDIFACTZahlung*>(type.ZE());
    initAustrian(*run);
    auto payments = list(payment("D000001", "Kunde Abbuchung", "12000", "1111", Currency(5), "Beitrag"),
                         payment("D000002", "Kunde Einzug", "12000", "2222", Currency(5), "Beitrag"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    const std::vector<std::string> s = segments(readFile(target_));
    ASSERT_EQ(s.size(), 8u + 22u + 5u);
    EXPECT_EQ(s[1].substr(s[1].size() - 16), "+DIRDEB:D:96A:UN");
    EXPECT_EQ(s[11], "BUS++DO+1");
    EXPECT_EQ(s[13], "FII+OR+12345678901:Kontora?+Handel+01234");
    EXPECT_EQ(s[14], "SEQ++1:83:EBA:137") << "debit order";
    EXPECT_EQ(s[16].substr(0, 7), "FII+PH+");
    EXPECT_EQ(s[25], "SEQ++1:82:EBA:137") << "direct debit";

    // Without the bank's EDIFACT identifier nothing is written.
    fs::remove(target_);
    run->hbEdifact.clear();
    auto more = list(payment("D000002", "Kunde Einzug", "12000", "2222", Currency(5), "Beitrag"));
    EXPECT_EQ(writeFile(*run, more), -1);
    EXPECT_NE(run->GetLogFile().find("Es wurde keine EDIFACT-Bankenkennung eingegeben."), std::string::npos);
    EXPECT_TRUE(folderEntries(folder_).empty());
}

}  // namespace
}  // namespace ktzvk::test

namespace ktzvk::test {
namespace {

TEST_F(Edifact, TheCoverSheetListsEveryOrderGroup)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    ktutils::test::PicturedPrint print("edifact_begleitzettel", "ktzvk");
    CAEDIFACT type;
    auto* run = dynamic_cast<CEDIFACTZahlung*>(type.ZA());
    initAustrian(*run);
    auto payments = list(payment("K000001", "Hofer", "1234", "98765", Currency(12, 5000), "Rg. 1"),
                         payment("K000002", "Wagner", "32000", "12", Currency(7), "Rg. 2"),
                         payment("K000003", "Falsch", "123456", "12", Currency(1), "x"));
    ASSERT_EQ(writeFile(*run, payments), 1) << run->GetLogFile();
    EXPECT_EQ(run->GetLogFile().find("Begleitzettel"), std::string::npos) << run->GetLogFile();
    // Fatal as well, since the cover sheet prints from these groups. The refused payment must not
    // take a number either, so 0003 may not occur in the PDF.
    ASSERT_EQ(run->Auftraege().size(), 2u) << "the refused payment is no order group";
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.pages.size(), 1u);
    const std::string pdf = PdfText(ktutils::test::PicturePath("edifact_begleitzettel.pdf", "ktzvk"));
    for (const std::string& part : {std::string("Auftrag EDIFACT"), std::string("PAYMUL"), run->Referenz(),
                                    std::string("0001"), std::string("0002"), std::string("UEBW"),
                                    std::string("12,50"), std::string("7,00"), std::string("19,50")})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;
    EXPECT_EQ(pdf.find("0003"), std::string::npos) << pdf;
}

}  // namespace
}  // namespace ktzvk::test
