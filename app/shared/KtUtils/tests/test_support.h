#pragma once
// Shared helpers of the KtUtils tests: the pictures of dialogs and lists
// and the texts of the message boxes shown.
#include <filesystem>
#include <string>
#include <vector>

#include "testing/test_dir.h"
#include "utils/msgbox.h"

namespace ktutils::test {

// A PNG path below $KONTORA_TEST_TMP/ktutils.
inline std::string PicturePath(const std::string& name)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "ktutils";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The plain texts of the message boxes shown since the responder was reset.
inline std::vector<std::string> Messages()
{
    std::vector<std::string> texts;
    for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
    return texts;
}

}  // namespace ktutils::test
