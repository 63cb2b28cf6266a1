#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <map>

#include "forms/bands.h"
#include "forms/output.h"
#include "forms/print_options.h"
#include "forms/qvxform.h"
#include "forms/render.h"
#include "forms/spool.h"
#include "res/dictionary.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

using namespace qvx::forms;

namespace {

// A record of the article fields the list form prints.
class ArticleRecord {
public:
    // pricesFirst: the same fields in another layout, the price first;
    // memoRemark: the remark a memo.
    explicit ArticleRecord(bool pricesFirst = false, bool memoRemark = false)
    {
        using namespace qvx::dict;
        Definition def;
        auto field = [](const char* name, std::uint16_t type, std::uint16_t count) {
            FieldDef f;
            f.name = name;
            f.type = type;
            f.count = count;
            f.size = static_cast<std::uint16_t>(type == ftText ? count : ElementSize(type) * count);
            return f;
        };
        def.fields = {field("ArtNr", ftText, 16), field("Bezeichnung", ftText, 120), field("Menge", ftLong, 1),
                      field("Preis", ftMoney, 1),
                      memoRemark ? field("Bemerkung", ftMemo, 1) : field("Bemerkung", ftText, 4000)};
        if (pricesFirst) std::rotate(def.fields.begin(), def.fields.begin() + 3, def.fields.begin() + 4);
        std::uint32_t end = LayoutFields(def.fields, 90, 0, 0);
        def.recordLength = static_cast<std::uint16_t>(RecordLengthFor(def.fields, end));
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(WriteDefinition(def, bytes, &error)) << error;
        record_ = CreateRecordIndirect(nullptr, "Artikel", bytes.data(), bytes.size());
        EXPECT_NE(record_, nullptr);
    }
    ~ArticleRecord() { DestroyRecord(record_); }
    tagWUXRECORD* get() const { return record_; }

    void set(const std::string& nr, const std::string& name, long quantity, long cents)
    {
        SetFieldSzValue(record_, "ArtNr", nr.c_str());
        SetFieldSzValue(record_, "Bezeichnung", name.c_str());
        LONG q = quantity;
        SetFieldSzValue(record_, "Menge", &q);
        tagCY price{static_cast<std::int64_t>(cents) * 100};
        SetFieldSzValue(record_, "Preis", &price);
    }
    void setRemark(const std::string& text) { SetFieldSzValue(record_, "Bemerkung", text.c_str()); }
    void setMemoRemark(const std::string& text)
    {
        const char* memo = text.c_str();
        SetFieldSzValue(record_, "Bemerkung", &memo);
    }

private:
    tagWUXRECORD* record_ = nullptr;
};

std::string money(std::int64_t cents) { return Currency(tagCY{cents * 100}).ToStr(2, 1); }

std::int64_t centsOf(const std::string& text)
{
    tagCY cy{};
    EXPECT_TRUE(StrToValue(text.c_str(), QVT_CURRENCY, &cy, 0)) << text;
    return cy.int64 / 100;
}

// What the list print computes and what the event procedure was asked.
struct ListState {
    std::int64_t group = 0, carried = 0, total = 0;
    int measuringEvents = 0;
    int lineConditions = 0;
    int allowLine = 1;
    bool carryOver = false;  // print block 5 at each page end and block 12 below each later header
    std::map<int, std::string> computed;  // field id -> value for the other computed fields
};

int listEvents(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto* s = static_cast<ListState*>(user);
    if (event == FORMEVENT_AFTERHEADER && p->pForm->Measuring) ++s->measuringEvents;
    if (s->carryOver && event == FORMEVENT_PAGEEND) FormPrintBlock(p->pForm, 5);
    if (s->carryOver && event == FORMEVENT_AFTERHEADER && p->pForm->PageIndex > 0) FormPrintBlock(p->pForm, 12);
    if (event == FORMEVENT_LINECONDITION) {
        ++s->lineConditions;
        return s->allowLine;
    }
    if (event != FORMEVENT_VALUE) return 0;
    std::string value;
    switch (p->iField) {
    case 100: value = money(s->group); break;
    case 101: value = money(s->carried); break;
    case 102: value = money(s->total); break;
    default:
        if (!s->computed.count(p->iField)) return 0;
        value = s->computed[p->iField];
    }
    p->hValue = StringSet(p->hValue, value.c_str());
    return 0;
}

struct Job : ::testing::Test {
    HFORM form = nullptr;
    ListState state;

    void SetUp() override
    {
        SetLibraryRetryPause(0);
        form = FormInitExtra(nullptr, "Test", TEST_FORM_LIBRARY, nullptr, "Anna", "Muster GmbH", nullptr, nullptr,
                             nullptr, nullptr, nullptr);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override { FormExit(form); }

    void open(const char* name)
    {
        ASSERT_EQ(FormOpen(form, "test.frf", name, 0), 1);
        FormSetEvent(form, listEvents, &state);
    }
    const RecordingPainter& output()
    {
        EXPECT_EQ(FormPrint(form), 1);
        return DefaultRecordingOutput().last;
    }
    std::vector<const RecordedItem*> textsOf(const RecordingPainter& rec, const std::string& field)
    {
        std::vector<const RecordedItem*> out;
        for (const RecordedPage& p : rec.pages)
            for (const RecordedItem* t : p.texts())
                if (t->source.fieldName == field) out.push_back(t);
        return out;
    }
};

int pageOf(const RecordingPainter& rec, const RecordedItem* item)
{
    for (const RecordedPage& p : rec.pages)
        for (const RecordedItem& i : p.items)
            if (&i == item) return p.index;
    return -1;
}

}  // namespace

TEST_F(Job, ListOfThreePages)
{
    open("Artikelliste");
    ArticleRecord article;
    FormSetRecord(form, SETHEADER, 1, nullptr);
    FormSetRecord(form, SETBLOCK, 3, article.get());
    FormSetRecord(form, SETBLOCK, 4, article.get());
    FormSetRecord(form, SETBLOCK, 5, nullptr);
    FormSetRecord(form, SETFOOTER, 6, nullptr);
    FormSetRecord(form, SETLASTFOOTER, 7, nullptr);
    ASSERT_EQ(FormPrintHeader(form), 1);

    std::string remark;
    for (int i = 0; i < 300; ++i) remark += "Wort" + std::to_string(i) + (i % 7 ? " " : "\u00e4 ");
    remark += "Ende.";
    bool remarkPrinted = false;
    int lineHeight = form->Printer.LineHeight;
    for (int g = 0; g < 17; ++g) {
        for (int i = 0; i < 10; ++i) {
            long cents = (g * 10 + i) % 3 == 0 ? -(150 + i) : 1000 + g * 10 + i;
            article.set("A" + std::to_string(g * 10 + i), "Artikel " + std::to_string(i), i + 1, cents);
            state.group += cents;
            state.total += cents;
            // The group's last position and its total stay together.
            if (i == 9) FormBlockBegin(form);
            ASSERT_EQ(FormPrintBlock(form, 3), 1);
            state.carried = state.total;
        }
        ASSERT_EQ(FormPrintBlock(form, 5), 1);
        FormBlockEnd(form);
        state.group = 0;
        int remaining = 0;
        FormGetRemaining(form, &remaining);
        if (!remarkPrinted && form->PageIndex == 1 && remaining < 12 * lineHeight) {
            article.setRemark(remark);
            ASSERT_EQ(FormPrintBlock(form, 4), 1);
            remarkPrinted = true;
        }
    }
    ASSERT_TRUE(remarkPrinted);
    ASSERT_EQ(FormPrintFooter(form), 1);
    const RecordingPainter& rec = output();

    ASSERT_EQ(rec.pages.size(), 3u);
    int pageCount = 0, lastIndex = 0;
    FormGetInfo(form, &pageCount, &lastIndex, nullptr);
    EXPECT_EQ(lastIndex, 2);
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(rec.pages[p].systemFieldText(4), nullptr);
        EXPECT_EQ(rec.pages[p].systemFieldText(4)->text, "3") << p;  // known only at the end
        EXPECT_EQ(rec.pages[p].systemFieldText(0)->text, std::to_string(p + 1));
        EXPECT_TRUE(rec.pages[p].hasBlock(1));
    }
    // Footers with the carry-over end pages 1 and 2, the last footer page 3.
    EXPECT_TRUE(rec.pages[0].hasBlock(6) && rec.pages[1].hasBlock(6));
    EXPECT_FALSE(rec.pages[2].hasBlock(6));
    EXPECT_TRUE(rec.pages[2].hasBlock(7) && !rec.pages[0].hasBlock(7));
    EXPECT_EQ(rec.pages[2].fieldText("Gesamt")->text, money(state.total));

    // Every group total sums the ten prices before it and shares their page.
    auto prices = textsOf(rec, "Preis");
    auto totals = textsOf(rec, "GruppenSumme");
    ASSERT_EQ(prices.size(), 170u);
    ASSERT_EQ(totals.size(), 17u);
    for (std::size_t g = 0; g < totals.size(); ++g) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < 10; ++i) sum += centsOf(prices[g * 10 + i]->text);
        EXPECT_EQ(centsOf(totals[g]->text), sum) << g;
        EXPECT_EQ(pageOf(rec, totals[g]), pageOf(rec, prices[g * 10 + 9])) << g;
    }
    // Negative prices are printed in red.
    EXPECT_EQ(prices[0]->color, rgb(255, 0, 0));
    EXPECT_EQ(prices[1]->color, rgb(0, 0, 0));

    // The remark breaks across pages 2 and 3 without losing a character.
    auto pieces = textsOf(rec, "Bemerkung");
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const RecordedItem* t : pieces) joined += t->text;
    EXPECT_EQ(joined, remark);
    EXPECT_EQ(pageOf(rec, pieces.front()), 1);
    EXPECT_EQ(pageOf(rec, pieces.back()), 2);
    // The continuation starts below the header of page 3.
    const RecordedItem* header = rec.pages[2].systemFieldText(0);
    EXPECT_GT(pieces.back()->y1, header->y1);
}

// The page chosen in the options is the page the layout fills: landscape
// A4 is 3508 pixels wide and holds fewer lines, so the same list takes
// more pages; A5 portrait is narrower again.
TEST_F(Job, LayoutFollowsOrientationAndPaperSize)
{
    struct Case {
        const char* printer;
        int width, height;
    } cases[] = {{";;;1|1;9;0", 2480, 3508}, {";;;1|2;9;0", 3508, 2480}, {";;;1|1;11;0", 1748, 2480}};
    std::vector<std::size_t> pages;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        open("Artikelliste");
        ASSERT_EQ(FormOptionsSetPrinterStr(form, c.printer), 1);
        EXPECT_EQ(form->Printer.Width, c.width) << c.printer;
        EXPECT_EQ(form->Printer.Height, c.height) << c.printer;
        ArticleRecord article;
        FormSetRecord(form, SETHEADER, 1, nullptr);
        FormSetRecord(form, SETBLOCK, 3, article.get());
        ASSERT_EQ(FormPrintHeader(form), 1);
        for (int i = 0; i < 250; ++i) {
            article.set("A" + std::to_string(i), "Artikel", 1, 100);
            ASSERT_EQ(FormPrintBlock(form, 3), 1);
        }
        const RecordingPainter& rec = output();
        int lowest = 0;
        for (const RecordedPage& p : rec.pages)
            for (const RecordedItem* t : p.texts()) lowest = std::max(lowest, t->y1);
        EXPECT_LT(lowest, c.height) << c.printer;
        EXPECT_GT(lowest, c.height * 3 / 4) << c.printer << ": the page is filled";
        pages.push_back(rec.pages.size());
    }
    EXPECT_GT(pages[1], pages[0]) << pages[0] << " portrait pages";
}

TEST_F(Job, LineConditionAndFieldsThatNeverFit)
{
    open("Artikelliste");
    for (int allow : {0, 1}) {
        state.allowLine = allow;
        int height = 0;
        ASSERT_EQ(FormGetBlockHeight(form, 8, &height, nullptr), 1);
        EXPECT_EQ(height, (allow + 1) * form->Printer.LineHeight);
        ASSERT_EQ(FormPrintBlock(form, 8), 1);
    }
    EXPECT_GT(state.lineConditions, 0);

    // A field taller than the page and one narrower than a character end.
    ASSERT_EQ(FormPrintBlock(form, 9), 1);
    state.computed[103] = "Schmal";
    ASSERT_EQ(FormPrintBlock(form, 10), 1);
    const RecordingPainter& rec = output();
    std::string all;
    for (const RecordedPage& p : rec.pages) all += p.allText() + "\n";
    EXPECT_EQ(all.find("Nur wenn erlaubt"), all.rfind("Nur wenn erlaubt"));  // once: only when allowed
    EXPECT_NE(all.find("Zu hoch"), std::string::npos);
    std::string narrow;
    for (const RecordedPage& p : rec.pages)
        for (const RecordedItem* t : p.texts())
            if (t->source.fieldName == "Schmal") {
                EXPECT_EQ(t->text.size(), 1u);
                narrow += t->text;
            }
    EXPECT_EQ(narrow, "Schmal");
}

TEST_F(Job, ReplayDrawsWhatTheRecordsSay)
{
    open("Artikelliste");
    state.computed[104] = "Sehr langer Text, der nicht passt";
    state.computed[105] = "X";
    ASSERT_EQ(FormPrintBlock(form, 11), 1);
    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 1u);
    const RecordedPage& page = rec.pages[0];

    // A value wider than its field prints whole in a smaller size that fits.
    for (const char* name : {"Kurz", "Eng"}) {
        const RecordedItem* whole = page.fieldText(name);
        ASSERT_NE(whole, nullptr) << name;
        EXPECT_EQ(whole->text, state.computed[std::string(name) == "Kurz" ? 104 : 105]) << name;
        EXPECT_LE(StandardMetrics::textWidth(whole->font, whole->text), whole->fieldWidth) << name;
        EXPECT_LT(std::abs(whole->font.height), std::abs(form->Fonts[0].logFont.height)) << name;
    }

    const RecordedItem* right = nullptr;
    for (const RecordedItem* t : page.texts())
        if (t->text == "Rechts") right = t;
    ASSERT_NE(right, nullptr);  // trailing blanks dropped
    EXPECT_EQ(right->x1 + StandardMetrics::textWidth(right->font, right->text), right->fieldX + right->fieldWidth);

    int rects = 0, lines = 0;
    for (const RecordedItem& i : page.items) {
        if (i.type == RecordedItem::Rect) {
            ++rects;
            EXPECT_FALSE(i.hasPen);  // pen style 5: fill only
            EXPECT_EQ(i.brush.color, form->FrameColors[1]);
        }
        if (i.type == RecordedItem::Line) ++lines;
    }
    EXPECT_EQ(rects, 1);
    EXPECT_EQ(lines, 4);  // line style 5: four strokes

    // The same page replayed twice draws the same.
    RecordingPainter again;
    form->PageIndex = 0;
    ASSERT_EQ(ReplayPage(form, again), 1);
    EXPECT_EQ(again.pages[0].allText(), page.allText());
    form->PageIndex = 5;
    EXPECT_EQ(ReplayPage(form, again), 0);  // outside the page table
}

TEST_F(Job, AmountsPrintWithThousandsSeparators)
{
    open("Artikelliste");
    ArticleRecord article;
    FormSetRecord(form, SETBLOCK, 3, article.get());
    for (long cents : {119000L, 150000000L, -123456L, 99L}) {
        article.set("A1", "Artikel", 1, cents);
        ASSERT_EQ(FormPrintBlock(form, 3), 1);
    }
    std::vector<std::string> prices;
    for (const RecordedPage& p : output().pages)
        for (const RecordedItem* t : p.texts())
            if (t->source.fieldName == "Preis") prices.push_back(t->text);
    EXPECT_EQ(prices, (std::vector<std::string>{"1.190,00", "1.500.000,00", "-1.234,56", "0,99"}));
}

TEST_F(Job, WrappedTextsBreakBetweenWords)
{
    open("Artikelliste");
    const std::string text = "Verbleibende Umsatzsteuer-Vorauszahlung/Überschuss";
    state.computed[107] = text;
    ASSERT_EQ(FormPrintBlock(form, 13), 1);
    const RecordingPainter& rec = output();
    std::vector<std::string> lines;
    for (const RecordedPage& p : rec.pages)
        for (const RecordedItem* t : p.texts())
            if (t->source.fieldName == "Umbruch") lines.push_back(t->text);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, text);  // nothing lost
    // Each line ends a word: at a blank, a hyphen or a slash.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const char last = lines[i].back();
        EXPECT_TRUE(last == ' ' || last == '-' || last == '/') << lines[i];
    }
    EXPECT_EQ(lines.back(), "Überschuss");
}

TEST_F(Job, BandsPageNumbersAndColumns)
{
    open("Artikelliste");
    EXPECT_EQ(FormPrintBlock(form, 0), 1);
    EXPECT_EQ(FormPrintBlock(form, 77), 0);  // no such block

    FormSetRecord(form, SETHEADER, 1, nullptr);
    FormSetRecord(form, SETFOOTER, 6, nullptr);
    ASSERT_EQ(FormPrintHeader(form), 1);
    FormSetSysFieldStr(form, 0, "7");
    state.computed[106] = "w";
    ASSERT_EQ(FormRepeatBlock(form, 12, -1), 1);  // fills page 1, leaving the footer room
    EXPECT_EQ(form->PageIndex, 0);
    int footerHeight = 0, blockHeight = 0;
    FormGetBlockHeight(form, 6, &footerHeight, nullptr);
    FormGetBlockHeight(form, 12, &blockHeight, nullptr);
    int remaining = 0;
    FormGetRemaining(form, &remaining);
    EXPECT_GE(remaining, footerHeight);
    EXPECT_LT(remaining, footerHeight + blockHeight);
    ASSERT_EQ(FormPrintFormFeed(form), 1);
    ASSERT_EQ(FormPrintFormFeed(form), 1);

    HLIST widths = ListNew(sizeof(int)), aligns = ListNew(sizeof(int)), ids = ListNew(sizeof(int));
    for (int w : {300, 400, 300}) ListAppend(widths, &w);
    for (int a : {0, 2, 1}) ListAppend(aligns, &a);
    for (int id : {106, 107, 108}) ListAppend(ids, &id);
    ASSERT_EQ(FormDuplicateBlock(form, 12, widths, aligns, ids), 1);
    ListFree(widths), ListFree(aligns), ListFree(ids);
    auto fields = BlockFields(form->Blocks[FindBlockIndex(form, 12)]);
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0].get(open::X), 100);
    EXPECT_EQ(fields[1].get(open::X), 400);
    EXPECT_EQ(fields[2].get(open::X), 800);
    EXPECT_EQ(fields[4].get(open::Width), 380);  // a data field is 2 mm narrower than its column
    EXPECT_EQ(fields[4].get(open::FieldId), 107);
    EXPECT_EQ(fields[4].textFlags() & TF_ALIGNMASK, 2);

    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 3u);
    // The caller's page number holds for its page; the next pages count on.
    EXPECT_EQ(rec.pages[0].systemFieldText(0)->text, "1");
    EXPECT_EQ(rec.pages[1].systemFieldText(0)->text, "7");
    EXPECT_EQ(rec.pages[2].systemFieldText(0)->text, "8");
}

// Keeps every value and every line.
int neutralEvents(unsigned long event, tagFORMEVENTPARAMS*, void*) { return event == FORMEVENT_LINECONDITION; }

// How a job of the article list lays its blocks out: keeping what it
// derived from them, the same with a form-event procedure, or deriving
// every field anew and measuring every block (the reference).
enum class Layout { Kept, KeptWithEvents, Derived };

HFORM openArticleList(Layout layout)
{
    HFORM job = FormInitExtra(nullptr, "Test", TEST_FORM_LIBRARY, nullptr, "Anna", "Muster GmbH", nullptr, nullptr,
                              nullptr, nullptr, nullptr);
    EXPECT_EQ(FormOpen(job, "test.frf", "Artikelliste", 0), 1);
    if (layout != Layout::Kept) FormSetEvent(job, neutralEvents, nullptr);
    job->KeepPlans = layout != Layout::Derived;
    return job;
}

std::string describe(const RecordingPainter& rec)
{
    std::string out;
    for (const RecordedPage& p : rec.pages)
        for (const RecordedItem& i : p.items)
            out += std::to_string(p.index) + " " + std::to_string(i.type) + " " + std::to_string(i.x1) + "," +
                   std::to_string(i.y1) + "," + std::to_string(i.x2) + "," + std::to_string(i.y2) + " " +
                   std::to_string(i.fieldX) + "+" + std::to_string(i.fieldWidth) + " " + i.font.face() + "/" +
                   std::to_string(i.font.height) + " " + std::to_string(i.color) + " " + i.source.fieldName + "=" +
                   i.text + "\n";
    return out;
}

// The layout keeps what it derived from a block's fields between records,
// with a form-event procedure as without one; it prints what deriving
// everything per field prints, also when a field moves and grows its font
// between two records, when a form font grows, when the block's record
// changes to another layout and where a block no longer fits on its page.
TEST_F(Job, KeptLayoutFollowsTheBlockAndItsRecord)
{
    auto print = [&](Layout layout) {
        HFORM job = openArticleList(layout);
        ArticleRecord article, other(true);
        FormSetRecord(job, SETHEADER, 1, nullptr);
        FormSetRecord(job, SETBLOCK, 3, article.get());
        EXPECT_EQ(FormPrintHeader(job), 1);
        auto positions = [&](ArticleRecord& r, int from, int count) {
            for (int i = from; i < from + count; ++i) {
                r.set("A" + std::to_string(i), "Artikel " + std::to_string(i), i, i % 2 ? -150 * i : 990 * i);
                EXPECT_EQ(FormPrintBlock(job, 3), 1);
                if (i % 7 == 0 || i % 11 == 0) {
                    EXPECT_EQ(FormPrintBlock(job, 12), 1);  // shifts where pages end
                }
            }
        };
        positions(article, 0, 3);
        const std::vector<FieldRec> fields = BlockFields(job->Blocks[FindBlockIndex(job, 3)]);
        FieldRec price = fields[3];
        price.set(open::X, 1400);
        price.set(open::DataFontSize, price.fontSize() + 40);
        price.set(open::LineCount, 3);
        fields[2].set(open::FirstLine, 1);  // the quantity below: a block of two lines
        positions(article, 3, 3);
        job->Fonts[0].logFont.height -= 20;  // the form font of the fields grows
        positions(article, 3, 3);
        FormSetRecord(job, SETBLOCK, 3, other.get());
        positions(other, 6, 150);  // over pages: blocks that fit and blocks that do not
        EXPECT_EQ(FormPrint(job), 1);
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    const std::string kept = print(Layout::Kept), derived = print(Layout::Derived);
    EXPECT_EQ(kept, derived);
    EXPECT_EQ(print(Layout::KeptWithEvents), derived);
    EXPECT_NE(kept.find("Preis=-1,50"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Preis=-10,50"), std::string::npos) << kept;
}

// A block printed again prepares its values into those of its last print:
// a rich-text memo, a plain one, an empty one and a rich one again print as
// they do when every print derives its values anew.
TEST_F(Job, KeptValuesLeaveNothingOfTheLastPrint)
{
    auto print = [&](Layout layout) {
        HFORM job = openArticleList(layout);
        ArticleRecord article(false, true);
        FormSetRecord(job, SETBLOCK, 4, article.get());
        for (const char* remark : {"{\\rtf1\\ansi {\\b Fett} und normal\\par}", "Nur Text", "",
                                   "{\\rtf1\\ansi Normal {\\b fett}\\par}"}) {
            article.setMemoRemark(remark);
            EXPECT_EQ(FormPrintBlock(job, 4), 1);
        }
        EXPECT_EQ(FormPrint(job), 1);
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    const std::string kept = print(Layout::Kept);
    EXPECT_EQ(kept, print(Layout::Derived));
    for (const char* piece : {"Bemerkung=Fett\n", "Bemerkung= und normal\n", "Bemerkung=Nur Text\n",
                              "Bemerkung=Normal \n", "Bemerkung=fett\n"})
        EXPECT_NE(kept.find(piece), std::string::npos) << piece << "\n" << kept;
}

// A record field keeps its display mask with its plan while the record has
// no mask of its own: a mask set on the record between two prints, another
// one, and none again print as when every print looks the mask up.
TEST_F(Job, KeptMaskFollowsTheRecordsOwnMask)
{
    auto print = [&](Layout layout) {
        HFORM job = openArticleList(layout);
        ArticleRecord article;
        const qvx::RecordDef* def = qvx::RecordGetDef(article.get());
        const auto name = static_cast<WORD>(def->fields()[static_cast<std::size_t>(def->fieldIndexByName("Bezeichnung"))].id);
        FormSetRecord(job, SETBLOCK, 3, article.get());
        int n = 0;
        for (const char* mask : {static_cast<const char*>(nullptr), "$L[5]", "$L[3]", static_cast<const char*>(nullptr)}) {
            EXPECT_TRUE(SetFieldFormat(article.get(), name, mask));
            article.set("A" + std::to_string(n), "Artikel " + std::to_string(n), n, 100 * n);
            ++n;
            EXPECT_EQ(FormPrintBlock(job, 3), 1);
        }
        EXPECT_EQ(FormPrint(job), 1);
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    const std::string kept = print(Layout::Kept);
    EXPECT_EQ(kept, print(Layout::Derived));
    for (const char* piece : {"Bezeichnung=Artikel 0\n", "Bezeichnung=Artik\n", "Bezeichnung=Art\n", "Bezeichnung=Artikel 3\n"})
        EXPECT_NE(kept.find(piece), std::string::npos) << piece << "\n" << kept;
}

// Blocks laid out from their plans without measuring (texts, a line under
// a group sum) print as measured ones do, within pages and where they end.
TEST_F(Job, PlannedLinesPrintAsMeasuredOnes)
{
    auto print = [&](Layout layout, std::size_t& pages) {
        HFORM job = openArticleList(layout);
        ArticleRecord article;
        FormSetRecord(job, SETHEADER, 1, nullptr);
        FormSetRecord(job, SETBLOCK, 3, article.get());
        EXPECT_EQ(FormPrintHeader(job), 1);
        for (int i = 0; i < 120; ++i) {
            article.set("A" + std::to_string(i), "Artikel " + std::to_string(i), i, 125 * i);
            EXPECT_EQ(FormPrintBlock(job, 3), 1);
            if (i % 4 == 0) {
                EXPECT_EQ(FormPrintBlock(job, 5), 1);
            }
        }
        EXPECT_EQ(FormPrint(job), 1);
        pages = DefaultRecordingOutput().last.pages.size();
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    std::size_t pages = 0, measuredPages = 0;
    EXPECT_EQ(print(Layout::KeptWithEvents, pages), print(Layout::Derived, measuredPages));
    EXPECT_GT(pages, 1u);
}

// Writes the footer's record (the user word) at every page end.
int writeFooterAtPageEnd(unsigned long event, tagFORMEVENTPARAMS*, void* user)
{
    if (event == FORMEVENT_PAGEEND) static_cast<ArticleRecord*>(user)->set("SEITENENDE", "am Seitenende", 0, 0);
    return event == FORMEVENT_LINECONDITION;
}

// A footer of record fields prints its record as it was when the block that
// runs over the page's end was named, with the values prepared when it is
// printed as with those prepared at once: a page event that writes the
// record changes nothing of it.
TEST_F(Job, FooterPrintsItsRecordAsTheBlockFoundIt)
{
    auto print = [&](Layout layout) {
        HFORM job = openArticleList(layout);
        ArticleRecord footer, remark;
        FormSetEvent(job, writeFooterAtPageEnd, &footer);
        FormSetRecord(job, SETHEADER, 1, nullptr);
        FormSetRecord(job, SETFOOTER, 3, footer.get());
        FormSetRecord(job, SETBLOCK, 4, remark.get());
        EXPECT_EQ(FormPrintHeader(job), 1);
        std::string text;
        for (int i = 0; i < 200; ++i) text += "Satz" + std::to_string(i) + " ";
        remark.setRemark(text);  // remarks of many lines: pages end within them
        for (int i = 0; i < 40; ++i) {
            footer.set("F" + std::to_string(i), "vor Bemerkung " + std::to_string(i), i, i);
            EXPECT_EQ(FormPrintBlock(job, 4), 1);
        }
        EXPECT_EQ(FormPrint(job), 1);
        EXPECT_GT(DefaultRecordingOutput().last.pages.size(), 1u);
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    const std::string kept = print(Layout::KeptWithEvents);
    EXPECT_EQ(kept, print(Layout::Derived));
    EXPECT_EQ(kept.find("SEITENENDE"), std::string::npos) << kept;
    EXPECT_NE(kept.find("ArtNr=F"), std::string::npos) << kept;
}

// Moves the computed group sum (field 100) when it is asked for its value.
int moveGroupSum(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event == FORMEVENT_VALUE && p->iField == 100) {
        FieldRec(static_cast<std::uint8_t*>(p->pField)).set(open::X, 900);
        p->hValue = StringSet(p->hValue, "1,00");
    }
    return event == FORMEVENT_LINECONDITION;
}

// A procedure that changes a field while the block's values are prepared
// has it laid out changed in that same print, as when every print derives
// its fields anew.
TEST_F(Job, AFieldChangedInAValueEventPrintsChanged)
{
    auto print = [&](Layout layout) {
        HFORM job = openArticleList(layout);
        FormSetEvent(job, moveGroupSum, nullptr);
        EXPECT_EQ(FormPrintBlock(job, 5), 1);
        EXPECT_EQ(FormPrint(job), 1);
        const std::string out = describe(DefaultRecordingOutput().last);
        FormExit(job);
        return out;
    };
    const std::string kept = print(Layout::KeptWithEvents);
    EXPECT_EQ(kept, print(Layout::Derived));
    EXPECT_NE(kept.find("GruppenSumme=1,00"), std::string::npos) << kept;
}

TEST_F(Job, PageEventsUseTheReservedSpace)
{
    open("Artikelliste");
    ArticleRecord article;
    FormSetRecord(form, SETHEADER, 1, nullptr);
    FormSetRecord(form, SETFOOTER, 6, nullptr);
    FormSetRecord(form, SETBLOCK, 3, article.get());
    FormSetRecord(form, SETBLOCK, 4, article.get());
    int lineHeight = form->Printer.LineHeight;
    FormSetFooterHeight(form, lineHeight);  // room for the carry-over of event 2
    state.carryOver = true;
    state.computed[106] = "Vortrag";
    FormPrintHeader(form);
    for (int i = 0; form->Printer.LastY - form->CurY > 8 * lineHeight; ++i) {
        article.set("P" + std::to_string(i), "Posten", 1, 1);
        FormPrintBlock(form, 3);
    }
    std::string remark;
    for (int i = 0; i < 200; ++i) remark += "Satz" + std::to_string(i) + " ";
    article.setRemark(remark);
    FormPrintBlock(form, 4);
    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 2u);
    EXPECT_GT(state.measuringEvents, 0);  // the planning pass asked for the carry-over's room

    // Page 1: the event-2 block sits in the reserve between body and footer.
    const RecordedPage& first = rec.pages[0];
    const RecordedItem* groupText = first.fieldText("GruppenSumme");
    const RecordedItem* footer = first.fieldText("Uebertrag");
    ASSERT_NE(groupText, nullptr);
    ASSERT_NE(footer, nullptr);
    int lastRemarkY = 0;
    for (const RecordedItem* t : first.texts())
        if (t->source.fieldName == "Bemerkung") lastRemarkY = std::max(lastRemarkY, t->y1);
    EXPECT_GT(groupText->y1, lastRemarkY);
    EXPECT_LT(groupText->y1, footer->y1);

    // Page 2: the header, the event-4 block, then the rest of the remark.
    const RecordedPage& second = rec.pages[1];
    const RecordedItem* carried = second.fieldText("Wert");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->text, "Vortrag");
    EXPECT_GT(carried->y1, second.systemFieldText(5)->y1);
    std::string joined;
    for (const RecordedPage& p : rec.pages)
        for (const RecordedItem* t : p.texts())
            if (t->source.fieldName == "Bemerkung") {
                if (p.index == 1) {
                    EXPECT_GT(t->y1, carried->y1);
                }
                joined += t->text;
            }
    EXPECT_EQ(joined, remark);
}

TEST_F(Job, GroupStartsOnTheNextPageWhenItDoesNotFit)
{
    open("Artikelliste");
    ArticleRecord article;
    FormSetRecord(form, SETBLOCK, 3, article.get());
    int lineHeight = form->Printer.LineHeight;
    while (form->Printer.LastY - form->CurY > 2 * lineHeight) {
        article.set("F", "Fueller", 1, 1);
        FormPrintBlock(form, 3);
    }
    FormBlockBegin(form);
    for (const char* nr : {"G1", "G2", "G3"}) {
        article.set(nr, "Gruppe", 1, 1);  // each block keeps the values of its own call
        FormPrintBlock(form, 3);
    }
    FormBlockEnd(form);
    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 2u);
    std::vector<std::string> onPage2;
    for (const RecordedItem* t : rec.pages[1].texts())
        if (t->source.fieldName == "ArtNr") onPage2.push_back(t->text);
    EXPECT_EQ(onPage2, (std::vector<std::string>{"G1", "G2", "G3"}));
}

TEST_F(Job, LetterWithMemoVariantAndSamples)
{
    FormSetVariant(form, 1, 0, "Export");
    open("Brief");
    FormSetRecord(form, SETHEADER, 1, FORM_SAMPLE_RECORD);
    FormSetRecord(form, SETFOOTER, 5, nullptr);
    state.computed[50] = "Erste Zeile\r\nZweite Zeile";
    FormPrintHeader(form);
    FormPrintBlock(form, 3);
    state.computed[50] = "{\\rtf1\\ansi {\\b Fett} und normal\\par}";
    FormPrintBlock(form, 3);
    FormPrintBlock(form, 4);
    FormPrintFooter(form);
    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 1u);
    const RecordedPage& page = rec.pages[0];
    EXPECT_EQ(page.fieldText("Name")->text, "Text");  // sample value of a text field
    EXPECT_EQ(page.systemFieldText(5)->text, "Muster GmbH");
    std::string all = page.allText();
    EXPECT_NE(all.find("Beste Grüße"), std::string::npos);  // block 4 of the variant
    EXPECT_EQ(all.find("Mit freundlichen"), std::string::npos);
    // The memo font; a rich text keeps its bold words, drawn one piece
    // after the other on the line.
    std::vector<std::string> memo;
    std::vector<const RecordedItem*> pieces;
    for (const RecordedItem* t : page.texts())
        if (t->source.fieldName == "Brieftext") {
            memo.push_back(t->text + (t->font.weight >= 700 ? " (fett)" : ""));
            pieces.push_back(t);
            EXPECT_EQ(t->font.face(), "Arial");
        }
    EXPECT_EQ(memo, (std::vector<std::string>{"Erste Zeile ", "Zweite Zeile", "Fett (fett)", " und normal"}));
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[3]->y1, pieces[2]->y1);
    EXPECT_GT(pieces[3]->x1, pieces[2]->x1);

    int n = 0;
    std::uint8_t* head = nullptr;
    ASSERT_EQ(FormGetGlobals(form, nullptr, nullptr, nullptr, nullptr, &n, &head, nullptr, nullptr), 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(FieldRec(head).extraRaw(), "Kopfzeile");
    EXPECT_EQ(FormGetIdFromName(form, "gruss"), 4);
    EXPECT_STREQ(FormGetNameFromId(form, 5), "Seitenfuss");
    int type = 0;
    EXPECT_EQ(GetBlockTypeFromID(form, 5, &type), -1);
    EXPECT_EQ(type, 4);
}

// A rich-text memo prints in its own faces, sizes and colours, each
// paragraph aligned as its text says; plain text takes the memo font.
TEST_F(Job, RichMemoKeepsFontsSizesColoursAndAlignment)
{
    open("Brief");
    FormSetRecord(form, SETHEADER, 1, FORM_SAMPLE_RECORD);
    state.computed[50] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\f1\\fs28\\cf1 Mitte\\par\\pard\\qr\\f0\\fs16\\cf0 Rechts\\par\\pard Links\\par}";
    FormPrintHeader(form);
    FormPrintBlock(form, 3);
    const RecordingPainter& rec = output();
    ASSERT_EQ(rec.pages.size(), 1u);
    const RecordedPage& page = rec.pages[0];
    std::map<std::string, const RecordedItem*> memo;
    for (const RecordedItem* t : page.texts())
        if (t->source.fieldName == "Brieftext") memo[t->text] = t;
    // Paragraph breaks print as a blank at the line's end.
    ASSERT_TRUE(memo.count("Mitte ") && memo.count("Rechts ") && memo.count("Links")) << page.allText();
    const RecordedItem &centre = *memo["Mitte "], &right = *memo["Rechts "], &left = *memo["Links"];
    EXPECT_EQ(centre.font.face(), "Courier New");
    EXPECT_EQ(right.font.face(), "Arial");
    EXPECT_EQ(centre.color, 0x000000FFu);
    EXPECT_LT(centre.font.height, right.font.height);  // 14 pt above 8 pt (heights are negative)
    EXPECT_EQ(left.x1, left.fieldX);
    EXPECT_GT(centre.x1, left.x1);
    EXPECT_GT(right.x1, centre.x1);
    EXPECT_GT(right.y1, centre.y1);
    EXPECT_GT(left.y1, right.y1);
}

TEST_F(Job, SpoolIsPrivateAndGoesWithTheJob)
{
    int before = OpenSpoolCount();
    HFORM second = FormInit(nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Title, "Standard Formular");
    EXPECT_EQ(FormPrintHeader(second), 0);  // no header bound
    EXPECT_EQ(OpenSpoolCount(), before + 1);
    FormExit(second);
    EXPECT_EQ(OpenSpoolCount(), before);
    EXPECT_EQ(FormExit(nullptr), 0);
    EXPECT_EQ(FormPrint(nullptr), 0);
}

TEST(Spool, RecordLongerThanTheFileEndsTheReplay)
{
    HFORM form = FormInit(nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->SpoolData);
    // A line record whose head claims 4 GB, in a spool of a few bytes (the
    // replay writes the records not yet in the file first).
    const std::uint8_t head[6] = {SPOOL_LINE, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    SpoolBytes& pending = form->SpoolData->page;
    pending.append(head, sizeof head);
    pending.append(reinterpret_cast<const std::uint8_t*>("12345678"), 8);
    form->PageIndex = 0;
    RecordingPainter painter;
    // Address space for what the process uses now and 1 GB more: asking
    // for the claimed 4 GB fails instead of passing unnoticed.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit tight{static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ul << 30), saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    BOOL replayed = -1;
    EXPECT_NO_THROW(replayed = ReplayPage(form, painter));
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(replayed, 0);
    FormExit(form);
}

TEST(StandardMetrics, HugeFontHeightsGiveWidthsWithoutOverflow)
{
    qvx::LogFont font;
    font.weight = 700;
    for (int height : {2000000000, -2000000000, INT_MIN}) {
        SCOPED_TRACE(height);
        font.height = height;
        EXPECT_GE(StandardMetrics::charWidth(font), 1200000000);
        EXPECT_EQ(StandardMetrics::textWidth(font, "ab\tc"), INT_MAX);
        FontMetrics m = StandardMetrics::metrics(font);
        EXPECT_GT(m.ascent, 0);
        EXPECT_GT(m.descent, 0);
    }
}

TEST(Attributes, StoreByJobAndName)
{
    HFORM a = reinterpret_cast<HFORM>(0x1000), b = reinterpret_cast<HFORM>(0x2000);
    char buffer[16];
    EXPECT_EQ(SetAttribute(a, "line:name", "NL"), -1);
    EXPECT_EQ(GetAttribute(a, "LINE:NAME", buffer, 2), -1);
    EXPECT_STREQ(buffer, "NL");
    EXPECT_EQ(SetAttribute(a, "Line:Name", "ABC"), -1);
    EXPECT_EQ(GetAttribute(a, "Line:Name", buffer, 2), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetAttribute(b, "Line:Name", buffer, 10), 0);
    EXPECT_EQ(SetAttribute(nullptr, "Line:Name", "x"), 0);
    EXPECT_EQ(SetAttribute(nullptr, "help:filename", "hilfe.chm"), -1);
    EXPECT_EQ(GetAttribute(nullptr, "Help:FileName", buffer, 9), 0);  // needs room for 9 + 1
    EXPECT_EQ(GetAttribute(nullptr, "Help:FileName", buffer, 10), -1);
    EXPECT_STREQ(buffer, "hilfe.chm");
    int length = 0;
    EXPECT_EQ(GetAttributeLength(a, "Line:Name", &length), 1);
    EXPECT_EQ(length, 3);
    RemoveAttributes(a);
    EXPECT_EQ(GetAttribute(a, "Line:Name", buffer, 10), 0);
}

namespace {

// A record of the fields (laid out as table 90) made from its written
// definition; null when it cannot be made.
tagWUXRECORD* RecordOfFields(std::vector<qvx::dict::FieldDef>& fields, const char* name)
{
    qvx::dict::Definition def;
    def.fields = fields;
    std::uint32_t end = qvx::dict::LayoutFields(def.fields, 90, 0, 0);
    def.recordLength = static_cast<std::uint16_t>(qvx::dict::RecordLengthFor(def.fields, end));
    fields = def.fields;
    std::vector<std::uint8_t> bytes;
    if (!qvx::dict::WriteDefinition(def, bytes, nullptr)) return nullptr;
    return CreateRecordIndirect(nullptr, name, bytes.data(), bytes.size());
}

// The field record of a visible data field that names a record field.
Bytes DataFieldNamed(const char* name, int type)
{
    Bytes field(kOpenRecordSize, 0);
    putU32(field, open::RecordSize, static_cast<std::uint32_t>(field.size()));
    putU32(field, open::Kind, kDataField);
    putU32(field, open::Visible, 1);
    putU32(field, open::FieldId, 9000);
    putU32(field, open::DataType, static_cast<std::uint32_t>(type));
    std::memcpy(field.data() + open::FieldName, name, std::strlen(name));
    return field;
}

}  // namespace

// An amount is converted before it is formatted: from the source currency
// to the print currency, or to the complement currency when the field's
// number format byte 7 is set; equal or unset currencies leave it as stored.
TEST(FieldValues, AmountsAreConvertedBeforeFormatting)
{
    using namespace qvx::dict;
    const qvx::CurrencyList before = qvx::currencyList();
    const double rates[] = {1.0, 2.0, 0.5};
    ASSERT_TRUE(Currency::SetCurrencies(3, rates, nullptr, 0, 0));
    FieldDef amount;
    amount.name = "Betrag";
    amount.type = ftMoney;
    amount.count = 1;
    amount.size = static_cast<std::uint16_t>(ElementSize(ftMoney));
    std::vector<FieldDef> fields = {amount};
    tagWUXRECORD* record = RecordOfFields(fields, "Betrag");
    ASSERT_NE(record, nullptr);
    const tagCY stored = Currency(100).Cy();
    SetFieldValue(record, fields[0].id, &stored);

    const struct {
        int source, print, complement;
        bool toComplement;
        const char* expected;
    } cases[] = {
        {0, 1, 2, false, "200,00"}, {0, 1, 2, true, "50,00"},   {1, 1, 2, false, "100,00"},
        {-1, 1, 2, false, "100,00"}, {0, -1, 2, false, "100,00"}, {0, 1, -1, true, "100,00"},
    };
    for (const auto& c : cases) {
        tagFORMSTRUCT form;
        form.SourceCurrency = c.source;
        form.PrintCurrency = c.print;
        form.ComplementCurrency = c.complement;
        Bytes field = DataFieldNamed("Betrag", QVT_CURRENCY);
        field[open::NumberFormat + 7] = c.toComplement ? 1 : 0;
        std::string value;
        bool memo = true;
        ASSERT_TRUE(GetFormFieldValue(&form, FieldRec(field.data()), record, value, memo, 1));
        EXPECT_EQ(value, c.expected) << c.source << " " << c.print << " " << c.complement << " " << c.toComplement;
    }
    DestroyRecord(record);
    std::vector<const char*> codes;
    for (const std::string& code : before.codes) codes.push_back(code.c_str());
    Currency::SetCurrencies(static_cast<int>(before.rates.size()), before.rates.data(),
                            codes.empty() ? nullptr : codes.data(), before.reference, before.counter);
}

// A data field names a record field, or one element of a vector as
// "<name>#<n>"; any other spelling of the element finds nothing.
TEST(FieldValues, DataFieldFindsVectorElementsByName)
{
    using namespace qvx::dict;
    FieldDef values;
    values.name = "Werte";
    values.type = ftLong;
    values.count = 12;
    values.size = static_cast<std::uint16_t>(ElementSize(ftLong) * 12);
    FieldDef number;
    number.name = "Werte#1";  // a plain field spelled like an element of the vector before it
    number.type = ftLong;
    number.count = 1;
    number.size = static_cast<std::uint16_t>(ElementSize(ftLong));
    std::vector<FieldDef> fields = {values, number};
    tagWUXRECORD* record = RecordOfFields(fields, "Werte");
    ASSERT_NE(record, nullptr);
    for (int e = 0; e < 12; ++e) {
        LONG v = 100 + e;
        SetVectorFieldValue(record, fields[0].id, e, &v);
    }
    LONG own = 7;
    SetFieldSzValue(record, "Werte#1", &own);

    tagFORMSTRUCT form;
    const struct {
        const char* name;
        const char* value;  // null: no value
    } cases[] = {{"Werte#0", "100"}, {"Werte#1", "101"},  {"Werte#11", "111"}, {"Werte#12", nullptr},
                 {"Werte#01", nullptr}, {"Werte#", nullptr}, {"Werte#-1", nullptr}, {"Werte", nullptr},
                 {"Werte#1x", nullptr}, {"Wert#1", nullptr}};
    for (const auto& c : cases) {
        Bytes field = DataFieldNamed(c.name, ftLong);
        std::string value;
        bool memo = true;
        const bool found = GetFormFieldValue(&form, FieldRec(field.data()), record, value, memo, 1);
        EXPECT_EQ(found, c.value != nullptr) << c.name;
        if (c.value) {
            EXPECT_EQ(value, c.value) << c.name;
        }
        EXPECT_FALSE(memo) << c.name;
    }
    DestroyRecord(record);
}
