#include "Ticket/response_state.h"

#include <cstdlib>

#include "Ticket/text_codec.h"
#include "Ticket/texts.h"
#include "utils/msgbox.h"

namespace ticket {

namespace {

struct KeywordRow {
    const char* keyword;
    int code;
    int message;
};

constexpr KeywordRow kKeywords[] = {
    {"ok", rscSuccess, 608},
    {"error", rscError, 609},
    {kSignInCanceledKeyword, rscSignInDialogCanceled, 624},
    {"invalidSignInName", rscInvalidSignInName, 625},
    {"invalidPassword", rscInvalidPassword, 626},
    {"invalidSiteID", rscInvalidSiteID, 632},
    {"deactivatedSite", rscDeactivatedSite, 633},
    {"expiredSite", rscExpiredSite, 636},
    {"deactivatedService", rscDeactivatedService, 635},
    {"deactivatedMember", rscDeactivatedMember, 634},
};

}  // namespace

void ResponseState::SetKeyword(std::string_view keyword)
{
    if (keyword.empty()) return;
    text_ = std::string(keyword);
    code_ = rscUnknown;
    int message = 610;
    for (const auto& row : kKeywords) {
        if (EqualsNoCase(keyword, row.keyword)) {
            code_ = row.code;
            message = row.message;
            break;
        }
    }
    message_ = LoadText(message);
}

void ResponseState::SetCode(int code, int number)
{
    code_ = code;
    switch (code) {
    case rscSuccess:
        text_ = "ok";
        message_ = LoadText(608);
        break;
    case rscWinINetError:
        text_ = std::to_string(number);
        message_ = LoadText(611);
        break;
    case rscOfflineMode:
        text_ = "velkaticket:StateOfflineMode";
        message_ = LoadText(627);
        break;
    default:
        text_ = "error";
        message_ = LoadText(609);
    }
}

void ResponseState::Reset()
{
    code_ = rscSuccess;
    text_.clear();
    message_.clear();
}

bool ResponseState::IsSignInError() const
{
    return EqualsNoCase(text_, "invalidSignInName") || EqualsNoCase(text_, "invalidPassword");
}

bool ShowResponseError(const ResponseState& state, const std::string& caption)
{
    SetCaption(caption);
    constexpr UINT kNotice = MB_OK | MB_ICONWARNING;
    switch (state.Code()) {
    case rscSuccess:
    case rscUnknown:
    case rscSignInDialogCanceled:
    case rscDeactivatedSend: return false;
    case rscError: ShowMessage(609, kNotice); return false;
    case rscWinINetError:
        return ShowMessageFormatted(std::atoi(state.Text().c_str()), 611, MB_YESNO | MB_ICONERROR) == IDYES;
    case rscInvalidSignInName: ShowMessage(625, kNotice); return true;
    case rscInvalidPassword: ShowMessage(626, kNotice); return true;
    case rscOfflineMode: return ShowMessage(627, MB_YESNO | MB_ICONWARNING) == IDYES;
    case rscInvalidSiteID: ShowMessage(632, kNotice); return false;
    case rscDeactivatedSite: ShowMessage(633, kNotice); return false;
    case rscDeactivatedMember: ShowMessage(634, kNotice); return false;
    case rscDeactivatedService: ShowMessage(635, kNotice); return false;
    case rscExpiredSite: ShowMessage(636, kNotice); return false;
    default: return ShowMessageFormatted(state.Code(), 610, MB_YESNO | MB_ICONERROR) == IDYES;
    }
}

}  // namespace ticket
