/*
 * Tests the franking component against a scripted service. The fixture points the settings at a
 * test folder and installs a factory whose providers write what they are asked into one
 * FakeService and answer from it. A test therefore sets the answers first, calls generate, then
 * looks at the recorded calls, the messages and the texts drawn on a recording painter. The last
 * test goes through the form runtime instead, which makes its Stamp through the franking factory.
 * Factories, dialog and settings path are global, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrankierCom/stamp.h"
#include "StampPaint/matrix_code.h"
#include "forms/attributes.h"
#include "forms/output.h"
#include "forms/qvxform.h"
#include "forms/recording.h"
#include "forms/spool.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace qvx::frankiercom {
namespace {

using forms::RecipientField;
using forms::RecordedItem;
using forms::RecordingPainter;

// A franking code: postage 0,95 EUR, day 351 of 2026, imprint number
// 0102030405.
std::string sampleCode()
{
    // The text has two digits per byte, so byte offset n starts at digit 2n: the postage at byte
    // 40 fills digits 80 to 83. replace() takes out as many digits as it puts in, which keeps the
    // length at two digits for each of the code's bytes.
    std::string code(2 * stamp::kCodeBytes, '0');
    auto put = [&](int offset, const char* hex) { code.replace(2 * offset, std::string(hex).size(), hex); };
    put(5, "0102030405");
    put(40, "005F");   // 95 cents
    put(42, "8936");   // 35126 = day 351, year 26
    return code;
}

// The postal service of the tests: what it is asked and how it answers.
struct FakeService {
    // Each flag set to false makes one step of a request fail; a default object lets the request
    // succeed.
    bool reachable = true, ready = true, acceptAssignment = true;
    std::optional<std::string> code = sampleCode();
    int connections = 0;
    std::vector<StampAssignment> assignments;
    struct Request {
        int product;
        float price;
        double date;
        std::string street, zip;
        bool dialog;
    };
    std::vector<Request> requests;
    std::string address;
};

// Keeps no state of its own: a Stamp owns its provider, while calls and answers stay in the
// FakeService, where the test can read them. s_ is not owned and has to outlive the provider.
struct FakeProvider : FrankingProvider {
    explicit FakeProvider(FakeService* s) : s_(s) {}
    bool ready() override { return s_->ready; }
    bool assign(const StampAssignment& data) override
    {
        s_->assignments.push_back(data);
        return s_->acceptAssignment;
    }
    std::optional<std::string> requestCode(int product, float price, double date, const std::string& street,
                                           const std::string& zip, bool dialog) override
    {
        s_->requests.push_back({product, price, date, street, zip, dialog});
        return s_->code;
    }
    FakeService* s_;
};

struct StampTest : ::testing::Test {
    FakeService service;
    void SetUp() override
    {
        // First the path, then the value: configure() writes into whatever settings file is
        // current.
        SetSettingsPath((qvx::testing::TestDir("frankiercom") / "settings.ini").string());
        configure("https://frankierdienst.invalid/api");
        // The lambda keeps a pointer to the fixture, so it must not stay installed after the test;
        // TearDown removes it.
        SetFrankingProviderFactory([this](const std::string& address) -> std::unique_ptr<FrankingProvider> {
            ++service.connections;
            service.address = address;
            if (!service.reachable) return nullptr;
            return std::make_unique<FakeProvider>(&service);
        });
        HeadlessMessages().reset();
    }
    void TearDown() override
    {
        SetFrankingProviderFactory(nullptr);
        forms::SetFrankingFactory(nullptr);
        forms::SetFrankingProductDialog(nullptr);
        SetSettingsPath(std::string());
    }
    static void configure(const char* address)
    {
        RegistrySetValue(nullptr, kSettingsKey, kServiceAddressValue, address, QVT_TEXT, 1);
    }
    // Writes all five fields, so a call without name2 also clears a second name set earlier.
    static void setAddress(Stamp& s, const char* name2 = "")
    {
        s.setRecipient(RecipientField::Name1, "Müller GmbH");
        s.setRecipient(RecipientField::Name2, name2);
        s.setRecipient(RecipientField::Street, "Hauptstraße 1");
        s.setRecipient(RecipientField::Zip, "50667");
        s.setRecipient(RecipientField::City, "Köln");
    }
    static std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const auto& m : HeadlessMessages().shown()) out.push_back(m.text);
        return out;
    }
};

std::vector<std::string> textsOf(const forms::RecordedPage& page)
{
    std::vector<std::string> out;
    for (const RecordedItem* t : page.texts()) out.push_back(t->text);
    return out;
}

// Compares whole texts, not parts: " MUSTER " matches only with its blanks.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The imprint's texts on a page of its own.
std::vector<std::string> drawnTexts(Stamp& stamp)
{
    RecordingPainter rec;
    rec.beginPage(0);
    EXPECT_TRUE(stamp.draw(rec, 100, 200, 1000, 500));
    rec.endPage();
    return textsOf(rec.pages.at(0));
}

}  // namespace

TEST_F(StampTest, NewStampAndItsInstallation)
{
    Stamp stamp;
    EXPECT_TRUE(stamp.installed());
    EXPECT_TRUE(stamp.templateRun());
    EXPECT_EQ(stamp.copyCount(), 1);
    EXPECT_FALSE(stamp.failed());
    EXPECT_FALSE(stamp.isEnabled());
    EXPECT_EQ(stamp.stampCode(), "");
    // Right after creation the specimen is drawn.
    EXPECT_TRUE(contains(drawnTexts(stamp), " MUSTER "));

    RegistrySetValue(nullptr, kSettingsKey, kServiceAddressValue, nullptr, QVT_TEXT, 1);
    // A second Stamp is needed: installed() returns what was found at construction, so the one
    // above would go on saying true.
    EXPECT_FALSE(Stamp().installed());
}

// What one request to the service leaves behind, case by case.
TEST_F(StampTest, GenerateOutcomes)
{
    // result and failed tell two kinds of trouble apart. Without a working connection generate
    // returns false and failed stays false; a missing address part or a refusal returns true with
    // failed set, so a caller has to check both.
    struct Case {
        const char* name;
        bool reachable, ready, complete, accept;
        std::optional<std::string> code;
        bool result, failed;
        const char* message;  // empty: none
    } cases[] = {
        {"angenommen", true, true, true, true, sampleCode(), true, false, ""},
        {"nicht erreichbar", false, true, true, true, sampleCode(), false, false, kServiceUnreachable},
        {"nicht bereit", true, false, true, true, sampleCode(), false, false, kServiceUnreachable},
        {"ohne Postleitzahl", true, true, false, true, sampleCode(), true, true, kAddressMissing},
        {"Zuordnung abgelehnt", true, true, true, false, sampleCode(), true, true, kServiceRefused},
        {"Code abgelehnt", true, true, true, true, std::nullopt, true, true, kServiceRefused},
        {"Code verstümmelt", true, true, true, true, std::string("0A1B"), true, true, kServiceRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessMessages().reset();
        // Assigned in place, so the address the providers are given stays valid; counters and
        // lists start empty for each case.
        service = FakeService{};
        service.reachable = c.reachable;
        service.ready = c.ready;
        service.acceptAssignment = c.accept;
        service.code = c.code;
        // A new Stamp each time, since a Stamp keeps its connection and would carry it into the
        // next case.
        Stamp stamp;
        setAddress(stamp);
        if (!c.complete) stamp.setRecipient(RecipientField::Zip, "");
        // Off beforehand, so that the check below can tell a failure that turned it on from the
        // default of true. In the two unreachable cases it stays off, and the specimen is expected
        // all the same, there being no code.
        stamp.setTemplateRun(false);
        stamp.setProductText("Standardbrief");
        EXPECT_EQ(stamp.generate(1, 0.95f, 46373, true), c.result);
        EXPECT_EQ(stamp.failed(), c.failed);
        EXPECT_EQ(stamp.templateRun(), c.failed);  // a failure turns the specimen back on
        // Only a complete success leaves a code; "0A1B" is 2 bytes instead of 57 and is not kept.
        EXPECT_EQ(stamp.stampCode(), c.result && !c.failed ? sampleCode() : "");
        const std::vector<std::string> shown = messages();
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.message);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // A refused or unreachable franking never draws an imprint.
        EXPECT_EQ(contains(drawnTexts(stamp), " MUSTER "), c.failed || !c.result);
    }
}

// Pins down the text format of the address the service gets: name 1, name 2, street, then ZIP and
// city with a blank between, a broken bar after each of the four parts.
TEST_F(StampTest, AssignmentAndRequestCarryTheRecipient)
{
    Stamp stamp;
    setAddress(stamp);
    stamp.setProductText("Standardbrief 0,95");
    EXPECT_TRUE(stamp.generate(21, 0.95f, 46373, true));
    EXPECT_EQ(service.address, "https://frankierdienst.invalid/api");
    ASSERT_EQ(service.assignments.size(), 1u);
    // The empty second name keeps its place between two broken bars.
    EXPECT_EQ(service.assignments[0].address, "Müller GmbH¦¦Hauptstraße 1¦50667 Köln¦");
    EXPECT_EQ(service.assignments[0].type, "Standardbrief 0,95");
    EXPECT_EQ(service.assignments[0].assignment, "Dokument aus Kontora");
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(service.requests[0].product, 21);
    EXPECT_FLOAT_EQ(service.requests[0].price, 0.95f);
    EXPECT_EQ(service.requests[0].street, "Hauptstraße 1");
    EXPECT_EQ(service.requests[0].zip, "50667");
    EXPECT_TRUE(service.requests[0].dialog);

    // The connection is kept for the next letter.
    setAddress(stamp, "z. Hd. Frau Berg");
    EXPECT_TRUE(stamp.generate(21, 0.95f, 46373, false));
    // Two letters, two assignments, one connection: generate reuses the provider of the first
    // call.
    EXPECT_EQ(service.connections, 1);
    EXPECT_EQ(service.assignments[1].address, "Müller GmbH¦z. Hd. Frau Berg¦Hauptstraße 1¦50667 Köln¦");
}

// Takes one Stamp through its states in order, each step building on the last: specimen without a
// code, specimen with a code, imprint, specimen after a refusal.
TEST_F(StampTest, DrawnImprintFollowsTemplateModeAndCode)
{
    Stamp stamp;
    setAddress(stamp);
    std::vector<std::string> texts = drawnTexts(stamp);
    EXPECT_TRUE(contains(texts, "Müller GmbH"));
    EXPECT_TRUE(contains(texts, "50667 Köln"));
    EXPECT_FALSE(contains(texts, ""));

    // With a second name the address block has four lines.
    setAddress(stamp, "z. Hd. Frau Berg");
    EXPECT_TRUE(contains(drawnTexts(stamp), "z. Hd. Frau Berg"));

    // A bought code is drawn only once the caller leaves template mode.
    ASSERT_TRUE(stamp.generate(1, 0.95f, 46373, true));
    EXPECT_TRUE(contains(drawnTexts(stamp), " MUSTER "));
    stamp.setTemplateRun(false);
    texts = drawnTexts(stamp);
    EXPECT_FALSE(contains(texts, " MUSTER "));
    EXPECT_TRUE(contains(texts, "0,95 EUR"));
    EXPECT_TRUE(contains(texts, "17.12.26"));
    EXPECT_TRUE(contains(texts, "0102030405"));

    // After a refusal and a later purchase the specimen stays until the
    // caller switches template mode off again.
    service.code = std::nullopt;
    EXPECT_TRUE(stamp.generate(1, 0.95f, 46373, true));
    service.code = sampleCode();
    EXPECT_TRUE(stamp.generate(1, 0.95f, 46373, true));
    EXPECT_TRUE(contains(drawnTexts(stamp), " MUSTER "));
}

// The letter form with an imprint printed through the runtime: the product
// dialog buys the postage, the imprint is drawn where the form places it,
// with the address the module set; a refused franking prints nothing.
TEST_F(StampTest, LetterPrintedWithItsImprint)
{
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
    } drawnAt;
    // The job's stamp, telling where the replay asked for the imprint.
    struct PlacedStamp : Stamp {
        explicit PlacedStamp(Rect* r) : r_(r) {}
        // Notes the rectangle and then draws like the base class, so that the recorded texts are
        // those of a real imprint.
        bool draw(forms::FormPainter& p, int left, int top, int right, int bottom) override
        {
            *r_ = {left, top, right, bottom};
            return Stamp::draw(p, left, top, right, bottom);
        }
        Rect* r_;
    };
    forms::SetFrankingFactory([&drawnAt] { return std::make_unique<PlacedStamp>(&drawnAt); });
    forms::SetFrankingProductDialog(
        [](HFORM) { return forms::FrankingProduct{1, 0.95f, 46373, "Standardbrief"}; });
    // Prints one letter from start to end and returns its recorded output, or an empty vector when
    // FormPrint reports 0.
    auto print = [&](bool refuse) -> std::vector<RecordingPainter> {
        service.code = refuse ? std::nullopt : std::optional<std::string>(sampleCode());
        HFORM form = FormInitExtra(nullptr, "Test", TEST_FORM_LIBRARY, nullptr, "Anna", "Muster GmbH", nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(form, nullptr);
        EXPECT_EQ(FormOpen(form, "test.frf", "Frankierbrief", 0), 1);
        form->Preview = 0;
        SetAttribute(form, "FRANKIERCOM:Name1", "Müller GmbH");
        SetAttribute(form, "FRANKIERCOM:Street", "Hauptstraße 1");
        SetAttribute(form, "FRANKIERCOM:ZIP", "50667");
        SetAttribute(form, "FRANKIERCOM:City", "Köln");
        FormSetRecord(form, SETFIRSTHEADER, 1, nullptr);
        EXPECT_EQ(FormPrintHeader(form), 1);
        // Emptied first, so that the pages looked at below come from this run and not from an
        // earlier one.
        forms::DefaultRecordingOutput().last = RecordingPainter();
        const int printed = FormPrint(form);
        std::vector<RecordingPainter> out;
        if (printed) out.push_back(forms::DefaultRecordingOutput().last);
        FormExit(form);
        return out;
    };

    std::vector<RecordingPainter> done = print(false);
    ASSERT_EQ(done.size(), 1u);
    const forms::RecordedPage& page = done[0].pages.at(0);
    const std::vector<std::string> texts = textsOf(page);
    EXPECT_TRUE(contains(texts, "0,95 EUR"));
    EXPECT_TRUE(contains(texts, "Müller GmbH"));
    EXPECT_FALSE(contains(texts, " MUSTER "));
    // One letter costs one request: printing must not buy the postage twice.
    ASSERT_EQ(service.requests.size(), 1u);
    // The imprint stands in the picture's rectangle (70 mm wide), the
    // address from its left edge, 19 mm below its top.
    EXPECT_EQ(drawnAt.right - drawnAt.left, 827);
    const RecordedItem* name = nullptr;
    for (const RecordedItem* t : page.texts())
        if (t->text == "Müller GmbH") name = t;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x1, drawnAt.left);
    // y1 is the baseline, so taking off the font's ascent gives the top of the text line. 19 * 300
    // / 25.4 is 224.4, hence 224, just as 70 mm give 826.8 and so 827.
    EXPECT_EQ(name->y1 - done[0].metrics(name->font).ascent, drawnAt.top + 224);  // 19 mm at 300 dpi
    for (const RecordedItem& item : page.items)
        EXPECT_NE(item.type, RecordedItem::Picture);  // drawn, not a stand-in

    HeadlessMessages().reset();
    EXPECT_TRUE(print(true).empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], kServiceRefused);

    // Without a service address the letter is not printed with a specimen.
    configure("");
    HeadlessMessages().reset();
    // The service would sell the postage here, so the missing address alone keeps the letter from
    // being printed.
    EXPECT_TRUE(print(false).empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("kein Frankierdienst eingerichtet"), std::string::npos);
}

}  // namespace qvx::frankiercom
