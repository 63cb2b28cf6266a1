// The XML request interface of the HTML pages: system items, preferences,
// the state answered for each kind of request, escaping, and the record set
// over the article statistics with its chart (the record sets over the
// ledger's open items are tested with the ledger's tables, in KtFibu).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/xml_recordsets.h"
#include "KtUtils/xml_request.h"
#include "controls/qt/control_widgets.h"
#include "db/db.h"
#include "ids/KtUtilsTest.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using ktutils::testing::KtUtilsTest;
namespace t = ids::KtUtilsTest;

// The charts are drawn by the control library's Qt services.
const bool kQtControls = qvx::testing::OnQtStart([] { qvx::InstallQtControls(); });

// The fixed start of an answer to a request of version 1.0, up to the opened state element. Tests
// append the state and the rest. Answers to requests with another version or none cannot use it,
// because the version is taken from the request.
constexpr char kHead[] = "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>";

class XmlRequest : public KtUtilsTest {
protected:
    // Runs before each test. The base fixture goes first, since company() and window() below come
    // from it. The records that table() returns are dropped at once; only the tables are wanted
    // here.
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        // The pages lie below the application folder; the articles and
        // their statistics (a stand-in table) exist, empty.
        company().frame().app_folder = company().folder() + "/programm";
        for (const char* name : {"*sArtikel", "*ArtStat"}) table(name);
    }
    // Expects the return value 1, which means that an answer was written, not that the request
    // succeeded: request_fail answers come through here as well.
    std::string ask(const std::string& request)
    {
        HWND w = window();
        // Preset so that a call that leaves the answer untouched shows up as "old" in the
        // comparison.
        std::string response = "old";
        EXPECT_EQ(QVXCOMEventProc(&w, request, &response), 1) << request;
        return response;
    }
    // Type and value go into the request as they are, so a caller with special characters must
    // pass them already escaped, as ValuesAreEscaped does. For a preference, an empty value reads
    // the setting and any other value sets it.
    std::string system(const std::string& type, const std::string& value = "")
    {
        return ask("<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"" + type + "\">" + value + "</SYSTEM></REQUEST>");
    }
    std::string recordSet(const std::string& type)
    {
        return ask("<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"" + type + "\"></RECORDSET></REQUEST>");
    }
    // The folder in which the charts of the record sets are looked up. The name is appended
    // without a separator, so the page path has to end with one.
    std::string imageFolder()
    {
        char pages[260] = {};
        GetPagePath(window(), pages, sizeof pages);
        return std::string(pages) + "images/";
    }
    // A row of a table of the company (the test library's stand-in, or the
    // suite's dictionary).
    qvx::RecordPtr table(const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtUtilsTest"), name, 1));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value. A caller may therefore still receive an empty pointer after the
        // failure was reported.
        EXPECT_TRUE(r) << name;
        return r;
    }
    // Tests the two bytes that start a JPEG file and the two that end it, so a chart that was only
    // partly written fails. A file that is missing or cannot be read gives no bytes and thus
    // false.
    static bool isJpeg(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.size() > 4 && bytes.compare(0, 2, "\xFF\xD8") == 0 &&
               bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0;
    }
};

TEST_F(XmlRequest, CountryOfAGermanCompany)
{
    EXPECT_EQ(ask("<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Country\"></SYSTEM></REQUEST>"),
              "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_ok</STATE>"
              "<SYSTEM TYPE=\"Country\">49</SYSTEM></RESPONSE>");
    // The type is compared without regard to case, but the answer repeats it in the spelling of
    // the request.
    EXPECT_EQ(system("cOUNTRY"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"cOUNTRY\">49</SYSTEM></RESPONSE>");
}

TEST_F(XmlRequest, SystemItems)
{
    // The revision comes back as the last part of the VERSION answer below, 5.10.17.
    RegistrySetValue(window(), "Profile", "Revision", "17", QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "UpdateURL", "https://update.example/kontora", QVT_TEXT, 1);
    company().frame().product_name = "Velka Kontora";
    company().frame().variant_code = "9510";
    struct Case {
        std::string type, value, answer;
    };
    // Date and Rights return the text they were sent. An unknown name after "Preference:" is still
    // answered with request_ok and an empty value, even when the request tries to set it.
    const Case cases[] = {
        {"Mandant", "", "MUSTER"},  {"ProductName", "", "Velka Kontora"},
        {"VERSION", "", "5.10.17"}, {"UpdateURL", "", "https://update.example/kontora"},
        {"Currency", "", "EUR"},    {"Date", "13.12.2026", "13.12.2026"},
        {"Rights", "x", "x"},       {"Preference:Unbekannt", "1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(system(c.type, c.value), std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"" + c.type + "\">" +
                                               c.answer + "</SYSTEM></RESPONSE>")
            << c.type;
    // A type that is not known, the bare word "Preference" and a shortened prefix all fail. The
    // answer then ends right after the state, without a SYSTEM element.
    for (const char* unknown : {"Nichts", "Preference", "Pref:HotNews"})
        EXPECT_EQ(system(unknown), std::string(kHead) + "request_fail</STATE></RESPONSE>") << unknown;
}

TEST_F(XmlRequest, ValuesAreEscaped)
{
    // The page gets text, never markup: the element's own text and the
    // type come back escaped.
    EXPECT_EQ(system("Date", "&lt;script&gt;a&amp;b"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Date\">&lt;script&gt;a&amp;b</SYSTEM></RESPONSE>");
    // The type is answered inside an attribute, so its quotation mark must be escaped too;
    // unescaped it would end the attribute early and the rest would become markup.
    EXPECT_EQ(
        ask("<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:&quot;&gt;&lt;x\"></SYSTEM></REQUEST>"),
        std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Preference:&quot;&gt;&lt;x\"></SYSTEM></RESPONSE>");
    // Characters outside ASCII pass through unchanged and are not turned into references.
    EXPECT_EQ(system("Rights", "Ä €"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Rights\">Ä €</SYSTEM></RESPONSE>");
}

TEST_F(XmlRequest, StateAndVersionByRequest)
{
    struct Case {
        const char* request;
        const char* response;
    };
    // The answer carries the version of the request with one digit after the point: 2.25 gives
    // 2.2. A missing version, or one with trailing characters such as 1.0a, gives 0.0 but does not
    // fail the request by itself: the second case still gets its country. A request without any
    // item fails whatever its version.
    const Case cases[] = {
        {"<REQUEST VERSION=\"1.0\"></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_fail</STATE></RESPONSE>"},
        {"<REQUEST><SYSTEM TYPE=\"Country\"/></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"0.0\"><STATE>request_ok</STATE><SYSTEM "
         "TYPE=\"Country\">49</SYSTEM></RESPONSE>"},
        {"<REQUEST VERSION=\"1.0a\"></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"0.0\"><STATE>request_fail</STATE></RESPONSE>"},
        {"<REQUEST VERSION=\"2.25\"></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"2.2\"><STATE>request_fail</STATE></RESPONSE>"},
        // An attribute on an element that may not carry it fails every answer.
        {"<REQUEST VERSION=\"1.0\" TYPE=\"x\"><SYSTEM TYPE=\"Country\"/></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_fail</STATE></RESPONSE>"},
        {"<REQUEST VERSION=\"1.0\"><URL NAVIGATE=\"Y\">start.htm</URL></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_fail</STATE></RESPONSE>"},
        {"<REQUEST VERSION=\"1.0\"><URL HELP=\"vielleicht\"/><SYSTEM TYPE=\"Country\"/></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_fail</STATE></RESPONSE>"},
        // Record-set names compare with regard to case.
        {"<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"kundenums\"></RECORDSET></REQUEST>",
         "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_fail</STATE></RESPONSE>"},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(c.request), c.response) << c.request;
}

// The return value 0 is for calls that get no answer at all: a malformed request or a missing
// window or target. A well-formed request that cannot be served returns 1 with the state
// request_fail.
TEST_F(XmlRequest, RefusedCalls)
{
    HWND w = window();
    HWND none = nullptr;
    std::string response = "old";
    // The end tag is cut off. The old answer is cleared, so a caller cannot take it for the new
    // one.
    EXPECT_EQ(QVXCOMEventProc(&w, "<REQUEST><SYSTEM TYPE=\"Country\"/></REQUES", &response), 0);
    EXPECT_EQ(response, "");
    // The window is passed by address, so both a null address and a null handle behind it have to
    // be refused.
    EXPECT_EQ(QVXCOMEventProc(nullptr, "<REQUEST/>", &response), 0);
    EXPECT_EQ(QVXCOMEventProc(&none, "<REQUEST/>", &response), 0);
    EXPECT_EQ(QVXCOMEventProc(&w, "<REQUEST/>", nullptr), 0);
    // An empty request has no events and is answered as failed.
    EXPECT_EQ(QVXCOMEventProc(&w, "", &response), 1);
    EXPECT_EQ(response, "<?xml version=\"1.0\"?><RESPONSE VERSION=\"0.0\"><STATE>request_fail</STATE></RESPONSE>");
}

TEST_F(XmlRequest, Preferences)
{
    const auto answer = [](const char* type, const char* value) {
        return std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"" + type + "\">" + value + "</SYSTEM></RESPONSE>";
    };
    EXPECT_EQ(system("Preference:HotNews"), answer("Preference:HotNews", "TRUE"));  // 1 when never set
    // The set value is answered at once in its normal form, "nein" as FALSE. The next line reads
    // it back under another spelling, which shows that the name is found without regard to case.
    EXPECT_EQ(system("Preference:HotNews", "nein"), answer("Preference:HotNews", "FALSE"));
    EXPECT_EQ(system("PREFERENCE:hotnews"), answer("PREFERENCE:hotnews", "FALSE"));
    EXPECT_EQ(system("Preference:HotNews", "true"), answer("Preference:HotNews", "TRUE"));

    std::int32_t stored = 0;
    EXPECT_EQ(ktutils::MonateFaellig(window()), 1);
    // Has to come before the request below: MonateFaellig() only returns the default 1, whereas
    // asking for the preference through a request also stores it.
    EXPECT_FALSE(RegistryGetValue(window(), "Profile", "MonateFaellig", &stored, QVT_LONG, 0)) << "reading sets nothing";
    EXPECT_EQ(system("Preference:MonthsFaellig"), answer("Preference:MonthsFaellig", "1"));
    EXPECT_TRUE(RegistryGetValue(window(), "Profile", "MonateFaellig", &stored, QVT_LONG, 0));
    EXPECT_EQ(stored, 1);
    // Only the leading number counts, so "14 Monate" stores 14. The smallest value is 1, which is
    // what 0 and -5 become further down.
    EXPECT_EQ(system("Preference:MonthsFaellig", "14 Monate"), answer("Preference:MonthsFaellig", "14"));
    EXPECT_EQ(ktutils::MonateFaellig(window()), 14);
    EXPECT_EQ(system("Preference:MonthsFaellig", "0"), answer("Preference:MonthsFaellig", "1"));
    EXPECT_EQ(system("Preference:MonthsFaellig", "-5"), answer("Preference:MonthsFaellig", "1"));
}

TEST(XmlRecordSets, MonthsBefore)
{
    struct Case {
        tagKDATE date;
        long months;
        tagKDATE start;
    };
    // 14 months before 15.3.2002 cross the turn of the year to 15.1.2001. February 2002 has 28
    // days, so its 31st day is 3 March. 100000 months are more than 8333 years, which would lead
    // to before year 1, so the result stops at 1.1.1.
    const Case cases[] = {
        {{15, 3, 2002}, 14, {15, 1, 2001}}, {{15, 1, 2002}, 1, {15, 12, 2001}},
        {{15, 3, 2002}, 12, {15, 3, 2001}}, {{31, 3, 2002}, 1, {3, 3, 2002}},  // 31 February runs into March
        {{15, 3, 2002}, 100000, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const tagKDATE s = ktutils::MonthsBefore(c.date, c.months);
        EXPECT_EQ(DateCmp(&s, &c.start), 0) << c.months << " -> " << int(s.day) << "." << int(s.month) << "." << s.year;
    }
    // Amounts are whole ten-thousandths: 12345678 is 1234.5678 and is rounded to 1234.57, and -500
    // is -0.05, keeping its sign and the leading zero.
    EXPECT_EQ(ktutils::XmlAmount(12345678), "1234.57");
    EXPECT_EQ(ktutils::XmlAmount(-500), "-0.05");
}

TEST_F(XmlRequest, ArticleTurnover)
{
    qvx::RecordPtr article = table("*sArtikel");
    // The angle brackets in the number show that column values of a record set are escaped as
    // well.
    SetFieldValue(article.get(), ids::KtrWin::ArtNr, "A<1>");
    SetFieldValue(article.get(), ids::KtrWin::ArtName1, "Schraube");
    ASSERT_TRUE(dbStore(article.get(), 0));
    qvx::RecordPtr stat = table("*ArtStat");
    // The older year is stored first, but the answer is expected to begin with 2026 and go on with
    // another record, so the order does not come from the order of storing.
    for (std::int32_t year : {2025, 2026}) {
        SetFieldValue(stat.get(), ids::KtrWin::ArtStatNr, "A<1>");
        SetFieldValue(stat.get(), ids::KtrWin::ArtStatJahr, &year);
        // In ten-thousandths: a plan of 1000000 is answered as 100.00 and a turnover of 2500000 as
        // 250.00.
        const tagCY plan{1000000}, turnover{year == 2026 ? 2500000LL : 500000LL};
        SetFieldValue(stat.get(), ids::KtrWin::ArtStatPlanUmsatz, &plan);
        SetFieldValue(stat.get(), ids::KtrWin::ArtStatUmsatz, &turnover);
        ASSERT_TRUE(dbStore(stat.get(), 0));
    }
    const std::string response = recordSet("ArtUms");
    EXPECT_NE(response.find("<RECORD><COLUMN NAME=\"Artikelnummer\" VALUE=\"A&lt;1&gt;\"/><COLUMN NAME=\"Artikelname\" "
                            "VALUE=\"Schraube\"/><COLUMN NAME=\"Jahr\" VALUE=\"2026\"/><COLUMN NAME=\"Plansumme\" "
                            "VALUE=\"100.00\"/><COLUMN NAME=\"Gesamtsumme\" VALUE=\"250.00\"/></RECORD><RECORD>"),
              std::string::npos)
        << response;
    // The chart is a side effect of the request above and carries the name of the record set.
    EXPECT_TRUE(isJpeg(imageFolder() + "ArtUms.jpg"));
}

}  // namespace
