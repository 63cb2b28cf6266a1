#pragma once
// The old form files (*.frf, one stream "CONTENTS") of the older product
// generation: converted in place into the storage layout of the form
// library's older generation ("FormLib", "FormHeader", "BlockHeader",
// "BlockFields"), merged into a form library and brought to the current
// layout by the form runtime's version check.
#include <cstdint>
#include <string>
#include <vector>

#include "cfb/compound_file.h"
#include "conversion.h"

namespace legacy {
namespace cfb = qvx::cfb;
}

namespace legacy {

// A form's storage name: "Mahnung/Kontoauszug" and "Inventur-Protokoll"
// renamed, the first "/" (else "\") made "_", the German payment forms
// marked " (D)".
std::string FormStorageName(const std::string& name);
// One old 75-byte field record (with its L extra bytes behind it) as a
// 216-byte field record followed by the same extra bytes.
std::vector<std::uint8_t> ConvertFieldRecord(const std::uint8_t* old, std::size_t extra);

// Converts the file in place; false (file unchanged) when it cannot be read
// or is damaged.
bool ConvertOldFormFile(RunView& view, const std::string& path);
// Merges the forms of a converted file into the library (made when
// missing) under the variant; the protocol gets a version mismatch.
bool MergeFormFile(RunContext& run, const std::string& library, const std::string& path, const std::string& variant);

struct FormStepOptions {
    std::string sourceFolder;
    std::string library;
    std::string variant;
    bool global = false;
    std::string formTemplate;
};
// The form step of a run: every "*.frf" of the source without "~" in its
// name, converted and merged, then the library adjusted.
void ConvertForms(RunContext& run, const FormStepOptions& options);

}  // namespace legacy
