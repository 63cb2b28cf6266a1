// The bank-file and ASCII parameter dialogs on a house bank's row: the
// defaults of a first run, tomorrow's processing date every time, the
// Swiss identification that OK requires, and the file chosen by lookup.
#include "KtZvk/bank_file_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "KtZvk/module_instance.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// Runs the two parameter dialogs with scripted input and checks both what they show and what they
// leave in the caller's row. Each test makes a row with row(), scripts the dialog before the call
// that opens it, and reads the row afterwards. Calling again with the same row shows what a second
// run finds, so the order of the calls within a test matters.
class BankFileDialogs : public ZvkTest {
protected:
    qvx::RecordPtr row(const char* table) const { return qvx::RecordPtr(CreateRecord(window(), Instance(), table)); }
    // Adds 1 to the day number instead of the day field, so that 31.12. becomes 01.01. of the next
    // year. The date is turned to text because the dialog's item is compared as text.
    static std::string tomorrow()
    {
        tagKDATE date{};
        GetCurDate(&date);
        JulianToDate(&date, DateToJulian(&date) + 1);
        char text[32] = {};
        ValueToStr(QVT_DATE, &date, text);
        return text;
    }
};

TEST_F(BankFileDialogs, FirstRunOffersTheDefaultsAndTomorrow)
{
    qvx::RecordPtr dta = row("$ZDDTA");
    const tagKDATE old{1, 2, 2020};
    // The row gets a date from 2020 so that the check below can tell a fresh proposal from a
    // stored value.
    SetFieldValue(dta.get(), z::DTA_Datum, &old);
    qvx::ScriptDialog("ExecDDTA", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Auftrag DTA");
        EXPECT_EQ(d.text(z::DTA_Datei), "DTAUS1");
        EXPECT_EQ(d.text(z::DTA_ID), "");
        EXPECT_EQ(d.text(z::DTA_Datum), tomorrow()) << "a stored date is never offered";
        EXPECT_EQ(d.text(z::itDtaIdText), "Datenträger ID");
        EXPECT_TRUE(d.ok()) << "a German company may leave the identification empty";
    });
    EXPECT_EQ(DoDDTAInfo(window(), {}, dta.get()), 1);
    EXPECT_EQ(qvx::TextField(dta.get(), z::DTA_Datei), "DTAUS1");
    // Without a row the answer is 0, the same as after a cancel.
    EXPECT_EQ(DoDDTAInfo(window(), {}, nullptr), 0);

    qvx::ScriptDialog("ExecDDTA", [](qvx::DlgDriver& d) {
        d.enter(z::DTA_Datei, "/tmp/neu.dta");
        d.cancel();
    });
    // The answer 0 tells the caller about the cancel; the row does not, since it already holds the
    // new file name.
    EXPECT_EQ(DoDDTAInfo(window(), {}, dta.get()), 0);
    EXPECT_EQ(qvx::TextField(dta.get(), z::DTA_Datei), "/tmp/neu.dta") << "the items go back also after a cancel";
}

TEST_F(BankFileDialogs, SwissFilesNeedAnIdentification)
{
    setCountry(41);
    qvx::RecordPtr dta = row("$ZDDTA");
    BankdateiTexte swiss;
    swiss.idFormat = "$C[$#]$L[10]";
    swiss.idBezeichnung = "DTA-Identifikation";
    // The name ends in a dot because the first three characters of the identification are added:
    // "ABC12" gives "DTALSV.ABC".
    swiss.defaultDatei = "DTALSV.";
    qvx::ScriptDialog("ExecDDTA", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::itDtaIdText), "DTA-Identifikation");
        // The answer to the message box is laid ready before OK, which brings the message up.
        d.answer(1);
        d.ok();
        // A refused OK keeps the dialog open with the focus on the missing item, so the same
        // script can go on and fill it in.
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].plain, "Bitte die Identifikation eingeben.");
        EXPECT_EQ(d.focused(), z::DTA_ID);
        EXPECT_TRUE(d.enter(z::DTA_ID, "ABC12")) << d.error();
        EXPECT_EQ(d.text(z::DTA_Datei), "DTALSV.ABC") << "the proposed name follows the id";
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(DoDDTAInfo(window(), swiss, dta.get()), 1);
    EXPECT_EQ(qvx::TextField(dta.get(), z::DTA_ID), "ABC12");
}

TEST_F(BankFileDialogs, AsciiFileDefaultStoredNameAndLookup)
{
    qvx::RecordPtr ascii = row("$ZASCII");
    qvx::ScriptDialog("ExecASCII", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::ASCII_Datei), "ASCII.TXT");
        EXPECT_TRUE(d.lookup(z::ASCII_Datei)) << d.error();
        EXPECT_EQ(d.text(z::ASCII_Datei), "/tmp/zahlungen.txt");
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessFiles().reset();
    // One pick serves one lookup. The second dialog below finds none left, which counts as a
    // cancelled file dialog.
    qvx::HeadlessFiles().pick("/tmp/zahlungen.txt");
    EXPECT_EQ(DoASCIIInfo(window(), ascii.get()), 1);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].title, "ASCII-Datei");

    qvx::ScriptDialog("ExecASCII", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(z::ASCII_Datei), "/tmp/zahlungen.txt") << "a stored name is offered unchanged";
        EXPECT_TRUE(d.lookup(z::ASCII_Datei));
        EXPECT_EQ(d.text(z::ASCII_Datei), "/tmp/zahlungen.txt") << "a cancelled file dialog changes nothing";
        d.ok();
    });
    EXPECT_EQ(DoASCIIInfo(window(), ascii.get()), 1);
    // Clears the recorded file requests so that they do not reach a later test.
    qvx::HeadlessFiles().reset();
}

}  // namespace
}  // namespace ktzvk::test
