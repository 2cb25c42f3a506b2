#include "platform/link_rule.h"

#include <sys/stat.h>

namespace rtl {

bool MayFollowLink(const LinkFacts &facts) {
    if (facts.linkOwner == facts.user) return true;
    const mode_t shared = S_ISVTX | S_IWOTH;
    if ((facts.folderMode & shared) != shared) return true;
    return facts.linkOwner == facts.folderOwner;
}

}  // namespace rtl
