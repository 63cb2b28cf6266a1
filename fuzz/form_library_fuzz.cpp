// Form libraries: the bytes as the global library of a job. Its forms are
// listed, opened (which checks and converts the library as a job does),
// printed onto the recording output, and the library is converted to the
// current format.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "forms/formlib_convert.h"
#include "forms/formlib_format.h"
#include "forms/formlib_read.h"
#include "forms/qvxform.h"
#include "fuzz_target.h"

namespace qvx::fuzz {
namespace {

constexpr std::size_t kFormsOpened = 4;

std::vector<std::string> formNames(const std::string& library)
{
    std::vector<std::string> names;
    char name[260] = {};
    HFORMFIND find = FormFindFirst(library.c_str(), name);
    for (bool more = find != nullptr; more; more = FormFindNext(find, name)) names.emplace_back(name);
    return names;
}

void printForm(HFORM form)
{
    std::vector<int> ids;
    for (int i = 0; i < form->BlockCount; ++i)
        if (auto header = forms::ParseBlockHeader20(form->BlockStore[static_cast<std::size_t>(i)]))
            ids.push_back(static_cast<int>(header->id));
    FormPrintHeader(form);
    for (int id : ids) FormPrintBlock(form, id);
    FormPrintFooter(form);
    FormPrint(form);
}

}  // namespace

int FormLibrary(const std::uint8_t* data, std::size_t size)
{
    forms::SetLibraryRetryPause(0);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string library = WriteScratchFile("fuzz.frm", bytes);
    HFORM form = FormInitExtra(nullptr, "Fuzz", library.c_str(), nullptr, "Fuzz", "Fuzz GmbH", nullptr, nullptr,
                               nullptr, nullptr, nullptr);
    // The job reads the global library only.
    FormSetVariant(form, TRUE, FALSE, nullptr);
    std::vector<std::string> names = formNames(library);
    for (std::size_t i = 0; i < names.size() && i < kFormsOpened; ++i) {
        if (FormOpen(form, "fuzz.frm", names[i].c_str(), 0)) printForm(form);
        FormClose(form);
    }
    char name[256];
    FormGetFormNameFromId(form, 1, name);
    FormExit(form);

    // The opening above may have converted the file: convert the input itself.
    library = WriteScratchFile("fuzz.frm", bytes);
    FormConvert20to30(library.c_str(), (ScratchFolder() + "/converted.frm").c_str(), nullptr, 0);
    std::remove((ScratchFolder() + "/converted.frm").c_str());
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::FormLibrary)
