// The XML request interface of the HTML pages: system items, preferences,
// the state answered for each kind of request, escaping, and the record sets
// over open items and article statistics with their charts.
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

constexpr char kHead[] = "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>";

class XmlRequest : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        // The pages lie below the application folder; the stand-in tables
        // of the ledger and the articles exist, empty.
        company().frame().app_folder = company().folder() + "/programm";
        for (const char* name : {"*bOpoMain", "*sPersKto", "*sArtikel", "*ArtStat"}) table(name);
    }
    std::string ask(const std::string& request)
    {
        HWND w = window();
        std::string response = "old";
        EXPECT_EQ(QVXCOMEventProc(&w, request, &response), 1) << request;
        return response;
    }
    std::string system(const std::string& type, const std::string& value = "")
    {
        return ask("<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"" + type + "\">" + value + "</SYSTEM></REQUEST>");
    }
    std::string recordSet(const std::string& type)
    {
        return ask("<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"" + type + "\"></RECORDSET></REQUEST>");
    }
    std::string imageFolder()
    {
        char pages[260] = {};
        GetPagePath(window(), pages, sizeof pages);
        return std::string(pages) + "images/";
    }
    // A row of a stand-in table of the test library.
    qvx::RecordPtr table(const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtUtilsTest"), name, 1));
        EXPECT_TRUE(r) << name;
        return r;
    }
    void person(const char* number, const char* name, char kind)
    {
        qvx::RecordPtr r = table("*sPersKto");
        SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, number);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoKurzbez, name);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoArt, &kind);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    void openItem(const char* account, const char* number, long long cents, int daysDue, bool settled = false)
    {
        qvx::RecordPtr r = table("*bOpoMain");
        SetFieldValue(r.get(), t::OpMainKonto, account);
        SetFieldValue(r.get(), t::OpMainNummer, number);
        const tagCY amount{cents * 100};
        SetFieldValue(r.get(), t::OpMainBruttoBetrag, &amount);
        SetFieldValue(r.get(), t::OpMainBuchBruttoSumme, &amount);
        SetFieldValue(r.get(), t::OpMainRestBetrag, &amount);
        tagKDATE due{};
        GetCurDate(&due);
        JulianToDate(&due, DateToJulian(&due) - daysDue);
        SetFieldValue(r.get(), t::OpMainFaelligDatum, &due);
        const std::int32_t flag = settled ? 1 : 0;
        SetFieldValue(r.get(), t::OpMainAusgleich, &flag);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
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
    EXPECT_EQ(system("cOUNTRY"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"cOUNTRY\">49</SYSTEM></RESPONSE>");
}

TEST_F(XmlRequest, SystemItems)
{
    RegistrySetValue(window(), "Profile", "Revision", "17", QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "UpdateURL", "https://update.example/kontora", QVT_TEXT, 1);
    company().frame().product_name = "Velka Kontora";
    company().frame().variant_code = "9510";
    struct Case {
        std::string type, value, answer;
    };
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
    for (const char* unknown : {"Nichts", "Preference", "Pref:HotNews"})
        EXPECT_EQ(system(unknown), std::string(kHead) + "request_fail</STATE></RESPONSE>") << unknown;
}

TEST_F(XmlRequest, ValuesAreEscaped)
{
    // The page gets text, never markup: the element's own text and the
    // type come back escaped.
    EXPECT_EQ(system("Date", "&lt;script&gt;a&amp;b"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Date\">&lt;script&gt;a&amp;b</SYSTEM></RESPONSE>");
    EXPECT_EQ(
        ask("<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:&quot;&gt;&lt;x\"></SYSTEM></REQUEST>"),
        std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Preference:&quot;&gt;&lt;x\"></SYSTEM></RESPONSE>");
    EXPECT_EQ(system("Rights", "Ä €"),
              std::string(kHead) + "request_ok</STATE><SYSTEM TYPE=\"Rights\">Ä €</SYSTEM></RESPONSE>");
}

TEST_F(XmlRequest, StateAndVersionByRequest)
{
    struct Case {
        const char* request;
        const char* response;
    };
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

TEST_F(XmlRequest, RefusedCalls)
{
    HWND w = window();
    HWND none = nullptr;
    std::string response = "old";
    EXPECT_EQ(QVXCOMEventProc(&w, "<REQUEST><SYSTEM TYPE=\"Country\"/></REQUES", &response), 0);
    EXPECT_EQ(response, "");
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
    EXPECT_EQ(system("Preference:HotNews", "nein"), answer("Preference:HotNews", "FALSE"));
    EXPECT_EQ(system("PREFERENCE:hotnews"), answer("PREFERENCE:hotnews", "FALSE"));
    EXPECT_EQ(system("Preference:HotNews", "true"), answer("Preference:HotNews", "TRUE"));

    std::int32_t stored = 0;
    EXPECT_EQ(ktutils::MonateFaellig(window()), 1);
    EXPECT_FALSE(RegistryGetValue(window(), "Profile", "MonateFaellig", &stored, QVT_LONG, 0)) << "reading sets nothing";
    EXPECT_EQ(system("Preference:MonthsFaellig"), answer("Preference:MonthsFaellig", "1"));
    EXPECT_TRUE(RegistryGetValue(window(), "Profile", "MonateFaellig", &stored, QVT_LONG, 0));
    EXPECT_EQ(stored, 1);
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
    const Case cases[] = {
        {{15, 3, 2002}, 14, {15, 1, 2001}}, {{15, 1, 2002}, 1, {15, 12, 2001}},
        {{15, 3, 2002}, 12, {15, 3, 2001}}, {{31, 3, 2002}, 1, {3, 3, 2002}},  // 31 February runs into March
        {{15, 3, 2002}, 100000, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const tagKDATE s = ktutils::MonthsBefore(c.date, c.months);
        EXPECT_EQ(DateCmp(&s, &c.start), 0) << c.months << " -> " << int(s.day) << "." << int(s.month) << "." << s.year;
    }
    EXPECT_EQ(ktutils::XmlAmount(12345678), "1234.57");
    EXPECT_EQ(ktutils::XmlAmount(-500), "-0.05");
}

TEST_F(XmlRequest, CustomerTurnoverHasAtMostFiveRowsEscapedAndAChart)
{
    const std::string chart = imageFolder() + "KundenUms.jpg";
    std::filesystem::remove(chart);
    EXPECT_EQ(recordSet("KundenUms"),
              std::string(kHead) +
                  "request_ok</STATE><RECORDSET TYPE=\"KundenUms\"><SCHEMA><FIELD NAME=\"Kundennummer\" TYPE=\"BSTR\"/>"
                  "<FIELD NAME=\"Kundenname\" TYPE=\"BSTR\"/><FIELD NAME=\"Summe\" TYPE=\"BSTR\"/></SCHEMA></RECORDSET>"
                  "</RESPONSE>");
    EXPECT_TRUE(isJpeg(chart)) << "an empty chart is written too";

    const char* const names[] = {"Müller & Söhne", "<b>Bauer</b>", "Christ", "Dorn", "Eck", "Fuchs"};
    for (int i = 0; i < 6; ++i) {
        const std::string number = "D1000" + std::to_string(i);
        person(number.c_str(), names[i], 'D');
        openItem(number.c_str(), ("R" + std::to_string(i)).c_str(), 10000 * (i + 1), 5);
    }
    person("K70000", "Lieferant", 'K');
    openItem("K70000", "E1", 99999999, 5);  // a supplier is no customer
    openItem("D10000", "R9", 50, 5);
    const std::string response = recordSet("KundenUms");
    EXPECT_NE(response.find("<RECORD><COLUMN NAME=\"Kundennummer\" VALUE=\"D10005\"/><COLUMN NAME=\"Kundenname\" "
                            "VALUE=\"Fuchs\"/><COLUMN NAME=\"Summe\" VALUE=\"600.00\"/></RECORD>"),
              std::string::npos)
        << response;
    EXPECT_NE(response.find("VALUE=\"&lt;b&gt;Bauer&lt;/b&gt;\""), std::string::npos) << response;
    EXPECT_EQ(response.find("Müller"), std::string::npos) << "the sixth customer is cut: " << response;
    EXPECT_EQ(response.find("K70000"), std::string::npos);
    std::size_t rows = 0;
    for (std::size_t at = response.find("<RECORD>"); at != std::string::npos; at = response.find("<RECORD>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 5u);
    EXPECT_TRUE(isJpeg(chart));
    std::filesystem::copy_file(chart, picturePath("KundenUms.jpg"), std::filesystem::copy_options::overwrite_existing);
}

TEST_F(XmlRequest, SupplierTurnoverAndArticles)
{
    person("K70000", "Lieferant & Co", 'K');
    openItem("K70000", "E1", 12345, 5);
    std::string response = recordSet("LiefUms");
    EXPECT_NE(response.find("<RECORDSET VERSION=\"1.0\"><SCHEMA><FIELD NAME=\"Lieferantennummer\""), std::string::npos);
    EXPECT_NE(response.find("VALUE=\"Lieferant &amp; Co\"/><COLUMN NAME=\"Summe\" VALUE=\"123.45\"/>"),
              std::string::npos)
        << response;

    qvx::RecordPtr article = table("*sArtikel");
    SetFieldValue(article.get(), t::ArtNr, "A<1>");
    SetFieldValue(article.get(), t::ArtName1, "Schraube");
    ASSERT_TRUE(dbStore(article.get(), 0));
    qvx::RecordPtr stat = table("*ArtStat");
    for (std::int32_t year : {2025, 2026}) {
        SetFieldValue(stat.get(), t::ArtStatNr, "A<1>");
        SetFieldValue(stat.get(), t::ArtStatJahr, &year);
        const tagCY plan{1000000}, turnover{year == 2026 ? 2500000LL : 500000LL};
        SetFieldValue(stat.get(), t::ArtStatPlanUmsatz, &plan);
        SetFieldValue(stat.get(), t::ArtStatUmsatz, &turnover);
        ASSERT_TRUE(dbStore(stat.get(), 0));
    }
    response = recordSet("ArtUms");
    EXPECT_NE(response.find("<RECORD><COLUMN NAME=\"Artikelnummer\" VALUE=\"A&lt;1&gt;\"/><COLUMN NAME=\"Artikelname\" "
                            "VALUE=\"Schraube\"/><COLUMN NAME=\"Jahr\" VALUE=\"2026\"/><COLUMN NAME=\"Plansumme\" "
                            "VALUE=\"100.00\"/><COLUMN NAME=\"Gesamtsumme\" VALUE=\"250.00\"/></RECORD><RECORD>"),
              std::string::npos)
        << response;
    EXPECT_TRUE(isJpeg(imageFolder() + "ArtUms.jpg"));
}

TEST_F(XmlRequest, DueItemsAndAgeing)
{
    const std::int32_t months = 1;
    RegistrySetValue(window(), "Profile", "MonateFaellig", &months, QVT_LONG, 0);
    openItem("K70000", "E5", 100, 5);
    openItem("K70000", "E2", 200, 2);
    openItem("K70000", "E40", 300, 40);      // due before the month
    openItem("K70000", "E3", 400, 3, true);  // settled
    openItem("D10000", "R1", 500, 1);        // a customer's
    openItem("K70001", "E9", 600, -3);       // not yet due
    std::string response = recordSet("OPFaellig");
    EXPECT_NE(response.find("</SCHEMA><RECORD><COLUMN NAME=\"Personennummer\" VALUE=\"K70000\"/><COLUMN "
                            "NAME=\"OPNummer\" VALUE=\"E2\"/><COLUMN NAME=\"Bruttobetrag\" VALUE=\"2.00\"/><COLUMN "
                            "NAME=\"Restbetrag\" VALUE=\"2.00\"/><COLUMN NAME=\"Faellig seit\" VALUE=\"2\"/></RECORD>"
                            "<RECORD>"),
              std::string::npos)
        << response;
    EXPECT_NE(response.find("VALUE=\"E5\""), std::string::npos);
    for (const char* absent : {"E40", "E3", "R1", "E9"}) EXPECT_EQ(response.find(absent), std::string::npos) << absent;

    openItem("K70000", "E15", 1, 15);
    openItem("K70000", "E25", 1, 25);
    response = recordSet("OPAnalyseK");
    EXPECT_NE(
        response.find("<RECORD><COLUMN NAME=\"Name\" VALUE=\"bis 10 Tage fällig\"/><COLUMN NAME=\"Anzahl\" "
                      "VALUE=\"2\"/></RECORD><RECORD><COLUMN NAME=\"Name\" VALUE=\"11 bis 20 Tage fällig\"/><COLUMN "
                      "NAME=\"Anzahl\" VALUE=\"1\"/></RECORD><RECORD><COLUMN NAME=\"Name\" VALUE=\"21 bis 30 Tage "
                      "fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"1\"/></RECORD><RECORD><COLUMN NAME=\"Name\" "
                      "VALUE=\"mehr als 30 Tage fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"1\"/></RECORD></RECORDSET>"),
        std::string::npos)
        << response;
    EXPECT_TRUE(isJpeg(imageFolder() + "OPAnalyseK.jpg"));
    // Four buckets also when they are empty.
    response = recordSet("OPAnalyseD");
    EXPECT_NE(response.find("VALUE=\"mehr als 30 Tage fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"0\"/>"),
              std::string::npos)
        << response;
}

}  // namespace
