// The wizard's last page and its finish: the summary of what will be
// imported, the protocol file around the importer's run, its display.
#include <cstdio>
#include <string>

#include "KtApi/import/import_protocol.h"
#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/KtApi.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"

namespace {

namespace s = ids::KtApi;

constexpr int kViewerMode = 11;
constexpr std::size_t kSummarySize = 1024;

std::string T(UINT id) { return ktapi::Text(id); }

// "(a, b, " closed: the last two characters go, ")\r\n" follows. Without
// any item this takes the " (" itself.
std::string CloseList(std::string line)
{
    // The test keeps the unsigned size from wrapping: a line shorter than two characters becomes
    // empty before the bracket is added.
    line.resize(line.size() >= 2 ? line.size() - 2 : 0);
    return line + ")\r\n";
}

// The run time's date and time of now, as the protocol's head and end show them.
std::string NowText()
{
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    char d[DATE_TEXT_SIZE] = "", t[32] = "";
    DateToStr(&date, d);
    TimeToStr(&time, t);
    return std::string(d) + " " + t;
}

std::string Printf(UINT id, const std::string& insert)
{
    const std::string pattern = T(id);
    // The first call only measures: with no buffer, snprintf returns the length without the
    // terminator, or a negative number on failure, which gives an empty text. The pattern is
    // handed one string, so it must not ask for more.
    const int n = std::snprintf(nullptr, 0, pattern.c_str(), insert.c_str());
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    // For a result of 20 characters out has size 20 and the call is told 21; the terminator then
    // lands on the null that the string keeps at its end.
    std::snprintf(out.data(), out.size() + 1, pattern.c_str(), insert.c_str());
    return out;
}

}  // namespace

namespace ktapi {

std::string ImportSummary(const tagIMPORTOPTIONS& o, bool master, bool accounting, const std::string& importerName,
                          bool fileSource)
{
    // The text is built from the arguments alone, so both flags must be up to date when
    // BuildSummary passes them; a group that is not chosen is left out even if its options are
    // still set.
    std::string text;
    if (master) {
        text += T(s::sZfStammdaten);
        if (o.ImpKunden || o.ImpLieferanten || o.ImpMitarbeiter || o.ImpAdressen) {
            std::string line = T(s::sZfPersonenkonten) + " (";
            if (o.ImpKunden) line += T(s::sZfKunden);
            if (o.ImpLieferanten) line += T(s::sZfLieferanten);
            if (o.ImpMitarbeiter) line += T(s::sZfMitarbeiter);
            if (o.ImpAdressen) line += T(s::sZfAdressen);
            text += CloseList(line);
        }
        const auto details = [&o](std::string line) {
            if (o.ImpArtPreislisten) line += T(s::sZfPreislisten);
            if (o.ImpArtSuchbaum) line += T(s::sZfSuchbaum);
            if (o.ImpArtMengen) line += T(s::sZfMengen);
            if (o.ImpArtLagerorte) line += T(s::sZfLagerorte);
            return line;
        };
        if (o.ImpArtikel) text += CloseList(details(T(s::sZfArtikel) + " ("));
        // The condition tests the same ten options that the list below can name, so the list is
        // not empty when CloseList cuts its end. A new detail has to be added in both places.
        if (o.ImpArtStamm || o.ImpArtPreislisten || o.ImpArtSuchbaum || o.ImpArtMengen || o.ImpArtLagerorte ||
            o.ImpArtStuecklisten || o.ImpArtStaffelpreise || o.ImpArtStatistik || o.ImpArtBewegungen ||
            o.ImpArtLieferanten) {
            std::string line = T(s::sZfArtikel) + " (";
            if (o.ImpArtStamm) line += T(s::sZfArtikelstamm);
            line = details(line);
            if (o.ImpArtStuecklisten) line += T(s::sZfStuecklisten);
            if (o.ImpArtStaffelpreise) line += T(s::sZfStaffelpreise);
            if (o.ImpArtStatistik) line += T(s::sZfStatistik);
            if (o.ImpArtBewegungen) line += T(s::sZfBewegungen);
            if (o.ImpArtLieferanten) line += T(s::sZfArtikelLieferanten);
            text += CloseList(line);
        }
        if (o.ImpTextbausteine) text += T(s::sZfTextbausteine);
        if (o.ImpPlz) text += T(s::sZfPostleitzahlen);
        if (o.ImpBanken) text += T(s::sZfBankenstamm);
        text += "\r\n";
    }
    if (accounting) {
        text += T(s::sZfBuchhaltungsdaten);
        if (o.ImpGrundlagen) text += T(s::sZfFirmenkonstanten);
        if (o.ImpKontenrahmen) text += T(s::sZfSachkonten);
        if (o.ImpDatevVerweise) text += T(s::sZfDatevVerweise);
        if (o.ImpAnlagen) {
            text += T(s::sZfAnlagen);
            if (o.ImpAnlagenNeu) text += T(s::sZfAnlagenNeu);
            text += "\r\n";
        }
        if (o.ImpSalden) {
            text += T(s::sZfKontensalden);
            if (o.ImpPersSalden) text += T(s::sZfPersonensalden);
            char year[64];
            std::snprintf(year, sizeof year, T(s::sZfFuerJahr).c_str(), static_cast<int>(o.ImpJahr));
            text += year;
        }
    }
    text += T(s::sZfAus) + importerName + T(fileSource ? s::sZfDatei : s::sZfMandant);
    text += o.ImpPfad;
    // The slash only stands between two non-empty parts: path "a" and selection "b" give "a/b",
    // while path "a" alone stays "a".
    if (o.ImpPfad[0] && o.ImpAuswahl[0]) text += "/";
    text += o.ImpAuswahl;
    text += "\r\n\r\n";
    if (o.ImpOverwrite == 0) text += T(s::sZfAktualisieren);
    if (o.ImpOverwrite == 1) text += T(s::sZfUnveraendert);
    text += T(o.ImpStopOnError ? s::sZfAbbrechen : s::sZfProtokollieren);
    return text;
}

}  // namespace ktapi

void CImportWizard::BuildSummary()
{
    // The fields are read again so that path, selection and both group flags match the page. For
    // QuickBooks this clears both flags, so the summary then names neither group.
    ReadFileSelection();
    if (accountingChosen_ && options_.ImpSalden) {
        // The balances of the company's last fiscal year.
        LONG last = 0;
        FibuGetFirstLastJahr(main_, nullptr, &last);
        options_.ImpJahr = last;
    }
    const std::string name = current_.importer ? current_.importer->GetName() : std::string();
    const std::string text = ktapi::ImportSummary(options_, masterChosen_, accountingChosen_, name,
                                                  capabilities_.ImpExklusiv != 0);
    setText(s::itImpBeschreibung, SummaryPage(), text);
}

int CImportWizard::OnOk()
{
    // The choices are kept first, so that a failed run keeps them.
    const LONG row = currentRowValue();
    SaveOptions(row);

    CImportProtokoll protocol;
    // 1 is answered only here, when no protocol file could be made; Open has already shown the
    // message.
    if (!protocol.Open(main_)) return 1;
    protocol.WriteString(Printf(s::sProtokollKopf, NowText()));
    // The summary is taken from the page as it was shown, not built a second time.
    std::string summary = itemText(s::itImpBeschreibung, SummaryPage());
    if (summary.size() > kSummarySize) summary.resize(kSummarySize);
    protocol.WriteString(summary);

    CDatenImport* importer = current_.importer;
    if (!importer || !importer->Init(main_)) {
        // Nothing is imported; the file holds only the head, so it goes.
        protocol.Remove(main_);
        return 0;
    }

    // The groups not chosen are cleared in a copy. With only accounting chosen, bytes 1 to 8
    // become 0 in run, while options_ keeps them for the wizard.
    tagIMPORTOPTIONS run = options_;
    if (!masterChosen_)
        for (int b = 1; b <= 8; ++b) ktapi::OptionByte(run, b) = 0;
    if (!accountingChosen_)
        for (int b : {0, 11, 12, 13, 14, 15, 16}) ktapi::OptionByte(run, b) = 0;
    {
        // The block sets the lifetimes: objects goes before progress, and both are gone before the
        // viewer opens, while protocol lives on because its path is still needed.
        CProgressDlg progress;
        progress.Create(nullptr);
        ktapi::ImportRunObjects objects(run, &protocol, &progress);
        importer->Import(&run);
        options_.ImpProtokoll = options_.ImpProgress = 0;
        protocol.WriteString(Printf(s::sProtokollEnde, NowText()));
        // Writing ends before the viewer opens the file by its path.
        protocol.Close();
        progress.DestroyWindow();
    }

    TextViewFile(m_hWnd, protocol.Path().c_str(), "Resultate", kViewerMode);
    protocol.Remove(main_);
    return 0;
}
