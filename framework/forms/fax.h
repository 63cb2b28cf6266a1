#pragma once
// Fax output. A job becomes a fax when its printer belongs to a fax program
// or a fax route was set explicitly. The route is three codes of the job:
// F, the fax program that reads control texts drawn invisibly on the first
// page; B, the step before printing; A, the step after it. Valid routes:
//     F 'E' (0x45)  fax printer driver "Tobit FaxWare"
//     F 'I' (0x49)  "FRITZ!fax"
//     B 'H' (0x48), A 'G' (0x47)  "WinFax" with its fax manager
//     B -1, A 'J' (0x4A)  "Microsoft Fax Driver": pages into a page file
//     F 'K' (0x4B)  "ferrariFAX2"
//     F 'D' (0x44)  a fax printer on the port "RFAX"
// On this system the fax program takes its jobs from a spool folder (the
// setting "SpoolFolder" under "Formular\Fax"): each job is a PDF of its
// pages, the page file of forms/page_file.h and a job description, put
// there whole under one unique name.
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/painter.h"

// 1 when the combination is valid and now set, else 0 (fax disabled). The
// second argument is not read.
BOOL FormSetFaxModuleEx(HFORM form, DWORD reserved, int f, int b, int a);
BOOL FormSetFaxModule(HFORM form, DWORD reserved, int f);

namespace qvx::forms {

inline constexpr int kFaxPageFile = -1;  // code B: pages into the page file

// Sets the route of a printer's driver and port (names without regard to
// case, the driver table first); another printer clears the route.
void DetectFaxRoute(HFORM form, const std::string& driver, const std::string& port);

struct FaxControlText {
    int y = 0;  // bottom of the text in device pixels, x is 0
    std::string text;
};
// The control texts for the job's fax program, in drawing order (none when
// the route needs none); the extra lines are logged.
std::vector<FaxControlText> FaxControlTexts(HFORM form);
// Draws them white, bottom-aligned, in font slot 4 of the job.
void DrawFaxControlTexts(HFORM form, FormPainter& painter);

// True when the job goes into the page file instead of the printer.
bool FaxUsesPageFile(HFORM form);

struct FaxSettings {
    std::string spoolFolder;
};
// The settings of the process (empty folder: no fax spool configured).
FaxSettings LoadFaxSettings();

struct FaxJob {
    std::string pdf, pageFile, description;  // paths in the spool folder
};

// Writes pages first..last of the job (last < 0: to the end) into the fax
// spool folder: "<name>.pdf", "<name>.qdp" (the page file) and "<name>.fax"
// (UTF-8 lines "Faxnummer=", "Empfaenger=", "Zusatz=" per extra line). The
// PDF is placed last, so a program that waits for it finds the job whole.
// 0 with a German message when no folder is configured, no PDF writer is
// installed or a file cannot be written; nothing is left behind then.
int SendFax(HFORM form, const FaxSettings& settings, int first, int last, FaxJob* job = nullptr);

}  // namespace qvx::forms
