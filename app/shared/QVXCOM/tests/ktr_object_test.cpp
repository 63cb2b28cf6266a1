// The page scripting object: the request documents it sends (escaped),
// binding by the product line, and its questions answered by the
// application's real request procedure on the fixture company: the company,
// the product, preferences and the ageing of the customers' open items read
// into a record set.
#include <gtest/gtest.h>

#include "QVXCOM/ktr_object.h"
#include "fixture/company.h"

using namespace qvxcom;

namespace {

TEST(KtrRequests, DocumentsOfEachQuestion)
{
    EXPECT_EQ(SystemRequest("Mandant"), "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Mandant\"></SYSTEM></REQUEST>");
    EXPECT_EQ(PreferenceRequest("HOTNEWS"),
              "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:HOTNEWS\"></SYSTEM></REQUEST>");
    EXPECT_EQ(PreferenceWriteRequest("MONTHSFAELLIG", "3"),
              "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:MONTHSFAELLIG\">3</SYSTEM></REQUEST>");
    EXPECT_EQ(RecordSetRequest("KundenUms"),
              "<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"KundenUms\"></RECORDSET></REQUEST>");
    // A name cannot close the attribute and add elements of its own.
    EXPECT_EQ(RecordSetRequest("x\"><SYSTEM TYPE=\"Mandant"),
              "<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"x&quot;&gt;&lt;SYSTEM TYPE=&quot;Mandant\"></RECORDSET>"
              "</REQUEST>");
    EXPECT_EQ(PreferenceWriteRequest("A", "</SYSTEM>"),
              "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:A\">&lt;/SYSTEM&gt;</SYSTEM></REQUEST>");
}

class KtrObjectOnCompany : public ::testing::Test {
protected:
    // The ledger's tables (open items) besides the suite's.
    qvx::fixture::FixtureCompany company{{.libraries = {"KtFibu"}}};
    KTRObject object{company.window()};
};

TEST_F(KtrObjectOnCompany, NothingIsAskedUntilBound)
{
    std::string value = "alt";
    EXPECT_EQ(object.ProductName(&value), KtrStatus::Pending);
    EXPECT_EQ(value, "alt");
    EXPECT_EQ(object.SetSrcApp("nl"), KtrStatus::InvalidArgument);
    EXPECT_EQ(object.SrcApp(), "nl");
    EXPECT_EQ(object.SetSrcApp("AL"), KtrStatus::NotImplemented);
    EXPECT_EQ(object.Mandant(&value), KtrStatus::Pending);
}

TEST_F(KtrObjectOnCompany, SystemValuesAndPreferences)
{
    ASSERT_EQ(object.SetSrcApp("NL"), KtrStatus::Ok);
    std::string value;
    EXPECT_EQ(object.Mandant(&value), KtrStatus::Ok);
    // The company's short name, as the run time names the open company.
    EXPECT_EQ(value, company.company().shortName);
    EXPECT_EQ(object.System("COUNTRY", &value), KtrStatus::Ok);
    EXPECT_EQ(value, "49");
    // An unknown item is answered "request_fail".
    EXPECT_EQ(object.System("Unbekannt", &value), KtrStatus::InvalidArgument);
    EXPECT_EQ(value, "");
    std::string whole;
    EXPECT_EQ(object.GetXMLData(SystemRequest("Country"), &whole), KtrStatus::Ok);
    EXPECT_NE(whole.find("<SYSTEM TYPE=\"Country\">49</SYSTEM>"), std::string::npos) << whole;

    ASSERT_EQ(object.SetPreference("MONTHSFAELLIG", "INT", std::string("4")), KtrStatus::Ok);
    KtrValue months;
    EXPECT_EQ(object.Preference("MONTHSFAELLIG", "INT", &months), KtrStatus::Ok);
    EXPECT_EQ(months, KtrValue(std::int32_t{4}));
    ASSERT_EQ(object.SetPreference("HOTNEWS", "BOOL", std::int32_t{1}), KtrStatus::Ok);  // only true is true
    KtrValue news;
    EXPECT_EQ(object.Preference("HOTNEWS", "BOOL", &news), KtrStatus::Ok);
    EXPECT_EQ(news, KtrValue(false));
    EXPECT_EQ(object.SetPreference("HOTNEWS", "BOOL", true), KtrStatus::Ok);
    EXPECT_EQ(object.Preference("HOTNEWS", "BOOL", &news), KtrStatus::Ok);
    EXPECT_EQ(news, KtrValue(true));
    EXPECT_EQ(object.Preference("HOTNEWS", "bool", &news), KtrStatus::InvalidArgument);
}

TEST_F(KtrObjectOnCompany, KeyFiguresReadIntoARecordSet)
{
    ASSERT_EQ(object.SetSrcApp("NL"), KtrStatus::Ok);
    std::unique_ptr<KTRRecordset> set;
    // The ageing of the customers' open items carries no TYPE of its own.
    ASSERT_EQ(object.GetRecordset("OPAnalyseD", &set), KtrStatus::Ok);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->ColumnCount(), 2u);
    EXPECT_EQ(set->ColumnName(0), "Name");
    ASSERT_EQ(set->Count(), 4);
    std::vector<std::string> names;
    for (set->MoveFirst(); !set->Eof(); set->MoveNext()) {
        KtrValue name, count;
        set->FieldValue(0, &name);
        set->FieldValue(1, &count);
        names.push_back(std::get<std::string>(name));
        EXPECT_EQ(count, KtrValue(std::int32_t{0}));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bis 10 Tage fällig", "11 bis 20 Tage fällig", "21 bis 30 Tage fällig",
                                               "mehr als 30 Tage fällig"}));
    // A name the application does not know, and one that tries to add
    // markup, get no record set.
    std::unique_ptr<KTRRecordset> none;
    EXPECT_EQ(object.GetRecordset("kundenums", &none), KtrStatus::Failed);
    EXPECT_EQ(object.GetRecordset("KundenUms\"><SYSTEM TYPE=\"Mandant", &none), KtrStatus::Failed);
    EXPECT_FALSE(none);
    std::string part;
    EXPECT_EQ(object.GetXMLData("OPAnalyseK", &part), KtrStatus::Ok);
    EXPECT_EQ(part.rfind("<RECORDSET", 0), 0u);
}

}  // namespace
