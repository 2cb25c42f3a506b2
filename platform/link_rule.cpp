#include "platform/link_rule.h"

#include <sys/stat.h>

namespace rtl {

bool IsStickyFolderOpenToAll(mode_t folderMode) {
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folderMode & shared) == shared;
}

bool MayFollowLink(const LinkFacts &facts) {
    if (facts.linkOwner == facts.user) return true;
    if (!IsStickyFolderOpenToAll(facts.folderMode)) return true;
    return facts.linkOwner == facts.folderOwner;
}

}  // namespace rtl
