// Export files: text and CSV written whole and read back, the clipboard,
// damaged lines named, and the export of a table range.
#include <fstream>

#include "db/export_file.h"
#include "db_fixture.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

// Drives the export functions on a small article table compiled from the dictionary text below,
// with message boxes and file choices answered inside the process. The fixture opens an empty
// company and one shared record; tests store four articles through it, then carry rows from the
// table through that record into a file and back. An export handle runs from ExportInit over
// ExportWrite or ExportRead to ExportExit, and a written file appears at that last call. The error
// of a reading is asked for before it.
enum : WORD { ArtNr = 20480, ArtName, ArtPreis, ArtDatum, ArtNotiz, ArtNameKey = 0x8400 };

constexpr std::string_view kDictionary = R"(
dictionary part=9 {
    table *Artikel 160 {
        field ArtNr long key=0 keyflags=2 caption="Nummer"
        field ArtName text[21] caption="Bezeichnung"
        field ArtPreis currency caption="Preis"
        field ArtDatum date
        field ArtNotiz memo
        index ArtNameNr key=1 ArtName ArtNr
    }
}
)";

HINSTANCE library()
{
    // Compiled at the first call and kept for the whole process, so the tests share one module
    // handle.
    static HINSTANCE inst = dbtest::compileLibrary("ExportTestLib", kDictionary);
    return inst;
}

struct Article {
    LONG nr;
    const char* name;
    std::int64_t preis;  // ten-thousandths
};

class ExportFile : public dbtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        company = openEmptyCompany();
        rec.reset(dbCreateOpenRecord(win, library(), "*Artikel", 1));
        ASSERT_TRUE(rec);
        // The tests compare absolute counts of messages and file requests, so both recorders start
        // empty.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessFiles().reset();
    }
    void TearDown() override
    {
        // The record goes before the base class takes down the window it was made with.
        rec.reset();
        qvx::SetExportClipboard(nullptr);
        WindowFixture::TearDown();
    }
    void set(const Article& a)
    {
        // Clearing first keeps an earlier article's values out of the fields not set here, the
        // date and the note.
        ClearRecord(rec.get());
        SetFieldValue(rec.get(), ArtNr, &a.nr);
        SetFieldValue(rec.get(), ArtName, a.name);
        tagCY preis{a.preis};
        SetFieldValue(rec.get(), ArtPreis, &preis);
    }
    void fill()
    {
        // The semicolon and the quotes in two names force quoting in CSV. 12500 ten-thousandths
        // are 1,25, and the price 0 is what the filter of the selection test drops.
        for (const Article& a : {Article{1, "Schraube", 12500}, Article{2, "Mutter; M6", 5000},
                                 Article{3, "Dübel \"8\"", 0}, Article{4, "Zange", 199000}}) {
            set(a);
            // A failed ASSERT leaves this helper alone; the calling test goes on.
            ASSERT_TRUE(dbStore(rec.get(), 0));
        }
    }
    std::string file(const std::string& name) const { return qvx::ReadWholeFile((dir / name).string()).value_or("?"); }
    std::string name(tagWUXRECORD* r)
    {
        char text[21] = "";
        GetFieldValue(r, ArtName, text);
        return text;
    }

    std::string company;
    qvx::RecordPtr rec;
};

// The zero ends the list. Its order is the order of the columns in the file.
const WORD kColumns[] = {ArtNr, ArtName, ArtPreis, 0};

TEST_F(ExportFile, TextAndCsvRoundTripThroughTheirOwnReader)
{
    fill();
    for (int format : {EXPORT_TEXT, EXPORT_CSV}) {
        SCOPED_TRACE(format);
        const std::string path = (dir / (format == EXPORT_CSV ? "a.csv" : "a.txt")).string();
        HEXPORT out = ExportInit(win, path.c_str(), rec.get(), format, EXPORT_WRITE, kColumns, 0);
        ASSERT_NE(out, nullptr);
        for (BOOL ok = dbGetFirst(rec.get(), ArtNr); ok; ok = dbGetNext(rec.get(), ArtNr)) ExportWrite(out, rec.get());
        EXPECT_FALSE(std::filesystem::exists(path));  // written whole at the end
        ASSERT_TRUE(ExportExit(out));

        // A separate record, so the values compared come from the file and not from the last row
        // written.
        qvx::RecordPtr back(CreateRecord(win, library(), "*Artikel"));
        HEXPORT in = ExportInit(win, path.c_str(), back.get(), format, EXPORT_READ, kColumns, 0);
        ASSERT_NE(in, nullptr);
        std::vector<std::string> names;
        tagCY preis{};
        while (ExportRead(in, back.get())) {
            names.push_back(name(back.get()));
            GetFieldValue(back.get(), ArtPreis, &preis);
        }
        // A damaged line ends the loop too; the empty error text tells a file read to its end from
        // that.
        EXPECT_STREQ(ExportGetErrorText(in), "");
        EXPECT_TRUE(ExportExit(in));
        EXPECT_EQ(names, (std::vector<std::string>{"Schraube", "Mutter; M6", "Dübel \"8\"", "Zange"}));
        EXPECT_EQ(preis.int64, 199000);
    }
    // The heading takes 25 characters, the row of Schraube 16, and 4 more reach the quote and
    // first letter of the next name: 45.
    EXPECT_EQ(file("a.csv").substr(0, 45), "Nummer;Bezeichnung;Preis\n1;Schraube;1,25\n2;\"M");
    EXPECT_NE(file("a.csv").find("3;\"Dübel \"\"8\"\"\";0"), std::string::npos) << file("a.csv");
    EXPECT_EQ(file("a.txt").substr(0, 25), "Nummer\tBezeichnung\tPreis\n");
}

TEST_F(ExportFile, ADamagedLineIsNamedAndEndsTheReading)
{
    struct Case {
        const char* content;
        const char* error;
    } cases[] = {
        {"Nummer;Bezeichnung;Preis\n1;a;1\n2;b\n", "Zeile 3: 2 Werte statt 3"},
        {"Nummer;Bezeichnung;Preis\n1;a;1\n2;b;zwei\n", "Zeile 3: der Wert \"zwei\" passt nicht in das Feld Preis"},
        {"Nummer;Bezeichnung;Preis\n1;\"offen;1\n", "Zeile 2: ein Wert ist nicht abgeschlossen oder falsch maskiert"},
        {"Nummer;Bezeichnung;Preis\n1;viel zu lange Bezeichnung;1\n", "Zeile 2: der Wert \"viel zu lange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ASSERT_TRUE(qvx::WriteFileAtomically((dir / "b.csv").string(), c.content));
        HEXPORT in = ExportInit(win, (dir / "b.csv").c_str(), rec.get(), EXPORT_CSV, EXPORT_READ, kColumns, 0);
        ASSERT_NE(in, nullptr);
        while (ExportRead(in, rec.get())) {
        }
        EXPECT_EQ(std::string(ExportGetErrorText(in)).rfind(c.error, 0), 0u) << ExportGetErrorText(in);
        EXPECT_EQ(ExportGetError(in, TRUE), 1);
        ExportExit(in);
    }
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 4u);
}

TEST_F(ExportFile, AFailedWriteKeepsTheOldFile)
{
    fill();
    const std::string path = (dir / "fest" / "x.txt").string();
    HEXPORT out = ExportInit(win, path.c_str(), rec.get(), EXPORT_TEXT, EXPORT_WRITE, kColumns, 0);
    ASSERT_NE(out, nullptr);
    // Opening and writing succeed without the folder, because the rows reach the disk at
    // ExportExit, which reports the failure.
    EXPECT_TRUE(ExportWrite(out, rec.get()));
    EXPECT_FALSE(ExportExit(out));  // the folder does not exist
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(qvx::HeadlessMessages().shown()[0].plain.find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_EQ(ExportInit(win, path.c_str(), rec.get(), EXPORT_TEXT, EXPORT_READ, kColumns, 0), nullptr);
    const WORD unknown[] = {ArtNr, 999, 0};
    EXPECT_EQ(ExportInit(win, path.c_str(), rec.get(), EXPORT_TEXT, EXPORT_WRITE, unknown, 0), nullptr);
}

TEST_F(ExportFile, ASelectionGoesToTheChosenFileOrTheClipboard)
{
    fill();
    // The bounds D and T on the name key take in Dübel, Mutter and Schraube and leave out Zange.
    // The filter then drops Dübel with its price 0, so two rows remain, in name order.
    qvx::RecordPtr from(CreateDuplicateRecord(rec.get())), to(CreateDuplicateRecord(rec.get()));
    ClearRecord(from.get());
    ClearRecord(to.get());
    SetFieldValue(from.get(), ArtName, "D");
    SetFieldValue(to.get(), ArtName, "T");
    SetFieldValue(rec.get(), ArtName, "vorher");
    auto onlyPriced = [](tagWUXRECORD* r, void*) {
        tagCY preis{};
        GetFieldValue(r, ArtPreis, &preis);
        return preis.int64 ? 1 : 0;
    };
    qvx::HeadlessFiles().pick((dir / "liste.csv").string());
    EXPECT_EQ(ExportSelection(win, rec.get(), from.get(), to.get(), ArtNameKey, "Artikel", EXPORT_TO_FILE, kColumns,
                              onlyPriced, nullptr),
              2);
    EXPECT_EQ(file("liste.csv"), "Nummer;Bezeichnung;Preis\n2;\"Mutter; M6\";0,50\n1;Schraube;1,25\n");
    EXPECT_EQ(name(rec.get()), "vorher");  // the caller's record is given back
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].flags, DOF_SAVE);

    // Every row to the clipboard as tab-separated text.
    EXPECT_EQ(ExportSelection(win, rec.get(), nullptr, nullptr, ArtNr, "Artikel", EXPORT_TO_CLIPBOARD, kColumns,
                              nullptr, nullptr),
              4);
    EXPECT_EQ(qvx::CurrentExportClipboard().text().value_or("").substr(0, 41),
              "Nummer\tBezeichnung\tPreis\n1\tSchraube\t1,25\n");
    // A cancelled file choice exports nothing.
    qvx::HeadlessFiles().cancel();
    // A negative result cannot be mistaken for a count of exported rows.
    EXPECT_EQ(
        ExportSelection(win, rec.get(), nullptr, nullptr, ArtNr, "Artikel", EXPORT_TO_FILE, kColumns, nullptr, nullptr),
        -2);
}

}  // namespace
