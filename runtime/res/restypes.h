#pragma once
// Numeric resource type ids of the suite's resources. The Microsoft ids keep
// their usual numbers; 1000-1007 are the application-definition and control
// library types. RT_DIALOG (5) holds our own dialog template format (see
// res/dialog.h), not the Microsoft one.
#include <cstdint>
#include <string_view>

namespace qvx {

constexpr std::uint16_t kResMenu = 4;
constexpr std::uint16_t kResDialog = 5;
constexpr std::uint16_t kResString = 6;
constexpr std::uint16_t kResAccelerator = 9;
constexpr std::uint16_t kResRcData = 10;
constexpr std::uint16_t kResToolbar = 1000;
constexpr std::uint16_t kResCommandMap = 1001;
constexpr std::uint16_t kResTableList = 1003;
constexpr std::uint16_t kResDictionary = 1004;
constexpr std::uint16_t kResDialogLayout = 1005;
constexpr std::uint16_t kResBrowse = 1006;
constexpr std::uint16_t kResTaskTree = 1007;

// Source kind of a numeric type ("toolbar" for 1000); null for others.
const char* ResourceKindName(std::uint16_t type);
// Numeric type of a source kind or of a number ("1006", "browse"); 0 when
// neither.
std::uint16_t ResourceTypeByName(std::string_view text);

}  // namespace qvx
