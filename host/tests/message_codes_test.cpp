// No message text of any library shows a layout code: every string with
// "$" layout codes, shown by its id and handed over whole as a composed
// message ("%s"), comes out laid out, without a code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "utils/msgbox.h"
#include "win/module.h"

namespace host_message_codes_test {
namespace {

constexpr char kMessageCodes[] = "cCfFsSlLrRvV$";

bool isMessageCode(char c) { return std::string_view(kMessageCodes).find(c) != std::string_view::npos; }

// A text whose "$" codes are all message codes; display masks ("$L[8]",
// "$W[...]") and the like are no message texts.
bool isMessageText(const std::string& text)
{
    bool codes = false;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '$') continue;
        if (!isMessageCode(text[i + 1])) return false;
        codes = true;
        ++i;
    }
    return codes;
}

bool showsCode(const std::string& shown)
{
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i] == '$' && isMessageCode(shown[i + 1]) && shown[i + 1] != '$') return true;
    return false;
}

std::string shownText(HINSTANCE instance, const char* format, const std::string& text)
{
    qvx::HeadlessMessages().reset();
    DLLMsgBox(instance, 320, nullptr, format, text.c_str());
    const auto shown = qvx::HeadlessMessages().shown();
    return shown.empty() ? std::string() : shown.back().plain;
}

TEST(MessageCodes, NoLibraryTextShowsALayoutCode)
{
    int checked = 0;
    for (HINSTANCE instance : ModuleList()) {
        for (std::uint32_t id = 1; id < 65536; ++id) {
            const std::string* text = ModuleFindString(instance, id);
            if (!text || !isMessageText(*text)) continue;
            ++checked;
            const std::string where = ModuleName(instance) + " " + std::to_string(id) + ": " + *text;
            EXPECT_FALSE(showsCode(shownText(instance, "%s", *text))) << where;
            if (text->find('%') == std::string::npos) {
                qvx::HeadlessMessages().reset();
                DLLMsgBox(instance, 320, nullptr, static_cast<UINT>(id));
                const auto shown = qvx::HeadlessMessages().shown();
                ASSERT_FALSE(shown.empty()) << where;
                EXPECT_FALSE(showsCode(shown.back().plain)) << where;
            }
        }
    }
    EXPECT_GT(checked, 100) << "the libraries' texts with layout codes";
}

}  // namespace
}  // namespace host_message_codes_test
