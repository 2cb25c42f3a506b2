#pragma once

#include <sys/types.h>

// Whether a save may follow a symbolic link, by the rule the kernel applies to path walks
// where protected_symlinks is on. A save resolves the link it is given by itself (it replaces
// the file the link names, and keeps the link), so no path walk applies the rule for it: in a
// sticky world-writable folder such as /tmp, another user's link would otherwise make the
// save replace a file of the user's own that the link's owner chose.
namespace rtl {

struct LinkFacts {
    mode_t folderMode;  // the folder holding the link (st_mode)
    uid_t folderOwner;
    uid_t linkOwner;  // the link itself (lstat)
    uid_t user;       // the saving process's effective user
};

// A folder that is both sticky and writable by everyone, such as /tmp: anyone may put a name in
// it, and only a name's owner, the folder's owner and root may take one away.
bool IsStickyFolderOpenToAll(mode_t folderMode);

// Followed when the user owns the link, when the folder is not both sticky and writable by
// everyone, or when the folder's owner owns the link.
bool MayFollowLink(const LinkFacts &facts);

}  // namespace rtl
