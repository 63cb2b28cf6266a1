// The voucher-number lock: while a workstation searches for a free voucher
// number and gives it, the others wait. The lock is an open file description
// lock (fcntl F_OFD_SETLK) on the lock file beside the company file, so it is
// released by the system when its holder ends, however it ends; a lock file
// left behind by a crashed holder is simply locked again.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(1000);
constexpr int kProgressRange = 60;

// The lock of the loaded library.
FileLock& voucherLock()
{
    static FileLock lock;
    return lock;
}

}  // namespace

std::string VoucherLockPath(const std::string& companyFile)
{
    const std::string::size_type dot = companyFile.rfind('.');
    const std::string::size_type slash = companyFile.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "FSucht.sem";
    return companyFile.substr(0, dot) + "FSucht.sem";
}

int FileLock::tryLock(const std::string& path, int* error)
{
    unlock();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error) *error = errno;
        return -1;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EAGAIN || why == EACCES) return 0;
        if (error) *error = why;
        return -1;
    }
    fd_ = fd;
    return 1;
}

void FileLock::unlock()
{
    if (fd_ < 0) return;
    ::close(fd_);  // closing the description releases its lock
    fd_ = -1;
}

}  // namespace ktfibu

using namespace ktfibu;

LONG SemWaitFibu(HWND mainWindow)
{
    FileLock& lock = voucherLock();
    if (lock.held()) return 1;  // this library holds it already
    char company[260] = "";
    GetMandantInfo(mainWindow, 0, company, nullptr, sizeof company);
    const std::string path = VoucherLockPath(company);
    CProgressDlg progress(f::sSemTitel, Instance());
    bool shown = false;
    for (int attempt = 1;; ++attempt) {
        int error = 0;
        const int taken = lock.tryLock(path, &error);
        if (taken > 0) return 1;
        if (taken < 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sSemAnlegen, error, path.c_str());
            return 0;
        }
        if (!shown) {
            progress.Create(mainWindow);
            progress.SetStatus(Text(f::sSemSuche).c_str());
            progress.SetStep(1);
            progress.SetRange(1, kProgressRange);
            progress.SetPos(1);
            shown = true;
        }
        std::this_thread::sleep_for(kRetryInterval);
        progress.SetPos((attempt - 1) % kProgressRange + 1);
        progress.StepIt();
        if (progress.CheckCancelButton()) {
            progress.DestroyWindow();
            return 0;
        }
    }
}

LONG SemFreeFibu(HWND)
{
    voucherLock().unlock();
    return 1;
}
