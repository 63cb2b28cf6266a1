// Storing a purchase order of 50 positions from the purchasing document
// window (the save of "Speichern": number and id drawn, each position's
// ordered quantity raised, header and positions written in one
// transaction), against plain SQLite inserting the same header and
// position rows in one transaction.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/tests/window_support.h"
#include "KtUtils/tlninfo.h"
#include "paired.h"
#include "plain_inserts.h"

namespace {

namespace k = ids::KtrWin;
namespace z = ids::Zudi;

constexpr int kPositions = 50;
constexpr int kSavesPerRepetition = 10;
const std::vector<kbench::IdColumn> kTables = {{"BestDok", "BestDocID"}, {"BestPos", "BestPosDocId"}};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "purchase_window_bench: %s\n", what.c_str());
    std::exit(1);
}

// The purchasing window on the company of its tests, a new purchase order
// for the supplier with 50 rows of the article.
class BenchWindow : public bestelldlg::test::WindowTest {
public:
    BenchWindow()
    {
        SetUp();
        if (HasFailure()) Fail("company");
        grant(0xFF);
        if (!openApplication()) Fail("window");
    }
    ~BenchWindow() override { TearDown(); }
    void TestBody() override {}
    // The company file the window works on.
    std::string file()
    {
        CTlnInfo* info = nullptr;
        char path[1024] = "";
        if (!GetTlnInfo(window(), &info) || !info->GetMandantDatei(path, sizeof path)) Fail("company file");
        return path;
    }

    // A new order typed: the rows as the article entry leaves them.
    void typeOrder()
    {
        newOrder();
        for (int i = 0; i < kPositions; ++i) putArticleRow(i, bestelllib::test::kArticle, 1 + i % 5, Currency(1, 5000));
        if (HasFailure() || bestelldlg::RowCount() != kPositions) Fail("rows");
    }
    void save()
    {
        if (bestelldlg::DateiSpeichern(z::cmdDateiSpeichern) != 1) Fail("save");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto window = std::make_unique<BenchWindow>();
    window->typeOrder();
    window->save();
    kbench::CheckpointTruncate(window->file());
    const std::string plainFile = (kbench::FreshFolder("purchase_window_bench") / "plain.db").string();
    auto plain = std::make_shared<kbench::PlainInserts>(window->file(), kTables, plainFile);
    if (plain->rows(1) != kPositions) Fail("stored positions");

    kbench::Pair pair;
    pair.work = "Order50";
    pair.rows = kPositions;
    pair.items = 1;
    // Each side's time is mostly the commit's wait for the disk, which a
    // loaded machine stretches now and then: ten saves a repetition, so that
    // one long wait does not make a repetition's figure.
    pair.iterations = kSavesPerRepetition;
    pair.layer = [&window](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            window->typeOrder();
            state.ResumeTiming();
            window->save();
        }
    };
    pair.plain = [plain](benchmark::State& state) {
        for (auto _ : state) plain->document();
    };
    const int code = kbench::RunPairs(argc, argv, {pair},
                                      "purchase order of 50 positions stored from the window / plain inserts");
    plain.reset();
    window.reset();
    return code;
}
