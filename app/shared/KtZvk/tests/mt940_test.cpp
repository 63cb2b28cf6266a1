// The MT940 statement: reading, refusing damaged files, the online-banking
// program's run and lines never taken twice.
#include "KtZvk/mt940.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "KtZvk/tests/zvk_fixture.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

namespace fs = std::filesystem;

// Two statements of one account: a credit with a structured purpose whose
// sub-field "?30" is split over two lines, a reversed credit (RC), a
// reversed debit (RD), and a debit in the second statement.
constexpr char kZweiAuszuege[] =
    "37040044\r\n"
    "0532013000\r\n"
    "\r\n"
    ":20:STARTUMS\r\n"
    ":25:37040044/0532013000\r\n"
    ":28C:5/1\r\n"
    ":60F:C270301EUR1000,00\r\n"
    ":61:2703010301CR150,00NTRFNONREF\r\n"
    ":86:051?00GUTSCHRIFT?20RE 12345?3\r\n"
    "0Musterbank?31Konto 4711\r\n"
    ":61:2703020302RC20,00NTRFNONREF\r\n"
    ":86:999Unstrukturierter Text\r\n"
    ":61:2703030303RD5,50NMSCNONREF\r\n"
    ":86:051?00STORNO\r\n"
    ":62F:C270303EUR1114,50\r\n"
    ":20:STARTUMS\r\n"
    ":25:37040044/0532013000\r\n"
    ":28C:6/1\r\n"
    ":60F:C270303EUR1114,50\r\n"
    ":61:2703040304DR14,50NCHGNONREF\r\n"
    ":86:805?00GEBUEHREN?20Kontof\xfchrung\r\n"
    ":62F:C270304EUR1100,00\r\n";

// Turns German amount text such as "-14,50" into a Currency for comparison; the currency itself
// plays no part. It uses EXPECT, because ASSERT cannot be used in a function that returns a value.
Currency Euro(const char* text)
{
    Currency c;
    EXPECT_TRUE(StrToValue(text, QVT_CURRENCY, c.CyPtr(), 0)) << text;
    return c;
}

// Files are written into the company's folder and read through the same calls as in a real
// reconciliation. The messages gather in log_.
class Mt940Test : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        // The account is stored without the leading zero that the statements carry (0532013000),
        // and the statement still has to be accepted for this house bank.
        storeHouseBank(1, 0, "532013000", "37040044");
    }
    std::string writeFile(const std::string& name, const std::string& text)
    {
        const std::string path = (std::filesystem::path(company().folder()) / name).string();
        // Binary mode keeps the "\r\n" of the statements as written. The stream is a temporary and
        // closes at the end of this line, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The lines of one import of the file into a new reconciliation.
    std::vector<ktfibu::CEinzelZahlung*> import(CDBTXAbgl& a, const std::string& text, int expected = 1)
    {
        // The reconciliation gets the address of log_ and appends to it. A test that looks for the
        // message of a later import clears the string first.
        a.Init(window(), 1, &log_);
        EXPECT_EQ(a.ParseMT940File(writeFile("AUSZUG.DON", text)), expected) << log_;
        // Taking the lines in belongs to the import here, so that a later import of the same
        // statement meets them as already read.
        TakeIn(window(), 1, a);
        std::vector<ktfibu::CEinzelZahlung*> lines;
        // GetNextUmsatz goes on from a position kept in the reconciliation, so the walk has to
        // start with GetFirstUmsatz. The pointers come from that object, and callers keep it alive
        // while they use them.
        for (auto* p = a.GetFirstUmsatz(); p; p = a.GetNextUmsatz()) lines.push_back(p);
        return lines;
    }
    std::string log_;
};

TEST_F(Mt940Test, TwoStatementsGiveSignedLinesBalancesAndNumber)
{
    const Mt940Auszug a = LeseMT940(kZweiAuszuege, Currency(0), nullptr);
    ASSERT_TRUE(a.Gelesen()) << a.fehler;
    EXPECT_EQ(a.bankleitzahl, "37040044");
    EXPECT_EQ(a.konto, "0532013000");
    // Several statements in one file are read as one result, whose number joins the first and the
    // last.
    EXPECT_EQ(a.auszugNr, "5/1..6/1");
    ASSERT_EQ(a.umsaetze.size(), 4u);
    // The kind follows the side that the mark names, the sign follows the money. RC takes back a
    // credit of 20,00, so it stays kind D with -20,00. RD takes back a debit of 5,50, so it stays
    // kind K with +5,50.
    struct Expect {
        const char* amount;
        char kind;
        bool reversal;
    } const expect[] = {{"150,00", 'D', false}, {"-20,00", 'D', true}, {"5,50", 'K', true}, {"-14,50", 'K', false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.umsaetze[i].betrag, Euro(expect[i].amount)) << i;
        EXPECT_EQ(a.umsaetze[i].art, expect[i].kind) << i;
        EXPECT_EQ(a.umsaetze[i].storno, expect[i].reversal) << i;
        // Without an index function, EUR has the index 1.
        EXPECT_EQ(a.umsaetze[i].waehrung, 1) << i;
    }
    // The three-digit code 051 and the sub-field numbers are dropped, and each sub-field ends with
    // a line break. The break inside "?3" and "0" is removed before the text is split, so
    // Musterbank comes out as sub-field 30.
    EXPECT_EQ(a.Zweck(a.umsaetze[0]), "GUTSCHRIFT\nRE 12345\nMusterbank\nKonto 4711\n");
    EXPECT_EQ(a.Zweck(a.umsaetze[1]), "Unstrukturierter Text\n");
    EXPECT_EQ(a.Zweck(a.umsaetze[3]), "GEBUEHREN\nKontoführung\n") << "Latin-1 read as such";
    EXPECT_EQ(a.umsaetze[0].valuta.day, 1);
    EXPECT_EQ(a.umsaetze[0].valuta.year, 2027);
    EXPECT_EQ(a.anfang.betrag, Euro("1000,00")) << "the first statement's opening balance";
    EXPECT_EQ(a.ende.betrag, Euro("1100,00")) << "the last statement's closing balance";
    // The log goes by the side of the mark and not by the sign of the amount: the reversed debit
    // is +5,50 in the line but is logged with a minus, the reversed credit the other way round.
    EXPECT_NE(a.log.find("Betrag: -5,50 EUR"), std::string::npos) << "RD shows a minus in the log";
    EXPECT_NE(a.log.find("Betrag:  20,00 EUR"), std::string::npos) << "RC shows a blank";
    EXPECT_NE(a.log.find("Es wurden 4 Belege eingelesen."), std::string::npos);
}

TEST_F(Mt940Test, MarksFundsCodesYearsAndOverdraft)
{
    // Builds the smallest statement around one movement. It begins with a tag, without the lines
    // for bank code and account, and uses plain "\n" line ends; both are accepted. The 1000 is the
    // overdraft limit that the last checks of the closing balance rely on.
    auto one = [](const std::string& movement, const std::string& closing = "C270301EUR0,00") {
        return LeseMT940(":60F:C270301EUR0,00\n:61:" + movement + "\n:62F:" + closing + "\n", Currency(1000), nullptr);
    };
    // The letter after C or D is the third letter of the currency code: R for EUR gives index 1, M
    // for DEM gives index 0. A blank before the mark is skipped, and an amount may end at its
    // comma.
    struct Case {
        const char* movement;
        const char* amount;
        int currency;
    } const cases[] = {
        {"270301CR12,00NTRF", "12,00", 1},
        {"270301DM12,00NTRF", "-12,00", 0},
        {"270301C12,00NTRF", "12,00", 1},  // no funds code: the statement's currency
        {"270301 C7,NTRF", "7,00", 1},
    };
    for (const Case& c : cases) {
        const Mt940Auszug a = one(c.movement);
        ASSERT_TRUE(a.Gelesen()) << c.movement << a.fehler;
        ASSERT_EQ(a.umsaetze.size(), 1u);
        EXPECT_EQ(a.umsaetze[0].betrag, Euro(c.amount)) << c.movement;
        EXPECT_EQ(a.umsaetze[0].waehrung, c.currency) << c.movement;
    }
    // Two-digit years turn at 86: 85 is read as 2085, 86 as 1986.
    EXPECT_EQ(one("850101C1,").umsaetze[0].valuta.year, 2085);
    EXPECT_EQ(one("860101C1,").umsaetze[0].valuta.year, 1986);
    const std::string overdrawn = "ÜBERZOGEN";
    // A debit balance of exactly the limit, 1000,00, is not yet overdrawn; one cent more is.
    EXPECT_EQ(one("270301C1,", "D270301EUR1000,00").log.find(overdrawn), std::string::npos);
    EXPECT_NE(one("270301C1,", "D270301EUR1000,01").log.find(overdrawn), std::string::npos);

    // Two movements without an opening balance are still read, with a warning in place of an
    // error.
    const Mt940Auszug warned =
        LeseMT940(":61:270301C1,\n:61:270302C2,\n:62F:C270302EUR3,\n", Currency(0), nullptr);
    ASSERT_TRUE(warned.Gelesen()) << warned.fehler;
    const std::string warning = "Warnung: Umsatz ohne Eröffnungssaldo";
    // Equal first and last positions mean that the text occurs once. Both would also be equal if
    // it were missing altogether, which is why the next check is needed.
    EXPECT_EQ(warned.log.find(warning), warned.log.rfind(warning)) << "warned once per statement";
    EXPECT_NE(warned.log.find(warning), std::string::npos);

    // When the first line of the purpose holds nothing but its code, the line after it is not
    // taken and the purpose stays empty.
    const Mt940Auszug shortPurpose =
        LeseMT940(":60F:C270301EUR0,\n:61:270301C1,\n:86:051\n?20nicht genommen\n:62F:C270301EUR1,\n", Currency(0),
                  nullptr);
    ASSERT_TRUE(shortPurpose.Gelesen());
    EXPECT_EQ(shortPurpose.Zweck(shortPurpose.umsaetze[0]), "");
}

// A statement in a currency of the company is read (the franc of a Swiss
// company at index 0); one in any other currency gives no line.
TEST_F(Mt940Test, TheCompanysOwnCurrencyIsReadAForeignOneIsNot)
{
    // Gives the company's index for a currency code, or -1 for a currency the company does not
    // have. The reader leaves out movements of a statement whose currency gives -1.
    const WaehrungIndexFn swiss = [](const std::string& code) { return code == "CHF" ? 0 : -1; };
    const auto statement = [](const char* code) {
        return std::string(":60F:C270301") + code + "0,00\n:61:270301D540,50NTRF\n:62F:D270301" + code + "540,50\n";
    };
    const Mt940Auszug franc = LeseMT940(statement("CHF"), Currency(0), swiss);
    ASSERT_TRUE(franc.Gelesen()) << franc.fehler;
    ASSERT_EQ(franc.umsaetze.size(), 1u);
    // Only the number is compared here; that it means francs is shown by index 0 and by the code
    // in the log.
    EXPECT_EQ(franc.umsaetze[0].betrag, Euro("-540,50"));
    EXPECT_EQ(franc.umsaetze[0].waehrung, 0);
    EXPECT_NE(franc.log.find("Betrag: -540,50 CHF"), std::string::npos) << franc.log;
    EXPECT_TRUE(LeseMT940(statement("USD"), Currency(0), swiss).umsaetze.empty());
}

// The largest amounts the format's fifteen characters hold (fourteen digits
// and the comma; four decimals) are read exactly, as line and as balances.
TEST_F(Mt940Test, TheLargestAmountsOfTheFormatAreReadExactly)
{
    // Both amounts fill fifteen characters: fourteen digits and the comma, or ten digits, the
    // comma and four decimals.
    const Mt940Auszug a = LeseMT940(":60F:C270301EUR99999999999999,\n:61:270301D99999999999999,NTRF\n"
                                    ":61:270301C9999999999,9999NTRF\n:62F:C270301EUR9999999999,9999\n",
                                    Currency(0), nullptr);
    ASSERT_TRUE(a.Gelesen()) << a.fehler;
    ASSERT_EQ(a.umsaetze.size(), 2u);
    // Currency counts ten-thousandths in a 64-bit integer, so the largest amount is 99999999999999
    // * 10000, just under 10^18 and well within range. The expected values are given in these
    // units, because a double holds whole numbers exactly only up to 2^53, about 9 * 10^15.
    const Currency largest(tagCY{99999999999999LL * 10000});
    EXPECT_EQ(a.anfang.betrag, largest);
    EXPECT_EQ(a.umsaetze[0].betrag, -largest);
    EXPECT_EQ(a.umsaetze[1].betrag, Currency(tagCY{99999999999999LL}));
    EXPECT_EQ(a.ende.betrag, Currency(tagCY{99999999999999LL}));
}

TEST_F(Mt940Test, DamagedFilesAreRefusedNamingLineAndField)
{
    const std::string head = "37040044\n0532013000\n\n:20:X\n:60F:C270301EUR0,00\n";
    // Each body breaks one rule. The date 271301 has a month 13, "1,2,3" has a second comma,
    // fifteen digits with their comma make sixteen characters, and 1,23456 has five decimals. In
    // the last body the closing balance is absent, so its message names the field but no line.
    struct Case {
        std::string body;
        const char* where;
    } const cases[] = {
        {":61:271301C1,00NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Das Datum fehlt"},
        {":61:270301X1,00NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Die Soll-/Haben-Kennung fehlt."},
        {":61:270301CNTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301C1,2,3\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301D12a,5NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301D999999999999999,NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301D1,23456NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301D1234567890123456,00NTRF\n:62F:C270301EUR1,\n", "Zeile 6, Feld :61:: Der Betrag fehlt"},
        {":61:270301C1,00\n:62F:C270301EUR99999999999999999,\n", "Zeile 7, Feld :62F:: Der Betrag fehlt"},
        {":61:270301C1,00\n:86:" + std::string(2 << 20, 'x') + "\n:62F:C270301EUR1,\n",
         "Zeile 7, Feld :86:: Der Inhalt ist länger, als das Format erlaubt (höchstens 512 Zeichen)."},
        {":28C:123456/12345\n:62F:C270301EUR1,\n", "Zeile 6, Feld :28C:: Der Inhalt ist länger"},
        {":61:270301C1,00\n:62F:X270301EUR1,\n", "Zeile 7, Feld :62F:: Die Soll-/Haben-Kennung"},
        {":61:270301C1,00\n:62F:C279901EUR1,\n", "Zeile 7, Feld :62F:: Das Datum"},
        {":61:270301C1,00\n:86:051?20Text\n", "Feld :62F:: Der Auszug endet ohne Schlusssaldo."},
    };
    // A file is taken whole or not at all: several bodies hold a correct movement before the
    // damaged field, and still no movement may be left in the result.
    for (const Case& c : cases) {
        const Mt940Auszug a = LeseMT940(head + c.body, Currency(0), nullptr);
        EXPECT_NE(a.fehler.find(c.where), std::string::npos) << c.body << " gave: " << a.fehler;
        EXPECT_NE(a.fehler.find("wurde nicht eingelesen"), std::string::npos);
        EXPECT_TRUE(a.umsaetze.empty()) << c.body;
    }
    // Through the reconciliation: nothing taken, the message in the log.
    CDBTXAbgl abgl;
    // The expected result 0 is checked inside import, which then takes in an empty reconciliation.
    EXPECT_TRUE(import(abgl, head + cases[0].body, 0).empty());
    EXPECT_NE(log_.find("Zeile 6, Feld :61:"), std::string::npos) << log_;
    // A file that ends after its first line gives the general message, as there is no field to
    // name.
    EXPECT_EQ(LeseMT940("37040044\n", Currency(0), nullptr).fehler, "Fehler beim Lesen der Datei.\n");
}

// A purpose over many lines is cut at its bound, and the log says so.
TEST_F(Mt940Test, ALongPurposeIsCutWithALogLine)
{
    // Twenty sub-fields, ?20 to ?39, each hold sixty equal letters. With its line break each part
    // has 61 characters, 1220 in all. The cut at 512 therefore falls into the ninth part: 8 * 61 =
    // 488, and 24 letters more. Every line is short, so the field is not refused like the single
    // overlong line among the damaged files.
    std::string purpose, field = "051";
    for (int i = 0; i < 20; ++i) {
        const std::string part(60, static_cast<char>('a' + i));
        purpose += part + "\n";
        field += "?" + std::to_string(20 + i) + part + "\n";
    }
    // The field already ends with a line break, so the tag :62F: can follow it directly.
    const Mt940Auszug a =
        LeseMT940(":60F:C270301EUR0,\n:61:270301C1,\n:86:" + field + ":62F:C270301EUR1,\n", Currency(0), nullptr);
    ASSERT_TRUE(a.Gelesen()) << a.fehler;
    ASSERT_EQ(a.umsaetze.size(), 1u);
    EXPECT_EQ(a.Zweck(a.umsaetze[0]).size(), 512u);
    EXPECT_EQ(a.Zweck(a.umsaetze[0]), purpose.substr(0, 512));
    // The log line comes before the purpose as it was kept.
    EXPECT_NE(a.log.find("Der Verwendungszweck des Umsatzes in Zeile 2 wurde nach 512 Zeichen gekürzt.\n" +
                         purpose.substr(0, 512) + "\n\n"),
              std::string::npos)
        << a.log;
}

// A movement's purpose given in several fields is joined: the log shows
// the purpose joined so far after each ":86:" field and the text of ":NS:".
TEST_F(Mt940Test, APurposeOverSeveralFieldsIsJoined)
{
    // The lines of the :NS: field start with a two-digit number, which is dropped like the
    // sub-field numbers of :86:.
    const Mt940Auszug a = LeseMT940(":60F:C270301EUR0,\n:61:270301C1,\n:86:051?20Eins\n:NS:22Zwei\n22Drei\n"
                                    ":86:999Vier\n:61:270301C2,\n:86:999F\u00fcnf\n:62F:C270301EUR3,\n",
                                    Currency(0), nullptr);
    ASSERT_TRUE(a.Gelesen()) << a.fehler;
    ASSERT_EQ(a.umsaetze.size(), 2u);
    EXPECT_EQ(a.Zweck(a.umsaetze[0]), "Eins\nZwei\nDrei\nVier\n");
    // The second movement starts with an empty purpose and gets nothing from the first. Its ü
    // arrives as UTF-8 and stays as it is, whereas the single byte \xfc in the two statements
    // above is converted from Latin-1.
    EXPECT_EQ(a.Zweck(a.umsaetze[1]), "F\u00fcnf\n");
    EXPECT_NE(a.log.find("EUR\nEins\n\n\nZwei\nDrei\nEins\nZwei\nDrei\nVier\n\n\n___"), std::string::npos) << a.log;
}

TEST_F(Mt940Test, RejectionGivesTheCodesTextAndRestoresTheStartDate)
{
    // The start date is stored without dots, the older one with them. After a rejection the older
    // date is put back in the form without dots, 15.02.2027 as 15022027, so the period that was
    // not delivered is asked for again.
    RegistrySetValue(window(), "Profile", "MT940StartDatum", "01032027", QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "ALTES MT940StartDatum", "15.02.2027", QVT_TEXT, 0);
    CDBTXAbgl abgl;
    // The result file holds the program's rejection with its code 012 in place of a statement. No
    // line may come out of it, and the log explains the code.
    EXPECT_TRUE(import(abgl, "37040044\n0532013000\n\nabgelehnt: 012 Verbindung\n", 0).empty());
    EXPECT_NE(log_.find("Es war keine Kontostandsabfrage möglich.\n"), std::string::npos) << log_;
    EXPECT_NE(log_.find("TS-FEHLER 012: Fehler bei Datenübertragung\r\n"), std::string::npos) << log_;
    char date[32] = "";
    ASSERT_TRUE(RegistryGetValue(window(), "Profile", "MT940StartDatum", date, QVT_TEXT, 0, sizeof date));
    EXPECT_STREQ(date, "15022027");
    // The code may carry a leading "#": it is found all the same and shown as given. An unknown
    // code such as 011 gets a general text.
    EXPECT_EQ(TransferFehlerText("#026"), "TS-FEHLER #026: Btx Logon fehlgeschlagen\r\n");
    EXPECT_EQ(TransferFehlerText("011"),
              "TS-FEHLER 011: Es ist ein unbekannter Fehler beim ausführen aufgetreten.\r\n");
}

// A tag that follows within a line goes on as a line of its own, after a
// movement, a free purpose or a structured one; the program's third line is
// skipped when it is a number and read as the statement's first otherwise.
TEST_F(Mt940Test, TagsWithinALineAndTheProgramsThirdLine)
{
    // Three movements on fewer lines: the third one starts in the middle of the second one's
    // purpose, and its own purpose runs on into another :86: within the line.
    const std::string body = ":60F:C270301EUR0,\n:61:270301C1,NTRF:86:999Eins\n"
                             ":61:270302C2,N:86:frei:61:270303C3,N\n"
                             ":86:051?20Drei?21x:86:999Vier\n:62F:C270303EUR6,\n";
    // The third line is in turn a number, empty, or absent, so that the opening balance itself
    // stands there.
    for (const char* third : {"20270301\n", "\n", ""}) {
        const Mt940Auszug a = LeseMT940(std::string("37040044\n0532013000\n") + third + body, Currency(0), nullptr);
        ASSERT_TRUE(a.Gelesen()) << third << a.fehler;
        EXPECT_EQ(a.konto, "0532013000");
        ASSERT_EQ(a.umsaetze.size(), 3u) << third;
        EXPECT_EQ(a.Zweck(a.umsaetze[0]), "Eins\n");
        EXPECT_EQ(a.Zweck(a.umsaetze[1]), "frei\n");
        EXPECT_EQ(a.Zweck(a.umsaetze[2]), "Drei\nx\nVier\n");
        EXPECT_EQ(a.umsaetze[2].zeile, third[0] ? 6 : 5);
    }
}

TEST_F(Mt940Test, LinesAreNeverTakenTwice)
{
    {
        // The block ends the life of the first reconciliation, so the next one can recognise the
        // lines only by what was stored.
        CDBTXAbgl first;
        const auto lines = import(first, kZweiAuszuege);
        ASSERT_EQ(lines.size(), 4u);
        // The person account is still open: just its first letter is set, D from kind D and K from
        // kind K, with placeholders for the digits.
        EXPECT_EQ(lines[0]->personKonto, "D??????");
        EXPECT_EQ(lines[3]->personKonto, "K??????");
        EXPECT_EQ(*lines[3]->GetBuchungsBetrag(), Euro("-14,50"));
        EXPECT_TRUE(lines[1]->storno);
        EXPECT_EQ(first.AuszugNr(), "5/1..6/1");
    }
    {
        CDBTXAbgl again;
        // Without this the log of the first import would still stand before the message looked
        // for.
        log_.clear();
        // Reading known lines is no error: import still expects the result 1, and the list is
        // empty.
        EXPECT_TRUE(import(again, kZweiAuszuege).empty());
        EXPECT_NE(log_.find("Bereits eingelesen, nicht noch einmal übernommen: Valuta 01.03.2027, Betrag 150,00"),
                  std::string::npos)
            << log_;
    }
    // A later statement that repeats the last day and adds two equal debits:
    // only those two are new.
    const std::string later = std::string(
                                  "37040044\n0532013000\n\n:28C:6/1\n:60F:C270303EUR1114,50\n"
                                  ":61:2703040304DR14,50NCHGNONREF\n:86:805?00GEBUEHREN?20Kontof\xfchrung\n") +
                              ":61:2703050305DR1,00NCHG\n:86:999Porto\n:61:2703050305DR1,00NCHG\n:86:999Porto\n"
                              ":62F:C270305EUR1098,00\n";
    CDBTXAbgl third;
    const auto lines = import(third, later);
    // Of three movements the debit of 14,50 is known and dropped. The two of 1,00 agree in date,
    // amount and text, but equal lines within one file are not taken for repeats of each other, so
    // both stay.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->memo, "Porto\n");
    EXPECT_EQ(lines[1]->memo, "Porto\n");
}

TEST_F(Mt940Test, OnlineProgramFetchesTheStatementInAPrivateFolder)
{
    const std::string folder = company().folder();
    // The fake program copies this file, and it serves again further down as the file the user
    // picks.
    const std::string statement = writeFile("statement.fixture", kZweiAuszuege);
    const std::string seen = folder + "/seen.txt";
    // The fake online-banking program: notes its arguments, the order file
    // and its folder's mode, and leaves the statement as its result.
    const std::string program = writeFile("fake-online.sh",
                                          "#!/bin/sh\n"
                                          "{ echo \"$1|$2|$3\"; cat \"$3\"; stat -c %a \"$(dirname \"$3\")\" \"$3\"; } > '" +
                                              seen + "'\n"
                                                     "cp '" +
                                              statement + "' \"${3%.TXT}.DON\"\n");
    ::chmod(program.c_str(), 0700);
    // The program's path and its first argument come from the profile. The script receives
    // "--bank" as $1, the kind of order UMS as $2 and the path of the order file as $3.
    RegistrySetValue(window(), "Profile", "ZVK_BTX", program.c_str(), QVT_TEXT, 0);
    RegistrySetValue(window(), "Profile", "ZVK_BTX_Argumente", "--bank", QVT_TEXT, 0);
    CDBTXAbgl abgl;
    abgl.Init(window(), 1, &log_);
    // Writes the order, runs the program and reads the result, which the script leaves beside the
    // order under the same name with .DON in place of .TXT.
    ASSERT_EQ(abgl.Einlesen(), 1) << log_;
    EXPECT_EQ(abgl.AnzahlUmsaetze(), 4);
    TakeIn(window(), 1, abgl);
    const std::string noted = qvx::ReadWholeFile(seen).value_or("");
    // The search starts at 8, past the first bar at index 6, and so finds the second one. What is
    // compared is the text up to and including it.
    EXPECT_EQ(noted.substr(0, noted.find('|', 8) + 1), "--bank|UMS|") << noted;
    // The order holds the bank code, the account and an empty line with "\r\n" ends; the account
    // stored as 532013000 is filled up to ten digits. The 700 and 600 are the modes of folder and
    // file, which keep other users out.
    EXPECT_NE(noted.find("/MT94000.TXT\n37040044\r\n0532013000\r\n\r\n700\n600\n"), std::string::npos) << noted;
    // Cuts the order's path out of the first noted line: from behind "UMS|", four characters long,
    // up to the line break.
    const std::string order = noted.substr(noted.find("UMS|") + 4, noted.find('\n') - noted.find("UMS|") - 4);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(order).parent_path()))
        << "the private folder goes with the run";

    // The backup beside the company's data, readable by the user only.
    LONG on = 1;
    RegistrySetValue(window(), "Globals", "ZVK-BACKUP", &on, QVT_LONG, 0);
    // The folder with the program's result is gone by now, so the backup has to come from what the
    // reconciliation still holds. The comparison below expects it byte for byte.
    ASSERT_EQ(abgl.Sichern(), 1);
    int backups = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().filename().string().rfind("MT940_", 0) != 0) continue;
        ++backups;
        EXPECT_EQ(qvx::ReadWholeFile(e.path().string()), std::string(kZweiAuszuege));
        // The mode must be exactly 600; a further right for group or others would fail the
        // comparison.
        EXPECT_EQ(std::filesystem::status(e.path()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_EQ(backups, 1);

    // The user picks the result file instead (KEIN_BTX -10).
    LONG pick = -10;
    RegistrySetValue(window(), "Profile", "KEIN_BTX", &pick, QVT_LONG, 0);
    qvx::HeadlessFiles().pick(statement);
    CDBTXAbgl chosen;
    log_.clear();
    chosen.Init(window(), 1, &log_);
    // The file was read properly, so the result is 1 although none of its lines is new.
    ASSERT_EQ(chosen.Einlesen(), 1) << log_;
    EXPECT_EQ(qvx::HeadlessFiles().requests().back().title, "MT940-Dateiauswahl");
    EXPECT_EQ(chosen.AnzahlUmsaetze(), 0) << "the same statement again";
    EXPECT_NE(log_.find("Bereits eingelesen"), std::string::npos);
    EXPECT_TRUE(fs::exists(statement)) << "a chosen file is never removed";
    qvx::HeadlessFiles().reset();
    // With the setting left at -10 the last reading would ask for a file again instead of looking
    // for a program.
    pick = 0;
    RegistrySetValue(window(), "Profile", "KEIN_BTX", &pick, QVT_LONG, 0);

    RegistrySetValue(window(), "Profile", "ZVK_BTX", "", QVT_TEXT, 0);
    CDBTXAbgl without;
    without.Init(window(), 1, &log_);
    EXPECT_EQ(without.Einlesen(), 0) << "no program configured";
}

}  // namespace
}  // namespace ktzvk::test
