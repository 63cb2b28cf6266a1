/*
 * Drives the control library the way a dialog does: controls are created by window class name on a
 * parent window, filled and read with messages, and operated through their C++ objects where
 * typing, clicks or timer ticks are needed. Notifications to the parent are posted, so a test must
 * call DispatchPostedMessages before it looks at the commands the dialog recorded. The parsers of
 * the "$" format texts, the calendar model and the colour and percent functions are called
 * directly, without a window. Format locale and message queue outlive a single test, which is why
 * the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/button_control.h"
#include "controls/calendar.h"
#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/dialog_control.h"
#include "controls/edit_control.h"
#include "controls/format_locale.h"
#include "controls/library.h"
#include "controls/mledit_control.h"
#include "controls/static_control.h"
#include "controls/services.h"
#include "controls/status_control.h"
#include "controls/toolbar_control.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/values.h"

using namespace qvx;

namespace {

// A dialog window that records what its controls post to it.
struct Dialog {
    // Owned by this object: the constructor creates the window and the destructor destroys it. The
    // window also calls back into this object, so keep a Dialog as a local variable and do not
    // copy or move it.
    HWND hwnd = nullptr;
    // Filled only while posted messages are dispatched, in their order of arrival, so tests can
    // compare whole sequences and not just single codes.
    std::vector<std::pair<WORD, WORD>> commands;  // (id, code)
    Dialog()
    {
        ControlCreate c;
        c.style = 0;
        hwnd = CreateLibraryControl("QVXDialog32", c);
        // The callback holds the address of this object, which is valid because the destructor
        // destroys the window before the members go.
        ControlAs<DialogBoxControl>(hwnd)->defaultProc = [this](HWND, UINT msg, WPARAM w, LPARAM) {
            // WM_COMMAND carries the control's id in the low word of the first parameter and the
            // notification code in the high word.
            if (msg == WM_COMMAND) commands.push_back({LoWord(w), HiWord(w)});
            return LRESULT(0);
        };
    }
    // The child controls go with their parent, so tests need not destroy what add returned.
    ~Dialog() { DestroyWindow(hwnd); }
    // Puts a visible child control on the dialog. The result is null when the class name is
    // unknown or the control rejects its text, so tests check it before they go on. The id given
    // here comes back as the first half of a recorded command.
    HWND add(const char* cls, WORD id, DWORD style, const char* text)
    {
        ControlCreate c;
        c.parent = hwnd;
        c.id = id;
        c.style = WS_CHILD | WS_VISIBLE | style;
        c.text = text;
        return CreateLibraryControl(cls, c);
    }
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts below, such as "1.234,50" and "15.12.2024", depend on the default
        // locale. Another test may have set a different one.
        setFormatLocale(FormatLocale{});
        // Empties the queue of what an earlier test left behind, which would otherwise be
        // delivered in the middle of this one.
        DispatchPostedMessages();
    }
};

// Each value goes in by its type, is compared as formatted text where the format matters, and is
// read back by the same type. The number field is read as a LONG and as text, which shows that the
// type in the message, not the mask alone, decides what is returned.
TEST_F(Controls, EditValuesRoundTripByTypeThroughTheMask)
{
    Dialog d;
    HWND amount = d.add("QVXEdit32", 10, WS_BORDER, "$FC");
    HWND date = d.add("QVXEdit32", 11, WS_BORDER, "$FD");
    HWND number = d.add("QVXEdit32", 12, WS_BORDER, "$F%$L[6]");
    ASSERT_TRUE(amount && date && number);
    EXPECT_EQ(SendMessage(amount, QM_CLASSCODE, 0, 0), CC_EDIT);
    EXPECT_EQ(GetClassType(date), CC_EDIT);

    tagCY cy;
    // The second number counts ten-thousandths: 1234 and 5000 make 1234.50, stored as 12345000.
    CurrSet(&cy, 1234, 5000);
    EXPECT_EQ(SendMessage(amount, QM_PUTVALUE, QVT_CURRENCY, reinterpret_cast<LPARAM>(&cy)), 1);
    EXPECT_EQ(GetWindowText(amount), "1.234,50");
    tagCY back{};
    EXPECT_NE(SendMessage(amount, QM_GETVALUE, QVT_CURRENCY, reinterpret_cast<LPARAM>(&back)), 0);
    EXPECT_EQ(back.int64, cy.int64);

    tagKDATE day{15, 12, 2024};
    SendMessage(date, QM_PUTVALUE, QVT_DATE, reinterpret_cast<LPARAM>(&day));
    EXPECT_EQ(GetWindowText(date), "15.12.2024");
    tagKDATE dayBack{};
    EXPECT_NE(SendMessage(date, QM_GETVALUE, QVT_DATE, reinterpret_cast<LPARAM>(&dayBack)), 0);
    EXPECT_EQ(DateCmp(&day, &dayBack), 0);

    LONG n = 4711;
    SendMessage(number, QM_PUTVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&n));
    LONG nBack = 0;
    SendMessage(number, QM_GETVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&nBack));
    EXPECT_EQ(nBack, 4711);

    // A text get needs the buffer size and never writes past it.
    std::string text;
    EXPECT_TRUE(ControlGetText(number, text));
    EXPECT_EQ(text, "4711");
    // "4711" needs five bytes with its terminating zero, so three are too few and the get answers
    // 0. The next call passes no size at all and is refused as well. The last byte still holds its
    // 'x' after both.
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(SendMessage(number, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof small), reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessage(number, QM_GETVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(small[2], 'x');

    // Option sets and choices are no edit values.
    LONG set = 0;
    EXPECT_EQ(SendMessage(number, QM_GETVALUE, QVT_OPTIONSET, reinterpret_cast<LPARAM>(&set)), 0);
}

// Follows one account field from entry to exit. Characters are checked one at a time while typing,
// but the text only gets its full form when the focus leaves.
TEST_F(Controls, EditTypingGoesThroughTheMaskAndFocusIsReported)
{
    Dialog d;
    HWND account = d.add("QVXEdit32", 20, WS_BORDER, "$SU$FK$L[7]$C[S#]$PS$SB");
    auto* e = ControlAs<EditControl>(account);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->buttonKind(), EB_LOOKUP);
    e->focusIn();
    for (char32_t c : std::u32string(U"1000")) e->typeChar(c);
    EXPECT_EQ(e->text(), "1000");
    e->typeChar(U'x');  // refused by the mask
    EXPECT_EQ(e->text(), "1000");
    e->focusOut();
    // Leaving the field completes "1000": the kind letter S goes in front and zeros fill up the
    // right side to the seven characters of the mask.
    EXPECT_EQ(e->text(), "S100000");
    EXPECT_TRUE(EditGetModify(account));
    EditSetModify(account, 0);
    EXPECT_FALSE(EditGetModify(account));
    // F2 does the same as a click on the lookup button: it posts QN_LOOKUP to the parent.
    e->keyDown(EditKey::F2, false);
    // Nothing has reached the dialog up to here. The three notifications arrive now, in the order
    // in which they were caused.
    DispatchPostedMessages();
    const std::vector<std::pair<WORD, WORD>> expected = {{20, QN_SETFOCUS}, {20, QN_KILLFOCUS}, {20, QN_LOOKUP}};
    EXPECT_EQ(d.commands, expected);
    // The dialog still remembers the field after QN_KILLFOCUS.
    EXPECT_EQ(ControlAs<DialogBoxControl>(d.hwnd)->lastFocus(), account);
}

// A text the program puts into the field the user has just entered is
// selected, so that typing replaces it; once the user typed, or outside the
// focus, it is not.
TEST_F(Controls, AValuePutIntoTheEnteredFieldIsReplacedByTyping)
{
    Dialog d;
    auto* name = ControlAs<EditControl>(d.add("QVXEdit32", 40, WS_BORDER, "$L[41]"));
    ASSERT_TRUE(name);
    // Goes through the message, as a program would, and not through typeChar. The difference
    // matters here because only a text put in by the program may become selected.
    const auto put = [&](const char* text) {
        SendMessage(name->window(), QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(text));
    };
    const auto type = [&](const std::u32string& text) {
        for (char32_t c : text) name->typeChar(c);
    };
    put("vorher");  // not entered: nothing selected
    EXPECT_EQ(name->selStart(), name->selEnd());
    // Clears the field before it is entered, so that the selection seen later can only come from
    // the next put.
    put("");
    name->focusIn();
    put("Laptop ThinkPad T14 - Büro");
    // The first letter replaces the whole selected text and the others are appended. Without the
    // selection the letters would have been added to the long text already there.
    type(U"Laptop");
    EXPECT_EQ(name->text(), "Laptop");
    put("Laptop T14");  // after typing the caret stays where it was
    EXPECT_EQ(name->selStart(), name->selEnd());
    name->focusOut();
}

// Buttons are addressed by region flags, and a command depends on where the mouse is released. The
// spin button adds a timer, which the test ticks by hand so that no real time has to pass.
TEST_F(Controls, EditButtonsAndSpinRepeat)
{
    Dialog d;
    auto* nav = ControlAs<EditControl>(d.add("QVXEdit32", 30, 0, "$SE"));
    ASSERT_TRUE(nav);
    ASSERT_EQ(EditControl::buttonCount(nav->buttonKind()), 4);
    // The second right button is "last".
    const DWORD last = EditControl::buttonRegion(nav->buttonKind(), 3);
    nav->buttonDown(last);
    nav->buttonMove(0);  // dragged off: no longer pressed, nothing on release
    EXPECT_EQ(nav->flags() & EF_REGIONS, 0u);
    // Moving back onto the button presses it again, so the release that follows counts. Exactly
    // one command results from the whole gesture.
    nav->buttonMove(last);
    nav->buttonUp(last);
    DispatchPostedMessages();
    ASSERT_EQ(d.commands.size(), 1u);
    EXPECT_EQ(d.commands[0].second, QN_LAST);

    auto* spin = ControlAs<EditControl>(d.add("QVXEdit32", 31, 0, "$F%$W[0;1000]$SS"));
    ASSERT_EQ(spin->buttonKind(), EB_SPIN);
    spin->buttonDown(EF_REGION1);
    // The first interval is the longer one, so that a short click makes a single step and does not
    // start repeating.
    EXPECT_EQ(spin->timerInterval(), 500);
    spin->timerTick();  // 500 ms: switches to the fast repeat, no step yet
    EXPECT_EQ(spin->text(), "");
    EXPECT_EQ(spin->timerInterval(), 50);
    // The empty field counts as 0. Two fast ticks bring it to 2 and the release adds one more,
    // which gives 3.
    spin->timerTick();
    spin->timerTick();
    spin->buttonUp(EF_REGION1);  // one more on release
    EXPECT_EQ(spin->text(), "3");
    // An interval of 0 means that the timer is stopped. If it kept running, the value would go on
    // counting after the release.
    EXPECT_EQ(spin->timerInterval(), 0);
}

// The default is a value that is read while the field is empty. It must be of a type the field can
// take, so an option set is refused.
TEST_F(Controls, DefaultTextAnswersForAnEmptyField)
{
    Dialog d;
    HWND h = d.add("QVXEdit32", 40, 0, "$F%");
    LONG def = 12;
    EXPECT_EQ(EditSetDefaultText(h, QVT_LONG, &def), 1);
    LONG out = 0;
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&out)), 1);
    EXPECT_EQ(out, 12);
    LONG set = 1;
    EXPECT_EQ(EditSetDefaultText(h, QVT_OPTIONSET, &set), 0);
}

// A lookup provider whose answers the test sets beforehand. It counts its searches and reports its
// own deletion through a pointer, since the object itself can no longer be asked after that.
struct Lookup : CMiniBrowserRoot {
    int result = 0;
    int canceled = 0;
    int searches = 0;
    int* deleted = nullptr;
    ~Lookup() override
    {
        if (deleted) ++*deleted;
    }
    int IsRunning() override { return 0; }
    int List(HWND) override { return 1; }
    int Search(HWND) override
    {
        ++searches;
        return result;
    }
    int WasCanceled() override { return canceled; }
};

// Goes through the field without a provider, with one, and in search mode. The order matters: the
// typed "X" must be in the field before search mode is switched on, or the check for a cleared
// text would prove nothing.
TEST_F(Controls, LookupProviderAndSearchMode)
{
    Dialog d;
    HWND account = d.add("QVXEdit32", 20, 0, "$SU$FK$L[7]$C[S#]$PS$SB");
    EXPECT_EQ(SendMessage(account, QM_LOOKUP, 0, 0), 0);  // no provider
    int deleted = 0;
    auto* lookup = new Lookup;
    lookup->deleted = &deleted;
    // From here on the field owns the provider and deletes it. The test keeps the pointer only to
    // change the answers and must not delete it.
    ASSERT_EQ(EditSetMiniBrowser(account, lookup), 1);
    // The answer to QM_LOOKUP is not the result of Search passed on: a search that returns 1 gives
    // 0, while a cancelled one that returns 0 gives 1.
    lookup->result = 1;
    EXPECT_EQ(SendMessage(account, QM_LOOKUP, 0, 0), 0);
    lookup->result = 0;
    lookup->canceled = 1;
    EXPECT_EQ(SendMessage(account, QM_LOOKUP, 0, 0), 1);
    EXPECT_EQ(lookup->searches, 2);
    // With a provider every typed character reaches the field unchecked.
    auto* e = ControlAs<EditControl>(account);
    e->typeChar(U'x');
    // Only the check of the characters is dropped. The upper case demanded by the mask still
    // applies, so 'x' becomes "X".
    EXPECT_EQ(e->text(), "X");
    // Search mode drops the lookup button and the text.
    SendMessage(account, QM_SEARCHMODE, 1, 0);
    EXPECT_EQ(e->buttonKind(), EB_NONE);
    EXPECT_EQ(e->text(), "");
    // Destroyed here and not left to the dialog, so that the deletion can be checked while the
    // counter still exists.
    DestroyWindow(account);
    EXPECT_EQ(deleted, 1);  // the field owned its provider
}

TEST_F(Controls, MultiLineEditShowsMemosAsPlainText)
{
    Dialog d;
    HWND memo = d.add("QVXMlEdit32", 30, 0, "$B3");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(GetClassType(memo), CC_MLEDIT);
    const char* rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Erste {\b fette} Zeile\par zweite\par})";
    EXPECT_EQ(SendMessage(memo, QM_PUTVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(rtf)), 1);
    // Only the first 17 characters are compared, the length of "Erste fette Zeile". The formatting
    // marks are gone and the words run on as plain text.
    EXPECT_EQ(GetWindowText(memo).substr(0, 17), "Erste fette Zeile");
    LONG ref = 0;
    EXPECT_EQ(SendMessage(memo, QM_GETVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&ref)), 0);  // not modified
    // Stands for typing by the user and marks the memo as modified. A value put in by message does
    // not, which is why the same read was refused just before.
    ControlAs<MlEditControl>(memo)->userText("neu");
    EXPECT_EQ(SendMessage(memo, QM_GETVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&ref)), 1);
    // A long text comes back whole through the text helpers.
    const std::string longText(6000, 'x');
    ControlPutText(memo, longText);
    std::string back;
    EXPECT_TRUE(ControlGetText(memo, back));
    EXPECT_EQ(back, longText);
}

// The leading "$" parts are taken off and the rest is the caption, in which "&" stays. Of a list
// of images the first counts, so [37,38,39] gives 37. A "$" later in the text is ordinary, as in
// "Ok$", whereas a "$" with nothing after it is invalid.
TEST_F(Controls, ButtonFormatTexts)
{
    struct Case {
        const char* text;
        bool valid;
        DWORD image;
        std::string caption;
        bool menu;
    };
    const Case cases[] = {
        {"$A$I9[37,38,39]&Drucken", true, 37, "&Drucken", false},
        {"$A$I9[58]&Bearbeiten", true, 58, "&Bearbeiten", false},
        {"$A$M[btnKopfFuss]&Texte", true, 0, "&Texte", true},
        {"$WAnzeigeoptionen", true, 0, "Anzeigeoptionen", false},
        {"$$", false, 0, "", false},
        {"$Sx", false, 0, "", false},
        {"Ok$", true, 0, "Ok$", false},
        {"$", false, 0, "", false},
    };
    for (const Case& c : cases) {
        ButtonFormat f;
        EXPECT_EQ(ParseButtonFormat(c.text, f), c.valid) << c.text;
        // The fields of a rejected format are not compared; only the result of the parser is.
        if (!c.valid) continue;
        EXPECT_EQ(f.imageId, c.image) << c.text;
        EXPECT_EQ(f.caption, c.caption) << c.text;
        EXPECT_EQ(f.menuFlag, c.menu) << c.text;
    }
    // An invalid text leaves a plain button without record and caption.
    Dialog d;
    // Unlike a static control, a button with an invalid format is still created. It just has no
    // record, and therefore refuses values too.
    HWND plain = d.add("QVXButton32", 9, BS_AUTOCHECKBOX, "$$Text");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetProp(plain, "CtlInfo"), nullptr);
    EXPECT_EQ(GetWindowText(plain), "");
    LONG one = 1;
    EXPECT_EQ(SendMessage(plain, QM_PUTVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&one)), 0);

    EXPECT_FALSE(ButtonImageWithCaption(37));
    EXPECT_TRUE(ButtonImageWithCaption(58));
    EXPECT_TRUE(ButtonImageWithCaption(490));
}

// A group begins at a button with WS_GROUP and ends before the next one, so there are three here:
// the check boxes, the radio buttons and the Ok button. Values are sent to the first button of a
// group and spread from there.
TEST_F(Controls, CheckAndRadioGroupsCarryValues)
{
    Dialog d;
    HWND c1 = d.add("QVXButton32", 1, BS_AUTOCHECKBOX | WS_GROUP, "$3Eins");
    HWND c2 = d.add("QVXButton32", 2, BS_AUTOCHECKBOX, "Zwei");
    HWND c3 = d.add("QVXButton32", 3, BS_AUTOCHECKBOX, "Drei");
    HWND r1 = d.add("QVXButton32", 4, BS_AUTORADIOBUTTON | WS_GROUP, "A");
    HWND r2 = d.add("QVXButton32", 5, BS_AUTORADIOBUTTON, "B");
    HWND r3 = d.add("QVXButton32", 6, BS_AUTORADIOBUTTON, "C");
    HWND ok = d.add("QVXButton32", 7, BS_DEFPUSHBUTTON | WS_GROUP, "Ok");
    // The value in "$3" concerns boxes created after the one that carries it, so the dialog is
    // reported as laid out only when the whole group exists.
    DialogLaidOut(d.hwnd);
    EXPECT_EQ(GetClassType(c1), CC_CHECKBOX);
    EXPECT_EQ(GetClassType(r1), CC_RADIOBUTTON);
    EXPECT_EQ(GetClassType(ok), CC_PUSHBUTTON);
    // "$3" on the first of three check boxes checks the first two.
    EXPECT_EQ(ControlAs<ButtonControl>(c1)->checked(), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(c2)->checked(), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(c3)->checked(), 0);

    // Choices count from 0, so 2 is the third radio button.
    LONG choice = 2;
    EXPECT_EQ(SendMessage(r1, QM_PUTVALUE, QVT_CHOICE, reinterpret_cast<LPARAM>(&choice)), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(r3)->checked(), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(r2)->checked(), 0);
    LONG back = 0;
    EXPECT_EQ(SendMessage(r1, QM_GETVALUE, QVT_CHOICE, reinterpret_cast<LPARAM>(&back)), 1);
    EXPECT_EQ(back, 2);
    // A click on one radio button clears the others of its group, just as a put value does.
    ControlAs<ButtonControl>(r2)->click();
    EXPECT_EQ(ControlAs<ButtonControl>(r3)->checked(), 0);

    std::int16_t yes = 0;
    EXPECT_EQ(SendMessage(c1, QM_GETVALUE, QVT_SHORT, reinterpret_cast<LPARAM>(&yes)), 1);
    // Read as a short, a checked box is -1, with all bits set, and not 1. Code that compares with
    // 1 would miss it.
    EXPECT_EQ(yes, -1);
    DWORD bits = 0;
    SendMessage(c1, QM_GETVALUE, QVT_OPTIONSET, reinterpret_cast<LPARAM>(&bits));
    // One bit for each box of the group, the first being the lowest: the first two are checked, so
    // 1 + 2 = 3.
    EXPECT_EQ(bits, 3u);

    // Return navigation: from the last radio button to the default button.
    EXPECT_EQ(SendMessage(d.hwnd, QM_NEXTRETURNSTOP, 0, reinterpret_cast<LPARAM>(r3)), 1);
}

TEST_F(Controls, ComboItemsSelectAndReadByValue)
{
    ComboFormat f;
    ASSERT_TRUE(ParseComboFormat("$B3$[Artikel-Nummer;Artikel-Bezeichnung;Artikel-Gruppe;Artikel-Suchbaum]", f));
    EXPECT_EQ(f.frameFlags, 0x4000u);
    ASSERT_TRUE(f.items);
    ASSERT_EQ(f.items->size(), 4u);
    // Without "=" the items are numbered from 0 in their order, so the fourth has the value 3.
    EXPECT_EQ((*f.items)[3].value, 3);
    const std::vector<ComboItem> quoted = ParseComboItems("Soll='S';Haben;Null=0");
    EXPECT_EQ(quoted[0].value, 'S');
    // An item without a value of its own takes the one before it plus 1, and the count goes on
    // from the character code of 'S'.
    EXPECT_EQ(quoted[1].value, 'S' + 1);
    EXPECT_EQ(quoted[2].value, 0);
    ComboFormat bad;
    EXPECT_FALSE(ParseComboFormat("$Q", bad));

    Dialog d;
    HWND list = d.add("QVXCombo32", 50, CBS_DROPDOWNLIST, "$1$[nach Datum=0;nach Konto=1]");
    ASSERT_TRUE(list);
    EXPECT_EQ(GetClassType(list), CC_DROPLIST);
    // The "$1" in front of the list makes the control start with "nach Konto".
    EXPECT_EQ(GetWindowText(list), "nach Konto");
    LONG v = 0;
    EXPECT_EQ(SendMessage(list, QM_PUTVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&v)), 1);
    // Starts with a value that no item has, so that a read which writes nothing is noticed. The
    // expected 0 could otherwise come from the variable itself.
    LONG back = -5;
    SendMessage(list, QM_GETVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back, 0);
    char text[40];
    EXPECT_EQ(SendMessage(list, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof text), reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_STREQ(text, "nach Datum");

    HWND free = d.add("QVXCombo32", 51, CBS_DROPDOWN, "");
    ControlAs<ComboControl>(free)->typeText("Ein sehr langer Suchbegriff");
    EXPECT_EQ(SendMessage(free, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof text), reinterpret_cast<LPARAM>(text)), 1);
    // The typed text has 27 characters and the buffer holds 40 bytes, so the cut to 19 comes from
    // the control and not from the buffer.
    EXPECT_EQ(std::strlen(text), 19u);
    EXPECT_EQ(SendMessage(free, QM_COMBO_LISTMODE, 1, 0), 1);  // free text with look-up
    ControlAs<ComboControl>(free)->keyF2();
    DispatchPostedMessages();
    ASSERT_FALSE(d.commands.empty());
    EXPECT_EQ(d.commands.back(), std::make_pair(WORD(51), QN_LOOKUP));
}

// The mask in front is removed from the text shown, as "$SVEbene" becomes "Ebene". An etched line
// counts as a picture and takes no text.
TEST_F(Controls, StaticTextsAndColours)
{
    Dialog d;
    HWND label = d.add("QVXStatic32", 60, SS_LEFT, "$SVEbene");
    ASSERT_TRUE(label);
    EXPECT_EQ(GetWindowText(label), "Ebene");
    EXPECT_EQ(GetClassType(label), CC_STATIC);
    HWND etched = d.add("QVXStatic32", 61, SS_ETCHEDHORZ, "");
    EXPECT_EQ(GetClassType(etched), CC_PICTURE);
    ControlAs<StaticControl>(etched)->setStaticText("x");
    EXPECT_EQ(GetWindowText(etched), "");
    EXPECT_EQ(d.add("QVXStatic32", 62, SS_LEFT, "$Q?"), nullptr);  // a mask that does not parse

    // Windows colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. The
    // sign is found behind a leading blank too. For zero the colour passed in last comes back
    // unchanged.
    EXPECT_EQ(StaticTextColor(0, FM_REDNEGATIVE, 0, " -5,00", 7), 0x0000FFu);
    EXPECT_EQ(StaticTextColor(0, FM_REDNEGATIVE, 0, "5,00", 7), 0xFF0000u);
    EXPECT_EQ(StaticTextColor(0, FM_REDNEGATIVE, 0, "0,00", 7), 7u);
}

TEST_F(Controls, StatusLayoutsPanesAndProgress)
{
    StatusLayout a;
    ASSERT_TRUE(ParseStatusLayout("$[170]$[70]$[70]$[20]$D$T", a));
    EXPECT_EQ(a.widths, (std::vector<int>{170, 70, 70, 20}));
    EXPECT_TRUE(a.date && a.time && !a.keyboard);
    StatusLayout b;
    ASSERT_TRUE(ParseStatusLayout("$[-170]$[+150]$[+80]$K", b));
    // The sign before a width is kept as part of the pane's kind: "-" gives 4 and "+" gives 6.
    EXPECT_EQ(b.kinds, (std::vector<WORD>{4, 6, 6}));
    StatusLayout tooMany;
    EXPECT_FALSE(ParseStatusLayout("$[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16]", tooMany));

    Dialog d;
    HWND bar = d.add("QVXStatus32", 21, 0, "$[170]$[70]$[70]$[20]$D$T");
    auto* s = ControlAs<StatusControl>(bar);
    ASSERT_TRUE(s);
    EXPECT_EQ(GetProp(d.hwnd, PROP_STATUSBAR), bar);
    // Edges are running sums of the widths: 170, 170 + 70 = 240, 240 + 70 = 310. The last pane has
    // -1, which in Windows means that it reaches to the right end of the bar.
    EXPECT_EQ(s->paneEdges(), (std::vector<int>{170, 240, 310, -1}));
    // A doubled "$" stands for one real "$". A single one starts a format letter, which is taken
    // out of the text, as in "$X50".
    SendMessage(bar, QM_STATUS_PANETEXT, 1, reinterpret_cast<LPARAM>("$$50"));
    EXPECT_EQ(s->paneTexts()[1], "$50");
    SendMessage(bar, QM_STATUS_PANETEXT, 1, reinterpret_cast<LPARAM>("$X50"));
    EXPECT_EQ(s->paneTexts()[1], "50");

    // While the progress display runs, the bar is in simple mode and has two extra children, 100
    // and 110. StatusCompExit removes them and brings the panes back, so the two calls belong
    // together.
    EXPECT_EQ(StatusCompInit(bar, "Buchungen werden gelesen", 5, 0), 1);
    EXPECT_EQ(s->percent(), 0);
    EXPECT_TRUE(s->simple());
    ASSERT_TRUE(ControlChild(bar, 100) && ControlChild(bar, 110));
    StatusCompUpdate(bar, 9);
    EXPECT_EQ(ControlAs<ProgressControl>(ControlChild(bar, 110))->position(), 0);
    EXPECT_EQ(StatusCompExit(bar), 1);
    EXPECT_EQ(ControlChild(bar, 100), nullptr);
    EXPECT_FALSE(s->simple());
    // More done than the total is held at 100.
    EXPECT_EQ(StatusPercent(300, 200), 100);
}

TEST_F(Controls, CalendarGridKeysAndBounds)
{
    CalendarModel m;
    // September 2025 begins on a Monday: the grid starts seven days earlier.
    ASSERT_TRUE(m.open(tagKDATE{10, 9, 2025}, tagKDATE{1, 1, 1900}, tagKDATE{31, 12, 2099}, tagKDATE{1, 6, 2025}));
    tagKDATE first = m.cell(0);
    EXPECT_EQ(first.day, 25);
    EXPECT_EQ(first.month, 8);

    CalendarModel jan;
    ASSERT_TRUE(jan.open(tagKDATE{31, 1, 2025}, tagKDATE{1, 1, 1900}, tagKDATE{31, 12, 2099}, tagKDATE{1, 6, 2025}));
    // February 2025 has no 31st, so the focus goes to its last day, the 28th, and does not run
    // over into March.
    jan.key(CalendarKey::PageDown);
    EXPECT_EQ(jan.focus().day, 28);
    EXPECT_EQ(jan.focus().month, 2);
    EXPECT_EQ(jan.shownMonth().month, 2);

    CalendarModel bounded;
    ASSERT_TRUE(bounded.open(tagKDATE{15, 11, 2024}, tagKDATE{1, 1, 2024}, tagKDATE{31, 12, 2024}, tagKDATE{1, 6, 2030}));
    // Today is 1 June 2030 here, which is past the upper bound, so it cannot be chosen.
    EXPECT_FALSE(bounded.todayEnabled());
    EXPECT_TRUE(bounded.moveMonth(1));
    EXPECT_TRUE(bounded.moveMonth(1));   // January 2025 still shows 30 and 31 December
    EXPECT_FALSE(bounded.moveMonth(1));  // February's grid shows no day of 2024
    // The refused move leaves the month shown as it was.
    EXPECT_EQ(bounded.shownMonth().month, 1);
    // A lower bound after the upper one leaves no day to choose, and the calendar does not open.
    EXPECT_FALSE(CalendarModel().open({}, tagKDATE{2, 1, 2024}, tagKDATE{1, 1, 2024}, tagKDATE{1, 1, 2024}));
}

TEST_F(Controls, MissingToolbarShowsTheLibrarysFallback)
{
    Dialog d;
    // A toolbar name without a definition does not make the creation fail. A small replacement bar
    // appears whose label states the error.
    HWND tb = d.add("QVXToolbar32", 20, 0, "KeinSolcherToolbar");
    auto* t = ControlAs<ToolbarControl>(tb);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->buttons().size(), 5u);  // label, spacer, button, separator, button
    EXPECT_EQ(GetWindowText(ControlChild(tb, 65535)), "Fehler: Toolbar nicht definiert!");
    // Asks for a button by its command id, whereas buttons()[n] counts positions and includes the
    // label, spacer and separator.
    EXPECT_EQ(t->button(1)->tooltip, "Speichern");
    EXPECT_EQ(t->button(2)->tooltip, "Verwerfen");
    EXPECT_EQ(t->buttons()[1].command, kToolbarSpacerId);

    const ToolButtonText noTooltip = ParseToolButtonText("$A$I9[58]Bearbeiten");
    EXPECT_EQ(noTooltip.bitmapId, 58u);
    EXPECT_EQ(noTooltip.tooltip, "");
    EXPECT_EQ(ParseToolButtonText("$A$I9[58,59,60]&Bearbeiten..._").tooltip, "&Bearbeiten...");
    // The answer for an enabled item is 4 and not 1, so compare it with 0 only.
    EXPECT_EQ(IsToolbarItemEnabled(tb, 1), 4);
    ToolbarEnableItem(tb, 1, 0);
    EXPECT_EQ(IsToolbarItemEnabled(tb, 1), 0);
    EXPECT_EQ(IsToolbarItemEnabled(d.hwnd, 1), 0);  // not a toolbar
}

// A list box as the drag source (list boxes are not this file's class).
class ListSource : public Control {
public:
    using Control::Control;

protected:
    bool create(const ControlCreate&) override
    {
        setClassCode(CC_LISTBOX);
        return true;
    }
};

TEST_F(Controls, DragBetweenControlsDropsOnAcceptingTargetsOnly)
{
    Dialog d;
    ControlCreate c;
    c.parent = d.hwnd;
    HWND source = BindControl(std::make_unique<ListSource>(c), c);
    HWND target = CreateWindowHandle(d.hwnd);
    std::vector<LPARAM> drops;
    // A bare window is enough as a target: it accepts the query with 1 and notes where something
    // was dropped.
    SetWindowProc(target, [&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
        if (msg == QM_DRAGQUERY) return 1;
        if (msg == QM_DROP) drops.push_back(l);
        return 0;
    });
    // Captured by reference below, so the test can move the mouse over another window just by
    // assigning to it.
    HWND under = target;
    // Replaces the search for a window at a screen point and the conversion to its own
    // coordinates. The target is treated as if its corner were at (100, 50).
    SetDragWindowLookup([&](int, int) { return under; }, [](HWND, int& x, int& y) { x -= 100, y -= 50; });
    const Rect item{0, 0, 50, 10};
    DragCursor cursor;
    // Without an identifier the list is no source.
    EXPECT_FALSE(DragDropMouse(source, {0x0201, 5, 5, &item}));
    ASSERT_TRUE(SetDragDropID(source, "Konten"));
    EXPECT_TRUE(CheckDragDropID(source, "konten"));
    EXPECT_FALSE(CheckDragDropID(source, "Artikel"));
    // A drag is a press, a move and a release sent to the source in this order. The press names
    // the item under the mouse; the later messages need none.
    EXPECT_TRUE(DragDropMouse(source, {0x0201, 5, 5, &item}));
    EXPECT_TRUE(DragDropMouse(source, {0x0200, 120, 60, nullptr}, &cursor));
    EXPECT_EQ(cursor, DragCursor::CanDrop);
    EXPECT_TRUE(DragDropMouse(source, {0x0202, 120, 60, nullptr}, &cursor));
    ASSERT_EQ(drops.size(), 1u);
    // The release at (120, 60) is (20, 10) inside the target. The drop message carries x in the
    // low word and y in the high word.
    EXPECT_EQ(drops[0], (10 << 16) | 20);
    // A drag that ends on the source itself delivers nothing.
    under = source;
    DragDropMouse(source, {0x0201, 5, 5, &item});
    DragDropMouse(source, {0x0200, 30, 30, nullptr});
    DragDropMouse(source, {0x0202, 30, 30, nullptr});
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(RemoveDragDropID(source), 1);
    EXPECT_EQ(RemoveDragDropID(source), 0);
    // The lookups refer to local variables of this test and must be gone before it returns.
    SetDragWindowLookup({}, {});
}

TEST_F(Controls, CoolLookFollowsMouseAndFocus)
{
    Dialog d;
    HWND b = d.add("QVXButton32", 5, BS_PUSHBUTTON, "Suchen");
    HWND flat = d.add("QVXButton32", 6, BS_PUSHBUTTON, "$FFlach");
    ASSERT_EQ(CreateCoolButton(b), 1);
    // A second call on the same button changes nothing and answers 0.
    EXPECT_EQ(CreateCoolButton(b), 0);
    auto* cb = ControlAs<ButtonControl>(b);
    EXPECT_FALSE(cb->hot());
    cb->setMouseOver(true);
    EXPECT_TRUE(cb->hot());
    cb->setMouseOver(false);
    EXPECT_FALSE(cb->hot());
    ASSERT_EQ(CreateCoolButton(flat), 1);
    EXPECT_TRUE(ControlAs<ButtonControl>(flat)->style() & BS_FLAT);
    EXPECT_EQ(DestroyCoolButton(b), 1);
}

// Every window class of the library comes from its class table, with the
// class code it answers (templates and the dialog engine create them by
// name only).
TEST_F(Controls, EveryLibraryClassIsCreatedByName)
{
    Dialog d;
    const std::pair<const char*, int> classes[] = {
        {"QVXEdit32", CC_EDIT},         {"QVXButton32", CC_PUSHBUTTON}, {"QVXCombo32", CC_DROPLIST},
        {"QVXList32", CC_LISTBOX},      {"QVXMlEdit32", CC_MLEDIT},     {"QVXStatic32", CC_STATIC},
        {"QVXToolbar32", CC_TOOLBAR},   {"QVXStatus32", CC_STATUSBAR},  {"QVXTable32", CC_TABLE},
        {"QVXGraphic32", CC_CHART},     {"QVXSPopup32", CC_POPUP},      {"QVXView32", CC_VIEWER},
        {"qvxlistview32", CC_LISTVIEW}, {"QVXTreeView32", CC_TREEVIEW}, {"QVXRichEdit32", CC_MEMO},
        {"QVXREIntern32", CC_MEMO},     {"QVXDialog32", CC_DIALOG},
    };
    // Counted up before use, so the ids start at 101 and no two controls share one.
    WORD id = 100;
    for (const auto& [name, code] : classes) {
        // The drop-down list style is needed for the combo box to answer CC_DROPLIST. The name is
        // a plain char pointer, so one side is turned into a string to compare the letters and not
        // the addresses.
        HWND w = d.add(name, ++id, name == std::string("QVXCombo32") ? CBS_DROPDOWNLIST : 0, "");
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(SendMessage(w, QM_CLASSCODE, 0, 0), code) << name;
    }
    EXPECT_NE(d.add("QVXHeader32", ++id, 0, ""), nullptr);
    EXPECT_NE(d.add("QVXProgress32", ++id, 0, ""), nullptr);
    EXPECT_EQ(d.add("QVXUnbekannt32", ++id, 0, ""), nullptr);
    // A table takes its place from the creator and fits its size to it.
    ControlCreate c;
    c.parent = d.hwnd;
    c.text = "$W[30'Nr'|60'Name']";
    c.x = 10, c.y = 20, c.width = 400, c.height = 100;
    HWND grid = CreateLibraryControl("QVXTable32", c);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ControlFromWindow(grid)->rect().left, 10);
    EXPECT_EQ(ControlFromWindow(grid)->rect().top, 20);
    EXPECT_GT(ControlFromWindow(grid)->rect().height(), 40);
}

TEST_F(Controls, ControlCountReturnsAfterADialogCloses)
{
    // Controls of other tests may be counted already, so only the difference is checked.
    const LONG before = nControlCount;
    {
        Dialog d;
        d.add("QVXEdit32", 1, 0, "$F%");
        d.add("QVXButton32", 2, 0, "Ok");
        // The dialog window counts as a control as well, hence three and not two.
        EXPECT_EQ(nControlCount, before + 3);
    }
    EXPECT_EQ(nControlCount, before);
}

}  // namespace
