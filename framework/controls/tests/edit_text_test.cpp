/*
 * Checks the text rules of edit fields without a window: a parsed mask and an EditState, which
 * holds text and selection, go into free functions that change the state and report the outcome.
 * Typing and pasting apply the mask character by character, and normalising, the step done on
 * leaving a field, gives the text its final form. Value conversion uses format handles in place of
 * a parsed mask, and these have to be destroyed again. Stepping an empty date or period starts
 * from the current day, which is fixed for that test and released afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "account_masks.h"
#include "controls/edit_text.h"
#include "controls/format_locale.h"
#include "controls/format_table.h"
#include "utils/date.h"
#include "utils/values.h"

using namespace qvx;

namespace {

class EditText : public ::testing::Test {
protected:
    void SetUp() override { setFormatLocale(FormatLocale{}); }

    // A mask that does not parse is reported but does not stop the test, because the fatal checks
    // of the test library cannot be used in a function that returns a value.
    static tagFORMATINFO mask(const char* text)
    {
        tagFORMATINFO f;
        EXPECT_EQ(FormatParse(text, &f, nullptr), 1) << text;
        return f;
    }
    // Types the characters one by one at the caret; returns the text, with
    // "!" where a character was refused.
    static std::string type(const tagFORMATINFO& f, EditState& s, std::u32string_view chars)
    {
        std::string refused;
        for (char32_t c : chars)
            if (editTypeChar(f, s, c) == TypeResult::Refused) refused += "!";
        return s.text + refused;
    }
    // Both ends of the selection are at the caret, so nothing is selected.
    static EditState at(const std::string& text, int caret) { return EditState{text, caret, caret}; }
};

}  // namespace

TEST_F(EditText, TypingAndLeavingAnAccountField)
{
    // Not const, unlike the masks used for typing only, because normalising takes the mask as
    // something it may write to.
    tagFORMATINFO gl = mask(kGeneralLedger);
    EditState s;
    EXPECT_EQ(type(gl, s, U"1000"), "1000");
    EXPECT_TRUE(editNormalise(gl, s));
    // Ledger accounts are filled with zeros on the right and person accounts on the left: "1000"
    // becomes S100000, but "123" becomes D000123.
    EXPECT_EQ(s.text, "S100000");

    tagFORMATINFO person = mask(kPersonAccount);
    EditState p;
    type(person, p, U"123");
    editNormalise(person, p);
    EXPECT_EQ(p.text, "D000123");
}

TEST_F(EditText, KindLettersOnlyInFrontAndAFullFieldTakesNoMore)
{
    const tagFORMATINFO gl = mask(kGeneralLedger);
    EditState s = at("100", 3);
    // The caret is behind the digits, and a kind letter fits only at the very front. The same
    // letter is accepted once the caret is moved there.
    EXPECT_EQ(editTypeChar(gl, s, 'S'), TypeResult::Refused);
    EXPECT_EQ(s.text, "100");
    s.selStart = s.selEnd = 0;
    EXPECT_EQ(editTypeChar(gl, s, 's'), TypeResult::Inserted);  // upper case by the mask
    EXPECT_EQ(s.text, "S100");

    // Six digits already fill the number part. A seventh is refused although the field holds seven
    // characters, because the remaining place belongs to the kind letter.
    EditState six = at("123456", 6);
    EXPECT_EQ(editTypeChar(gl, six, '7'), TypeResult::Refused);
    six.selStart = six.selEnd = 0;
    EXPECT_EQ(editTypeChar(gl, six, 'S'), TypeResult::Inserted);
    EXPECT_EQ(six.text, "S123456");

    EditState prefixed = at("S12345", 6);
    EXPECT_EQ(editTypeChar(gl, prefixed, '6'), TypeResult::Inserted);
    EXPECT_EQ(editTypeChar(gl, prefixed, '7'), TypeResult::Refused);  // the field is full

    // With several kind letters a text starting with one of them may grow.
    const tagFORMATINFO person = mask(kPersonAccount);
    EditState k = at("K12345", 6);
    EXPECT_EQ(editTypeChar(person, k, '6'), TypeResult::Inserted);
}

TEST_F(EditText, CharactersByMask)
{
    // In the number mask with the range 0 to 999, "-12345" loses three characters: the minus,
    // since nothing below 0 is allowed, and the digits 4 and 5, since three digits reach the
    // bound. After "24:" both minute digits of "24:59" are refused. The plus and minus under "$SI"
    // leave no mark, so they are not counted as refused.
    struct Case {
        const char* mask;
        std::u32string typed;
        std::string text;
    } cases[] = {
        {"$FD", U"1,2,24", "1.2.24"},  // the decimal comma becomes the date separator
        {"$FD", U"1.13", "1.13"},      // dates and amounts keep what was typed: they are judged when left
        {"$FC", U"1a0,00", "1a0,00"},
        {"$FT", U"24:59", "24:!!"},
        {"$F%$W[0;999]", U"-12345", "123!!!"},
        {"$F%", U"1-2", "12!"},
        {"$F#", U"12a", "12!"},
        {"$L[3]$FA", U"abcd", "abc!"},  // the field length limits the text
        {"$SU$FA", U"müße", "MÜßE"},
        {"$SL$FA", U"ÄB", "äb"},
        {"$SI$F%", U"1+2-", "12"},  // + and - step the value instead
        {"$FP", U"13/2024", "13/2024"},
        {"$FP12", U"13", "1!"},
    };
    for (const Case& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        EditState s;
        EXPECT_EQ(type(f, s, c.typed), c.text) << c.mask;
    }
}

TEST_F(EditText, ControlKeysAndLookup)
{
    const tagFORMATINFO number = mask("$F%");
    EditState s = at("123", 3);
    // Swallowed and Passed are different from Refused: the character is not put into the text, yet
    // it is no typing mistake either.
    EXPECT_EQ(editTypeChar(number, s, '\t'), TypeResult::Swallowed);
    EXPECT_EQ(editTypeChar(number, s, '\r'), TypeResult::Passed);
    // Backspace is reported as Inserted although it removes a character, so that result means the
    // text was changed.
    EXPECT_EQ(editTypeChar(number, s, '\b'), TypeResult::Inserted);
    EXPECT_EQ(s.text, "12");
    s.selStart = 0;
    s.selEnd = 2;
    EXPECT_EQ(editTypeChar(number, s, '7'), TypeResult::Inserted);  // replaces the selection
    EXPECT_EQ(s.text, "7");
    EXPECT_EQ(s.selStart, 1);

    // A lookup provider takes letters even in a number field.
    EditState l;
    EXPECT_EQ(editTypeChar(number, l, 'x', true), TypeResult::Inserted);
    EXPECT_EQ(l.text, "x");
}

TEST_F(EditText, PasteStopsAtTheFirstRefusedCharacter)
{
    tagFORMATINFO amount = mask("$FC");
    EditState s;
    // The blank in front of an amount is dropped and not counted, which leaves 6 of 7 characters.
    // A paste also completes the text and stores the amount in the mask.
    EXPECT_EQ(editPaste(amount, s, " 1234,5"), 6);
    EXPECT_EQ(s.text, "1.234,50");
    EXPECT_EQ(amount.currency.Value(), 12345000);

    tagFORMATINFO number = mask("$F%");
    EditState n;
    // Pasting stops at the "a", so the 3 behind it is lost as well, unlike in typing, where later
    // characters still get in.
    EXPECT_EQ(editPaste(number, n, "12a3"), 2);
    EXPECT_EQ(n.text, "12");

    tagFORMATINFO text = mask("$FA");
    EditState t;
    editPaste(text, t, " ab");
    EXPECT_EQ(t.text, " ab");  // texts keep their blank
}

TEST_F(EditText, LeavingANumberFieldKeepsUnreadableText)
{
    tagFORMATINFO date = mask("$FD");
    EditState s{"31.02.2024", 10, 10};
    // 31 February is no date. The text stays as typed so that the user can correct it.
    EXPECT_FALSE(editNormalise(date, s));
    EXPECT_EQ(s.text, "31.02.2024");
    EditState empty;
    EXPECT_FALSE(editNormalise(date, empty));
}

TEST_F(EditText, ValuesToTextAndBack)
{
    const DWORD days = FormatCreate("$[Mo;Di;Mi]");
    const DWORD blank = FormatCreate("$FZC");
    const DWORD money = FormatCreate("$F$");
    const DWORD plain = FormatCreate("$FC");
    std::string text;

    // 5 is binary 101, so the first and third entries are listed. Choices count from 0, so 3 lies
    // behind the list of three; it succeeds with an empty text, and so does -1.
    const LONG five = 5, zero = 0, three = 3, minus = -1;
    EXPECT_EQ(editTextFromValue(days, QVT_OPTIONSET, &five, text), 1);
    EXPECT_EQ(text, "Mo;Mi");
    EXPECT_EQ(editTextFromValue(days, QVT_OPTIONSET, &zero, text), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(editTextFromValue(days, QVT_CHOICE, &three, text), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(editTextFromValue(days, QVT_CHOICE, &minus, text), 1);
    EXPECT_EQ(editTextFromValue(plain, QVT_CHOICE, &three, text), 0);  // no list text

    tagCY none{};
    // Put in first so that the empty result below must come from the conversion: this mask shows
    // zero as nothing, while the plain one shows "0,00".
    text = "x";
    EXPECT_EQ(editTextFromValue(blank, QVT_CURRENCY, &none, text), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(editTextFromValue(plain, QVT_CURRENCY, &none, text), 1);
    EXPECT_EQ(text, "0,00");
    const tagKDATE bad{31, 2, 2024};
    EXPECT_EQ(editTextFromValue(plain, QVT_DATE, &bad, text), 0);
    EXPECT_EQ(text, "0,00");  // a failed conversion leaves the text

    tagCY cy;
    EXPECT_NE(editValueFromText(plain, "1.234,50", QVT_CURRENCY, &cy), 0);
    EXPECT_EQ(cy.int64, 12345000);
    // A value that the read must not touch, since option sets cannot be read back from text.
    LONG bits = 9;
    EXPECT_EQ(editValueFromText(days, "Mo", QVT_OPTIONSET, &bits), 0);
    EXPECT_EQ(bits, 9);

    // The currency record of a real-currency field is what it normalised.
    {
        // The access object exists only inside these braces, so it is gone before the handle is
        // used again.
        FormatAccess f(money);
        f->currency = Currency(7);
    }
    Currency record(3);
    // The text passed is empty, so the 7 can only come from the record kept with the format. A
    // mask without real currency refuses and sets the record to zero.
    EXPECT_EQ(editValueFromText(money, "", QVT_CURRENCYREC, &record), 1);
    EXPECT_EQ(record.Value(), 70000);
    EXPECT_EQ(editValueFromText(plain, "", QVT_CURRENCYREC, &record), 0);
    EXPECT_EQ(record.Value(), 0);

    // The test created these handles and has to release them itself.
    for (DWORD h : {days, blank, money, plain}) FormatDestroy(h);
}

TEST_F(EditText, SteppingTheValue)
{
    const tagKDATE today{15, 2, 2024};
    // An empty date steps from this day to 16.02.2024, and an empty period from 02 to 03/2024.
    // With the real clock these rows would change from day to day.
    setFixedNow(&today);
    // A beep means that a bound held the value back, even if it moved part of the way: 5 minus ten
    // ends at 0 with a beep. In dates the caret chooses the part, and position 2, right behind the
    // day, still means the day. 31 January plus one month would be 31 February, which in 2024 runs
    // on to 2 March.
    struct Case {
        const char* mask;
        const char* text;
        int caret;
        int code;
        const char* result;
        bool beep;
    } cases[] = {
        // numbers in hundredths by the step of $W, held at the bounds
        {"$F%$W[0;10]$SS", "", 0, STEP_UP, "1", false},
        {"$F%$W[0;10]$SS", "10", 0, STEP_UP, "10", true},
        {"$F%$W[0;10]$SS", "5", 0, STEP_TO_MAXIMUM, "10", false},
        {"$F%$W[0;10]$SS", "5", 0, STEP_TEN_DOWN, "0", true},
        {"$F#$W[-100;100]", "12,05", 0, STEP_UP, "13,05", false},
        {"$F#$W[-100;100]", "-5", 0, STEP_UP, "-4", false},
        {"$F#", "7", 0, STEP_UP, "7", false},  // no $W: step 0
        {"$F#", "-3", 0, STEP_UP, "0", true},
        // dates by the group of the caret
        {"$FD", "15.12.2024", 3, STEP_UP, "15.01.2025", false},
        {"$FD", "15.12.2024", 2, STEP_UP, "16.12.2024", false},
        {"$FD", "15.12.2024", 8, STEP_DOWN, "15.12.2023", false},
        {"$FD", "31.12.2024", 0, STEP_UP, "01.01.2025", false},
        {"$FD", "31.01.2024", 4, STEP_UP, "02.03.2024", false},
        {"$FD", "", 0, STEP_UP, "16.02.2024", false},
        {"$FD", "15.12.2024", 0, STEP_TEN_UP, "15.12.2024", false},
        // periods and weeks wrap into the neighbouring year
        {"$FP", "13/2024", 0, STEP_UP, "01/2025", false},
        {"$FP", "01/2024", 0, STEP_DOWN, "13/2023", false},
        {"$FP12", "12/2024", 0, STEP_UP, "01/2025", false},
        {"$FP", "13/2024", 4, STEP_UP, "13/2025", false},
        {"$FP", "05/2024", 0, STEP_TO_MINIMUM, "13/2024", false},
        {"$FP", "05/2024", 0, STEP_TO_MAXIMUM, "01/2024", false},
        {"$FP", "", 0, STEP_UP, "03/2024", false},
        {"$FP$W[0124;1224]", "12/2024", 0, STEP_UP, "12/2024", true},
        {"$FQ", "52/2024", 0, STEP_UP, "01/2025", false},
        {"$FQ", "52/2020", 0, STEP_UP, "53/2020", false},
        {"$FQ", "01/2021", 0, STEP_DOWN, "53/2020", false},
        // texts and accounts count at their end
        {"$SU$FK$L[7]$C[S#]$PS$SB", "S100000", 0, STEP_UP, "S100001", false},
        {"$FA", "RE0099", 0, STEP_UP, "RE0100", false},
        {"$FA", "", 0, STEP_UP, "1", false},
        {"$FA", "RE0099", 0, STEP_TEN_UP, "RE0099", false},
    };
    for (const Case& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        EditState s = at(c.text, c.caret);
        const StepResult r = editStep(f, s, c.code);
        EXPECT_EQ(s.text, c.result) << c.mask << " " << c.text << " code " << c.code;
        EXPECT_EQ(r.beep, c.beep) << c.mask << " " << c.text << " code " << c.code;
        // Whether something changed is derived from the two texts, so the table needs no column
        // for it.
        EXPECT_EQ(r.changed, std::string(c.text) != c.result) << c.mask << " " << c.text;
        // Stepping leaves the caret where it was, so repeated steps keep acting on the same part
        // of a date.
        EXPECT_EQ(s.selStart, c.caret);
    }

    // An empty date field starts from its default text.
    const tagFORMATINFO date = mask("$FD");
    EditState empty;
    // The default text comes before the fixed day: the result is one day after 1 January 2000, not
    // after 15 February 2024.
    editStep(date, empty, STEP_UP, "01.01.2000");
    EXPECT_EQ(empty.text, "02.01.2000");
    // Gives the clock back. Otherwise later tests in this process would go on with the fixed day.
    setFixedNow(nullptr);
}

// Two button letters in one mask still give one button, and the pairs show which is kept. A date
// mask gets its calendar even when a search, delete, spin or lookup letter is present, whether
// that letter stands before or after it in these rows.
TEST_F(EditText, ButtonKindByMask)
{
    struct Case {
        const char* mask;
        int kind;
    } cases[] = {
        {"$F%", EB_NONE},        {"$SB$SS", EB_LOOKUP},   {"$SS$SE", EB_SPIN},
        {"$SE$SD", EB_NAVIGATE}, {"$SH$SD", EB_SEARCH},   {"$SD", EB_NAVDELETE},
        {"$FD", EB_CALENDAR},    {"$FD$SS", EB_CALENDAR},  // the spin letter is dropped
        {"$FD$SB", EB_CALENDAR},                           // no invisible button: the calendar stays
        {"$SH$FD", EB_CALENDAR}, {"$SD$FD", EB_CALENDAR},
    };
    for (const Case& c : cases) EXPECT_EQ(editButtonKind(mask(c.mask)), c.kind) << c.mask;
}
