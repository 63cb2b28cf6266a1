// The host's dialogs headless: the text editor on strings and record fields,
// the text viewer and the protocol, the list-print selection, and the row
// list behind a table grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/grid_types.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/protokoll.h"
#include "host/recdatalist.h"
#include "host/text_services.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

// The field numbers run on from 164 * 128 = 20992, so the name is 20993, the memo 20994 and the
// date 20995.
constexpr WORD NOTIZ_NR = 164 * 128;
constexpr WORD NOTIZ_NAME = NOTIZ_NR + 1;
constexpr WORD NOTIZ_MEMO = NOTIZ_NR + 2;
constexpr WORD NOTIZ_DATUM = NOTIZ_NR + 3;

// Owns a record for the length of a block. Locals go before TearDown runs, so the record is
// destroyed while its window still exists.
struct Record {
    tagWUXRECORD* r;
    ~Record() { DestroyRecord(r); }
    // Lets the wrapper be passed straight to the record functions.
    operator tagWUXRECORD*() const { return r; }
};

class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessHostDialogs().reset();
        HeadlessMessages().reset();
        main = CreateWindowHandle(nullptr);
        host.app_instance = ModuleFind("HostFixture");
        // The fixture module has to be registered before these tests run; without it no record
        // could be created.
        ASSERT_NE(host.app_instance, nullptr);
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        dir = std::filesystem::path(tmp ? tmp : "/tmp") / "hostservices";
        std::filesystem::create_directories(dir);
        // The protocol test expects its file directly in this folder.
        host.temp_folder = dir.string();
        SetWindowHost(main, &host);
    }
    void TearDown() override
    {
        // The print test's hook refers to a local vector of that test, so it must not outlive the
        // test.
        SetListPrintHook({});
        DestroyWindow(main);
    }
    // The caller owns the new record; the tests put it into a Record.
    tagWUXRECORD* notiz() { return CreateRecord(main, host.app_instance, "$tNotiz"); }

    HeadlessHost host;
    HWND main = nullptr;
    std::filesystem::path dir;
};

// Stands in for a button procedure: counts its calls through user and gives the text to insert
// through the second parameter.
BOOL insertBlock(HWND, char** insert, void* user)
{
    ++*static_cast<int*>(user);
    *insert = StringNew("Textbaustein");
    return TRUE;
}

TEST_F(Services, TextEditReportsOnlyAConfirmedChange)
{
    char* text = StringNew("Zeile 1\r\nZeile 2");
    auto& dialogs = HeadlessHostDialogs();

    dialogs.cancelEdit();
    EXPECT_FALSE(TextEdit(main, &text, "Buchungsmemo"));
    // The stored text has "\r\n" and the answer "\n", yet this counts as unchanged: line ends
    // alone are no change.
    dialogs.answerEdit("Zeile 1\nZeile 2");  // confirmed unchanged
    EXPECT_FALSE(TextEdit(main, &text, "Buchungsmemo"));
    dialogs.answerEdit("Zeile 1\nneu");
    EXPECT_TRUE(TextEdit(main, &text, "Buchungsmemo"));
    // The changed text goes back with "\r\n" between its lines.
    EXPECT_STREQ(text, "Zeile 1\r\nneu");

    auto shown = dialogs.edits();
    // The cancelled dialog is recorded too, so all three calls appear.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].request.title, "Buchungsmemo");
    EXPECT_EQ(shown[0].request.text, "Zeile 1\nZeile 2");  // the editor's paragraphs
    EXPECT_TRUE(shown[0].request.buttonCaption.empty());
    StringFree(&text);
}

TEST_F(Services, TheExtraButtonInsertsWhatItsProcedureGives)
{
    // A null text is a valid start and is edited as an empty one.
    char* text = nullptr;
    int pressed = 0;
    // The second argument presses the extra button, whose text then follows the answer.
    HeadlessHostDialogs().answerEdit("Kopf: ", true);
    EXPECT_TRUE(TextEdit(main, &text, "Kopftext", "$I9[145,146]&Textbausteine_", insertBlock, &pressed));
    EXPECT_EQ(pressed, 1);
    EXPECT_STREQ(text, "Kopf: Textbaustein");
    // Only the middle of the button string is the caption; the part before "&" and the closing
    // underscore are gone.
    EXPECT_EQ(HeadlessHostDialogs().edits()[0].request.buttonCaption, "&Textbausteine");
    StringFree(&text);
}

TEST_F(Services, AnRtfTextStaysRtf)
{
    char* rtf = AnsiToRtf("Alter Text", nullptr);
    // The edit replaces the string behind the pointer, so it gets a StringNew copy and the
    // converter's result is freed at once.
    char* text = StringNew(rtf);
    StringFree(&rtf);
    HeadlessHostDialogs().answerEdit("Neuer Text");
    ASSERT_TRUE(TextEdit(main, &text, "Notiz"));
    // The editor works on plain text, but a text that came as RTF is stored as RTF again.
    EXPECT_TRUE(std::string_view(text).starts_with("{\\rtf"));
    char* plain = RtfToAnsi(text);
    EXPECT_STREQ(plain, "Neuer Text");
    EXPECT_EQ(HeadlessHostDialogs().edits()[0].request.text, "Alter Text");
    StringFree(&plain);
    StringFree(&text);
}

TEST_F(Services, MemoEditWritesTheFieldOfTheRecord)
{
    Record rec{notiz()};
    ASSERT_NE(rec.r, nullptr);
    const char* memo = "Erste Notiz";
    // A memo field takes the address of a text pointer, while the text field below takes the
    // characters themselves.
    SetFieldValue(rec, NOTIZ_MEMO, &memo);
    HeadlessHostDialogs().answerEdit("Zweite Notiz");
    EXPECT_TRUE(MemoEdit(rec, NOTIZ_MEMO, "Kunden-Notiz bearbeiten"));
    const char* now = nullptr;
    GetFieldValue(rec, NOTIZ_MEMO, &now);
    EXPECT_STREQ(now, "Zweite Notiz");
    // MemoEdit gets no window, so the owner comes from the record, which was created for main.
    EXPECT_EQ(HeadlessHostDialogs().edits()[0].request.owner, main);

    // A text field takes at most its size: a longer text changes nothing.
    SetFieldValue(rec, NOTIZ_NAME, "Meier");
    // 23 characters against a limit of 10: the answer is refused with a message and not cut short.
    HeadlessHostDialogs().answerEdit("Ein viel zu langer Name");
    EXPECT_FALSE(MemoEditEx(rec, NOTIZ_NAME, "Name", nullptr, nullptr, nullptr));
    EXPECT_EQ(HeadlessHostDialogs().edits()[1].request.maxLength, 10u);
    char name[11] = {};
    GetFieldValue(rec, NOTIZ_NAME, name);
    EXPECT_STREQ(name, "Meier");
    EXPECT_EQ(HeadlessMessages().shown().size(), 1u);
    // Other field types are no texts.
    EXPECT_FALSE(MemoEdit(rec, NOTIZ_DATUM, "Datum"));
    // A number that is no field of the record is refused like a field of the wrong type.
    EXPECT_FALSE(MemoEdit(rec, 4711, "nichts"));
}

TEST_F(Services, TheProtocolIsWrittenShownAndRemoved)
{
    HINSTANCE lib = ModuleRegister("HostProtokollStrings");
    ModuleAddString(lib, 8190, "  Datensätze: %d\r");
    // Declared outside the block so that the path can still be checked after the protocol object
    // is gone.
    std::string path;
    {
        CProtokoll prot;
        // A name that leads out of the temporary folder is refused, and the same object can still
        // be opened afterwards.
        EXPECT_FALSE(prot.Open(main, "../AbfReorg", 1));
        ASSERT_TRUE(prot.Open(main, "AbfReorg", 1));
        path = prot.FileName();
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir);
        EXPECT_TRUE(prot.Write("---- ABF-Konsistenzprüfung ----\r"));
        EXPECT_TRUE(prot.Write(lib, 8190, 42));
        // An unknown string number fails and adds nothing, as the displayed text below confirms.
        EXPECT_FALSE(prot.Write(lib, 9999));
        EXPECT_TRUE(prot.Display("Konsistenzprüfung", 11));
        auto views = HeadlessHostDialogs().views();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].title, "Konsistenzprüfung");
        // The "\r" that ends each written line reaches the viewer as "\n", and 42 has replaced the
        // "%d".
        EXPECT_EQ(views[0].text, "---- ABF-Konsistenzprüfung ----\n  Datensätze: 42\n");
        EXPECT_EQ(views[0].flags, 11);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // The file lives as long as its CProtokoll; the destructor removes it.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Services, TheViewerReadsUtf8AndWindows1252Files)
{
    auto file = dir / "latin.txt";
    // FC and DF are ü and ß in Windows-1252 and not valid UTF-8 here. The literal is split because
    // "\xDFe" would read the e as another hex digit.
    std::ofstream(file, std::ios::binary) << "Gr\xFC\xDF" "e";
    EXPECT_TRUE(TextViewFile(main, file.c_str(), "Resultate", 2));
    EXPECT_EQ(HeadlessHostDialogs().views().back().text, "Grüße");
    EXPECT_FALSE(TextViewFile(main, (dir / "fehlt.txt").c_str(), "Resultate", 2));
    // The missing file opened no viewer, so the count stays at one.
    EXPECT_EQ(HeadlessHostDialogs().views().size(), 1u);
}

TEST_F(Services, PrintSelectionHandsTheChosenRangeToTheFormRuntime)
{
    Record rec{notiz()}, from{notiz()}, to{notiz()};
    SetFieldValue(from, NOTIZ_NAME, "A");
    SetFieldValue(to, NOTIZ_NAME, "M");
    int blocks[5] = {1, 2, 3, 4, 0};
    std::vector<ListPrintJob> jobs;
    auto print = [&] {
        return PrintSelection2(main, rec, from, to, 0x8400, "Notizen", "nach Name", "KtMain1", "Notizliste", blocks,
                               nullptr, nullptr);
    };

    // Without a form runtime nothing can print: a failure, not a success.
    HeadlessHostDialogs().answerSelection({false, "A", "M", true});
    EXPECT_EQ(print(), -1);

    // The hook stands in for the form runtime; its return value becomes the result of the print
    // call.
    SetListPrintHook([&](const ListPrintJob& job) {
        jobs.push_back(job);
        return 1;
    });
    HeadlessHostDialogs().cancelSelection();
    // A cancel gives 0, unlike the -1 of a failure, and the hook is never reached.
    EXPECT_EQ(print(), 0);
    EXPECT_TRUE(jobs.empty());

    HeadlessHostDialogs().answerSelection({false, "B", "K", false});
    EXPECT_EQ(print(), 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].formName, "Notizliste");
    EXPECT_EQ(jobs[0].blocks, (std::array<int, 5>{1, 2, 3, 4, 0}));
    EXPECT_FALSE(jobs[0].all);
    EXPECT_FALSE(jobs[0].preview);
    char name[11] = {};
    // The chosen bounds are written into the caller's own from and to records, replacing A and M.
    GetFieldValue(from, NOTIZ_NAME, name);
    EXPECT_STREQ(name, "B");
    GetFieldValue(to, NOTIZ_NAME, name);
    EXPECT_STREQ(name, "K");

    auto sel = HeadlessHostDialogs().selections();
    // Three dialogs so far: the run without a hook, the cancelled one and the printed one. The
    // first still shows the bounds set at the start.
    ASSERT_EQ(sel.size(), 3u);
    // The index's first field gives the range.
    EXPECT_EQ(sel[0].request.keyCaption, "Name");
    EXPECT_EQ(sel[0].request.from, "A");
    EXPECT_EQ(sel[0].request.to, "M");
    EXPECT_TRUE(sel[0].request.rangeEditable);

    // A range that does not fit the field is refused with a message.
    HeadlessHostDialogs().answerSelection({false, "B", "Zuuuuuuuuuuuuuuuu lang", true});
    // The upper bound is longer than the 10 characters of the field. The result is 0 as for a
    // cancel, and no job is handed on.
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_EQ(HeadlessMessages().shown().size(), 1u);

    // All rows; PrintSelectionEx2 passes its event procedure on.
    HeadlessHostDialogs().answerSelection({true, "", "", true});
    EXPECT_EQ(PrintSelectionEx2(main, rec, from, to, NOTIZ_NR, "Notizen", nullptr, "KtMain1", "Notizliste", nullptr,
                                nullptr, nullptr, nullptr),
              1);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(jobs[1].all);
    // Without a block array the job's five block numbers are all 0.
    EXPECT_EQ(jobs[1].blocks, (std::array<int, 5>{}));
    // A missing record is a failure even though a hook is set.
    EXPECT_EQ(PrintSelection2(main, nullptr, from, to, 0, "x", "", "", "", blocks, nullptr, nullptr), -1);
}

TEST_F(Services, TheRowListAnswersTheGridsRowEvents)
{
    // The grid and the list exchange rows through this one record: writing stores its fields in a
    // row, reading fills it from a row.
    Record bound{notiz()};
    // Counted before any row exists, as the level to return to at the end.
    std::size_t memos = MemoCount();
    {
        CRecDataList list(bound);
        tagTBLEVENTPARAMS p{nullptr, 0, bound, 0};  // the table grid's block
        const char* memo = "Memo der ersten Zeile";
        // Event 6 stores the bound record in the row with this index.
        auto write = [&](int index, long nr) {
            p.record = index;
            SetFieldValue(bound, NOTIZ_NR, &nr);
            SetFieldValue(bound, NOTIZ_MEMO, &memo);
            return list.StdTableEvent(6, &p);
        };
        // Event 5 loads a row. The record is cleared first, so a value left from the last call
        // cannot pass for the row's; -1 means the event was refused.
        auto read = [&](int index) -> long {
            p.record = index;
            ClearRecord(bound);
            if (!list.StdTableEvent(5, &p)) return -1;
            long nr = 0;
            GetFieldValue(bound, NOTIZ_NR, &nr);
            return nr;
        };
        p.record = 0;
        EXPECT_TRUE(list.StdTableEvent(2, &p));  // insert at 0
        EXPECT_TRUE(write(0, 10));
        p.record = -1;
        EXPECT_TRUE(list.StdTableEvent(2, &p));  // append
        EXPECT_TRUE(write(1, 20));
        p.record = 0;
        // The rows 10 and 20 move up by one, so the list becomes 5, 10, 20.
        EXPECT_TRUE(list.StdTableEvent(2, &p));  // insert before the first
        EXPECT_TRUE(write(0, 5));
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(read(0), 5);
        EXPECT_EQ(read(1), 10);
        EXPECT_EQ(read(2), 20);
        EXPECT_EQ(read(3), -1);  // outside the rows: refused
        const char* got = nullptr;
        GetFieldValue(bound, NOTIZ_MEMO, &got);
        EXPECT_EQ(read(1), 10);
        GetFieldValue(bound, NOTIZ_MEMO, &got);
        // The record was cleared before the load, so this text comes from the row's own stored
        // memo.
        EXPECT_STREQ(got, memo);

        p.record = 1;
        // Event 3 deletes row 1, the 10, and the 20 moves down into its place.
        EXPECT_TRUE(list.StdTableEvent(3, &p));
        EXPECT_EQ(read(1), 20);
        EXPECT_FALSE(list.StdTableEvent(99, &p));
        p.rec = nullptr;
        // Without a record there is nothing to exchange, so the event is refused.
        EXPECT_FALSE(list.StdTableEvent(0, &p));
        p.rec = bound;
        // Event 4 empties the whole list.
        EXPECT_TRUE(list.StdTableEvent(4, &p));
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_TRUE(list.StdTableEvent(256, &p));
        // The bound record may still hold a memo of its own, which would spoil the count below.
        ClearRecord(bound);
    }
    // Rows gone, their memo texts released.
    EXPECT_EQ(MemoCount(), memos);
}

}  // namespace
