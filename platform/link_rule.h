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

// A folder that is sticky and writable by its group or by everyone: more than its owner may put
// names in it, and each may take away only their own.
bool IsStickySharedFolder(mode_t folderMode);

// Whether a save may go by what a name holds: follow it where it is a link, and give the saved
// file its owner and permissions where it is a file. It may when the user owns the entry, when
// the folder is not a sticky shared one, or when the folder's owner owns the entry; anyone
// else's entry there may have been planted for the save. This is the kernel's rule for files
// where protected_regular is 2, and for links it is wider than protected_symlinks, which looks
// only at folders that everyone may write: a member of the folder's group plants a link as
// easily as a file, and the save that followed it would replace whatever file it names. The
// one rule for both, so that a link and a file planted side by side are judged alike.
bool MayTrustEntry(const EntryFacts &facts);

}  // namespace rtl
