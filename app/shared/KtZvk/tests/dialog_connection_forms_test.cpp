// A supplier made in the person dialog with two bank connections, the
// second chosen as the active one: the printed transfer form and the ASCII
// file pay to that one, with its bank name. The forms' line pitch comes
// from the form settings, written with its default on the first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtZvk/ascii_file.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "KtZvk/transfer_forms.h"
#include "br/br_driver.h"
#include "forms/form.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/KtMain2.h"
#include "ids/KtZvk.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace dialog_connection {

namespace k = ids::KtrWin;

// Records the job and the line pitch the form printed with.
class PitchOutput : public qvx::forms::FormOutput {
public:
    PitchOutput() { qvx::forms::SetFormOutput(this); }
    ~PitchOutput() override { qvx::forms::SetFormOutput(nullptr); }
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        pitch = form->ScaleY;
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }
    int pitch = 0;
};

class DialogConnectionForms : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        storeHouseBank(1, (1u << (kZArtUeberweisungD - 1)) | (1u << (kZArtASCII - 1)));
    }

    static void newConnection(const char* code, const char* account, const char* bank)
    {
        qvx::ScriptDialog("BankVB", [=](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::BVBLZ, code));
            EXPECT_TRUE(d.enter(k::BVBankKonto, account));
            EXPECT_TRUE(d.enter(k::BVBankName, bank));
            EXPECT_TRUE(d.ok());
        });
    }

    // The supplier entered as a user enters it: name and town, two
    // connections, the second one chosen.
    void supplierInTheDialog()
    {
        qvx::ScriptBrowser("BrLieferanten", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_TRUE(d.enter(k::PersKtoName1, "Müller & Co"));
                EXPECT_TRUE(d.enter(k::PersKtoOrt, "Köln"));
                EXPECT_TRUE(d.selectPage(2));
                newConnection("37040044", "DE89 3704 0044 0532 0130 00", "Commerzbank Köln");
                EXPECT_TRUE(d.click(ids::KtMain2::itPersKtoBankNeu));
                newConnection("10010010", "DE02 1001 0010 0006 8201 01", "Postbank Berlin");
                EXPECT_TRUE(d.click(ids::KtMain2::itPersKtoBankNeu));
                EXPECT_EQ(d.entries(ids::KtMain2::itPersKtoBankListe).size(), 2u);
                EXPECT_TRUE(d.dblClick(ids::KtMain2::itPersKtoBankListe, 1)) << d.error();
                EXPECT_TRUE(d.ok());
                EXPECT_TRUE(d.ended());
            });
            EXPECT_TRUE(list.newRow());
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, ktmain2::kKindSupplier);
    }

    // The invoice paid by the German transfer run, printed on its form.
    void payByTransferForm()
    {
        auto type = GetZahlungsart(kZArtUeberweisungD);
        CZahlung* run = type->ZA();
        ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
        ASSERT_EQ(run->AddOP(invoice()), 1) << run->GetLogFile();
        ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
    }

    ZahlungsPosten invoice()
    {
        ZahlungsPosten p;
        p.konto = "K000001";
        p.opNummer = "RE-7";
        p.belegWaehrung = p.zahlWaehrung = 1;
        p.belegBrutto = p.zahlBetrag = Currency(980);
        return p;
    }
};

TEST_F(DialogConnectionForms, TheFormAndTheAsciiFilePayToTheChosenConnection)
{
    supplierInTheDialog();
    ASSERT_FALSE(HasFailure());

    {
        PitchOutput out;
        payByTransferForm();
        ASSERT_FALSE(HasFailure());
        std::map<std::string, std::string> fields;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
            for (const auto* item : page.texts()) fields[item->source.fieldName] = item->text;
        EXPECT_EQ(fields["fUDEmpfaenger"], "Müller & Co");
        EXPECT_EQ(fields["fUDEmpfBlz"], "10010010");
        EXPECT_EQ(fields["fUDEmpfKonto"], "DE02100100100006820101");
        EXPECT_EQ(fields["fUDEmpfBank"], "Postbank Berlin");
        EXPECT_EQ(out.pitch, 167) << "the default line pitch";
        LONG stored = 0;
        EXPECT_TRUE(RegistryGetValue(window(), "Formular", "ZVK_Formular_Raster", &stored, QVT_LONG, 1));
        EXPECT_EQ(stored, 167) << "written on the first run";
    }

    const std::string file = (std::filesystem::path(company().folder()) / "ASCII.TXT").string();
    CXASCII ascii;
    CZahlung* run = ascii.ZA();
    ASSERT_EQ(run->Init(window(), 1, 0), 1) << run->GetLogFile();
    ASSERT_EQ(run->AddOP(invoice()), 1) << run->GetLogFile();
    qvx::ScriptDialog("ExecASCII", [file](qvx::DlgDriver& d) {
        d.enter(ids::KtZvk::ASCII_Datei, file);
        d.ok();
    });
    ASSERT_EQ(run->Do(), 1) << run->GetLogFile();
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\r\nÜBERWEISUNG:BLZ=10010010;KONTO=DE02100100100006820101;NAME=Müller & Co;BETRAG=980,00"),
              std::string::npos)
        << text;
}

// A pitch kept in the form settings is the one the forms print with.
TEST_F(DialogConnectionForms, AStoredLinePitchIsTaken)
{
    storePerson("K000001", "Weber OHG", "9876543210", "70020270", "Postbank");
    const LONG pitch = 200;
    ASSERT_TRUE(RegistrySetValue(window(), "Formular", "ZVK_Formular_Raster", &pitch, QVT_LONG, 1));
    PitchOutput out;
    payByTransferForm();
    EXPECT_EQ(out.pitch, 200);
}

}  // namespace dialog_connection
}  // namespace ktzvk::test
