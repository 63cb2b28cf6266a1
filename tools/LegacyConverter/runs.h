#pragma once
// The two conversion runs the main dialog starts: one company of the older
// product generation into a company file, or the shared tables (postal
// codes, banks, countries, salutations) into the global database; and the
// copies of the source made before either (BtrieveReader rewrites old files
// of an outdated layout, so a run works on a copy).
//
// The window is the main dialog: it carries the reader's marker, its host
// answers the data folder (1375) and the company file (1366), and the
// engine connection and the database layer are started on it.
#include <functional>
#include <string>
#include <vector>

#include "conversion.h"
#include "win/types.h"

class HeadlessHost;

namespace legacy {

struct RunOptions {
    std::string source;      // folder of the old data
    std::string target;      // company file (*.ktr) or Global.qvx
    bool convertForms = false;
    std::string oldProgram;  // folder of the old program (old form files) of the shared-data run
    std::string formTemplate;  // the form template "formular.frt" (empty: beside the library)
};

// The company run; true when it reached its end.
bool CompanyRun(HWND window, RunView& view, const RunOptions& options);
// The shared-data run; `chooseTables` is asked which of the present tables
// (0 postal codes, 1 banks, 2 countries, 3 salutations) to convert and
// gives the chosen ones (empty: none).
using TableChoice = std::function<std::vector<int>(const std::vector<bool>& present)>;
bool SharedDataRun(HWND window, RunView& view, const RunOptions& options, const TableChoice& chooseTables);

// The copies: the company's folder into "Conv_<name>" beside it, the shared
// tables (and the old form files) into "Conv_Glb" inside the source. On
// success `source` becomes the copy. Questions and failures are shown.
bool CompanyCopy(HWND window, RunView& view, std::string& source);
bool SharedDataCopy(HWND window, RunView& view, std::string& source, const std::string& oldProgram);

}  // namespace legacy
