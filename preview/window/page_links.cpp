/*
 * Reads page numbers from link texts and checks link schemes. It also puts a guard around the
 * global link opener that passes on only accepted schemes and restores the old opener when it
 * ends.
 */
#include "preview/window/page_links.h"

#include <algorithm>

#include "engine/prepared/prepared_pages.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

int LinkedPageNo(const std::string &link) {
    const std::size_t at = link.find('@');
    // "abc" and "abc@" both give 0, while "@0" and "@-3" give 1 through the max.
    if (at == std::string::npos || at + 1 >= link.size()) return 0;
    return std::max(rtl::StrToInt(link.substr(at + 1)), 1);
}

bool IsOpenableLink(const std::string &url) {
    const std::string lower = rtl::LowerCase(rtl::Trim(url));
    for (const std::string scheme : {"http://", "https://", "mailto:"})
        if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) return true;
    return false;
}

TvlSafeLinkOpening::TvlSafeLinkOpening() : saved_(OpenLinkHook) {
    if (!saved_) return;
    // The lambda holds its own copy of the previous opener, so it can still call it while the
    // global is replaced. An empty hook stays empty.
    OpenLinkHook = [opener = saved_](const std::string &url) {
        if (IsOpenableLink(url)) opener(url);
    };
}

TvlSafeLinkOpening::~TvlSafeLinkOpening() {
    OpenLinkHook = std::move(saved_);
}

}  // namespace vl
