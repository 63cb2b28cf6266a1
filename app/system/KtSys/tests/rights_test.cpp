// The start-string catalogue, its rights check, the services table the host
// reads it through, the favourites and the to-do dates.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "KtSys/catalogue.h"
#include "KtSys/module.h"
#include "KtSys/services.h"
#include "KtSys/tests/test_support.h"
#include "db/db.h"
#include "host/services.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using namespace ktsys;

namespace k = ids::KtrWin;

namespace {

// The sizes are checked with a strict "less than" because the services table copies captions and
// start strings into caller buffers of exactly these sizes, and the terminating zero needs the
// last byte.
TEST(Catalogue, EntriesFitTheirBuffersAndEveryModuleHasARightsWord)
{
    // The number of entries is pinned here and used again in the services test as the first index
    // past the end, so a new entry changes both places.
    const auto catalogue = StartCatalogue();
    ASSERT_EQ(catalogue.size(), 153u);
    int hidden = 0;
    int flagged = 0;
    for (const StartEntry& e : catalogue) {
        hidden += e.hidden;
        flagged += e.flag != 0;
        EXPECT_LT(std::strlen(e.caption), START_CAPTION_SIZE) << e.caption;
        EXPECT_LT(std::strlen(e.startString), START_STRING_SIZE) << e.startString;
        // The module is the text before the first colon, so "KtSys:DatevImExport" is looked up as
        // "KtSys". A result below 0 would mean a module without a rights word, whose entries
        // CheckRights refuses as soon as they ask for a right.
        const std::string_view start = e.startString;
        EXPECT_GE(RightsWordOf(start.substr(0, start.find(':'))), 0) << e.startString;
    }
    EXPECT_EQ(hidden, 13);
    EXPECT_EQ(flagged, 34);
    // Found without regard to case; unknown strings are logged and not found.
    const StartEntry* e = FindStartEntry("ktsys:datevimexport");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->caption, "DATEV-Schnittstelle");
    EXPECT_EQ(FindStartEntry("KtSys:Gibtsnicht"), nullptr);
}

TEST(Catalogue, ModuleNamesSelectTheHostsRightsWords)
{
    // Modules can share a word: Zavi and FIBU both read word 1, Zudi and best both read word 3.
    // Minus one means that the module has no word at all.
    const std::map<std::string, int> words = {{"KtSys", 0}, {"Zavi", 1}, {"FIBU", 1}, {"Abf", 2},     {"Zudi", 3},
                                              {"best", 3},  {"Kabu", 4}, {"Zvk", 5},  {"ChefDef", 6}, {"Regie", -1}};
    for (const auto& [module, word] : words) EXPECT_EQ(RightsWordOf(module), word) << module;
}

// The environment is built from lambdas, so the check runs without a host or an open company. The
// rights, exclusion and country masks come from the real catalogue, which means a changed entry
// can fail a row here just as a changed check can.
TEST(Catalogue, RightsCheckByInstallationCountryAndRights)
{
    struct Case {
        const char* start;
        long country;
        bool abfInstalled;
        DWORD ledgerWord;
        DWORD systemWord;
        int expected;
    };
    // Installation and country are judged before rights: with 0x200 in the system word the DATEV
    // entry is still kNotHere in 43 and 41, and allowed in 49. In 49 the word 0x4008 lacks that
    // bit and gives kNoRight. The first "Zavi:" row fills the system word completely and is still
    // refused, because a module is judged by its own word.
    const Case cases[] = {
        {"KtSys:DatevImExport", 43, true, 0, 0x200, kNotHere},
        {"KtSys:DatevImExport", 41, true, 0, 0x200, kNotHere},
        {"KtSys:DatevImExport", 49, true, 0, 0x200, kAllowed},
        {"KtSys:DatevImExport", 49, true, 0, 0x4008, kNoRight},
        {"Zavi:Stamm_SAfaTabellen", 43, true, 0x4000, 0, kNotHere},
        {"Zavi:Stamm_SAfaTabellen", 49, true, 0x4000, 0, kAllowed},
        {"Zavi:", 49, true, 0x0FFF, 0xFFFFFFFF, kNoRight},  // no right 16384 in the ledger word
        {"Zavi:", 49, true, 0x4000, 0, kAllowed},
        {"Abf:DateiNeu_Angebot", 49, false, 0, 0, kNotHere},
        {"Zavi:Report_EGMeldung", 41, true, 0, 0, kNotHere},
        {"KtSys:EuroCnvWizard", 43, true, 0, 1, kAllowed},
        {"KtSys:Mandanten", 49, true, 0, 0x4000, kNoRight},
        {"KtSys:Mandanten", 49, true, 0, 0x4002, kAllowed},
    };
    for (const Case& c : cases) {
        RightsEnvironment env;
        env.country = c.country;
        // Abf follows the row's switch and the other modules count as installed. The lambdas hold
        // the row by reference, which is fine as long as the environment does not outlive this
        // pass of the loop.
        env.installed = [&](const std::string& module) { return module != "Abf" || c.abfInstalled; };
        // Words other than 0 and 1 read as empty, so a check that looked into the wrong word would
        // find no rights and fail the rows that expect kAllowed.
        env.rightsWord = [&](int word) { return word == 1 ? c.ledgerWord : word == 0 ? c.systemWord : 0u; };
        const StartEntry* e = FindStartEntry(c.start);
        ASSERT_NE(e, nullptr) << c.start;
        EXPECT_EQ(CheckRights(env, c.start, e->rights, e->exclusion, e->countries), c.expected)
            << c.start << " in " << c.country;
    }
    // A module without a rights word is refused, not judged by the system word.
    RightsEnvironment all{[](const std::string&) { return true; }, 49, [](int) { return 0xFFFFFFFFu; }};
    // Even with every bit set the module is refused when it asks for right 1. The same module
    // asking for no right passes.
    EXPECT_EQ(CheckRights(all, "Regie:Cmds", 1, 0, 0), kNoRight);
    EXPECT_EQ(CheckRights(all, "Regie:Cmds", 0, 0, 0), kAllowed);
}

TEST(ToDoDates, StepsByDaysWeeksAndMonths)
{
    struct Case {
        tagKDATE from;
        long count;
        long unit;
        bool correction;
        tagKDATE to;
    };
    // Unit 0 counts days, 1 weeks and 2 months. Two weeks from 28 December are 14 days and end on
    // 11 January of the next year. The correction takes one day off the result: twelve months from
    // 15 March 2026 give 15 March 2027, and then 14 March.
    const Case cases[] = {
        {{28, 2, 2026}, 3, 0, false, {3, 3, 2026}},
        {{28, 12, 2026}, 2, 1, false, {11, 1, 2027}},
        {{15, 11, 2026}, 3, 2, false, {15, 2, 2027}},
        {{31, 1, 2026}, 1, 2, false, {28, 2, 2026}},  // the month lacks the day: its last day
        {{31, 1, 2028}, 1, 2, false, {29, 2, 2028}},
        {{15, 3, 2026}, 12, 2, true, {14, 3, 2027}},
    };
    for (const Case& c : cases) {
        const tagKDATE got = NextToDoDate(c.from, c.count, c.unit, c.correction);
        // The casts to int make the failure text show numbers, since a BYTE would be printed as a
        // character.
        EXPECT_EQ(std::make_tuple(got.day, got.month, got.year), std::make_tuple(c.to.day, c.to.month, c.to.year))
            << int(c.from.day) << "." << int(c.from.month) << "." << c.from.year << " + " << c.count;
    }
    // 46053 is 31 January 2026 as an OLE date; the time of day is left out.
    const tagKDATE d = OleToDate(46053.75);
    // The fraction .75 stands for 18:00. Rounding to the nearest day instead of cutting would give
    // 1 February.
    EXPECT_EQ(std::make_tuple(d.day, d.month, d.year), std::make_tuple(BYTE(31), BYTE(1), WORD(2026)));
}

class Services : public ktsys::test::SystemTest {};

TEST_F(Services, TheHostReadsTheCatalogueThroughTheTable)
{
    // Country 43 makes the DATEV entry unavailable, the same outcome as in the table of the rights
    // check.
    HWND w = open({.libraries = {}, .company = {.countryCode = 43}});
    ASSERT_TRUE(KtStart(w, FALSE, FALSE));
    ASSERT_EQ(ktsys::LoadRights(w), 1);
    const QVXSYSSERVICES* s = GetSysServices(w);
    ASSERT_NE(s, nullptr);
    // The three answers must stay apart: known but not for this country, allowed (here also in
    // lower-case spelling), and not in the catalogue at all.
    EXPECT_EQ(s->CheckStartString("KtSys:DatevImExport", nullptr), START_NOT_HERE);
    EXPECT_EQ(s->CheckStartString("ktsys:mandanten", nullptr), START_ALLOWED);
    EXPECT_EQ(s->CheckStartString("KtSys:Nichts", nullptr), START_UNKNOWN);
    // Valid indexes run from 0 to 152. One past the end answers 0, and no buffers are needed for
    // that.
    EXPECT_EQ(s->GetStartStringByIndex(153, nullptr, nullptr, nullptr, nullptr), 0);
    char caption[START_CAPTION_SIZE] = "";
    char start[START_STRING_SIZE] = "";
    DWORD group = 0;
    BYTE flag = 0;
    // This entry is found by its position, so inserting another one before it in the catalogue
    // moves the check to a different caption.
    ASSERT_EQ(s->GetStartStringByIndex(29, &group, caption, start, &flag), 1);
    EXPECT_STREQ(caption, "Firmenkonstanten");
    EXPECT_EQ(group, 258u);
    char topic[START_HELP_TOPIC_SIZE] = "";
    EXPECT_EQ(s->GetStartStringHelpTopic("Abf:DateiNeu_Angebot", topic), 1);
    EXPECT_STREQ(topic, "angebot");

    // The enumeration gives no hidden entry and none this country lacks,
    // then 0 with the cursor back at the start.
    std::set<std::string> given;
    int entry = -1;
    int first = -1;
    // A first argument of 1 only sets the cursor to the start and fills nothing. The calls with 0
    // then fetch one entry each.
    ASSERT_EQ(s->EnumStartStrings(1, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    while (s->EnumStartStrings(0, &group, caption, start, &flag, &entry)) {
        if (first < 0) first = entry;
        given.insert(start);
    }
    EXPECT_FALSE(given.empty());
    EXPECT_EQ(given.count("KtSys:DatevImExport"), 0u);
    EXPECT_EQ(given.count("KtSys:DatenSichern"), 0u);
    EXPECT_EQ(given.count("KtSys:Mandanten"), 1u);
    // No reset comes before this call: after the 0 that ended the loop, the next call must give
    // the first entry again.
    ASSERT_EQ(s->EnumStartStrings(0, &group, caption, start, &flag, &entry), 1);
    EXPECT_EQ(entry, first);
}

TEST_F(Services, FavouritesOfTheParticipantAreStoredBoundAndReadBack)
{
    HWND w = open();
    ktsys::LoadRights(w);
    const QVXSYSSERVICES* s = GetSysServices(w);
    ASSERT_NE(s, nullptr);
    // A quote in the participant's name stays data.
    SetTeilnehmer(w, 1, "Test \"Chef\"");
    // The second argument is 1 for writing and 0 for reading. Store and read take no handle, so
    // they work on whatever the last open set up, and the writing side is closed before the list
    // is opened again.
    ASSERT_EQ(s->FavoritenOpen(w, 1), 1);
    // The rows are (1, 101, 0), (2, 102, 1) and (3, 103, 2): a number, the item and its parent.
    for (long i = 1; i <= 3; ++i) EXPECT_TRUE(s->FavoritenStore(i, 100 + i, i - 1));
    s->FavoritenClose();
    ASSERT_EQ(s->FavoritenOpen(w, 0), 1);
    long parent = -1;
    long item = -1;
    std::vector<long> items;
    while (s->FavoritenReadNext(&parent, &item) == 1) items.push_back(item);
    EXPECT_EQ(items, (std::vector<long>{101, 102, 103}));
    // The parent is left over from the last row read. The read that ended the loop must not
    // overwrite it.
    EXPECT_EQ(parent, 2);
    s->FavoritenClose();
    // Another participant sees none of them.
    SetTeilnehmer(w, 1, "Test");
    // The participant number is still 1 and only the name differs, so the favourites are bound to
    // the name.
    EXPECT_EQ(s->FavoritenOpen(w, 0), 0);
    s->FavoritenClose();
}

TEST_F(Services, ARepeatingToDoMovesOnAndAOnceToDoIsSwitchedOff)
{
    HWND w = open();
    ktsys::LoadRights(w);
    const QVXSYSSERVICES* s = GetSysServices(w);
    ASSERT_NE(s, nullptr);
    RecordPtr r(dbCreateOpenRecord(w, nullptr, "*ToDo", 1));
    for (std::int32_t n : {1, 2}) {
        // The record is reused for both rows, and clearing it keeps values of the first out of the
        // second.
        ClearRecord(r.get());
        const tagKDATE date{31, 1, 2026};
        const BOOL on = TRUE;
        SetFieldValue(r.get(), k::ToDoNr, &n);
        SetFieldValue(r.get(), k::ToDoNextDate, &date);
        SetFieldValue(r.get(), k::ToDoAktiv, &on);
        ASSERT_TRUE(dbStore(r.get(), k::ToDoNr));
    }
    unsigned char item[64] = {};
    // The item is a raw block of bytes with values at fixed offsets. Copying with memcpy avoids
    // alignment trouble, and the type passed decides how many bytes are written, hence the
    // explicit int32_t and the double for the date.
    auto put = [&](std::size_t offset, auto value) { std::memcpy(item + offset, &value, sizeof value); };
    put(4, std::int32_t{1});
    put(16, 46053.0);  // 31 January 2026
    put(40, std::int32_t{1});
    put(44, std::int32_t{2});
    put(48, std::int32_t{1});
    // With 1, 2 and 1 at offsets 40, 44 and 48 the item repeats by one month.
    EXPECT_EQ(s->ToDoDoneOrReschedule(w, item), 1);
    put(4, std::int32_t{2});
    put(48, std::int32_t{0});
    put(60, std::int32_t{1});
    EXPECT_EQ(s->ToDoDoneOrReschedule(w, item), 1);
    // The caller's own item must read as inactive too, not just the stored record.
    EXPECT_EQ(ReadToDoItem(item).active, 0);

    // Each row is found again by its number, so the values come from the database. EXPECT is used
    // because ASSERT cannot return from a lambda that gives back a value.
    auto row = [&](std::int32_t n) {
        SetFieldValue(r.get(), k::ToDoNr, &n);
        EXPECT_TRUE(dbFind(r.get(), k::ToDoNr));
        tagKDATE d{};
        BOOL active = FALSE;
        GetFieldValue(r.get(), k::ToDoNextDate, &d);
        GetFieldValue(r.get(), k::ToDoAktiv, &active);
        return std::make_tuple(int(d.day), int(d.month), int(active));
    };
    // The first to-do went from 31 January to 28 February and stays active. The second keeps its
    // date and is merely switched off.
    EXPECT_EQ(row(1), std::make_tuple(28, 2, 1));
    EXPECT_EQ(row(2), std::make_tuple(31, 1, 0));
    EXPECT_EQ(s->ToDoDelete(w, 1), 1);
    std::int32_t one = 1;
    SetFieldValue(r.get(), k::ToDoNr, &one);
    EXPECT_FALSE(dbFind(r.get(), k::ToDoNr));
}

}  // namespace
