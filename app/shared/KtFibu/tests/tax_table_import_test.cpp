// The take-over of the earlier small product's tax table: files built
// byte by byte, the rates and accounts they give, and damaged files that
// are refused whole with the company left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/postings/tax_table_file.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtMain2/key_descriptions.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
using Texts = std::vector<std::string>;

// The defaults form a valid record, and each test changes only what it is about. Records with
// state 2 are read, while 0 and 1 are passed over. Rate classes 2, 4 and 16 become keys 1, 2 and
// 3. The year digits count from 1980, so 27 means 2007.
struct FileRecord {
    unsigned char state = 2;
    std::uint32_t rateClass = 2;
    std::string day = "01", month = "01", year = "27";  // 1.1.2007
    std::string percent = "19", hundredths = "00";
    std::string output = "1776", input = "1576";
};

std::string recordBytes(const FileRecord& r)
{
    // Starting from zero bytes leaves every shorter account ended by a zero and every unset field
    // empty.
    std::string bytes(kTaxFileRecordSize, '\0');
    bytes[6] = static_cast<char>(r.state);
    // The class is stored with its lowest byte first: 2 becomes 02 00 00 00, whatever the byte
    // order of the machine.
    for (int i = 0; i < 4; ++i) bytes[7 + i] = static_cast<char>((r.rateClass >> (8 * i)) & 0xFF);
    // Each date part has to be exactly two characters long. Any other length would shift all
    // fields behind it and change the size of the record.
    bytes.replace(15, 2, r.day);
    bytes.replace(17, 2, r.month);
    bytes.replace(19, 2, r.year);
    if (!r.percent.empty()) bytes.replace(22, 2, r.percent);
    bytes[24] = ',';
    bytes.replace(25, 2, r.hundredths);
    // The account fields start at 28 and 36, so the first has eight bytes. An account may fill
    // seven at most if a closing zero is to remain.
    bytes.replace(28, r.output.size(), r.output);
    bytes.replace(36, r.input.size(), r.input);
    return bytes;
}

std::string fileBytes(const std::vector<FileRecord>& records)
{
    // The header is mere filler. The reader accepts it, so only its length matters here.
    std::string bytes(kTaxFileHeaderSize, 'H');
    for (const FileRecord& r : records) bytes += recordBytes(r);
    return bytes;
}

TEST(TaxTableFile, RecordsGiveKeysDatesRatesAndAccounts)
{
    FileRecord reduced;
    reduced.rateClass = 4;
    reduced.year = "19";
    reduced.percent = "07";
    // The leading letter is dropped and the four digits are filled up with zeros: x1771 becomes
    // S177100.
    reduced.output = "x1771";
    FileRecord zero;
    zero.rateClass = 16;
    zero.percent.clear();  // a zero byte: rate 0
    FileRecord deleted, unknownClass;
    deleted.state = 1;
    unknownClass.rateClass = 8;
    const TaxFileContents c = ReadTaxTableFile(fileBytes({FileRecord{}, reduced, zero, deleted, unknownClass}));
    ASSERT_EQ(c.status, TaxFileContents::Status::Ok);
    // Of the five records, the deleted one and the one with the unknown class are skipped without
    // making the file invalid.
    ASSERT_EQ(c.rates.size(), 3u);
    EXPECT_EQ(c.rates[0].key, 1);
    EXPECT_EQ(c.rates[0].rate, Currency(19));
    EXPECT_EQ(c.rates[0].validFrom.year, 2007);
    EXPECT_EQ(c.rates[0].outputAccount, "S177600");
    EXPECT_EQ(c.rates[0].inputAccount, "S157600");
    EXPECT_EQ(c.rates[1].key, 2);
    EXPECT_EQ(c.rates[1].validFrom.year, 1999);  // year digits 19
    EXPECT_EQ(c.rates[1].rate, Currency(7));
    EXPECT_EQ(c.rates[1].outputAccount, "S177100");
    EXPECT_EQ(c.rates[2].key, 3);
    EXPECT_EQ(c.rates[2].rate, Currency(0));
}

TEST(TaxTableFile, DamagedFilesAreRefusedWhole)
{
    using Status = TaxFileContents::Status;
    // Each of these records has one fault only, so a refusal can be traced to that field.
    FileRecord badDate, badRate, longAccount, badDigits;
    badDate.month = "13";
    badRate.percent = "1x";
    // Eight digits fill the field completely and leave no room for the closing zero.
    longAccount.input = "12345678";
    badDigits.day = "\x01\x02";
    struct Case {
        std::string bytes;
        Status status;
        int record;
    };
    const std::string good = fileBytes({FileRecord{}});
    // Records are counted from 1; 0 means that the file ends before the first one. One byte short
    // damages record 1, and three stray bytes after a complete record count as an unfinished
    // record 2.
    const Case cases[] = {
        {"", Status::Truncated, 0},
        {std::string(100, 'H'), Status::Truncated, 0},
        {good.substr(0, good.size() - 1), Status::Truncated, 1},
        {good + "abc", Status::Truncated, 2},
        {fileBytes({FileRecord{}, badDate}), Status::Invalid, 2},
        {fileBytes({badRate}), Status::Invalid, 1},
        {fileBytes({longAccount}), Status::Invalid, 1},
        {fileBytes({badDigits}), Status::Invalid, 1},
    };
    for (const Case& c : cases) {
        const TaxFileContents contents = ReadTaxTableFile(c.bytes);
        EXPECT_EQ(contents.status, c.status) << c.bytes.size();
        EXPECT_EQ(contents.badRecord, c.record) << c.bytes.size();
        // Nothing is handed over even when the record before the damaged one was good, so a caller
        // cannot take over half a table.
        EXPECT_TRUE(contents.rates.empty());
    }
    // Letter and blank in front are ignored, but a letter behind the digits, as in 12a, makes the
    // account invalid.
    EXPECT_EQ(TaxFileAccount("K 8400"), "S840000");
    EXPECT_EQ(TaxFileAccount(""), "S000000");
    EXPECT_EQ(TaxFileAccount("12a"), "");
}

class TaxTableImport : public TaxTest {
protected:
    std::string write(const std::string& bytes)
    {
        const std::string path = (std::filesystem::path(company().folder()) / "STEUER.DAT").string();
        // Binary mode keeps bytes such as 0x0A unchanged. The stream is a temporary and is closed
        // at the end of the statement, so the import finds the complete file. The name is fixed,
        // and each call replaces the file before.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    long rows() { return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM sStTab"); }
};

TEST_F(TaxTableImport, ATableIsTakenOverWithItsDescriptions)
{
    FileRecord lowered;
    lowered.day = "01";
    lowered.month = "07";
    lowered.year = "40";  // 1.7.2020
    lowered.percent = "16";
    // It comes last in the file although it is the earliest, so the import has to bring the
    // records into date order before it can join equal rates.
    FileRecord again;  // the same rate as the first, dated earlier
    again.year = "25";
    const std::string path = write(fileBytes({FileRecord{}, lowered, again}));
    ASSERT_EQ(ImportKompaktaStTab(window(), path.c_str()), 1);
    EXPECT_EQ(Messages(), Texts{});
    // Key 0 of each type, then 1.1.2005 and 1.7.2020 of key 1 for both types.
    EXPECT_EQ(rows(), 6);
    // The end of 2005 lies before the first record's date, so it finds a rate only if the earlier
    // date was kept. June and July 2020 lie on either side of the change to 16 %.
    const tagKDATE before = Date(31, 12, 2005), june = Date(30, 6, 2020), july = Date(1, 7, 2020);
    Currency rate(-1);
    std::string account;
    EXPECT_EQ(GetUStSatz(window(), 1, &before, &rate), 1);
    EXPECT_EQ(rate, Currency(19));
    EXPECT_EQ(GetUStSatz(window(), 1, &june, &rate), 1);
    EXPECT_EQ(rate, Currency(19));
    EXPECT_EQ(GetStTab(window(), kInputTax, 1, &july, &rate, &account, nullptr, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(rate, Currency(16));
    EXPECT_EQ(account, "S157600");
    char text[32] = "";
    // The file holds no record for key 2, yet its description is there: the texts do not depend on
    // the rates read.
    EXPECT_EQ(GetSchlBez(window(), ktmain2::kStbezVst, 2, text), 1);
    EXPECT_STREQ(text, "Ermäßigter Satz");
    // Taking the same file over again changes nothing.
    ASSERT_EQ(ImportKompaktaStTab(window(), path.c_str()), 1);
    EXPECT_EQ(rows(), 6);
}

TEST_F(TaxTableImport, ADamagedFileChangesNothing)
{
    // With keys already in place, a table that was emptied before the refusal would show in the
    // row count.
    storeGermanKeys();
    const long before = rows();
    FileRecord badDate;
    badDate.day = "32";
    const std::string good = fileBytes({FileRecord{}});
    // All three files go to the same path, so each must be imported before the next one is
    // written.
    const std::string truncated = write(good.substr(0, good.size() - 10));
    EXPECT_EQ(ImportKompaktaStTab(window(), truncated.c_str()), 0);
    const std::string invalid = write(fileBytes({FileRecord{}, badDate}));
    EXPECT_EQ(ImportKompaktaStTab(window(), invalid.c_str()), 0);
    FileRecord skipped;
    // The file is well formed, but its only record is skipped. Without a single rate it is refused
    // like a damaged one.
    skipped.state = 0;
    const std::string empty = write(fileBytes({skipped}));
    EXPECT_EQ(ImportKompaktaStTab(window(), empty.c_str()), 0);
    EXPECT_EQ(ImportKompaktaStTab(window(), "/nicht/vorhanden.dat"), 0);
    EXPECT_EQ(rows(), before);
    char text[32] = "";
    // The descriptions belong to the take-over too, and none may be left behind by a refused file.
    EXPECT_EQ(GetSchlBez(window(), ktmain2::kStbezUst, 0, text), 0);
    const std::string file = (std::filesystem::path(company().folder()) / "STEUER.DAT").string();
    // One message for each refused call, in the order of the calls. The record numbers match those
    // the reader reports: 1 for the file cut short, 2 for the wrong date.
    EXPECT_EQ(Messages(),
              (Texts{"Die Steuertabelle '" + file +
                         "' ist zu kurz oder beschädigt: Satz 1 ist unvollständig.\n"
                         "Es wurde nichts geändert.",
                     "Die Steuertabelle '" + file +
                         "' enthält in Satz 2 ein ungültiges Datum oder einen "
                         "ungültigen Steuersatz.\nEs wurde nichts geändert.",
                     "Die Steuertabelle '" + file + "' enthält keine gültigen Steuersätze.\nEs wurde nichts geändert.",
                     "Die Steuertabelle '/nicht/vorhanden.dat' kann nicht gelesen werden."}));
}

}  // namespace
}  // namespace ledger::test
