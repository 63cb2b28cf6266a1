// The executive overview opened on a copy of the sample company as the host
// opens it (the participant context, the window, the folders, the stored
// items and the fixed items of the ledger with their first children) and
// closed again (the settings and the stored items written). The goal is an
// opening within one second; every run checks that the tree holds the
// ledger's seven fixed items.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChefMain/overview.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "controls/treeview.h"
#include "fixture/entry_support.h"
#include "paired.h"

namespace {

namespace fs = std::filesystem;
using namespace qvx;
using namespace qvx::fixture;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "overview_bench: %s\n", why.c_str());
    std::exit(1);
}

int LedgerItems()
{
    const chef::Overview& o = chef::TheOverview();
    int n = 0;
    for (HTREEITEM c = TreeViewGetChildItem(o.tree(), o.zaviDaten()); c;
         c = reinterpret_cast<HTREEITEM>(SendMessage(o.tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
        ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path folder = kbench::FreshFolder("overview_bench");
    const fs::path copy = folder / "beispiel.ktr";
    fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "ChefDef");
    CTlnInfo* info = nullptr;
    if (!ws || !GetTlnInfo(ws->window(), &info) || !info->SetMandantDatei(copy.string().c_str()))
        Fail("no participant on the sample company");
    company.frame().close(ws);
    const HostApplication* app = company.frame().findApplication("ChefDef");
    if (!app) Fail("no application ChefDef");

    benchmark::RegisterBenchmark("OverviewOpen/SampleCompany", [&](benchmark::State& state) {
        for (auto _ : state) {
            Workspace* opened = company.frame().open(*app, true);
            if (!opened || LedgerItems() != 7) Fail("the overview did not open with the ledger's items");
            state.PauseTiming();
            company.frame().close(opened);
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
