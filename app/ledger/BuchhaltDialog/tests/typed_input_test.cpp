// Dates and amounts typed into both posting masks on the screen, key by key:
// each text is taken as the date or amount the bookkeeper meant, or refused
// with a message that keeps the focus in the field and the text as typed.
// The voucher date is a field of each mask, the standard mask's amounts are
// cells of its main row, the expert mask's gross amount a field. Pictures
// show both masks with a refused input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "BuchhaltDialog/expert_mask.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/tests/expert_support.h"
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "KtUtils/tests/test_support.h"
#include "controls/control.h"
#include "controls/format_table.h"
#include "controls/grid.h"
#include "dlg/model.h"
#include "qt/control_widgets.h"
#include "qtui/dialog_view.h"
#include "qtui/qtpresenters.h"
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

// A mask drawn by the dialog view and typed into with key events.
class TypingView {
public:
    explicit TypingView(HWND dialog) : dialog_(dialog), view_(qvx::CreateDialogView(dialog))
    {
        view_->show();
        view_->activateWindow();
        QApplication::processEvents();
    }

    QWidget* widget(WORD id) const { return view_->findChild<QWidget*>(QStringLiteral("item%1").arg(id)); }
    QDialog* view() const { return view_.get(); }

    // Replaces the text of a field by typing, then leaves it with Tab.
    void typeIntoField(WORD id, const char* text)
    {
        QWidget* field = widget(id);
        ASSERT_NE(field, nullptr) << id;
        field->setFocus();
        QApplication::processEvents();
        typeOver(text);
    }

    // Clicks the cell of a table's row, types over its text and presses Tab.
    void typeIntoCell(WORD table, int row, WORD field, const char* text)
    {
        qvx::TableGrid* g = qvx::TableFromWindow(DlgGetItem(dialog_, table));
        ASSERT_NE(g, nullptr);
        qvx::GridRect cell;
        ASSERT_TRUE(g->cellRect(row, g->fieldIndex(field), cell));
        QWidget* w = widget(table);
        const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
        // The first click into the mask may leave the business-transaction
        // list, whose exit sets the main row's cells anew: click again.
        const int col = g->fieldIndex(field);
        const auto onCell = [&] { return g->editing() && g->currentRow() == row && g->currentColumn() == col; };
        for (int click = 0; click < 2 && !onCell(); ++click) {
            QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(w, &press);
            settle();
        }
        ASSERT_TRUE(onCell());
        typeOver(text);
    }

    std::string focusedText() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? GetWindowText(qvx::WidgetWindow(w)) : std::string("(no focus)");
    }

private:
    // Lets the messages the controls posted and Qt's events run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            qvx::DispatchPostedMessages();
            QApplication::processEvents();
        }
    }

    static void key(Qt::Key k, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }

    static void typeOver(const char* text)
    {
        key(Qt::Key_End);
        key(Qt::Key_Home, QString());
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        // Backspaces over the whole text, then the keys one by one.
        for (int i = 0; i < 40; ++i) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &del);
        }
        for (QChar c : QString::fromUtf8(text)) key(Qt::Key_unknown, QString(c));
        key(Qt::Key_Tab);
        settle();
    }

    HWND dialog_;
    std::unique_ptr<QDialog> view_;
};

// Checks one typed case: the text shown after leaving, or the refusal with
// the focus and the text kept.
void expectTaken(const TypedCase& c, const TypingView& view, QWidget* field, const std::string& shownText)
{
    const auto shown = qvx::HeadlessMessages().shown();
    if (c.shown) {
        EXPECT_TRUE(shown.empty()) << c.typed << ": " << (shown.empty() ? "" : shown.front().plain);
        EXPECT_EQ(shownText, c.shown) << c.typed;
        return;
    }
    ASSERT_EQ(shown.size(), 1u) << c.typed;
    EXPECT_NE(shown.front().plain.find(c.message), std::string::npos) << shown.front().plain;
    EXPECT_NE(shown.front().plain.find(std::string("\"") + c.typed + "\""), std::string::npos) << shown.front().plain;
    EXPECT_TRUE(field == QApplication::focusWidget() || field->isAncestorOf(QApplication::focusWidget())) << c.typed;
    EXPECT_EQ(view.focusedText(), c.typed);
}

// The mask with a refused input as the user sees it: the text kept in the
// field and the message box over the mask, drawn into one picture.
void PictureOfRefusal(TypingView& view, const std::function<void()>& typeIt, const std::string& name)
{
    qvx::InstallQtPresenters();
    QImage box;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && box.isNull()) {
            box = modal->grab().toImage();
            modal->close();
        }
    });
    watch.start(20);
    typeIt();
    watch.stop();
    qvx::RemoveQtPresenters();
    // The desktop gives the mask its activation back once the box is gone.
    view.view()->activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(box.isNull()) << "no message box";
    QImage shot = view.view()->grab().toImage();
    QPainter p(&shot);
    p.drawImage((shot.width() - box.width()) / 2, (shot.height() - box.height()) / 2, box);
    p.end();
    EXPECT_TRUE(shot.save(QString::fromStdString(ktutils::test::PicturePath(name, "buchhalt"))));
}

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
        view.typeIntoField(bf::itBelegDatum, c.typed);
        tagKDATE stored{};
        DlgGetItemValue(mask(), bf::itBelegDatum, QVT_DATE, &stored);
        char text[DATE_TEXT_SIZE] = "";
        DateToStr(&stored, text);
        expectTaken(c, view, view.widget(bf::itBelegDatum), c.shown ? text : "");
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
        view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, c.typed);
        const qvx::DlgItem* grid = qvx::ItemOf(DlgGetItem(mask(), bf::itHauptZeile));
        ASSERT_NE(grid, nullptr);
        expectTaken(c, view, view.widget(bf::itHauptZeile), GridCellText(*grid, 0, bf::tDlgSollBetrag));
        if (!c.shown) {
            // The cell stays active with the text; corrected, it is left.
            EXPECT_TRUE(qvx::TableFromWindow(DlgGetItem(mask(), bf::itHauptZeile))->editing());
            view.typeIntoCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "");
        }
    }
}

TEST_F(StandardMaskTyping, PictureWithARefusedDate)
{
    TypingView view(mask());
    PictureOfRefusal(view, [&] { view.typeIntoField(bf::itBelegDatum, "31.02.2026"); }, "eingabe-abgelehnt-standard.png");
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
        view.typeIntoField(b::itExpBelegDatum, c.typed);
        expectTaken(c, view, view.widget(b::itExpBelegDatum),
                    c.shown ? GetWindowText(DlgGetItem(mask(), b::itExpBelegDatum)) : "");
        if (!c.shown) view.typeIntoField(b::itExpBelegDatum, "01.03.2001");
    }
}

TEST_F(ExpertMaskTyping, TheGrossAmountIsTheAmountMeantOrRefused)
{
    namespace b = ids::BuchhaltDialog;
    TypingView view(mask());
    for (const TypedCase& c : kTypedAmounts) {
        qvx::HeadlessMessages().reset();
        view.typeIntoField(b::itExpBrutto, c.typed);
        tagCY stored{};
        DlgGetItemValue(mask(), b::itExpBrutto, QVT_CURRENCY, &stored);
        char text[40] = "";
        Currency(stored).ToStr(text, 2, 1);
        expectTaken(c, view, view.widget(b::itExpBrutto), c.shown ? text : "");
        if (!c.shown) view.typeIntoField(b::itExpBrutto, "");
    }
}

TEST_F(ExpertMaskTyping, PictureWithARefusedAmount)
{
    namespace b = ids::BuchhaltDialog;
    TypingView view(mask());
    PictureOfRefusal(view, [&] { view.typeIntoField(b::itExpBrutto, "12a,5b0"); }, "eingabe-abgelehnt-experte.png");
    EXPECT_EQ(view.focusedText(), "12a,5b0");
}

}  // namespace
}  // namespace buchhalt::test
