#pragma once

#include <sys/types.h>

// What the kernel protects in sticky folders that others may write, for a save that looks at
// the names itself. A save resolves the link it is given by itself (it replaces the file the
// link names, and keeps the link), and replaces a file by a rename instead of opening it, so
// no path walk or open applies the kernel's rules for it: in a shared folder such as /tmp,
// another user's link would make the save replace a file of the user's own that the link's
// owner chose, and another user's file would hand them the saved report.
namespace rtl {

struct EntryFacts {
    mode_t folderMode;  // the folder holding the entry (st_mode)
    uid_t folderOwner;
    uid_t entryOwner;  // the link or file itself (lstat)
    uid_t user;        // the saving process's effective user
};

// A folder that is both sticky and writable by everyone, such as /tmp: anyone may put a name in
// it, and only a name's owner, the folder's owner and root may take one away.
bool IsStickyFolderOpenToAll(mode_t folderMode);

// A folder that is sticky and writable by its group or by everyone: more than its owner may put
// names in it, and each may take away only their own.
bool IsStickySharedFolder(mode_t folderMode);

// A link is followed as the kernel follows it where protected_symlinks is on: when the user
// owns the link, when the folder is not both sticky and writable by everyone, or when the
// folder's owner owns the link.
bool MayFollowLink(const EntryFacts &facts);

// The saved file takes over the owner and permissions of the regular file it replaces as the
// kernel lets a process open that file for creating where protected_regular is 2: when the
// user owns the file, when the folder is not a sticky shared one, or when the folder's owner
// owns the file. Anyone else's file there may have been planted for the saved report.
bool MayTakeOverFile(const EntryFacts &facts);

}  // namespace rtl
