// The to-do list: the repeat rule and the numbering as tables of cases, the
// list of entries due with its done marks, carrying an entry out, the
// editor's pages and checks, and the printed list.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/fields.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/todo.h"
#include "KtMain2/todo_rules.h"
#include "KtMain2/todo_store.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;

// Checks the to-do code on two levels. The rule tests call the date and number functions directly
// with fixed values. The fixture tests store rows in the database, drive the list, the editor and
// the print through scripted dialogs, and then compare return codes, recorded messages and the
// rows read back as text. A dialog script has to be registered before the call that opens its
// dialog, so the expectations inside a script stand above the call that runs them. Entries that
// must be due or not due are dated relative to the current day; elsewhere fixed dates serve.
std::string dateText(const tagKDATE& d)
{
    // A date such as "28.02.2026" takes ten characters and the terminator, so 16 leaves room to
    // spare.
    char text[16] = "";
    DateToStr(&d, text);
    return text;
}

// The casts are needed because braces refuse a narrowing from int to BYTE or WORD. The arguments
// follow the field order day, month, year, and nothing checks their range.
tagKDATE day(int d, int mo, int y) { return tagKDATE{BYTE(d), BYTE(mo), WORD(y)}; }

// Goes through the Julian day number, so a plain addition crosses the ends of months and years:
// three days after 30.12. is 02.01. A negative count gives a day in the past.
tagKDATE daysFromToday(int days)
{
    tagKDATE today{};
    GetCurDate(&today);
    tagKDATE out{};
    JulianToDate(&out, DateToJulian(&today) + days);
    return out;
}

// Today is an argument of the rule, so the table gives the same result on whatever day it runs. A
// regular entry advances in whole steps until its date lies after today: every two weeks from
// 01.01.2026, with today at 20.01., passes 15.01. and lands on 29.01. Landing on today is not
// enough, which is why an entry due on 14.12. moves on to 15.12.
TEST(ToDoRules, MarkingDoneMovesARegularEntryPastToday)
{
    struct Case {
        const char* what;
        LONG howOften;
        tagKDATE date;
        LONG count;
        LONG unit;
        tagKDATE today;
        bool deactivate;
        const char* next;  // "" when the date stays
    };
    // The month cases pin down that a step starts from the date the previous step reached, not
    // from the original day: 31.01.2026 becomes 28.02. and then 28.03., not 31.03. The weekly case
    // from 2000 keeps its weekday over almost 27 years: 01.01.2000 and 19.12.2026 are both
    // Saturdays. An entry without a date counts from today, so 31.03. gives 30.04.
    const Case cases[] = {
        {"monthly, short month", kToDoRegular, day(31, 1, 2026), 1, kToDoMonths, day(10, 2, 2026), false, "28.02.2026"},
        {"monthly, leap year", kToDoRegular, day(31, 1, 2028), 1, kToDoMonths, day(10, 2, 2028), false, "29.02.2028"},
        {"each step from the last", kToDoRegular, day(31, 1, 2026), 1, kToDoMonths, day(10, 3, 2026), false,
         "28.03.2026"},
        {"each step, leap year", kToDoRegular, day(31, 1, 2028), 1, kToDoMonths, day(10, 3, 2028), false, "29.03.2028"},
        {"months across the year", kToDoRegular, day(15, 11, 2026), 14, kToDoMonths, day(1, 12, 2026), false,
         "15.01.2028"},
        {"yearly from 29 February", kToDoRegular, day(29, 2, 2028), 12, kToDoMonths, day(1, 3, 2028), false,
         "28.02.2029"},
        {"every two weeks", kToDoRegular, day(1, 1, 2026), 2, kToDoWeeks, day(20, 1, 2026), false, "29.01.2026"},
        {"every three days", kToDoRegular, day(1, 12, 2026), 3, kToDoDays, day(14, 12, 2026), false, "16.12.2026"},
        {"due today moves on", kToDoRegular, day(14, 12, 2026), 1, kToDoDays, day(14, 12, 2026), false, "15.12.2026"},
        {"far in the past", kToDoRegular, day(1, 1, 2000), 1, kToDoWeeks, day(14, 12, 2026), false, "19.12.2026"},
        {"already ahead stays", kToDoRegular, day(20, 12, 2026), 1, kToDoMonths, day(14, 12, 2026), false,
         "20.12.2026"},
        {"count 0 as 1", kToDoRegular, day(1, 12, 2026), 0, kToDoDays, day(1, 12, 2026), false, "02.12.2026"},
        {"unknown unit as days", kToDoRegular, day(1, 12, 2026), 2, 7, day(1, 12, 2026), false, "03.12.2026"},
        {"no date: from today", kToDoRegular, tagKDATE{}, 1, kToDoMonths, day(31, 3, 2026), false, "30.04.2026"},
        {"once", kToDoOnce, day(1, 12, 2026), 1, kToDoDays, day(14, 12, 2026), true, ""},
        {"program-controlled", kToDoProgramControlled, day(1, 12, 2026), 1, kToDoDays, day(14, 12, 2026), true, ""},
        {"deactivated", kToDoDeactivated, day(1, 12, 2026), 1, kToDoDays, day(14, 12, 2026), false, ""},
    };
    for (const Case& c : cases) {
        const ToDoDone done = ToDoMarkedDone(c.howOften, c.date, c.count, c.unit, c.today);
        // The two results are checked separately because they are not opposites: a deactivated
        // entry expects neither a new date nor the deactivate flag, while an entry already ahead
        // gets its own date back.
        EXPECT_EQ(done.deactivate, c.deactivate) << c.what;
        EXPECT_EQ(done.nextDate ? dateText(*done.nextDate) : "", c.next) << c.what;
    }
}

// The numbers 998 and 999 are not given to new entries. A highest number of 996 still leads to
// 997, but 997, 998 and 999 all lead to 1000, and from there the count goes up by one again.
TEST(ToDoRules, NewNumbersPassOverThePaymentsEntries)
{
    const std::pair<LONG, LONG> cases[] = {{0, 1},      {41, 42},    {996, 997},  {997, 1000},
                                           {998, 1000}, {999, 1000}, {1000, 1001}};
    for (const auto& [highest, next] : cases) EXPECT_EQ(ToDoNumberAfter(highest), next) << highest;
}

// The tests fill this by position, as in {2, "Huber anrufen", date, kToDoOnce, 1, kToDoDays,
// account, short name}, so the order of the members matters. The three LONG members after the date
// would still compile if they were swapped. The defaults describe an active one-time entry without
// a link, function or memo.
struct Entry {
    LONG number;
    std::string name;
    tagKDATE date;
    LONG howOften = kToDoOnce;
    LONG count = 1;
    LONG unit = kToDoDays;
    std::string account = {};
    std::string shortName = {};
    std::string function = {};
    std::string memo = {};
    bool active = true;
};

// Writes and reads the rows with the record functions directly, so neither the set-up nor the
// expected values depend on the list or the editor under test.
class ToDoTest : public MasterDataTest {
protected:
    // Has to return void, because ASSERT_TRUE leaves the function with a plain return. A failed
    // assertion ends this helper, not the test that called it.
    void store(const Entry& e)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 1));
        ASSERT_TRUE(r);
        // SetFieldValue takes the address of the value, so the bool is first widened to a LONG of
        // its own. Passing the address of the bool would offer one byte where the field is read
        // back as a LONG.
        const LONG active = e.active, notSet = -1;
        // The number is non-zero exactly when a function text is given. It differs from the number
        // the editor stores for the backup function, so a lookup that succeeds for such a row
        // rests on the text.
        const DWORD functionNumber = e.function.empty() ? 0 : 4711;
        SetFieldValue(r.get(), k::ToDoNr, &e.number);
        SetFieldValue(r.get(), k::ToDoName, e.name.c_str());
        // The memo is handed over as the address of a pointer to the text, unlike the other text
        // fields, which take the text pointer itself.
        const char* memo = e.memo.c_str();
        SetFieldValue(r.get(), k::ToDoMemo, &memo);
        SetFieldValue(r.get(), k::ToDoNextDate, &e.date);
        SetFieldValue(r.get(), k::ToDoWieOft, &e.howOften);
        SetFieldValue(r.get(), k::ToDoHaeufigkeit, &e.count);
        SetFieldValue(r.get(), k::ToDoIntervall, &e.unit);
        SetFieldValue(r.get(), k::ToDoPersKto, e.account.c_str());
        SetFieldValue(r.get(), k::ToDoPersKtoKurzBez, e.shortName.c_str());
        SetFieldValue(r.get(), k::ToDoFunktion, e.function.c_str());
        SetFieldValue(r.get(), k::ToDoFunktionNr, &functionNumber);
        SetFieldValue(r.get(), k::ToDoProgramm, &notSet);
        SetFieldValue(r.get(), k::ToDoModule, &notSet);
        SetFieldValue(r.get(), k::ToDoAktiv, &active);
        ASSERT_TRUE(dbStore(r.get(), k::ToDoNr));
    }
    void storeAccount(const std::string& number, const std::string& shortName)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        // The kind is the first letter of the account number, except that numbers starting with A
        // get kind R: "D000012" is stored with kind D.
        const char kind = number[0] == 'A' ? 'R' : number[0];
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, shortName.c_str());
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer));
    }
    // "number|name|date|active|account|short name|function" of every entry.
    std::vector<std::string> rows()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 3));
        std::vector<std::string> out;
        // Walks the table in the order of the entry number, so a test can compare the whole vector
        // without sorting. If the record cannot be opened, the loop is skipped and the result is
        // empty.
        for (bool on = r && dbGetFirst(r.get(), k::ToDoNr); on; on = dbGetNext(r.get(), k::ToDoNr)) {
            tagKDATE date{};
            GetFieldValue(r.get(), k::ToDoNextDate, &date);
            out.push_back(std::to_string(qvx::LongField(r.get(), k::ToDoNr)) + "|" + TextField(r.get(), k::ToDoName) +
                          "|" + dateText(date) + "|" + std::to_string(qvx::LongField(r.get(), k::ToDoAktiv)) + "|" +
                          TextField(r.get(), k::ToDoPersKto) + "|" + TextField(r.get(), k::ToDoPersKtoKurzBez) + "|" +
                          TextField(r.get(), k::ToDoFunktion));
        }
        return out;
    }
    qvx::RecordPtr entry(LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 3));
        // The key field has to hold the number before dbFind searches by it.
        SetFieldValue(r.get(), k::ToDoNr, &number);
        // Ownership of the found record goes to the caller, who reads further fields from it. The
        // explicit move is needed because a conditional expression does not move a local by
        // itself. A number that is not found gives null.
        return r && dbFind(r.get(), k::ToDoNr) ? std::move(r) : nullptr;
    }
    std::string row(LONG number)
    {
        // The bar belongs to the prefix: without it, a search for entry 1 would also match
        // "1000|...". An entry that does not exist gives an empty string.
        for (const std::string& r : rows())
            if (r.rfind(std::to_string(number) + "|", 0) == 0) return r;
        return "";
    }
};

TEST_F(ToDoTest, AMonthlyEntryOfThe31stMarkedDoneMovesToTheEndOfFebruary)
{
    store({1, "Monatsabschluss", day(31, 1, 2026), kToDoRegular, 1, kToDoMonths});
    store({2, "Steuerberater anrufen", day(5, 2, 2026)});
    store({3, "Ruht", day(5, 2, 2026), kToDoDeactivated});
    // The id without a row must not make the call fail or stop the others. Entry 2 keeps its date
    // and becomes inactive, while the deactivated entry 3 comes back unchanged, its active flag
    // still 1.
    ASSERT_TRUE(ApplyToDoDone(window(), {1, 2, 3, 77}, day(10, 2, 2026)));  // 77 has gone
    EXPECT_EQ(rows(), (std::vector<std::string>{"1|Monatsabschluss|28.02.2026|1|||",
                                                "2|Steuerberater anrufen|05.02.2026|0|||", "3|Ruht|05.02.2026|1|||"}));
}

TEST_F(ToDoTest, TheListShowsWhatIsDueAndWritesTheDoneMarksWhenItCloses)
{
    storeAccount("D000012", "Huber");
    // Three of these six entries are due. Tomorrow's entry, the deactivated one and the inactive
    // one must stay out, although the last two carry a date in the past.
    store({1, "Monatsabschluss", daysFromToday(-3), kToDoRegular, 1, kToDoWeeks, "", "", "", "Belege sammeln"});
    store({2, "Huber anrufen", daysFromToday(0), kToDoOnce, 1, kToDoDays, "D000012", "Huber"});
    store({3, "Morgen", daysFromToday(1)});
    store({4, "Ruht", daysFromToday(-1), kToDoDeactivated});
    store({5, "Inaktiv", daysFromToday(-1), kToDoOnce, 1, kToDoDays, "", "", "", "", false});
    store({6, "Sicherung", daysFromToday(-2), kToDoOnce, 1, kToDoDays, "", "", "KtSys:DatenSichern"});

    qvx::ScriptDialog("TODOLISTE", [&](qvx::DlgDriver& d) {
        // The lines run from the latest date to the oldest, so the order is entry 2, entry 6,
        // entry 1. The first column holds the done mark, a blank while the line is open, and a
        // line with a function shows "(Funktion)" in place of the account.
        const std::vector<std::string> lines = d.entries(m::itToDoZeilen);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], " \t" + dateText(daysFromToday(0)) + "\tHuber anrufen\tD000012 \tHuber \t");
        EXPECT_EQ(lines[1], " \t" + dateText(daysFromToday(-2)) + "\tSicherung\t(Funktion) \t \t");
        EXPECT_EQ(lines[2], " \t" + dateText(daysFromToday(-3)) + "\tMonatsabschluss\t \t \t");
        EXPECT_FALSE(d.visible(m::itToDoDrucken));
        EXPECT_TRUE(d.enabled(m::itToDoAusfuehren));  // the account of the first line
        // "Ausführen" opens the account and leaves the line open.
        qvx::ScriptDialog("PersKtoAdresse", [](qvx::DlgDriver& account) {
            EXPECT_EQ(account.text(k::PersKtoKurzbez), "Huber");
            EXPECT_TRUE(account.cancel());
        });
        EXPECT_TRUE(d.click(m::itToDoAusfuehren));
        EXPECT_EQ(d.entries(m::itToDoZeilen)[0][0], ' ');
        // The last line is entry 1, which has a memo but neither account nor function, so there is
        // nothing to carry out and the button is disabled.
        EXPECT_TRUE(d.select(m::itToDoZeilen, 2));
        EXPECT_EQ(d.text(m::itToDoNotiz), "Belege sammeln");
        EXPECT_FALSE(d.enabled(m::itToDoAusfuehren));
        Picture(d.window(), "todo_liste.png");

        // A double click marks, a second one takes the mark back.
        EXPECT_TRUE(d.dblClick(m::itToDoZeilen, 0));
        EXPECT_EQ(d.entries(m::itToDoZeilen)[0][0], '\x03');
        // Marking a line moves the selection on to the next one. The clicks further down rely on
        // this to mark several lines in a row.
        EXPECT_EQ(d.curIndex(m::itToDoZeilen), 1);
        Picture(d.window(), "todo_liste_erledigt.png");
        EXPECT_TRUE(d.dblClick(m::itToDoZeilen, 0));
        EXPECT_EQ(d.entries(m::itToDoZeilen)[0][0], ' ');

        // Marking the last line with a line above still open keeps the list.
        EXPECT_TRUE(d.select(m::itToDoZeilen, 2));
        EXPECT_TRUE(d.click(m::itToDoErledigt));
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(m::itToDoErledigt));  // open again
        // From the first line, each click marks the selected line and moves on by one. After two
        // clicks the last line is still open and the list stays; the third click marks it, and
        // with no open line left the list closes with IDOK.
        EXPECT_TRUE(d.select(m::itToDoZeilen, 0));
        EXPECT_TRUE(d.click(m::itToDoErledigt));
        EXPECT_TRUE(d.click(m::itToDoErledigt));
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(m::itToDoErledigt));
        EXPECT_TRUE(d.ended());
        EXPECT_EQ(d.endCode(), IDOK);
    });
    CToDo todo(window());
    EXPECT_EQ(todo.ShowList(0, 0), IDOK);
    // The weekly entry was due three days ago, so one step of seven days takes it to four days
    // from now. The two one-time entries keep their dates and become inactive instead.
    EXPECT_EQ(row(1), "1|Monatsabschluss|" + dateText(daysFromToday(4)) + "|1|||");
    EXPECT_EQ(row(2), "2|Huber anrufen|" + dateText(daysFromToday(0)) + "|0|D000012|Huber|");
    EXPECT_EQ(row(6), "6|Sicherung|" + dateText(daysFromToday(-2)) + "|0|||KtSys:DatenSichern");
    EXPECT_EQ(row(3), "3|Morgen|" + dateText(daysFromToday(1)) + "|1|||");

    // Nothing due any more: the list is not shown.
    EXPECT_EQ(todo.ShowList(0, 0), 0);
    // A look-ahead of a day brings tomorrow's entry.
    qvx::ScriptDialog("TODOLISTE", [](qvx::DlgDriver& d) {
        // Entry 1 now lies four days ahead, outside the look-ahead of one day, so tomorrow's entry
        // stands alone.
        EXPECT_EQ(d.entries(m::itToDoZeilen).size(), 1u);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(todo.ShowList(1, 0), 0);
    EXPECT_EQ(row(3), "3|Morgen|" + dateText(daysFromToday(1)) + "|1|||");
}

TEST_F(ToDoTest, OnlyAFunctionTheHostListsRuns)
{
    store({1, "Unbekannt", daysFromToday(0), kToDoOnce, 1, kToDoDays, "", "", "Shell:rm_rf"});
    store({2, "Leer", daysFromToday(0)});
    CToDo todo(window());
    EXPECT_EQ(todo.Exec(1), 0);
    EXPECT_EQ(todo.Exec(2), 0);
    // Neither number 0 nor a number without a row produces a message, so the two messages below
    // belong to the first two calls.
    EXPECT_EQ(todo.Exec(0), 0);
    EXPECT_EQ(todo.Exec(99), 0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find("\"Shell:rm_rf\" ist nicht verfügbar"), std::string::npos) << Messages()[0];
    EXPECT_EQ(Messages()[1], "Diesem Eintrag ist keine Aktion zugeordnet.");

    // "Ausführen" on a refused function leaves its line open.
    qvx::ScriptDialog("TODOLISTE", [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.select(m::itToDoZeilen, 1));
        EXPECT_TRUE(d.click(m::itToDoAusfuehren));
        EXPECT_EQ(d.entries(m::itToDoZeilen)[1][0], ' ');
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(todo.ShowList(0, 0), 0);
    // The refused function has not counted as done: the entry is still active and keeps its date.
    EXPECT_EQ(row(1), "1|Unbekannt|" + dateText(daysFromToday(0)) + "|1|||Shell:rm_rf");
}

TEST_F(ToDoTest, TheEditorChecksTheLinkedAccountAndNumbersNewEntries)
{
    storeAccount("D000012", "Huber");
    // With 997 as the highest number, the new entry has to pass over the reserved ones and become
    // 1000.
    store({997, "Alt", day(1, 1, 2026)});
    qvx::ScriptDialog("TODOALLGEMEIN", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Aufgabe bearbeiten");
        EXPECT_EQ(d.checked(k::ToDoAktiv), 1);
        EXPECT_TRUE(d.enter(k::ToDoName, "Huber anrufen"));
        EXPECT_TRUE(d.enter(m::itToDoMemo, "Angebot besprechen"));
        Picture(d.window(), "todo_allgemein.png");
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_FALSE(d.enabled(m::itToDoKundeNr));
        EXPECT_TRUE(d.click(m::itToDoKunde));
        EXPECT_TRUE(d.enabled(m::itToDoKundeNr));
        EXPECT_FALSE(d.enabled(m::itToDoFunktionen));
        EXPECT_TRUE(d.enter(m::itToDoKundeNr, "D000099"));
        // The click on OK succeeds as such, but the unknown account keeps the dialog open on the
        // page with the faulty field. Once the number is corrected, the same dialog can go on to
        // be stored.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.page(), 1);
        EXPECT_TRUE(d.enter(m::itToDoKundeNr, "D000012"));
        Picture(d.window(), "todo_aktion.png");
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_FALSE(d.visible(m::itToDoProgrammgesteuert));
        EXPECT_FALSE(d.enabled(k::ToDoHaeufigkeit));
        // The repeat fields are locked until the entry is regular, and the count then starts at 1.
        EXPECT_TRUE(d.click(m::itToDoRegelmaessig));
        EXPECT_TRUE(d.enabled(k::ToDoHaeufigkeit));
        EXPECT_EQ(d.text(k::ToDoHaeufigkeit), "1");
        EXPECT_TRUE(d.enabled(k::ToDoPrior));  // priority 1 passed in
        EXPECT_EQ(d.entries(k::ToDoIntervall), (std::vector<std::string>{"Tage", "Wochen", "Monate"}));
        // The third choice of the unit list, "Monate", must be stored as kToDoMonths, which the
        // comparison at the end checks.
        EXPECT_TRUE(d.select(k::ToDoIntervall, 2));
        EXPECT_EQ(d.text(k::ToDoPrior), "normal");
        Picture(d.window(), "todo_termin.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(RunToDoEdit(window(), 0, TRUE, 1, nullptr), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Bitte wählen Sie ein gültiges Personenkonto aus");
    // The date and the short name were not entered in the script: the date defaults to today, and
    // the short name comes from the chosen account.
    EXPECT_EQ(row(1000), "1000|Huber anrufen|" + dateText(daysFromToday(0)) + "|1|D000012|Huber|");
    qvx::RecordPtr stored = entry(1000);
    ASSERT_TRUE(stored);
    EXPECT_EQ(TextField(stored.get(), k::ToDoMemo), "Angebot besprechen");
    EXPECT_EQ(
        std::make_tuple(qvx::LongField(stored.get(), k::ToDoWieOft), qvx::LongField(stored.get(), k::ToDoHaeufigkeit),
                        qvx::LongField(stored.get(), k::ToDoIntervall), qvx::LongField(stored.get(), k::ToDoPrior)),
        std::make_tuple(kToDoRegular, 1L, kToDoMonths, 1L));
}

TEST_F(ToDoTest, AnEmployeeLinkIsDroppedAndAFunctionMustBeChosen)
{
    store({5, "Mitarbeitergespräch", day(1, 3, 2026), kToDoOnce, 1, kToDoDays, "M000003", "Maier"});
    qvx::ScriptDialog("TODOALLGEMEIN", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ToDoName), "Mitarbeitergespräch");
        EXPECT_TRUE(d.selectPage(1));
        // The stored employee account is not offered as a link: the page opens with "no action"
        // chosen, and saving it that way empties both account fields.
        EXPECT_EQ(d.checked(m::itToDoOhne), 1);
        EXPECT_TRUE(d.click(m::itToDoFunktion));
        EXPECT_TRUE(d.enabled(m::itToDoFunktionen));
        // The function option is chosen but no function in the tree, so OK is refused with a
        // message and the dialog stays open.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(m::itToDoOhne));
        EXPECT_TRUE(d.ok());
    });
    CToDo todo(window());
    EXPECT_EQ(todo.EditNew(5, FALSE, -1, nullptr), IDOK);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Bitte wählen Sie zuerst eine Programmfunktion aus");
    EXPECT_EQ(row(5), "5|Mitarbeitergespräch|01.03.2026|1|||");
    // An entry that does not exist opens nothing.
    EXPECT_EQ(todo.EditNew(6, FALSE, -1, nullptr), 0);
}

TEST_F(ToDoTest, TheListPrintShowsTheEntries)
{
    store({1, "Monatsabschluss", day(31, 1, 2026)});
    store({2, "Huber anrufen", day(5, 2, 2026), kToDoOnce, 1, kToDoDays, "D000012", "Huber"});
    // Has to exist before the print starts, since the jobs and pages are read from it afterwards.
    RecordedListPrint print(company());
    qvx::ScriptDialog("Auswahl", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Aufgabenliste");
        EXPECT_TRUE(d.click(1));
    });
    EXPECT_EQ(ToDoList(window()), 1);
    ASSERT_EQ(print.jobs(), 1);
    const std::string text = print.pages().at(0).allText();
    for (const char* shown : {"Aufgabenliste", "Monatsabschluss", "Huber anrufen", "D000012", "05.02.2026"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    // A cancelled selection prints nothing.
    qvx::ScriptDialog("Auswahl", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    // The return value is 1 for a cancelled selection as well, so the unchanged job count is what
    // shows that nothing was printed.
    EXPECT_EQ(ToDoList(window()), 1);
    EXPECT_EQ(print.jobs(), 1);
}

TEST_F(ToDoTest, AFunctionIsChosenFromTheHostsTreeAndFoundAgain)
{
    // The item of the tree with that caption.
    const auto itemOf = [](HWND page, const char* caption) {
        // Returns the tree together with the item, because the tree calls need both. The item is
        // null when no caption matches.
        HWND tree = DlgGetItem(page, m::itToDoFunktionen);
        return std::make_pair(tree, TreeViewFindItem(tree, caption));
    };
    qvx::ScriptDialog("TODOALLGEMEIN", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ToDoName, "Sichern"));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.click(m::itToDoFunktion));
        HWND page = DlgMultiGetDlg(d.window(), 1);
        const auto [tree, item] = itemOf(page, "Datensicherung");
        ASSERT_TRUE(item);
        EXPECT_EQ(TreeViewGetParentItem(tree, item), TreeViewFindItem(tree, "Extras"));
        TreeViewSetCurSel(tree, item);
        Picture(d.window(), "todo_aktion_funktion.png");
        EXPECT_TRUE(d.ok());
    });
    CToDo todo(window());
    EXPECT_EQ(todo.EditNew(0, TRUE, -1, nullptr), IDOK);
    // For a function, the field of the account's short name holds the caption from the tree, while
    // the account number stays empty. The table was empty before, so the new entry gets number 1.
    EXPECT_EQ(row(1), "1|Sichern|" + dateText(daysFromToday(0)) + "|1||Datensicherung|KtrWin:DatenSichern");
    qvx::RecordPtr stored = entry(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(
        std::make_tuple(qvx::LongField(stored.get(), k::ToDoFunktionNr), qvx::LongField(stored.get(), k::ToDoModule)),
        std::make_tuple(1043L, 11L));

    // Opened again, the function is the chosen one.
    qvx::ScriptDialog("TODOALLGEMEIN", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_EQ(d.checked(m::itToDoFunktion), 1);
        HWND page = DlgMultiGetDlg(d.window(), 1);
        const auto [tree, item] = itemOf(page, "Datensicherung");
        // The tree is built anew for this dialog, so the item is searched by caption again instead
        // of reusing the handle from the first run.
        EXPECT_EQ(TreeViewGetCurSel(tree), item);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(todo.EditNew(1, FALSE, -1, nullptr), 0);

    // The stored text is looked up in the host's list, letter case aside,
    // and handed to the host; no refusal is shown.
    store({2, "Sichern", daysFromToday(0), kToDoOnce, 1, kToDoDays, "", "", "ktrwin:datensichern"});
    todo.Exec(2);
    // Checks for the refusal text alone; the result of Exec and other messages are left open.
    for (const std::string& shown : Messages()) EXPECT_EQ(shown.find("nicht verfügbar"), std::string::npos) << shown;
}

TEST_F(ToDoTest, WithoutTheRightsTheEditorDoesNotOpen)
{
    const DWORD noToDoRight = 0x4000 | 8;
    ASSERT_TRUE(SetModuleRights(window(), 0, &noToDoRight));
    // No dialog is scripted in this test. The two rights settings differ in the result, 1 for the
    // first and 0 for the second, and neither leaves a row behind.
    EXPECT_EQ(RunToDoEdit(window(), 0, TRUE, -1, nullptr), 1);  // nothing shown
    const DWORD noMasterDataRight = 0x4000 | 64;
    ASSERT_TRUE(SetModuleRights(window(), 0, &noMasterDataRight));
    EXPECT_EQ(RunToDoEdit(window(), 0, TRUE, -1, nullptr), 0);
    EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace masterdata::test
