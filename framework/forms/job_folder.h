#pragma once
// A private folder for the temporary files of one output job (the PDF of a
// fax or mail, a page file): made with mkdtemp (mode 0700) below $TMPDIR or
// /tmp and removed with everything in it when the job object goes. No file
// of a job ever has a fixed name in a shared folder.
#include <string>
#include <vector>

#include "utils/process.h"

namespace qvx::forms {

class JobFolder {
public:
    JobFolder();
    ~JobFolder();
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;

    // False when the folder could not be made.
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qvx::forms
