// Dates and amounts typed into both posting masks on the screen, key by key:
// each text is taken as the date or amount the bookkeeper meant, or refused
// with a message that keeps the focus in the field and the text as typed.
// The voucher date is a field of each mask, the standard mask's amounts are
// cells of its main row, the expert mask's gross amount a field. Pictures
// show both masks with a refused input.
#include <gtest/gtest.h>

#include "BuchhaltDialog/expert_mask.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/tests/expert_support.h"
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/model.h"
#include "qtui/tests/typing_support.h"
#include "testing/qt_app.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "win/window.h"

namespace buchhalt::test {
namespace {

// Today for the short forms without a year.
constexpr tagKDATE kTypingToday{15, 2, 2024};

struct TypedCase {
    const char* typed;
    const char* shown;    // the field's text once left; null: refused
    const char* message;  // part of the refusal
};

constexpr const char* kNoDate = "ist kein gültiges Datum.";
constexpr const char* kNoAmount = "ist kein gültiger Betrag.";

// clang-format off
const TypedCase kTypedDates[] = {
    {"15.01.2026", "15.01.2026", nullptr},
    {"15.01.26", "15.01.2026", nullptr},
    {"150126", "15.01.2026", nullptr},
    {"15012026", "15.01.2026", nullptr},
    {"15.1.", "15.01.2024", nullptr},
    {"15,1", "15.01.2024", nullptr},  // the decimal comma is the date's point
    {"15.1.26", "15.01.2026", nullptr},
    {"29.02.2024", "29.02.2024", nullptr},
    {"29.02.00", "29.02.2000", nullptr},
    {"1.1.69", "01.01.2069", nullptr},
    {"1.1.70", "01.01.1970", nullptr},
    {"31.02.2026", nullptr, kNoDate},
    {"29.02.2026", nullptr, kNoDate},
    {"15.13.2026", nullptr, kNoDate},
    {"1a.01.2026", nullptr, kNoDate},
};

const TypedCase kTypedAmounts[] = {
    {"1.234,56", "1.234,56", nullptr},
    {"1234,56", "1.234,56", nullptr},
    {"1234.56", "1.234,56", nullptr},
    {"-12,50", "-12,50", nullptr},
    {"1.234.567", "1.234.567,00", nullptr},
    {"12a,5b0", nullptr, kNoAmount},
    {"1a0,00", nullptr, kNoAmount},
    {"1,2,3", nullptr, kNoAmount},
    {"12.34,5", nullptr, kNoAmount},
    {"12,345", nullptr, "hat mehr als 2 Nachkommastellen."},
};
// clang-format on

using qvx::testing::TypingView;

// Checks one typed case: the text shown after leaving, or the refusal with
// the focus and the text kept.
void expectTaken(const TypedCase& c, const TypingView& view, WORD field, const std::string& shownText)
{
    // A date taken outside the open periods is followed by the notice that
    // the period cannot follow it; that notice is no refusal of the text.
    auto shown = qvx::HeadlessMessages().shown();
    std::erase_if(shown, [](const auto& m) {
        return m.plain.find("Buchungsjahr") != std::string::npos || m.plain.find("Periode nicht bebuchbar") != std::string::npos;
    });
    if (c.shown) {
        EXPECT_TRUE(shown.empty()) << c.typed << ": " << (shown.empty() ? "" : shown.front().plain);
        EXPECT_EQ(shownText, c.shown) << c.typed;
        return;
    }
    ASSERT_EQ(shown.size(), 1u) << c.typed;
    EXPECT_NE(shown.front().plain.find(c.message), std::string::npos) << shown.front().plain;
    EXPECT_NE(shown.front().plain.find(std::string("\"") + c.typed + "\""), std::string::npos) << shown.front().plain;
    EXPECT_TRUE(view.focusIn(field)) << c.typed;
    EXPECT_EQ(view.focusedText(), c.typed);
}

std::string PicturePathOfRefusal(const char* name) { return ktutils::test::PicturePath(name, "buchhalt"); }

class StandardMaskTyping : public StandardMaskTest {
protected:
    void SetUp() override
    {
        qvx::setFixedNow(&kTypingToday);
        StandardMaskTest::SetUp();
    }
    void TearDown() override
    {
        qvx::setFixedNow(nullptr);
        StandardMaskTest::TearDown();
    }
};

TEST_F(StandardMaskTyping, TheVoucherDateIsTheDateMeantOrRefused)
{
    TypingView view(mask());
    for (const TypedCase& c : kTypedDates) {
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(view.typeIntoField(bf::itBelegDatum, c.typed));
        tagKDATE stored{};
        DlgGetItemValue(mask(), bf::itBelegDatum, QVT_DATE, &stored);
        char text[DATE_TEXT_SIZE] = "";
        DateToStr(&stored, text);
        expectTaken(c, view, bf::itBelegDatum, c.shown ? text : "");
        if (!c.shown) view.typeIntoField(bf::itBelegDatum, "01.03.2001");
    }
    // An empty date takes the posting date.
    qvx::HeadlessMessages().reset();
    view.typeIntoField(bf::itBelegDatum, "");
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    const tagKDATE posting = PostingDate(window());
    char text[DATE_TEXT_SIZE] = "";
    DateToStr(&posting, text);
    EXPECT_EQ(GetWindowText(DlgGetItem(mask(), bf::itBelegDatum)), text);
}

TEST_F(StandardMaskTyping, TheMainRowAmountIsTheAmountMeantOrRefused)
{
    TypingView view(mask());
    for (const TypedCase& c : kTypedAmounts) {
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, c.typed));
        const qvx::DlgItem* grid = qvx::ItemOf(DlgGetItem(mask(), bf::itHauptZeile));
        ASSERT_NE(grid, nullptr);
        expectTaken(c, view, bf::itHauptZeile, GridCellText(*grid, 0, bf::tDlgSollBetrag));
        if (!c.shown) {
            // The cell stays active with the text; corrected, it is left.
            EXPECT_TRUE(qvx::TableFromWindow(DlgGetItem(mask(), bf::itHauptZeile))->editing());
            view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "");
        }
    }
    // An emptied amount is no amount, without a word.
    ASSERT_TRUE(view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "5"));
    qvx::HeadlessMessages().reset();
    ASSERT_TRUE(view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, ""));
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    EXPECT_EQ(GridCellText(*qvx::ItemOf(DlgGetItem(mask(), bf::itHauptZeile)), 0, bf::tDlgSollBetrag), "");
}

TEST_F(StandardMaskTyping, PictureWithARefusedDate)
{
    TypingView view(mask());
    EXPECT_TRUE(view.pictureWithMessage([&] { view.typeIntoField(bf::itBelegDatum, "31.02.2026"); },
                                        PicturePathOfRefusal("eingabe-abgelehnt-standard.png")));
    EXPECT_EQ(view.focusedText(), "31.02.2026");
}

class ExpertMaskTyping : public ExpertTest {
protected:
    void SetUp() override
    {
        qvx::setFixedNow(&kTypingToday);
        ExpertTest::SetUp();
        const BOOL on = TRUE;
        RegistrySetValue(window(), "Profile", "FibuExpertModus", &on, QVT_BOOL, 0);
        ledger_ = openLedger();
        ASSERT_NE(ledger_, nullptr);
        ASSERT_NE(ExpertMaskDialog(), nullptr);
        qvx::DlgDriver d(ExpertMaskDialog());
        // The voucher number may not stay empty, the gross amount asks for
        // the debit account first.
        ASSERT_TRUE(d.enter(ids::BuchhaltDialog::itExpBelegNr, "ER-1")) << d.error();
        ASSERT_TRUE(d.enter(ids::BuchhaltDialog::itExpSollkonto, kExpense)) << d.error();
    }
    void TearDown() override
    {
        if (ledger_) CloseExpertMask(ledger_->window());
        qvx::setFixedNow(nullptr);
        ExpertTest::TearDown();
    }
    HWND mask() { return ExpertMaskDialog(); }

    qvx::Workspace* ledger_ = nullptr;
};

TEST_F(ExpertMaskTyping, TheVoucherDateIsTheDateMeantOrRefused)
{
    namespace b = ids::BuchhaltDialog;
    TypingView view(mask());
    for (const TypedCase& c : kTypedDates) {
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(view.typeIntoField(b::itExpBelegDatum, c.typed));
        expectTaken(c, view, b::itExpBelegDatum, c.shown ? GetWindowText(DlgGetItem(mask(), b::itExpBelegDatum)) : "");
        if (!c.shown) view.typeIntoField(b::itExpBelegDatum, "01.03.2001");
    }
}

TEST_F(ExpertMaskTyping, TheGrossAmountIsTheAmountMeantOrRefused)
{
    namespace b = ids::BuchhaltDialog;
    TypingView view(mask());
    for (const TypedCase& c : kTypedAmounts) {
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(view.typeIntoField(b::itExpBrutto, c.typed));
        tagCY stored{};
        DlgGetItemValue(mask(), b::itExpBrutto, QVT_CURRENCY, &stored);
        char text[40] = "";
        Currency(stored).ToStr(text, 2, 1);
        expectTaken(c, view, b::itExpBrutto, c.shown ? text : "");
        if (!c.shown) view.typeIntoField(b::itExpBrutto, "");
    }
    // An emptied amount is 0, without a word.
    ASSERT_TRUE(view.typeIntoField(b::itExpBrutto, "5"));
    qvx::HeadlessMessages().reset();
    ASSERT_TRUE(view.typeIntoField(b::itExpBrutto, ""));
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    tagCY stored{1};
    EXPECT_TRUE(DlgGetItemValue(mask(), b::itExpBrutto, QVT_CURRENCY, &stored));
    EXPECT_EQ(stored.int64, 0);
}

TEST_F(ExpertMaskTyping, PictureWithARefusedAmount)
{
    namespace b = ids::BuchhaltDialog;
    TypingView view(mask());
    EXPECT_TRUE(view.pictureWithMessage([&] { view.typeIntoField(b::itExpBrutto, "12a,5b0"); },
                                        PicturePathOfRefusal("eingabe-abgelehnt-experte.png")));
    EXPECT_EQ(view.focusedText(), "12a,5b0");
}

}  // namespace
}  // namespace buchhalt::test
