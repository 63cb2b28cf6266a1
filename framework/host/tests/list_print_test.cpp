// List prints of a table: the host's print selection hands the chosen range
// to the form runtime, which reads the rows through the database layer in
// key order, offers each to the row filter and prints it through the form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/db.h"
#include "forms/formlib_read.h"
#include "forms/list_print.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "testing/test_dir.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx::forms;
using qvx::ListPrintJob;

namespace {

enum : WORD { ArtNr = 11520, Bezeichnung, Menge, Preis, Gruppe, ByName = 0x8400, ByGroup = 0x8401 };

constexpr std::string_view kDictionary = R"(
dictionary part=9 {
    table *Artikel 90 {
        field ArtNr text[16] key=0 keyflags=2
        field Bezeichnung text[41]
        field Menge long
        field Preis currency
        field Gruppe searchcode
        index NachName key=1 Bezeichnung
        index NachGruppe key=2 Gruppe ArtNr
    }
}
)";

HINSTANCE library()
{
    static HINSTANCE inst = [] {
        HINSTANCE h = ModuleRegister("ListPrintLib");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kDictionary, "ListPrintLib", d);
        for (auto& r : qvx::dict::CompileDictionaries(set, d)) ModuleAddResource(h, r.type, r.name, std::move(r.data));
        return h;
    }();
    return inst;
}

std::string nr(int i)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "A%03d", i);
    return buffer;
}

std::int64_t cents(int i) { return i * 125; }  // the price of article i

std::string money(std::int64_t c) { return Currency(tagCY{c * 100}).ToStr(2, 1); }

// What the module's filter and field callback keep while a list prints.
struct ListState {
    int filtered = 0;
    std::int64_t total = 0;
};

// Leaves out the articles without stock, adds up the printed prices.
int withoutEmptyStock(tagWUXRECORD* record, void* user)
{
    auto* s = static_cast<ListState*>(user);
    ++s->filtered;
    LONG quantity = 0;
    GetFieldValue(record, Menge, &quantity);
    if (quantity == 0) return 0;
    tagCY price{};
    GetFieldValue(record, Preis, &price);
    s->total += price.int64 / 100;
    return 1;
}

// Computed fields: the store of the row, the carry-over and the total.
int fieldValues(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto* s = static_cast<ListState*>(user);
    if (event != FORMEVENT_VALUE) return 0;
    std::string value;
    if (p->iField == 100) {
        LONG quantity = 0;
        GetFieldValue(p->hRecord, Menge, &quantity);
        value = "L" + std::to_string(quantity);
    } else if (p->iField == 101 || p->iField == 102) {
        value = money(s->total);
    } else {
        return 0;
    }
    p->hValue = StringSet(p->hValue, value.c_str());
    return 1;
}

class ListPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLibraryRetryPause(0);
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessMessages().reset();
        auto dir = qvx::testing::TestDir("listprint");
        host.data_folder = dir.string();
        host.global_forms = TEST_FORM_LIBRARY;
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        std::string company = (dir / "Firma.ktr").string();
        std::FILE* f = std::fopen(company.c_str(), "wb");  // an empty file is an empty database
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        ASSERT_TRUE(dbInit(win));
        ASSERT_TRUE(dbOpenMandant(win, company.c_str()));
        ASSERT_TRUE(SetMandant(win, 1, company.c_str(), "Muster GmbH", "U-1"));
        rec = dbCreateOpenRecord(win, library(), "*Artikel", 1);
        ASSERT_NE(rec, nullptr);
        // Articles 1..300; names run the other way round; group i%3+1, subgroup i%5.
        ASSERT_TRUE(dbBeginTrans(win));
        for (int i = 1; i <= 300; ++i) {
            ClearRecord(rec);
            std::string name = "Name " + nr(301 - i);
            LONG quantity = i % 7;
            tagCY price{cents(i) * 100};
            tagTREEVAL group{};
            group.level[9] = static_cast<WORD>(i % 3 + 1);  // the top level is the last
            group.level[8] = static_cast<WORD>(i % 5);
            SetFieldValue(rec, ArtNr, nr(i).c_str());
            SetFieldValue(rec, Bezeichnung, name.c_str());
            SetFieldValue(rec, Menge, &quantity);
            SetFieldValue(rec, Preis, &price);
            SetFieldValue(rec, Gruppe, &group);
            ASSERT_TRUE(dbStore(rec, ArtNr));
        }
        ASSERT_TRUE(dbEndTrans(win));
        from = CreateDuplicateRecord(rec);
        to = CreateDuplicateRecord(rec);
    }
    void TearDown() override
    {
        qvx::SetListPrintHook({});
        DestroyRecord(from);
        DestroyRecord(to);
        dbCloseDestroyRecord(rec);
        dbExit(win);
        DestroyWindow(win);
    }

    ListPrintJob job(WORD key, WORD rangeField)
    {
        ListPrintJob j;
        j.mainWindow = win;
        j.record = rec;
        j.from = from;
        j.to = to;
        j.key = key;
        j.rangeField = rangeField;
        j.title = "Artikelstamm";
        j.formLibrary = "Test";
        j.formName = "Artikelstamm";
        j.blocks = {1, 2, 3, 4, 5};
        return j;
    }

    // Prints the job; the article numbers of the output (none when no job
    // was output).
    std::vector<std::string> print(const ListPrintJob& j, int expected)
    {
        int before = DefaultRecordingOutput().jobs;
        EXPECT_EQ(FormPrintList(j), expected);
        return DefaultRecordingOutput().jobs == before ? std::vector<std::string>{} : numbers();
    }

    static std::vector<const RecordedItem*> texts(const std::string& field)
    {
        std::vector<const RecordedItem*> out;
        for (const RecordedPage& p : DefaultRecordingOutput().last.pages)
            for (const RecordedItem* t : p.texts())
                if (t->source.fieldName == field) out.push_back(t);
        return out;
    }
    static std::vector<std::string> numbers()
    {
        std::vector<std::string> out;
        for (const RecordedItem* t : texts("ArtNr")) out.push_back(t->text);
        return out;
    }

    HeadlessHost host;
    HWND win = nullptr;
    tagWUXRECORD* rec = nullptr;
    tagWUXRECORD* from = nullptr;
    tagWUXRECORD* to = nullptr;
};

}  // namespace

TEST_F(ListPrint, TheChosenRangePrintsThroughTheFormAndACancelPrintsNothing)
{
    qvx::InstallListPrint();
    SetFieldValue(from, ArtNr, "A001");
    SetFieldValue(to, ArtNr, "A300");
    ClearRecord(rec);
    SetFieldValue(rec, ArtNr, "Vorher");
    ListState state;
    int blocks[5] = {1, 2, 3, 4, 5};
    auto print = [&] {
        return PrintSelectionEx2(win, rec, from, to, ArtNr, "Artikelstamm", "von A100 bis A249", "Test",
                                 "Artikelstamm", blocks, withoutEmptyStock, fieldValues, &state);
    };

    int jobs = DefaultRecordingOutput().jobs;
    qvx::HeadlessHostDialogs().cancelSelection();
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(DefaultRecordingOutput().jobs, jobs);
    EXPECT_EQ(state.filtered, 0);

    qvx::HeadlessHostDialogs().answerSelection({false, "A100", "A249", false});
    ASSERT_EQ(print(), 1);
    ASSERT_EQ(DefaultRecordingOutput().jobs, jobs + 1);
    EXPECT_EQ(DefaultRecordingOutput().lastChannel, OutputChannel::Print);

    // The range in key order, without the rows the filter left out.
    std::vector<std::string> expected;
    std::vector<std::string> stores;
    std::int64_t total = 0;
    for (int i = 100; i <= 249; ++i)
        if (i % 7) {
            expected.push_back(nr(i));
            stores.push_back("L" + std::to_string(i % 7));
            total += cents(i);
        }
    EXPECT_EQ(state.filtered, 150);
    EXPECT_EQ(numbers(), expected);
    std::vector<std::string> printedStores;
    for (const RecordedItem* t : texts("Lager")) printedStores.push_back(t->text);
    EXPECT_EQ(printedStores, stores);

    // Bands: the first header on page 1, the page header after it, page
    // footers on all pages but the last, which ends with the last footer.
    const RecordingPainter& out = DefaultRecordingOutput().last;
    ASSERT_GE(out.pages.size(), 2u);
    for (std::size_t p = 0; p < out.pages.size(); ++p) {
        bool first = p == 0, last = p + 1 == out.pages.size();
        EXPECT_EQ(out.pages[p].hasBlock(1), first) << p;
        EXPECT_EQ(out.pages[p].hasBlock(2), !first) << p;
        EXPECT_EQ(out.pages[p].hasBlock(4), !last) << p;
        EXPECT_EQ(out.pages[p].hasBlock(5), last) << p;
    }
    // Title and subtitle, and the company that the module set.
    EXPECT_EQ(out.pages[0].systemFieldText(8)->text, "Artikelstamm");
    EXPECT_EQ(out.pages[0].systemFieldText(9)->text, "von A100 bis A249");
    EXPECT_EQ(out.pages[0].systemFieldText(5)->text, "Muster GmbH");
    // The last footer shows the last row and the field callback's total.
    EXPECT_EQ(texts("Bezeichnung").back()->text, "Name " + nr(301 - 249));
    EXPECT_EQ(texts("Gesamt").back()->text, money(total));

    // The caller's record is as it was.
    char number[16] = {};
    GetFieldValue(rec, ArtNr, number);
    EXPECT_STREQ(number, "Vorher");
}

TEST_F(ListPrint, OrderRangesAndTheirEnds)
{
    // Every row (more than one batch of reading), in the order of the names.
    ListPrintJob all = job(ByName, ArtNr);
    all.all = true;
    std::vector<std::string> expected;
    for (int i = 300; i >= 1; --i) expected.push_back(nr(i));
    EXPECT_EQ(print(all, 1), expected);
    EXPECT_EQ(DefaultRecordingOutput().lastChannel, OutputChannel::Preview);

    // An empty upper bound leaves the end open.
    SetFieldValue(from, ArtNr, "A295");
    EXPECT_EQ(print(job(ArtNr, ArtNr), 1),
              (std::vector<std::string>{"A295", "A296", "A297", "A298", "A299", "A300"}));

    // A node of the tree as both bounds: its whole subtree (group 2: i % 3 == 1).
    tagTREEVAL node{};
    node.level[9] = 2;
    SetFieldValue(from, Gruppe, &node);
    SetFieldValue(to, Gruppe, &node);
    std::vector<std::string> subtree = print(job(ByGroup, Gruppe), 1);
    EXPECT_EQ(subtree.size(), 100u);
    for (const std::string& n : subtree) EXPECT_EQ(std::stoi(n.substr(1)) % 3, 1) << n;
    EXPECT_EQ(subtree.front(), "A010");  // subgroup 0 first, numbers rising within it

    // A range without rows outputs nothing and says so.
    SetFieldValue(from, ArtNr, "B");
    SetFieldValue(to, ArtNr, "C");
    EXPECT_TRUE(print(job(ArtNr, ArtNr), 0).empty());
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Es sind keine Daten vorhanden!");
}

TEST_F(ListPrint, FailuresOutputNothing)
{
    struct Case {
        const char* what;
        ListPrintJob job;
    };
    ListPrintJob noBlock = job(ArtNr, 0), noForm = job(ArtNr, 0), noKey = job(Menge, 0), notOpen = job(ArtNr, 0),
                 noField = job(ArtNr, Gruppe + 10);
    noBlock.blocks[2] = 77;
    noForm.formName = "Gibtsnicht";
    notOpen.record = from;
    for (const Case& c : {Case{"block missing", noBlock}, Case{"form missing", noForm}, Case{"no such key", noKey},
                          Case{"record not open", notOpen}, Case{"unknown range field", noField}})
        EXPECT_TRUE(print(c.job, -1).empty()) << c.what;
}
