// The DATEV-Format files: written and read back unchanged, and damaged files
// refused with their line and field.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "datev/datev.h"
#include "datev/extf.h"
#include "testing/test_dir.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace qvx::datev {
namespace {

// Values shared by the writing tests, several of which later checks depend on: year 2026, number
// 69 and medium "007" become the file name EXTF_Buchungsstapel_2026_0069_007.csv, the number
// padded to four digits. The application stays at its default, which is read back as 11. A test
// needing another file changes its own copy.
BatchHeader SampleHeader()
{
    BatchHeader h;
    h.adviser = 1234567;
    h.adviserName = "Kanzlei";
    h.client = 12345;
    h.transferCode = "AB";
    h.settlementNumber = 69;
    h.settlementYear = 2026;
    h.from = {2026, 1, 1};
    h.to = {2026, 3, 31};
    h.mediumNumber = "007";
    return h;
}

// The record interface takes its numbers as digit texts: amount in cents with an optional minus,
// date as day and month without a leading zero, so "305" is 3 May. contraField carries the tax key
// and the contra account in one number. The remaining fields are fixed, so a test varies just the
// four it passes.
Record SamplePosting(std::string amount, std::string contra, std::string date, std::string text)
{
    Record r;
    r.amount = std::move(amount);
    r.contraField = std::move(contra);
    r.document1 = "4711";
    r.date = std::move(date);
    r.account = "8400";
    r.text = std::move(text);
    r.currency = "EUR";
    r.year = "2026";
    return r;
}

std::filesystem::path WriteSample(const std::filesystem::path& dir)
{
    Error e;
    Writer* w = QVXDATEVBeginWrite(dir.string(), (dir / "x.datev").string(), &e);
    EXPECT_TRUE(w) << e.text;
    WriterBatch* b = QVXDATEVBeginWriteVorlauf(w, SampleHeader(), &e);
    // Becomes 116,01 with side "S". "910000" splits into key 9 and account 10000, and "305" is
    // padded to 0305. The text holds a semicolon, quotes and an umlaut, so separator, quoting and
    // code page are tested together.
    EXPECT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("11601", "910000", "305", "Müller; \"Sohn\""), &e))
        << e.text;
    // The minus turns into side "H" with the amount 50,00, since the format has no signed amounts.
    // "7070000" splits into key 70 and account 70000, and the discount "150" is written as 1,50.
    Record eu = SamplePosting("-5000", "7070000", "3103", "EG-Lieferung");
    eu.euVatId = "FR12345678901";
    eu.euRate = "1900";
    eu.discount = "150";
    EXPECT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, eu, &e)) << e.text;
    // Nothing of the posting before carries over into one without those values.
    EXPECT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("2500", "1200", "3103", "Bar"), &e)) << e.text;
    // Passing true keeps the batch and puts its file in the folder; false drops it.
    EXPECT_TRUE(QVXDATEVEndWriteVorlauf(b, true, &e)) << e.text;
    EXPECT_TRUE(QVXDATEVEndWrite(w, true, &e));
    return dir / "EXTF_Buchungsstapel_2026_0069_007.csv";
}

// Checks the bytes first and the reader second. Reading back alone would not notice an error that
// writer and reader share.
TEST(DatevFile, PostingsAreWrittenInTheFormatAndReadBackUnchanged)
{
    const auto dir = testing::TestDir("datev");
    const auto file = WriteSample(dir);
    const std::string bytes = *ReadWholeFile(file.string());
    // Header, titles and records in Windows-1252 with CRLF.
    EXPECT_EQ(bytes.rfind("\"EXTF\";700;21;\"Buchungsstapel\";13;", 0), 0u) << bytes.substr(0, 80);
    // \xFC is the single Windows-1252 byte for ü; UTF-8 would need two. The quotes inside the text
    // appear doubled, within the pair that encloses the field.
    EXPECT_NE(bytes.find("\"M\xFCller; \"\"Sohn\"\"\""), std::string::npos);
    // The run of semicolons after the currency leaves fields 4 to 6 empty, which puts the account
    // in field 7, the contra account in 8, the key in 9 and the date in 10.
    EXPECT_NE(bytes.find("116,01;\"S\";\"EUR\";;;;8400;10000;\"9\";0305;"), std::string::npos);
    EXPECT_NE(bytes.find("50,00;\"H\";\"EUR\";;;;8400;70000;\"70\";3103;\"4711\";\"\";1,50;"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);

    Error e;
    Reader* r = QVXDATEVBeginRead(dir.string(), "", &e);
    ASSERT_TRUE(r) << e.text;
    BatchHeader h;
    ASSERT_TRUE(QVXDATEVReadFirstVorlauf(r, &h, &e));
    EXPECT_EQ(h.application, 11);
    EXPECT_EQ(h.adviser, 1234567);
    EXPECT_EQ(h.client, 12345);
    EXPECT_EQ(h.settlementNumber, 69);
    EXPECT_EQ(h.settlementYear, 2026);
    EXPECT_EQ(h.transferCode, "AB");
    Record rec;
    ASSERT_TRUE(QVXDATEVReadFirstSatz(r, &rec, &e));
    EXPECT_EQ(rec.amount, "11601");
    EXPECT_EQ(rec.contraField, "910000");
    EXPECT_EQ(rec.date, "305");
    EXPECT_EQ(rec.year, "2026");
    EXPECT_EQ(rec.text, "Müller; \"Sohn\"");
    ASSERT_TRUE(QVXDATEVReadNextSatz(r, &rec, &e));
    EXPECT_EQ(rec.amount, "-5000");
    EXPECT_EQ(rec.contraField, "7070000");
    EXPECT_EQ(rec.euVatId, "FR12345678901");
    EXPECT_EQ(rec.euRate, "1900");
    EXPECT_EQ(rec.discount, "150");
    // The same Record is filled by every read, so it still holds the second posting's values here.
    // The empty EU and discount fields below therefore prove that a read clears what its line does
    // not give.
    ASSERT_TRUE(QVXDATEVReadNextSatz(r, &rec, &e));
    EXPECT_EQ(rec.amount, "2500");
    EXPECT_EQ(rec.euVatId, "");
    EXPECT_EQ(rec.euRate, "");
    EXPECT_EQ(rec.discount, "");
    // The end of the data is reported as a failed call with a code of its own, one for records and
    // one for batches, so a caller has to look at the code to tell the end from an error.
    EXPECT_FALSE(QVXDATEVReadNextSatz(r, &rec, &e));
    EXPECT_EQ(e.code, kErrEndOfRecords);
    EXPECT_FALSE(QVXDATEVReadNextVorlauf(r, &h, &e));
    EXPECT_EQ(e.code, kErrEndOfBatches);
    EXPECT_TRUE(QVXDATEVEndRead(r, &e));
}

// Texts that a spreadsheet would take for a formula reach DATEV as they
// stand: the format quotes every text field, and a mark put before them
// would become part of the adviser's posting text.
TEST(DatevFile, TextsStartingLikeFormulasAreWrittenQuotedAndUnchanged)
{
    const std::vector<std::string> texts = {"=SUMME(A1:A9)", "+49 221 100", "-Gutschrift", "@Miete"};
    Batch batch;
    // Side and currency keep their defaults, 'S' and empty; an empty currency stands for the
    // batch's.
    for (const std::string& text : texts) {
        Posting p;
        p.cents = 100;
        p.account = "1200";
        p.contra = "8400";
        p.day = 3;
        p.month = 1;
        p.text = text;
        batch.postings.push_back(p);
    }
    // A posting line stores day and month without a year, so the range set here is what gives the
    // year when the file is read.
    batch.header.fiscalYearStart = batch.header.from = {2026, 1, 1};
    batch.header.to = {2026, 12, 31};
    std::string bytes, error;
    ASSERT_TRUE(WriteBatch(batch, bytes, error)) << error;
    // The separators and quotes are part of the searched text: a character put before "=" or "+"
    // would stand between the opening quote and the text, and the search would fail.
    for (const std::string& text : texts) EXPECT_NE(bytes.find(";\"" + text + "\";"), std::string::npos) << text;
    Batch read;
    ASSERT_TRUE(ReadBatch(bytes, read, error)) << error;
    ASSERT_EQ(read.postings.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read.postings[i].text, texts[i]);
}

// Reads a DATEV-Format file with Python's csv module: the number of fields
// of each line, and the first fields of the line of titles.
std::string FieldCounts(const std::filesystem::path& file)
{
    // A parser independent of ReadBatch counts the fields, so a wrong column count cannot be
    // hidden by the suite's own reader accepting what its writer produced.
    const std::string script = testing::TestTmpPath("datev_fields.py");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it.
    std::ofstream(script) << "import csv, sys\n"
                             "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                             "    rows = list(csv.reader(f, delimiter=';', quotechar='\"'))\n"
                             "print(' '.join(str(len(r)) for r in rows), '|', '|'.join(rows[1][:2] + rows[1][-1:]))\n";
    std::string out;
    FILE* pipe = popen(("python3 " + script + " " + file.string()).c_str(), "r");
    // The empty result matches none of the expected counts, so a failed start shows up as a failed
    // comparison in the caller.
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for Python and returns its exit status; a decoding error or a missing second
    // row ends the script with a status other than 0.
    EXPECT_EQ(pclose(pipe), 0);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// One batch of names ends up in two files, chosen by account: here the four-digit numbers 1200 and
// 4980 land among the labels, the five-digit 10000 and 70001 among the persons.
TEST(DatevFile, LabelsGoToTheLabelAndPersonFiles)
{
    const auto dir = testing::TestDir("datev");
    Error e;
    Writer* w = QVXDATEVBeginWrite(dir.string(), "", &e);
    BatchHeader h = SampleHeader();
    h.application = 13;
    h.settlementNumber = 99;
    WriterBatch* b = QVXDATEVBeginWriteVorlauf(w, h, &e);
    EXPECT_TRUE(QVXDATEVWriteSatzFibuKurz(b, "1200", "Bank", &e));
    EXPECT_TRUE(QVXDATEVWriteSatzFibuKurz(b, "10000", "Kunde", &e));
    // Longer names are cut to their columns: 40 characters for a label,
    // 50 for a person's name and 15 for its short name.
    const std::string longName = "Übrige betriebliche Aufwendungen für Räume und Lager GmbH & Co. KG";
    EXPECT_TRUE(QVXDATEVWriteSatzFibuKurz(b, "4980", longName, &e));
    EXPECT_TRUE(QVXDATEVWriteSatzFibuKurz(b, "70001", longName, &e));
    EXPECT_TRUE(QVXDATEVEndWriteVorlauf(b, true, &e)) << e.text;
    QVXDATEVEndWrite(w, true, &e);
    const auto labels = *ReadWholeFile((dir / "EXTF_Kontenbeschriftungen_2026_0099_007.csv").string());
    EXPECT_EQ(labels.rfind("\"EXTF\";700;20;\"Kontenbeschriftungen\";", 0), 0u);
    EXPECT_NE(labels.find("1200;\"Bank\";\"de-DE\""), std::string::npos);
    const auto persons = *ReadWholeFile((dir / "EXTF_Debitoren_Kreditoren_2026_0099_007.csv").string());
    EXPECT_EQ(persons.rfind("\"EXTF\";700;16;\"Debitoren/Kreditoren\";", 0), 0u);
    EXPECT_NE(persons.find("10000;\"Kunde\";"), std::string::npos);
    // The cut is made on the UTF-8 text and counted in characters, and the conversion follows.
    // Cutting UTF-8 by bytes would count Ü twice and could split it.
    const auto cp1252 = [](std::string_view utf8, std::size_t characters) {
        return qvx::utf8ToCp1252(qvx::utf8Left(utf8, characters));
    };
    EXPECT_NE(labels.find("4980;\"" + cp1252(longName, 40) + "\";\"de-DE\""), std::string::npos);
    // Field 2 has the name cut to 50 characters, fields 3 to 6 are empty, field 7 is 2 and field 8
    // holds the short name cut to 15.
    EXPECT_NE(persons.find("70001;\"" + cp1252(longName, 50) + "\";;;;;2;\"" + cp1252(longName, 15) + "\";"),
              std::string::npos);
    // The person file has every column its format version 5 claims, the
    // labels file the three of version 2.
    EXPECT_EQ(persons.rfind("\"EXTF\";700;16;\"Debitoren/Kreditoren\";5;", 0), 0u);
    // One count per line: 31 for the header, 254 for the titles and 254 for each of the two
    // accounts. After them come the first two titles and the last one, which show that the titles
    // begin and end where they should.
    EXPECT_EQ(FieldCounts(dir / "EXTF_Debitoren_Kreditoren_2026_0099_007.csv"),
              "31 254 254 254 | Konto|Name (Adressatentyp Unternehmen)|Letzte Frist");
    EXPECT_EQ(FieldCounts(dir / "EXTF_Kontenbeschriftungen_2026_0099_007.csv"),
              "31 3 3 3 | Konto|Kontenbeschriftung|Sprach-ID");
    Reader* r = QVXDATEVBeginRead(dir.string(), "", &e);
    ASSERT_TRUE(r) << e.text;
    BatchHeader read;
    Record rec;
    ASSERT_TRUE(QVXDATEVReadFirstVorlauf(r, &read, &e));
    EXPECT_EQ(read.application, 13);
    ASSERT_TRUE(QVXDATEVReadFirstSatz(r, &rec, &e));
    EXPECT_EQ(rec.kind, 2);
    EXPECT_EQ(rec.account, "10000");  // Debitoren_… sorts before Kontenbeschriftungen_…
    EXPECT_EQ(rec.name, "Kunde");
    QVXDATEVEndRead(r, &e);
}

// Files of DATEV and other programs: person files of DATEV's whole layout
// or of fewer columns, labels with the long label as fourth column, UTF-8
// with and without a byte-order mark; each gives the accounts' names.
TEST(DatevFile, FilesOfOtherProgramsAreRead)
{
    // A header of 31 fields written by hand, so that reading is tested without the suite's writer.
    // The date range, fields 15 and 16, is empty, as it belongs to postings only.
    const std::string header = "\"EXTF\";700;16;\"Debitoren/Kreditoren\";5;20260105101010000;;\"RE\";\"\";\"\";1234567;"
                               "12345;20260101;4;;;\"\";\"\";;;;\"\";;\"\";;;\"03\";;;\"\";\"\"\r\n";
    // Builds a line of the given number of fields, counted from 1, with just the listed ones
    // filled; quotes must be part of the value. With 3 columns and {1, "10000"} it gives 10000;;
    // and CRLF. The map is taken by value because operator[] does not work on a const map.
    const auto line = [](std::size_t columns, std::map<std::size_t, std::string> values) {
        std::string t;
        for (std::size_t c = 1; c <= columns; ++c) {
            if (c > 1) t += ';';
            if (values.count(c)) t += values[c];
        }
        return t + "\r\n";
    };
    // Naming only the first title is enough for the reader to accept the line. Its number of
    // fields matters, though: the records below must have as many.
    const std::string titles254 = line(254, {{1, "\"Konto\""}});
    // Version 3, while the suite itself writes version 2. The cases below read both three and four
    // columns under this one header, so the version does not decide the number of columns.
    const std::string labelsHeader = "\"EXTF\";700;20;\"Kontenbeschriftungen\";3;20260105101010000;;\"RE\";\"\";\"\";"
                                     "1234567;12345;20260101;4;;;\"\";\"\";;;;\"\";;\"\";;;\"03\";;;\"\";\"\"\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> accounts;  // "number name"
    };
    // The first case walks through where a person's name comes from: field 2 wins over the short
    // name in field 8, then fields 5 and 4 joined as "Anna Schmidt", then field 6, and field 8
    // when nothing else is filled. For labels the long label steps in only when the short one is
    // empty. "\xDC\x62rige" writes the b as an escape because a plain b would be taken as another
    // hex digit of \xDC.
    const Case cases[] = {
        {"DATEV's person file, Windows-1252",
         header + titles254 + line(254, {{1, "10000"}, {2, "\"M\xFCller GmbH\""}, {7, "2"}, {8, "\"M\xFCller\""}}) +
             line(254, {{1, "10001"}, {4, "\"Schmidt\""}, {5, "\"Anna\""}, {7, "1"}}) +
             line(254, {{1, "70000"}, {6, "\"Huber\""}}) + line(254, {{1, "70001"}, {8, "\"KURZ\""}}),
         {"10000 Müller GmbH", "10001 Anna Schmidt", "70000 Huber", "70001 KURZ"}},
        {"person file of ten columns, UTF-8 without mark",
         header + line(10, {{1, "\"Konto\""}}) + line(10, {{1, "10000"}, {2, "\"Müller Straßenbau\""}}),
         {"10000 Müller Straßenbau"}},
        {"labels of four columns, UTF-8 with mark",
         bom + labelsHeader + "\"Konto\";\"Kontenbeschriftung\";\"Sprach-ID\";\"Kontenbeschriftung lang\"\r\n" +
             "1200;\"Bank\";\"de-DE\";\"Bank Girokonto\"\r\n4980;\"\";\"de-DE\";\"Übrige Aufwendungen\"\r\n",
         {"1200 Bank", "4980 Übrige Aufwendungen"}},
        {"labels of three columns, Windows-1252",
         labelsHeader + "\"Konto\";\"Kontenbeschriftung\";\"Sprach-ID\"\r\n4980;\"\xDC\x62rige\";\"de-DE\"\r\n",
         {"4980 Übrige"}},
    };
    for (const Case& c : cases) {
        Batch batch;
        std::string error;
        ASSERT_TRUE(ReadBatch(c.bytes, batch, error)) << c.what << ": " << error;
        std::vector<std::string> accounts;
        for (const Account& a : batch.accounts) accounts.push_back(a.number + " " + a.name);
        EXPECT_EQ(accounts, c.accounts) << c.what;
    }
    // What no layout holds is still refused, naming line and field.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } refused[] = {
        {"person file of 255 columns", header + line(255, {{1, "\"Konto\""}}), "Zeile 2, Feld 255: zu viele Felder"},
        {"person file of 7 columns", header + line(7, {{1, "\"Konto\""}}),
         "Zeile 2, Feld 8 (Kurzbezeichnung): fehlt (7 statt 8 Felder)"},
        {"record shorter than the titles", header + titles254 + line(253, {{1, "10000"}}),
         "Zeile 3, Feld 254 (Letzte Frist): fehlt (253 statt 254 Felder)"},
        {"labels of five columns", labelsHeader + line(5, {{1, "\"Konto\""}}), "Zeile 2, Feld 5: zu viele Felder"},
        {"bad UTF-8 after the mark", bom + "\"EXTF\"\xFC", "ungültiges UTF-8"},
    };
    // Person files may have 8 to 254 columns, hence the cases with 7 and 255. After a byte-order
    // mark the bytes must be valid UTF-8; without one, a lone \xFC is read as Windows-1252, as in
    // the accepted cases above.
    for (const auto& c : refused) {
        Batch batch;
        std::string error;
        EXPECT_FALSE(ReadBatch(c.bytes, batch, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Follows one writer through refused records, a dropped batch and a kept one, looking at the
// folder in between.
TEST(DatevFile, NothingIsWrittenOnFailureOrOutsideTheFolder)
{
    const auto dir = testing::TestDir("datev");
    Error e;
    EXPECT_FALSE(QVXDATEVBeginWrite("relative/folder", "", &e));
    EXPECT_EQ(e.code, kErrFolder);
    Writer* w = QVXDATEVBeginWrite(dir.string(), "", &e);
    BatchHeader h = SampleHeader();
    h.mediumNumber = "../../x";  // only letters and digits reach the file name
    WriterBatch* b = QVXDATEVBeginWriteVorlauf(w, h, &e);
    EXPECT_FALSE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("12a", "10000", "101", "x"), &e));
    // "3102" is 31 February: four proper digits, but no date of the calendar.
    EXPECT_FALSE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("100", "10000", "3102", "x"), &e));
    EXPECT_EQ(e.code, kErrRecord);
    // 99999999999 consists of digits only but exceeds a 32-bit int, so converting it must fail as
    // a bad record and not wrap round to some other year.
    Record longYear = SamplePosting("100", "10000", "101", "x");
    longYear.year = "99999999999";
    EXPECT_FALSE(QVXDATEVWriteSatzFibuVollWKZ(b, longYear, &e));
    EXPECT_EQ(e.code, kErrRecord);
    // A refused record does not spoil its batch: the next good one is still accepted.
    EXPECT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("100", "10000", "101", "x"), &e));
    // Dropping a batch counts as success, and the folder is still empty afterwards although a
    // record had been accepted. The writer then takes a further batch.
    EXPECT_TRUE(QVXDATEVEndWriteVorlauf(b, false, &e));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    b = QVXDATEVBeginWriteVorlauf(w, h, &e);
    EXPECT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting("100", "10000", "101", "x"), &e));
    EXPECT_TRUE(QVXDATEVEndWriteVorlauf(b, true, &e));
    QVXDATEVEndWrite(w, true, &e);
    EXPECT_TRUE(std::filesystem::exists(dir / "EXTF_Buchungsstapel_2026_0069_x.csv"));
}

// A batch larger than the pieces the lines are kept in comes back whole and
// in order; one text Windows-1252 cannot hold leaves no file at all.
TEST(DatevFile, ALargeBatchIsWrittenWholeOrNotAtAll)
{
    const auto dir = testing::TestDir("datev");
    Error e;
    Writer* w = QVXDATEVBeginWrite(dir.string(), "", &e);
    ASSERT_TRUE(w) << e.text;
    const int count = 8000;  // some 2.5 MB of lines
    WriterBatch* b = QVXDATEVBeginWriteVorlauf(w, SampleHeader(), &e);
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(b, SamplePosting(std::to_string(i), "10000", "101", "Zeile"), &e));
    ASSERT_TRUE(QVXDATEVEndWriteVorlauf(b, true, &e)) << e.text;
    // A medium number of its own gives this batch another file name, so its failure can be told
    // apart from the first batch's file.
    BatchHeader broken = SampleHeader();
    broken.mediumNumber = "008";
    b = QVXDATEVBeginWriteVorlauf(w, broken, &e);
    // Only the last record holds the rouble sign, which Windows-1252 lacks. The record is accepted
    // like the others and the failure comes when the batch is ended, after 7999 good lines.
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(QVXDATEVWriteSatzFibuVollWKZ(
            b, SamplePosting("100", "10000", "101", i == count ? "\xE2\x82\xBD" : "x"), &e));
    EXPECT_FALSE(QVXDATEVEndWriteVorlauf(b, true, &e));
    EXPECT_EQ(e.code, kErrRecord);
    QVXDATEVEndWrite(w, true, &e);
    // Counts every entry of the folder, so a half-written or temporary file left by the failed
    // batch would be noticed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    Reader* r = QVXDATEVBeginRead(dir.string(), "", &e);
    ASSERT_TRUE(r) << e.text;
    BatchHeader h;
    ASSERT_TRUE(QVXDATEVReadFirstVorlauf(r, &h, &e));
    Record rec;
    int read = 0;
    // Record n carries the amount n, so the counter is also the expected value, and a lost or
    // swapped record stops the loop.
    for (int ok = QVXDATEVReadFirstSatz(r, &rec, &e); ok; ok = QVXDATEVReadNextSatz(r, &rec, &e))
        if (rec.amount != std::to_string(++read)) break;
    EXPECT_EQ(read, count);
    QVXDATEVEndRead(r, &e);
}

TEST(DatevFile, DamagedFilesAreRefusedNamingLineAndField)
{
    const auto dir = testing::TestDir("datev");
    const std::string good = *ReadWholeFile(WriteSample(dir).string());
    // The good file now lives in memory only. The folder is emptied so that the check at the end
    // finds nothing but the damaged file.
    std::filesystem::remove_all(dir);
    const auto header = good.substr(0, good.find("\r\n"));
    const auto rest = good.substr(good.find("\r\n"));
    // Damages a fresh copy of the good file at the first place where the text occurs. The text
    // must be there: otherwise find gives npos and replace throws std::out_of_range.
    auto replaceOnce = [&](std::string from, std::string to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut header", header.substr(0, header.find(";12345;")) + rest,
         "Zeile 1, Feld 12 (Mandantennummer): fehlt (Kopfzeile unvollständig, 11 statt 31 Felder)"},
        {"no EXTF", replaceOnce("\"EXTF\"", "\"XXXX\""), "Zeile 1, Feld 1 (Kennzeichen): kein DATEV-Format"},
        {"field missing", replaceOnce(";\"EG-Lieferung\";", ";\"EG-Lieferung\"\r\n;"),
         "Zeile 4, Feld 15 (Postensperre): fehlt (14 statt 125 Felder)"},
        {"too many fields", replaceOnce(";\"EG-Lieferung\";", ";\"EG-Lieferung\";;"),
         "Zeile 4, Feld 126: zu viele Felder (126 statt 125)"},
        {"amount with letters", replaceOnce("116,01;", "11b,01;"),
         "Zeile 3, Feld 1 (Umsatz (ohne Soll/Haben-Kz)): ungültiger Betrag \"11b,01\""},
        {"31 February", replaceOnce(";0305;", ";3102;"), "Zeile 3, Feld 10 (Belegdatum): ungültiges Datum \"3102\""},
        {"side", replaceOnce(";\"S\";", ";\"X\";"),
         "Zeile 3, Feld 2 (Soll/Haben-Kennzeichen): \"S\" oder \"H\" erwartet"},
        {"open quote", good.substr(0, good.rfind("\"EG-Lieferung") + 3), "Anführungszeichen nicht geschlossen"},
        // Amounts beyond what the ledger's amount type holds exactly.
        {"amount too large", replaceOnce("116,01;", "922337203685477,59;"),
         "Zeile 3, Feld 1 (Umsatz (ohne Soll/Haben-Kz)): Betrag \"922337203685477,59\" zu groß (höchstens "
         "922337203685477,58)"},
        {"discount too large", replaceOnce(";1,50;", ";999999999999999,99;"),
         "Zeile 4, Feld 13 (Skonto): Betrag \"999999999999999,99\" zu groß"},
        // Texts longer than the format lets them be, counted in characters.
        {"ten megabytes of posting text", replaceOnce("\"EG-Lieferung\"", "\"" + std::string(10 << 20, 'x') + "\""),
         "Zeile 4, Feld 14 (Buchungstext): länger als 60 Zeichen"},
        {"posting text of 61 characters", replaceOnce("\"EG-Lieferung\"", "\"" + std::string(61, 'x') + "\""),
         "Zeile 4, Feld 14 (Buchungstext): länger als 60 Zeichen"},
        {"currency of four letters", replaceOnce(";\"S\";\"EUR\";", ";\"S\";\"EURO\";"),
         "Zeile 3, Feld 3 (WKZ Umsatz): länger als 3 Zeichen"},
        {"header label", replaceOnce(";\"Abrechnung", ";\"" + std::string(31, 'x')),
         "Zeile 1, Feld 17 (Bezeichnung): länger als 30 Zeichen"},
    };
    for (const Case& c : cases) {
        Batch batch;
        std::string error;
        EXPECT_FALSE(ReadBatch(c.bytes, batch, error)) << c.what;
        // A search within the message, not a comparison: some expected texts, such as the one for
        // the discount, stop before the message ends.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // Sixty characters are counted as characters, not bytes: 60 umlauts
    // (Windows-1252 in the file, two bytes each in memory) are read whole.
    {
        Batch batch;
        std::string error;
        ASSERT_TRUE(ReadBatch(replaceOnce("\"EG-Lieferung\"", "\"" + std::string(60, '\xE4') + "\""), batch, error))
            << error;
        // 60 characters here are 120 bytes, so a limit counted in bytes would have refused the
        // text. Index 1 is the second posting, the one whose text was replaced.
        EXPECT_EQ(utf8Length(batch.postings[1].text), 60u);
    }
    // Through the folder: the file's name comes first, nothing is handed out.
    std::filesystem::create_directories(dir);
    // Index 5 is the "31 February" case, and the line and field expected below belong to it; a
    // case inserted before it in the table shifts the index.
    std::ofstream(dir / "EXTF_Buchungsstapel_2026_0001_001.csv", std::ios::binary) << cases[5].bytes;
    Error e;
    EXPECT_FALSE(QVXDATEVBeginRead(dir.string(), "", &e));
    EXPECT_EQ(e.code, kErrDamaged);
    EXPECT_EQ(e.text.rfind("EXTF_Buchungsstapel_2026_0001_001.csv, Zeile 3, Feld 10", 0), 0u) << e.text;
}

TEST(DatevFile, ContraFieldAndAmountTexts)
{
    struct Case {
        const char* field;
        const char* key;
        const char* contra;
    };
    // The last five digits are the account, and what stands before them is the key. Leading zeros
    // of the account are dropped, so "2908400" gives 29 and 8400, and "100000" gives 1 and 0.
    // Joining has to pad the account back to five digits when there is a key, or 29 and 8400 would
    // become "298400". Up to five digits there is no key and the number stays as it is.
    for (const Case& c : {Case{"910000", "9", "10000"}, Case{"2908400", "29", "8400"}, Case{"1200", "", "1200"},
                          Case{"4000070", "40", "70"}, Case{"0", "", "0"}, Case{"12345678", "123", "45678"},
                          Case{"100000", "1", "0"}}) {
        std::string key, contra;
        SplitContraField(c.field, key, contra);
        EXPECT_EQ(key, c.key) << c.field;
        EXPECT_EQ(contra, c.contra) << c.field;
        EXPECT_EQ(JoinContraField(key, contra), c.field);
    }
    std::int64_t cents = 0;
    // A single decimal counts as tens of cents: "1234,5" is 123450, not 123405.
    EXPECT_EQ(ParseCents("1234,5", cents), AmountDigits::Ok);
    EXPECT_EQ(cents, 123450);
    // A comma needs digits on both sides and at most two after it; signs, grouping dots and
    // exponents are refused.
    for (const char* bad : {"", "1,", ",5", "1,234", "-1,00", "1.000,00", "1e3", "12a,5"})
        EXPECT_EQ(ParseCents(bad, cents), AmountDigits::Malformed) << bad;
    // Cents are padded to two digits, so 5 gives "0,05". Formatting keeps a minus that ParseCents
    // refuses, so a negative amount does not make the round trip through these two functions.
    for (auto [value, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {5, "0,05"}, {0, "0,00"}, {10, "0,10"}, {123456, "1234,56"}, {-100, "-1,00"}})
        EXPECT_EQ(FormatCents(value), text) << value;
}

}  // namespace
}  // namespace qvx::datev
