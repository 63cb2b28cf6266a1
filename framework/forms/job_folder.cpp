/*
 * Ties a temporary folder to an object's lifetime; a failed creation leaves the path empty.
 */
#include "forms/job_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qvx::forms {

JobFolder::JobFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kontora-job-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

JobFolder::~JobFolder()
{
    if (path_.empty()) return;
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace qvx::forms
