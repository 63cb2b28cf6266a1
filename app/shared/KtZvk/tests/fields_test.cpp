// Bank-file fields, check digits, account forms, reference numbers and code
// lines, as tables of cases; the check digits cross-checked against
// python-stdnum.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "KtZvk/amount_words.h"
#include "KtZvk/fields.h"
#include "KtZvk/references.h"
#include "utils/values.h"

namespace ktzvk {
namespace {

// Calls SetStr on a buffer prefilled with tildes, so a refused value shows as an untouched field.
// A negative width aligns to the right; the buffer has the absolute width and no room for a
// terminator, so SetStr must write exactly that many bytes.
std::string field(int width, int type, const void* value, char fill, int kind, bool digitsOnly = false,
                  int* result = nullptr, std::string* log = nullptr)
{
    std::string out(static_cast<std::size_t>(width < 0 ? -width : width), '~');
    const int r = SetStr(out.data(), width, type, value, fill, "Feld", log, digitsOnly, kind, false);
    if (result) *result = r;
    return out;
}

std::string text(int width, const char* value, int kind) { return field(width, QVT_TEXT, value, ' ', kind); }

TEST(SetStr, TranslatesTextsIntoTheBankCharacterSet)
{
    struct Case {
        const char* value;
        int width;
        int kind;
        std::string expected;
    };
    // The first two cases show how the width decides: MUELLER & CO needs twelve places, and with
    // eleven the umlaut shrinks to a plain U instead of the text being cut. Elsewhere the kind of
    // field decides between a single byte and two letters, as for the ß, which leaves a blank in
    // one seven-place field and fills the other.
    const std::vector<Case> cases = {
        {"Müller & Co", 12, kFeldDtaCH, "MUELLER & CO"},
        {"Müller & Co", 11, kFeldDtaCH, "MULLER & CO"},
        {"Müller & Co", 14, kFeldLSV, "MUELLER & CO  "},
        {"Söhne", 6, kFeldSAD, "S\xEEHNE "},
        {"Söhne", 6, kFeldStandard, "S\x99HNE "},
        {"Straße", 7, kFeldStandard, "STRA\xE1" "E "},
        {"Straße", 7, kFeldSAD, "STRASSE"},
        {"a_b(c)", 6, kFeldStandard, "A B/C/"},
        {"Crème #1 <x>", 12, kFeldStandard, "CREME +1 -X-"},
        {"Zoë", -5, kFeldStandard, "  ZOE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.width, c.value, c.kind), c.expected) << c.value << " width " << c.width << " kind " << c.kind;
}

TEST(SetStr, FormatsAmountsAndDatesAndRefusesWhatDoesNotFit)
{
    // The raw value counts ten-thousandths, so 12345600 is 1234.56. With digits only it becomes
    // 123456 cents filled with zeros; otherwise it is written with a decimal comma.
    const tagCY amount{12345600};
    EXPECT_EQ(field(-11, QVT_CURRENCY, &amount, '0', kFeldStandard, true), "00000123456");
    EXPECT_EQ(field(-8, QVT_CURRENCY, &amount, ' ', kFeldStandard), " 1234,56");
    const tagKDATE date{5, 3, 2002};
    EXPECT_EQ(field(6, QVT_DATE, &date, ' ', kFeldStandard), "020305");

    int result = -1;
    std::string log;
    // Six digits do not fit five places. An amount is refused whole, with result 0 and a log line,
    // because a cut amount would be a different amount; texts, by contrast, are cut further down.
    EXPECT_EQ(field(5, QVT_CURRENCY, &amount, '0', kFeldStandard, true, &result, &log), "~~~~~") << "untouched";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log, "Feld ist zu lang (maximal 5 Zeichen)\n");
    log.clear();
    // Here the width itself is refused, not the four-letter text. This message also quotes the
    // value and has no line break at its end.
    EXPECT_EQ(field(200, QVT_TEXT, "Name", ' ', kFeldStandard, false, &result, &log), std::string(200, '~'));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log, "Feld Name zu lang (maximal 200 Zeichen)");
    EXPECT_EQ(text(4, "Langer Name", kFeldStandard), "LANG") << "texts are cut to the field";
    // A missing value gives 0 even without a field name or log. The log string merely serves as a
    // buffer that is long enough.
    EXPECT_EQ(SetStr(log.data(), 4, QVT_TEXT, nullptr, ' ', nullptr, nullptr, false, -1, false), 0);
}

TEST(CheckDigits, RecursiveModuloTen)
{
    EXPECT_EQ(Mod10Gen("12345678901234567890123456"), '7');
    EXPECT_EQ(Mod10Gen("1234-5678.9012 34567890123456"), '7') << "non-digits are skipped";
    // Without digits there is no check digit; the result is a byte that is not a digit, so it
    // cannot be mistaken for one.
    EXPECT_EQ(Mod10Gen(""), static_cast<char>(0xAD));
    EXPECT_EQ(Modulo10("123456789012345678901234567"), 1);
    // The nine other last digits must all be refused, which shows that Modulo10 compares the digit
    // itself and not merely the form of the number.
    for (char wrong = '0'; wrong <= '9'; ++wrong) {
        if (wrong == '7') continue;
        EXPECT_EQ(Modulo10(("12345678901234567890123456" + std::string(1, wrong)).c_str()), 0) << wrong;
    }
    EXPECT_EQ(Modulo10(""), 0);
    // The checker is stricter than the generator: Mod10Gen skips characters that are not digits,
    // Modulo10 refuses a number that contains one.
    EXPECT_EQ(Modulo10("12a47"), 0);
}

TEST(PostalAccounts, PumpAndPack)
{
    struct Case {
        const char* printed;
        const char* nine;
    };
    // The nine-digit form has two digits, a serial number filled to six and the check digit:
    // 12-34567-8 becomes 12 034567 8. Packing drops the filling zero again. Both work in place,
    // and the printed form can be two characters longer, so the buffer must have room for eleven
    // characters and the terminator.
    for (const Case c :
         {Case{"12-34567-8", "120345678"}, Case{"01-12345-6", "010123456"}, Case{"12-345678-9", "123456789"}}) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s", c.printed);
        EXPECT_EQ(KtoPump(buffer), 1);
        EXPECT_STREQ(buffer, c.nine);
        EXPECT_EQ(KtoPack(buffer), 1);
        EXPECT_STREQ(buffer, c.printed);
    }
    // A text that is too short for an account is left as it stands.
    char shortText[16] = "1-2-3";
    KtoPump(shortText);
    EXPECT_STREQ(shortText, "1-2-3");
    // The six middle digits are all zero, so no serial number would remain between the hyphens,
    // and packing fails.
    char zeros[16] = "120000008";
    EXPECT_EQ(KtoPack(zeros), 0);
}

TEST(DigitHelpers, DatesAmountsListsAndComparisons)
{
    tagKDATE date{};
    // Two-digit years turn over between 94 and 95: 94 is read as 2094, 95 as 1995.
    JJMMTTtoDate(&date, "940101");
    EXPECT_EQ(date.year, 2094);
    JJMMTTtoDate(&date, "950317");
    EXPECT_EQ(date.year, 1995);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 17);

    struct Amount {
        const char* digits;
        bool comma;
        const char* expected;
    };
    // Leading zeros go, but one digit stays before the comma, so 0005 becomes 0,05. Without a
    // comma a single digit is still filled to two places.
    for (const Amount a : {Amount{"0005", true, "0,05"}, Amount{"12345", true, "123,45"}, Amount{"12345", false, "12345"},
                           Amount{"0042", true, "0,42"}, Amount{"7", false, "07"}}) {
        char out[32];
        EXPECT_EQ(BetragFormat(out, a.digits, static_cast<int>(std::string(a.digits).size()), a.comma), 1);
        EXPECT_STREQ(out, a.expected) << a.digits;
    }

    char list[21] = "";
    Anfuegen(list, "R1", 20);
    Anfuegen(list, "R22", 20);
    EXPECT_STREQ(list, ", R1, R22");
    // The list holds 9 characters and the new entry with its separator needs 12, which makes 21
    // against a limit of 20. The entry is left out whole and three dots mark the gap.
    Anfuegen(list, "R4711-0815", 20);
    EXPECT_STREQ(list, ", R1, R22...");
    char full[21] = "...";
    Anfuegen(full, "R1", 2);
    EXPECT_STREQ(full, "...");

    const char* p = "00A0307";
    // The pointer moves to the first digit other than zero and passes over the letter on the way;
    // the text itself is not changed.
    ErsteNullenRaus(&p);
    EXPECT_STREQ(p, "307");
    char digits[] = "12-34 567/8";
    ZeichenRaus(digits);
    EXPECT_STREQ(digits, "12345678");
    // Both comparisons return 1 for equal, the reverse of strcmp. ZahlCmp looks at the digits
    // alone; StrCmp ignores case and blanks but does not take ü and ue as the same.
    EXPECT_EQ(ZahlCmp("12-345", "12 345"), 1);
    EXPECT_EQ(ZahlCmp("12-345", "12 346"), 0);
    EXPECT_EQ(StrCmp("Müller GmbH", "MÜLLERGMBH"), 1);
    EXPECT_EQ(StrCmp("Müller", "Mueller"), 0);
}

TEST(References, ReferenceNumbersAndTheirRoundTrip)
{
    // The sixteen places are six digits of the customer, nine of the item and the check digit. The
    // item's 004711 is filled with zeros on the right.
    const std::string kind2 = GenOPRefNr(kFussVesr16, "D000123", "R004711", "", {});
    ASSERT_EQ(kind2.size(), 16u);
    EXPECT_EQ(kind2.substr(0, 15), "000123004711000");
    EXPECT_EQ(Modulo10(kind2.c_str()), 1);
    EXPECT_EQ(GenOPRefNr(kFussUebwD, "D000123", "R004711", "", {}), "D000123R004711");
    EXPECT_EQ(GenOPRefNr(kFussKeine, "D000123", "R004711", "", {}), "");

    struct Participant {
        VesrAusrichtung align;
        const char* first11;
    };
    // The long form puts eleven places for the participant in front of the same fifteen digits.
    // The three alignments of 12345 are: filled to six digits and then with zeros on the right,
    // right-aligned, and left-aligned without a leading zero.
    for (const Participant c : {Participant{{true, true}, "01234500000"}, Participant{{false, true}, "00000012345"},
                                Participant{{false, false}, "12345000000"}}) {
        const std::string ref = GenOPRefNr(kFussVesr27, "D000123", "R004711", "12345", c.align);
        ASSERT_EQ(ref.size(), 27u);
        EXPECT_EQ(ref.substr(0, 11), c.first11);
        EXPECT_EQ(Modulo10(ref.c_str()), 1);
    }

    std::string account, op, participant;
    EXPECT_EQ(OpDetektiv(("Zahlung " + kind2).c_str(), &account, &op, &participant), 1);
    EXPECT_EQ(account, "D000123");
    EXPECT_EQ(op, "R004711");
    // Short numbers come back filled on the right: the lookup reads six digits.
    const std::string shortRef = GenOPRefNr(kFussVesr27, "D123", "R4711", "12345", {});
    EXPECT_EQ(OpDetektiv(shortRef.c_str(), &account, &op, &participant), 1);
    EXPECT_EQ(account, "D123000");
    EXPECT_EQ(op, "R471100");
    EXPECT_EQ(participant, "012345");

    // The results are cleared so that a value left from the previous call cannot pass the check.
    // In free text the digits after D and R are filled on the left, unlike those in a reference.
    account.clear(), op.clear();
    EXPECT_EQ(OpDetektiv("Rechnung R 4711 Kunde D 815", &account, &op, nullptr), 1);
    EXPECT_EQ(account, "D000815");
    EXPECT_EQ(op, "R004711");
    std::string wrong = kind2;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    account.clear(), op.clear();
    EXPECT_EQ(OpDetektiv(wrong.c_str(), &account, &op, nullptr), 0) << "a wrong check digit is no reference";

    char grouped[80];
    // Groups of five are counted from the right, so sixteen digits start with a group of one and
    // 27 digits with a group of two. Three blanks and the terminator make 20 places for the short
    // form.
    EXPECT_EQ(ZvkFormatOpRefNr(kFussVesr16, kind2.c_str(), grouped, sizeof grouped), 1);
    EXPECT_EQ(std::string(grouped), kind2.substr(0, 1) + " " + kind2.substr(1, 5) + " " + kind2.substr(6, 5) + " " +
                                         kind2.substr(11, 5));
    const std::string ref27 = GenOPRefNr(kFussVesr27, "D000123", "R004711", "12345", {});
    EXPECT_EQ(ZvkFormatOpRefNr(kFussVesr27, ref27.c_str(), grouped, sizeof grouped), 1);
    EXPECT_EQ(std::string(grouped).size(), 27u + 5u);
    EXPECT_EQ(std::string(grouped, 3), ref27.substr(0, 2) + " ");
    EXPECT_EQ(ZvkFormatOpRefNr(kFussVesr16, kind2.c_str(), grouped, 19), 0) << "needs 20 places";
    EXPECT_EQ(ZvkFormatOpRefNr(kFussVesr16, "ohne", grouped, sizeof grouped), 0);
}

TEST(CodeLines, TheFourVesrLengthsAndTheGermanSlip)
{
    const std::string ref16 = GenOPRefNr(kFussVesr16, "D000123", "R004711", "", {});
    const std::string ref27 = GenOPRefNr(kFussVesr27, "D000123", "R004711", "12345", {});
    const Currency amount(1234, 5000);
    struct Case {
        int kind;
        bool withAmount;
        std::size_t length;
    };
    for (const Case c : {Case{kFussVesr16, true, 42}, Case{kFussVesr16, false, 32}, Case{kFussVesr27, true, 53},
                         Case{kFussVesr27, false, 43}}) {
        char line[80];
        const std::string& ref = c.kind == kFussVesr16 ? ref16 : ref27;
        // The size passed includes the terminator: one place more than the line succeeds, exactly
        // the line's length fails. The short line with amount has 13 + 1 + 16 + 2 + 9 + 1 = 42
        // characters; without the amount its first part is 3 instead of 13.
        ASSERT_EQ(GenUebwFussZeile(c.kind, c.withAmount ? std::optional<Currency>(amount) : std::nullopt, ref.c_str(),
                                   nullptr, "01-12345-6", {}, line, static_cast<int>(c.length) + 1),
                  1);
        EXPECT_EQ(std::string(line).size(), c.length) << c.kind << " " << c.withAmount;
        EXPECT_EQ(GenUebwFussZeile(c.kind, c.withAmount ? std::optional<Currency>(amount) : std::nullopt, ref.c_str(),
                                   nullptr, "01-12345-6", {}, line, static_cast<int>(c.length)),
                  0);
    }
    char line[80];
    GenUebwFussZeile(kFussVesr16, std::nullopt, ref16.c_str(), nullptr, "010123456", {}, line, sizeof line);
    EXPECT_EQ(std::string(line), "042>" + ref16 + "+ 010123456>");
    GenUebwFussZeile(kFussVesr16, amount, ref16.c_str(), nullptr, "010123456", {}, line, sizeof line);
    // The amount part is 01, the cents in ten places and a check digit over these twelve digits.
    // The next call fails because 123456789.00 makes eleven digits of cents.
    EXPECT_EQ(std::string(line, 13), "010000123450" + std::string(1, Mod10Gen("010000123450")));
    EXPECT_EQ(GenUebwFussZeile(kFussVesr16, Currency(123456789, 0), ref16.c_str(), nullptr, "010123456", {}, line,
                               sizeof line),
              0)
        << "eleven digits";

    // The German line has a fixed 53 characters. A missing bank code leaves nine blanks at offset
    // 40, so the fields after the account keep their places for the reader.
    ASSERT_EQ(GenUebwFussZeile(kFussUebwD, amount, nullptr, "70050000", "1234567", {}, line, sizeof line), 1);
    EXPECT_EQ(std::string(line), std::string(15, ' ') + "0001234567# 00000123450! 70050000@    ");
    ASSERT_EQ(GenUebwFussZeile(kFussUebwD, amount, nullptr, "", "1234567", {}, line, 54), 1);
    EXPECT_EQ(std::string(line).substr(40, 9), std::string(9, ' ')) << "no bank code";
    EXPECT_EQ(std::string(line).size(), 53u);
    EXPECT_EQ(GenUebwFussZeile(kFussUebwD, amount, nullptr, "", "1", {}, line, 53), 0);
    // The kind without a code line succeeds with an empty text, for which one place is enough; an
    // unknown kind such as 4 is an error.
    EXPECT_EQ(GenUebwFussZeile(kFussKeine, amount, nullptr, "", "1", {}, line, 1), 1);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(GenUebwFussZeile(4, amount, nullptr, "", "1", {}, line, sizeof line), 0);
}

TEST(AmountWords, LongAndShortForm)
{
    struct Case {
        Currency amount;
        bool longForm;
        const char* words;
    };
    // Cents are dropped, so 0.50 reads as null. The word for one changes with its place: eins at
    // the end, ein before hundert and tausend, eine before million. The short form spells digit by
    // digit, with a blank after the last one too.
    const std::vector<Case> cases = {
        {Currency(0, 5000), true, "null"},
        {Currency(1), true, "eins"},
        {Currency(16), true, "sechzehn"},
        {Currency(21), true, "einundzwanzig"},
        {Currency(101), true, "einhunderteins"},
        {Currency(1234, 5000), true, "eintausendzweihundertvierunddreißig"},
        {Currency(1000000), true, "einemillion"},
        {Currency(2001001), true, "zweimillioneneintausendeins"},
        {Currency(30070), true, "dreißigtausendsiebzig"},
        {Currency(1234, 5000), false, "Eins Zwei Drei Vier "},
        {Currency(0), false, "Null "},
    };
    for (const auto& c : cases) EXPECT_EQ(BetragInWorten(c.amount, c.longForm), c.words) << c.amount.Value();
}

// The check digits of random references against python-stdnum's Swiss ESR
// check digit, an implementation of its own.
TEST(CheckDigits, AgreeWithStdnum)
{
    // A missing interpreter skips the test, but a missing python-stdnum fails it through the exit
    // status checked at pclose.
    if (std::system("/usr/bin/python3 -c pass 2>/dev/null") != 0) GTEST_SKIP() << "python3 missing";
    // The fixed seed yields the same 200 numbers in each run, so a failure can be repeated. Their
    // lengths range from 1 to 30 digits.
    std::mt19937 random(51);
    std::vector<std::string> numbers;
    for (int i = 0; i < 200; ++i) {
        std::string digits;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
        numbers.push_back(digits);
    }
    std::string script = "from stdnum.ch import esr\nfor n in [";
    for (const auto& n : numbers) script += "'" + n + "',";
    script += "]:\n    print(esr.calc_check_digit(n))\n";
    const std::string path = ::testing::TempDir() + "ktzvk_esr.py";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs(script.c_str(), file);
    std::fclose(file);
    FILE* pipe = popen(("/usr/bin/python3 " + path).c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[16];
    std::size_t i = 0;
    // The script prints one digit per line in the order of the list, so the line number is the
    // index. The count is compared afterwards, as output that ended early would otherwise leave
    // numbers unchecked.
    for (; std::fgets(line, sizeof line, pipe) && i < numbers.size(); ++i)
        EXPECT_EQ(Mod10Gen(numbers[i].c_str()), line[0]) << numbers[i];
    EXPECT_EQ(pclose(pipe), 0) << "python-stdnum missing";
    EXPECT_EQ(i, numbers.size());

    // Every reference number we generate is valid to stdnum.
    const std::string ref = GenOPRefNr(kFussVesr27, "D004711", "R123456789", "12-34567-8", {false, true});
    const std::string check = "/usr/bin/python3 -c \"from stdnum.ch import esr; import sys; sys.exit(0 if esr.is_valid('" +
                              ref + "') else 1)\"";
    EXPECT_EQ(std::system(check.c_str()), 0) << ref;
}

}  // namespace
}  // namespace ktzvk
