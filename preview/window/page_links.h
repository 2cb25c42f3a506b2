#pragma once

#include <functional>
#include <string>

// The links of prepared pages as the preview follows them.
namespace vl {

// The page a link text names: the number after the first "@" when the "@" is not the last
// character, at least 1; 0 when the text names no page. EConvertError when the part after
// "@" is no whole number.
int LinkedPageNo(const std::string &link);

// True for the addresses the preview hands to the desktop: http, https and mailto. A
// prepared report can come from anyone; any other scheme could open local files or start
// programs.
bool IsOpenableLink(const std::string &url);

// While it lives, links clicked on a page reach the installed opener (OpenLinkHook) only
// when IsOpenableLink accepts them; anything else is ignored.
class TvlSafeLinkOpening {
public:
    TvlSafeLinkOpening();
    ~TvlSafeLinkOpening();
    TvlSafeLinkOpening(const TvlSafeLinkOpening &) = delete;
    TvlSafeLinkOpening &operator=(const TvlSafeLinkOpening &) = delete;

private:
    std::function<void(const std::string &)> saved_;
};

}  // namespace vl
