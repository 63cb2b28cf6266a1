// The record sets of the XML request interface that read the ledger's open
// items: the customers' and suppliers' largest sums (with their charts),
// the items fallen due and their ageing, on the company's own open-item
// and person-account tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/xml_recordsets.h"
#include "KtUtils/xml_request.h"
#include "controls/jpeg_file.h"
#include "controls/qt/control_widgets.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ledger::test {
namespace {

// The charts are drawn by the control library's Qt services.
const bool kXmlOpQtControls = qvx::testing::OnQtStart([] { qvx::InstallQtControls(); });

// Stores persons and open items in the company's tables, requests one record set and compares the
// XML answer as text, together with the JPEG chart that some sets leave in the image folder. Rows
// that must be left out are stored beside those that must appear, so a lost filter shows up in the
// answer. Due dates are computed from today's date, which keeps the ages of the items the same on
// whatever day the tests run. The storing helpers and the request share the fixture's window and
// company, so a request sees what was stored before it.
class XmlOpenItemSets : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // Needs the company that the base SetUp prepares, so it comes second. The application
        // folder is put below the company's own folder, which keeps paths built from it inside the
        // fixture.
        company().frame().app_folder = company().folder() + "/programm";
    }
    // The type goes into the request unescaped, so it must be a plain name. A failed call is
    // reported with EXPECT, because ASSERT cannot be used in a function that returns a value; the
    // caller then still gets whatever response holds.
    std::string recordSet(const std::string& type)
    {
        HWND w = window();
        std::string response;
        EXPECT_EQ(QVXCOMEventProc(&w, "<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"" + type + "\"></RECORDSET></REQUEST>",
                                  &response),
                  1);
        return response;
    }
    std::string imageFolder()
    {
        char pages[260] = {};
        GetPagePath(window(), pages, sizeof pages);
        // The folder name is appended without a separator, so the page path has to end in one.
        return std::string(pages) + "images/";
    }
    // The kind is a single character passed by address: 'D' for a customer, 'K' for a supplier. A
    // failing ASSERT leaves only this helper, and the calling test runs on.
    void person(const char* number, const char* name, char kind)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, number);
        SetFieldValue(r.get(), k::PersKtoKurzbez, name);
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer));
    }
    // An item of the account, fallen due `daysDue` days ago.
    void openItem(const char* account, const char* number, long long cents, int daysDue, bool settled = false)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::OpMainKonto, account);
        SetFieldValue(r.get(), f::OpMainNummer, number);
        // tagCY counts ten-thousandths of a unit, so cents are multiplied by 100: 12345 cents
        // become 1234500, which is 123.45.
        const tagCY amount{cents * 100};
        SetFieldValue(r.get(), f::OpMainBruttoBetrag, &amount);
        SetFieldValue(r.get(), f::OpMainBuchBruttoSumme, &amount);
        // The rest equals the full amount even for a settled item, so only the settlement flag
        // below tells it from an open one.
        SetFieldValue(r.get(), f::OpMainRestBetrag, &amount);
        tagKDATE due{};
        GetCurDate(&due);
        // Going through the day number carries the subtraction across month and year ends. A
        // negative daysDue gives a future date: -3 is due in three days.
        JulianToDate(&due, DateToJulian(&due) - daysDue);
        SetFieldValue(r.get(), f::OpMainFaelligDatum, &due);
        const std::int32_t flag = settled ? 1 : 0;
        SetFieldValue(r.get(), f::OpMainAusgleich, &flag);
        ASSERT_TRUE(dbStore(r.get(), 0)) << number;
    }
    // A JPEG file that decodes to a picture.
    static bool decodesAsJpeg(const std::string& path)
    {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        return qvx::readJpegFile(path, width, height, rgb) && width > 0 && height > 0;
    }
};

TEST_F(XmlOpenItemSets, CustomerTurnoverHasAtMostFiveRowsEscapedAndAChart)
{
    const std::string chart = imageFolder() + "KundenUms.jpg";
    // Removes a chart left by an earlier request, so that the file decoded below must come from
    // this one.
    std::filesystem::remove(chart);
    EXPECT_EQ(recordSet("KundenUms"),
              "<?xml version=\"1.0\"?><RESPONSE VERSION=\"1.0\"><STATE>request_ok</STATE><RECORDSET "
              "TYPE=\"KundenUms\"><SCHEMA><FIELD NAME=\"Kundennummer\" TYPE=\"BSTR\"/><FIELD NAME=\"Kundenname\" "
              "TYPE=\"BSTR\"/><FIELD NAME=\"Summe\" TYPE=\"BSTR\"/></SCHEMA></RECORDSET></RESPONSE>");
    EXPECT_TRUE(decodesAsJpeg(chart)) << "an empty chart is written too";

    const char* const names[] = {"Müller & Söhne", "<b>Bauer</b>", "Christ", "Dorn", "Eck", "Fuchs"};
    for (int i = 0; i < 6; ++i) {
        const std::string number = "D1000" + std::to_string(i);
        person(number.c_str(), names[i], 'D');
        // The sums rise with the index, from 100.00 for D10000 to 600.00 for D10005, so the first
        // customer stored is the one to fall out of the top five.
        openItem(number.c_str(), ("R" + std::to_string(i)).c_str(), 10000 * (i + 1), 5);
    }
    person("K70000", "Lieferant", 'K');
    // At 999999.99 this would lead the list if the account kind were ignored.
    openItem("K70000", "E1", 99999999, 5);  // a supplier is no customer
    // A second item raises D10000 to only 100.50, still below the 200.00 of D10001, so it stays in
    // sixth place.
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
    // The closing bracket in the search text keeps RECORDSET from being counted as a row.
    for (std::size_t at = response.find("<RECORD>"); at != std::string::npos; at = response.find("<RECORD>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 5u);
    EXPECT_TRUE(decodesAsJpeg(chart));
    // Overwriting is allowed because copy_file would otherwise throw when an earlier run has left
    // the picture there.
    std::filesystem::copy_file(chart, PicturePath("KundenUms.jpg"), std::filesystem::copy_options::overwrite_existing);
}

TEST_F(XmlOpenItemSets, SupplierTurnover)
{
    person("K70000", "Lieferant & Co", 'K');
    openItem("K70000", "E1", 12345, 5);
    const std::string response = recordSet("LiefUms");
    EXPECT_NE(response.find("<RECORDSET VERSION=\"1.0\"><SCHEMA><FIELD NAME=\"Lieferantennummer\""), std::string::npos);
    EXPECT_NE(response.find("VALUE=\"Lieferant &amp; Co\"/><COLUMN NAME=\"Summe\" VALUE=\"123.45\"/>"),
              std::string::npos)
        << response;
    EXPECT_TRUE(decodesAsJpeg(imageFolder() + "LiefUms.jpg"));
}

TEST_F(XmlOpenItemSets, DueItemsAndAgeing)
{
    const std::int32_t months = 1;
    // Limits the due list to one month back. Forty days exceed any month, so E40 is outside
    // whatever today's date is.
    RegistrySetValue(window(), "Profile", "MonateFaellig", &months, QVT_LONG, 0);
    openItem("K70000", "E5", 100, 5);
    openItem("K70000", "E2", 200, 2);
    openItem("K70000", "E40", 300, 40);      // due before the month
    openItem("K70000", "E3", 400, 3, true);  // settled
    openItem("D10000", "R1", 500, 1);        // a customer's
    openItem("K70001", "E9", 600, -3);       // not yet due
    std::string response = recordSet("OPFaellig");
    // Starting at the end of the schema and ending with another record tag, the text proves that
    // E2 comes first and a row follows, although E5 was stored earlier.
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
    // E2 and E5 fall in the first bucket, E15 in the second, E25 in the third. E40 counts in the
    // last, so the one-month limit does not apply here. The settled E3 and the future E9 would
    // have made the first count larger than 2.
    EXPECT_NE(
        response.find("<RECORD><COLUMN NAME=\"Name\" VALUE=\"bis 10 Tage fällig\"/><COLUMN NAME=\"Anzahl\" "
                      "VALUE=\"2\"/></RECORD><RECORD><COLUMN NAME=\"Name\" VALUE=\"11 bis 20 Tage fällig\"/><COLUMN "
                      "NAME=\"Anzahl\" VALUE=\"1\"/></RECORD><RECORD><COLUMN NAME=\"Name\" VALUE=\"21 bis 30 Tage "
                      "fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"1\"/></RECORD><RECORD><COLUMN NAME=\"Name\" "
                      "VALUE=\"mehr als 30 Tage fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"1\"/></RECORD></RECORDSET>"),
        std::string::npos)
        << response;
    EXPECT_TRUE(decodesAsJpeg(imageFolder() + "OPAnalyseK.jpg"));
    // Four buckets also when they are empty.
    response = recordSet("OPAnalyseD");
    // The only customer item, R1, is one day due, so the last bucket has nothing to count and must
    // still be listed with 0.
    EXPECT_NE(response.find("VALUE=\"mehr als 30 Tage fällig\"/><COLUMN NAME=\"Anzahl\" VALUE=\"0\"/>"),
              std::string::npos)
        << response;
}

}  // namespace
}  // namespace ledger::test
