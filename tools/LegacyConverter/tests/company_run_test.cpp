// The company run end to end: an old company's settings files, data files
// and memo files through the tests' engine into a new company file, with
// the special rules and the protocol.
#include "converter_fixture.h"
#include "cfb/compound_file.h"
#include "db/write_faults.h"
#include "utils/currency.h"
#include "utils/date.h"

using namespace convtest;

namespace {

// Currency values are integers in units of 1/10000: Cy(900000) is 90.0000 and Cy(1000000) is
// 100.0000. As a percentage, the latter is the full discount.
tagCY Cy(std::int64_t tenThousandths)
{
    tagCY c{};
    c.int64 = tenThousandths;
    return c;
}

}  // namespace

// Adds an old company whose files each carry a special case, and a reader for the first row of a
// converted table. The tests write the old files, remove or add some, run the conversion and then
// look at the protocol and the reopened company file.
class CompanyRunTest : public ConverterTest {
protected:
    // The first row of a table of the converted company.
    qvx::RecordPtr First(const std::string& table)
    {
        auto r = Record(table);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dbOpenRecord(r.get(), 3)) << table;
        // First means first in the order of the definition's first key, not in the order of
        // writing.
        EXPECT_TRUE(dbGetFirst(r.get(), qvx::RecordGetDef(r.get())->keys().front().id)) << table;
        return r;
    }

    // The values are chosen for what the run has to do with them: two-digit years, a row that
    // occurs twice, a memo in two pieces, discounts of 10 % and 100 %, and a data file without a
    // definition. The expectations of the first test depend on these numbers.
    void WriteOldCompany()
    {
        // The year is stored as 97 and has to arrive as 1997. The four raw bytes of the date go
        // into the file.
        tagKDATE start{1, 1, 97};
        std::vector<std::uint8_t> date(4);
        std::memcpy(date.data(), &start, 4);
        WriteSeq("sFKonst.seq", {{"FKonstID", Short(1)},
                                 {"FKonstKurzbez", Text("Alte Firma")},
                                 {"FKonstSteuerNrOld", Text("12/345/67890")},
                                 {"FKonstAnfBuchJahr", date}});
        // FKAbfWerbung holds just the name of the text module written below; the run has to put
        // the text of that module into FKAbfWerbungMemo.
        WriteSeq("sAbfKons.seq", {{"FKAbfKey", {1, 0, 0, 0}}, {"FKAbfWerbung", Text("WERBUNG")}});
        // Written in capitals on purpose: the run asks for "sFibuK.seq" and has to find it all the
        // same.
        WriteSeq("SFIBUK.SEQ", {{"FKFibuMandantenNr", Short(1)}, {"FKFibuKontrollSumKz", Text("KS")}});

        auto tbs = Record("*Tbs");
        SetFieldSzValue(tbs.get(), "TbsName", "WERBUNG");
        auto row = Row(tbs.get());
        const auto* def = qvx::RecordGetDef(tbs.get());
        // In the old row the memo field holds the number of the first memo piece and not the text,
        // so the number is copied to the field's offset in the raw bytes.
        std::int32_t memo = 5;
        std::memcpy(row.data() + def->fields()[static_cast<std::size_t>(def->fieldIndexByName("TbsText"))].offset, &memo, 4);
        // The same row twice gives a duplicate key: two rows read, one written, one counted as
        // duplicate.
        WriteTable("Tbs", "*Tbs", {row, row});
        btrvtest::TestFile memos;
        memos.createBlock = btrv::MemoFileCreateBlock();
        // Piece 5 names piece 6 as its continuation and 0 ends the chain, so memo 5 reads "Gute
        // Preise".
        memos.records = {btrvtest::MemoPiece(5, 6, "Gute "), btrvtest::MemoPiece(6, 0, "Preise")};
        ASSERT_TRUE(btrvtest::WriteTestFile(source + "/TBS$.DAT", memos));

        auto header = Record("*bFibuHd");
        // Year 5 has to become 2005. Chart 3 has no known name and is expected as a text that
        // contains the number.
        long year = 5, chart = 3;
        SetFieldSzValue(header.get(), "FKopfBuchJahr", &year);
        SetFieldSzValue(header.get(), "FKopfKontenRahmen", &chart);
        WriteTable("bFibuHd", "*bFibuHd", {Row(header.get())});

        auto pos = Record("*ABFPos");
        // 65535 is -1 in 16 bits; the converted field has to contain -1.
        long doc = 7, id = 1, basis = 65535;
        // The old total of 90 already has the discount of 10 % taken off. The total before it is
        // 90 / 0.9 = 100, and the discount amount is 90 - 100 = -10.
        tagCY total = Cy(900000), unit = Cy(100000), rate = Cy(100000);
        SetFieldSzValue(pos.get(), "ABFPosDocId", &doc);
        SetFieldSzValue(pos.get(), "ABFPosId", &id);
        SetFieldSzValue(pos.get(), "ABFPosPreisBasis", &basis);
        SetFieldSzValue(pos.get(), "ABFPosGPreis", &total);
        SetFieldSzValue(pos.get(), "ABFPosEPreis", &unit);
        SetFieldSzValue(pos.get(), "ABFPosRabattSatz", &rate);
        // Row copies the bytes, so the first position keeps its values when the same record is
        // changed into the second one.
        auto first = Row(pos.get());
        id = 2;
        // At 100 % the total before the discount cannot be calculated back, as the divisor 1 - 1
        // would be zero. The run warns and leaves total and discount at 0.
        rate = Cy(1000000);
        SetFieldSzValue(pos.get(), "ABFPosId", &id);
        SetFieldSzValue(pos.get(), "ABFPosRabattSatz", &rate);
        WriteTable("ABFPos", "*ABFPos", {first, Row(pos.get())});

        // There is no definition for this name, so the protocol notes it and the run continues.
        std::ofstream(source + "/UNBEKANNT.DAT") << "x";
    }
};

// Follows each special value of the old company to its place in the new one. The protocol is
// checked first, then the messages, then the rows of the reopened company.
TEST_F(CompanyRunTest, ConvertsSettingsTablesMemosAndSpecialRules)
{
    WriteOldCompany();
    ASSERT_TRUE(legacy::CompanyRun(window, view, Options()));

    std::string protocol = ReadText(dir + "/Ziel/M1.cop");
    ASSERT_FALSE(protocol.empty());
    // The protocol text ends with a zero byte that belongs to the file.
    EXPECT_EQ(protocol.back(), '\0');
    EXPECT_NE(protocol.find("Ausgangsmandant:\n\t" + source + "\nZielmandant:\n\t" + target), std::string::npos);
    // The protocol is written in a single-byte character set, in which E4 is the letter ä, so the
    // expected text spells it as a byte.
    EXPECT_NE(protocol.find("Tbs.DAT\n\tgelesen: 2\n\tgeschrieben: 1\n\tdoppelte S\xE4tze: 1\n\n"), std::string::npos)
        << protocol;
    EXPECT_NE(protocol.find("ABFPos.DAT\n\tgelesen: 2\n\tgeschrieben: 2\n\n"), std::string::npos);
    // One connected text, so it also checks the order of the three settings files and that none of
    // them has an error line.
    EXPECT_NE(protocol.find("sFKonst.seq\n\nsFibuK.seq\n\nsAbfKons.seq\n\n"), std::string::npos);
    EXPECT_NE(protocol.find("UNBEKANNT.DAT\n\tRecordresource nicht gefunden\n\n"), std::string::npos);
    EXPECT_EQ(protocol.find("TBS$"), std::string::npos);  // the memo file has no line
    EXPECT_NE(protocol.find("\tKontenrahmen umkopieren\n"), std::string::npos);
    EXPECT_NE(protocol.find("Ende: \n"), std::string::npos);

    // One warning for the position with a discount of 100 %.
    auto shown = qvx::HeadlessMessages().shown();
    // Exactly one message: the position with 10 % must not cause a warning.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "WARNUNG! Eine der Positionen in ABFPOS (ABFDOCID#7) hat den Rabattsatz 100%");

    // The records live in the inner block, so they are released before the company is left again
    // at the end of the test.
    ASSERT_TRUE(dbOpenMandant(window, target.c_str()));
    {
        auto constants = First("*sFKonst");
        char text[80] = {};
        GetFieldSzValue(constants.get(), "FKonstKurzbez", text);
        EXPECT_STREQ(text, "Alte Firma");
        GetFieldSzValue(constants.get(), "FKonstSteuerNr", text);
        // The value comes from the old field FKonstSteuerNrOld, so this also checks the move to
        // the new field name.
        EXPECT_STREQ(text, "12/345/67890");
        tagKDATE start{};
        GetFieldSzValue(constants.get(), "FKonstAnfBuchJahr", &start);
        EXPECT_EQ(start.year, 1997);
        GetFieldSzValue(constants.get(), "FKonstKontenrahmen", text);
        EXPECT_STREQ(text, "(unbekannter Kontenrahmen 3)");

        char mark[16] = {};
        // The temporary record lives until the end of the whole statement, which is long enough
        // for the call that uses its pointer.
        GetFieldSzValue(First("$sFibuK").get(), "FKFibuKontrollSumKz", mark);
        EXPECT_STREQ(mark, "KS");

        long year = 0;
        GetFieldSzValue(First("*bFibuHd").get(), "FKopfBuchJahr", &year);
        EXPECT_EQ(year, 2005);

        const char* memo = nullptr;
        auto texts = First("*Tbs");
        GetFieldSzValue(texts.get(), "TbsText", &memo);
        EXPECT_STREQ(memo, "Gute Preise");
        auto orders = First("*sABFKons");
        GetFieldSzValue(orders.get(), "FKAbfWerbungMemo", &memo);
        EXPECT_STREQ(memo, "Gute Preise");

        auto pos = First("*ABFPos");
        tagCY total{}, end{}, discount{};
        std::int32_t basis = 0;
        GetFieldSzValue(pos.get(), "ABFPosGPreis", &total);
        GetFieldSzValue(pos.get(), "ABFPosGPreisEnd", &end);
        GetFieldSzValue(pos.get(), "ABFPosRabatt", &discount);
        GetFieldSzValue(pos.get(), "ABFPosPreisBasis", &basis);
        // The old total becomes the end price, unchanged; the total itself is calculated back from
        // it.
        EXPECT_EQ(end.int64, 900000);
        EXPECT_EQ(total.int64, 1000000);  // before the 10 % discount
        EXPECT_EQ(discount.int64, -100000);
        EXPECT_EQ(basis, -1);
        // Moves on by the same key to position 2, the one with 100 % discount.
        ASSERT_TRUE(dbGetNext(pos.get(), qvx::RecordGetDef(pos.get())->keys().front().id));
        GetFieldSzValue(pos.get(), "ABFPosGPreis", &total);
        GetFieldSzValue(pos.get(), "ABFPosRabatt", &discount);
        EXPECT_EQ(total.int64, 0);
        EXPECT_EQ(discount.int64, 0);
    }
    dbOpenMandant(window, nullptr);
}

// The run still returns true and reaches its last status without the constants. The data files lie
// in the folder, but no line of the protocol may name ABFPos.DAT.
TEST_F(CompanyRunTest, WithoutCompanyConstantsNoDataFileIsConvertedButTheStepsRun)
{
    WriteOldCompany();
    fs::remove(source + "/sFKonst.seq");
    ASSERT_TRUE(legacy::CompanyRun(window, view, Options()));
    std::string protocol = ReadText(dir + "/Ziel/M1.cop");
    EXPECT_NE(protocol.find("Achtung: Firmenkonstanten nicht gefunden !\n\tMandant nicht vollst\xE4ndig !\n\n"),
              std::string::npos);
    EXPECT_EQ(protocol.find("ABFPos.DAT"), std::string::npos);
    for (const char* step : {"\tKontenrahmen umkopieren\n", "\tBankverbindung umkopieren\n", "\tWerbetext einsetzen\n"})
        EXPECT_NE(protocol.find(step), std::string::npos) << step;
    EXPECT_EQ(view.statuses.back(), "Konvertierung beendet");
}

// The existing protocol triggers the question, answered here with Cancel. The old text must be
// kept, and the absent target shows that the protocol is settled before the company file is
// created.
TEST_F(CompanyRunTest, DeclinedProtocolOverwriteConvertsNothing)
{
    WriteOldCompany();
    std::ofstream(dir + "/Ziel/M1.cop") << "alt";
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_FALSE(legacy::CompanyRun(window, view, Options()));
    EXPECT_EQ(ReadText(dir + "/Ziel/M1.cop"), "alt");
    EXPECT_FALSE(fs::exists(target));
}

// The rows of a table are taken over together or not at all: the first position is written without
// an error and must still be gone after the second one fails.
TEST_F(CompanyRunTest, TableWhoseWritingFailsKeepsNoneOfItsRows)
{
    WriteOldCompany();
    // Removes the other input so that the write operations can be counted: 1 the constants, 2 the
    // first position, 3 the second position. A new file in WriteOldCompany has to be added here,
    // or the refusal may hit another row.
    for (const char* file : {"sAbfKons.seq", "Tbs.DAT", "Tbs.inf", "TBS$.DAT", "bFibuHd.DAT", "bFibuHd.inf", "UNBEKANNT.DAT"})
        fs::remove(source + "/" + file);
    qvx::db::RefuseWriteNumber(3);  // the constants, the first position, then the second
    ASSERT_TRUE(legacy::CompanyRun(window, view, Options()));
    qvx::db::RefuseWriteNumber(0);
    std::string protocol = ReadText(dir + "/Ziel/M1.cop");
    EXPECT_NE(protocol.find("ABFPos.DAT\n\tgelesen: 2\n\tFehler beim Schreiben des Records: "), std::string::npos)
        << protocol;
    // The literal is split because a hexadecimal escape takes in all hex digits that follow; "b"
    // and "e" would otherwise become part of it.
    EXPECT_NE(protocol.find("\tDie Tabelle wurde nicht \xFC" "bernommen.\n"), std::string::npos);
    EXPECT_NE(protocol.find("\tWerbetext einsetzen\n"), std::string::npos);  // the run went on

    ASSERT_TRUE(dbOpenMandant(window, target.c_str()));
    {
        auto pos = Record("*ABFPos");
        ASSERT_TRUE(dbOpenRecord(pos.get(), 3));
        EXPECT_FALSE(dbGetFirst(pos.get(), qvx::RecordGetDef(pos.get())->keys().front().id));
        // The expectations inside First are the check: the constants, written before the failure,
        // are still there.
        First("*sFKonst");
    }
    dbOpenMandant(window, nullptr);
}

// Two old form files with the same content, one with the name of a backup copy. Only LEER.FRF may
// be merged, and the resulting library must have the layout of the template.
TEST_F(CompanyRunTest, OldFormsEndInTheCompanysLibraryOfTheCurrentLayout)
{
    WriteSeq("sFKonst.seq", {{"FKonstID", Short(1)}});
    qvx::cfb::Node root;
    root.storage = true;
    std::vector<std::uint8_t> contents(32, 0);
    contents[3] = 101;  // version 101, no forms
    root.addStream("CONTENTS", contents);
    std::string error;
    ASSERT_TRUE(qvx::cfb::writeFile(source + "/LEER.FRF", root, error));
    // The "~1" in the name marks the file as a copy to be passed over.
    ASSERT_TRUE(qvx::cfb::writeFile(source + "/LEER~1.FRF", root, error));
    // The form template of the installation, beside the library.
    qvx::cfb::Node templ;
    templ.storage = true;
    std::vector<std::uint8_t> header(204, 0);
    header[0] = 204;
    std::memcpy(header.data() + 4, "FRM32", 5);
    // 300 is split into its low and high byte: 300 = 1 * 256 + 44.
    header[10] = 300 & 0xFF;
    header[11] = 300 >> 8;
    templ.addStream("FormLib30", header);
    ASSERT_TRUE(qvx::cfb::writeFile(dir + "/Ziel/formular.frt", templ, error));
    legacy::RunOptions options = Options();
    // The template path stays empty in the options, so the run has to find formular.frt beside
    // M1.frm.
    options.convertForms = true;
    ASSERT_TRUE(legacy::CompanyRun(window, view, options));
    std::string protocol = ReadText(dir + "/Ziel/M1.cop");
    EXPECT_NE(protocol.find("Konvertiere vorhandene Formulare in die Datei:\n" + dir + "/Ziel/M1.frm\nKonvertiere Formular:   "
                            "LEER.FRF\nStatus\nKonvertierung:          OK\nMerging:                OK\n\n"
                            "Anpassung:              OK"),
              std::string::npos)
        << protocol;
    EXPECT_EQ(protocol.find("LEER~1"), std::string::npos);  // a backup copy
    qvx::cfb::Node library;
    ASSERT_TRUE(qvx::cfb::readFile(dir + "/Ziel/M1.frm", library, error));
    EXPECT_TRUE(library.child("FormLib30"));
    EXPECT_FALSE(library.child("FormLib"));
}

// Two-digit years below 80 belong to 2000 and those from 80 on to 1900; 79 and 80 test the border.
// A year with four digits stays as it is.
TEST(ConversionRules, YearsAreCompleted)
{
    EXPECT_EQ(legacy::FullYear(5), 2005);
    EXPECT_EQ(legacy::FullYear(79), 2079);
    EXPECT_EQ(legacy::FullYear(80), 1980);
    EXPECT_EQ(legacy::FullYear(95), 1995);
    EXPECT_EQ(legacy::FullYear(1995), 1995);
}
