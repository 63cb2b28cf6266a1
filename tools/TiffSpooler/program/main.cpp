// TiffSpooler: the mail spool's watcher. Runs without a window, polling the
// spool folder every 100 ms; a second start while one runs ends at once.
// Ends on SIGTERM or SIGINT (the installer support stops it so) after the
// job in hand.
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <csignal>

#include "TiffSpooler/qt_rasteriser.h"

namespace {
std::atomic<bool> stopRequested{false};
void requestStop(int) { stopRequested = true; }
}  // namespace

int main(int argc, char** argv)
{
    using namespace qvx::tiffspooler;
    const qvx::spoolsplit::SpoolPaths paths = qvx::spoolsplit::DefaultSpoolPaths();
    InstanceLock instance(PidFileFor(paths));
    if (!instance.held()) return 0;
    // The pages are drawn into images only: no screen is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);

    QtPageRasteriser rasteriser;
    SpoolWatcher watcher(paths, rasteriser, LoadSpoolerSettings());
    QTimer timer;
    timer.setInterval(kPollMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (stopRequested) {
            app.quit();
            return;
        }
        timer.stop();
        watcher.tick();
        timer.start();
    });
    timer.start();
    return app.exec();
}
