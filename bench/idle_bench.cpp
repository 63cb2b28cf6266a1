// The processor an idle suite uses: the main window drawn offscreen on a
// company made from the shipped SKR 03 as the wizard makes it, left alone
// for ten seconds each with the suite's own workspace, the ledger's posting
// mask and the payments workspace in front. Reports the process's processor
// time (every thread) as a share of one core over the idle span; the goal
// is under 1 %. KONTORA_BENCH_IDLE_SECONDS sets the span (default 10).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "host/frame.h"
#include "host/startup.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "qtui/qtpresenters.h"
#include "utils/date.h"
#include "utils/settingsfile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kChart[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "idle_bench: %s\n", what.c_str());
    std::exit(1);
}

int IdleSeconds()
{
    const char* n = std::getenv("KONTORA_BENCH_IDLE_SECONDS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10;
}

// Processor time of the whole process, every thread, in seconds.
double ProcessorSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Answers the questions an application asks when it opens on a new company
// (a house bank to set up now, the payments' "Sollen neue Vorschläge
// erstellt werden?") as a user does who looks around first: a question
// declined, a dialog cancelled (else left with its OK button).
class Answerer {
public:
    Answerer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (std::getenv("KONTORA_BENCH_TRACE")) std::fprintf(stderr, "answer: %s\n", qPrintable(w->windowTitle()));
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                QAbstractButton* b = box->escapeButton() ? box->escapeButton() : box->defaultButton();
                for (QAbstractButton* c : box->buttons())
                    if (box->buttonRole(c) == QMessageBox::RejectRole) b = c;
                if (b)
                    b->click();
                else
                    box->close();
                return;
            }
            for (const char* name : {"item2", "item1"})
                for (QPushButton* b : w->findChildren<QPushButton*>(QString::fromLatin1(name)))
                    if (b->isVisible()) {
                        b->click();
                        return;
                    }
            w->close();
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

// The suite on a fresh data folder with one company, drawn by Qt offscreen.
class IdleSuite {
public:
    IdleSuite()
    {
        folder_ = fs::temp_directory_path() / ("kontora-idle-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        qvx::SetSettingsPath((folder_ / "settings.ini").string());
        frame_.app_folder = KONTORA_PROGRAM_DIR;
        const qvx::DataFolderResult data = qvx::OpenDataFolder(frame_, (folder_ / "daten").string());
        if (!data.ok) Fail(data.error);
        const HWND window = frame_.window();
        if (!KtStart(window, TRUE, FALSE)) Fail("start");
        CTlnInfo* info = nullptr;
        if (!GetTlnInfo(window, &info) || !info->SetTlnNr(1)) Fail("participant");
        tagKDATE today{};
        GetCurDate(&today);
        const std::string file = (folder_ / "daten" / "RUHE.ktr").string();
        if (!ktutils::CreateCompanyFromChart(window, {file, "RUHE", "Ruhe GmbH", 49, kChart, today.year}))
            Fail("company");
        if (!info->SetMandantDatei(file.c_str())) Fail("company not opened");
        qvx::InstallQtPresenters();
        qvx::InstallQtHostDialogs();
        qvx::InstallQtDialogPresenter();
        qvx::InstallQtBrowsePresenter();
        frame_.openMain();
        view_ = std::make_unique<qvx::QtHostWindow>(frame_);
        view_->resize(1200, 800);
        view_->show();
        view_->refresh();
    }
    ~IdleSuite()
    {
        frame_.closeAll();
        view_.reset();
        qvx::RemoveQtDialogPresenter();
        qvx::RemoveQtHostDialogs();
        qvx::RemoveQtPresenters();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Brings the application to the front ("" the suite's own workspace),
    // answering what it asks on its first opening.
    void bringToFront(const std::string& application)
    {
        Answerer answers;
        if (application.empty()) {
            frame_.activate(frame_.mainWorkspace());
        } else {
            const qvx::HostApplication* app = frame_.findApplication(application);
            if (!app || !frame_.open(*app, true)) Fail(application + " not opened");
        }
        view_->refresh();
        // What the opening posted (layouts, first paints) is done before
        // the idle span begins.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

private:
    fs::path folder_;
    qvx::HostFrame frame_;
    std::unique_ptr<qvx::QtHostWindow> view_;
};

IdleSuite* suite = nullptr;

// One idle span with the application in front: the processor time used
// over the span, as a share of one core.
void Idle(benchmark::State& state, const std::string& application)
{
    suite->bringToFront(application);
    double share = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(IdleSeconds() * 1000, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const double before = ProcessorSeconds();
        wall.start();
        loop.exec();
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const double used = ProcessorSeconds() - before;
        state.SetIterationTime(seconds);
        share = 100.0 * used / seconds;
        state.counters["cpu_ms"] = used * 1000.0;
    }
    state.counters["core_percent"] = share;
    std::printf("idle, %s: %.2f %% of a core (goal under 1 %%)\n",
                application.empty() ? "main window" : application.c_str(), share);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    IdleSuite idle;
    suite = &idle;
    for (const char* application : {"", "Zavi", "Zvk"}) {
        const std::string name = *application ? application : "KtrWin";
        benchmark::RegisterBenchmark(("Idle/" + name).c_str(),
                                     [application](benchmark::State& s) { Idle(s, application); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    suite = nullptr;
    return 0;
}
