/*
 * A user's own entries and entries outside sticky shared folders may be trusted; otherwise only
 * entries owned by the folder's owner may.
 */
#include "platform/link_rule.h"

#include <sys/stat.h>

namespace rtl {

bool IsStickySharedFolder(mode_t folderMode) {
    return (folderMode & S_ISVTX) != 0 && (folderMode & (S_IWGRP | S_IWOTH)) != 0;
}

bool MayTrustEntry(const EntryFacts &facts) {
    if (facts.entryOwner == facts.user) return true;
    if (!IsStickySharedFolder(facts.folderMode)) return true;
    return facts.entryOwner == facts.folderOwner;
}

}  // namespace rtl
