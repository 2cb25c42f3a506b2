#pragma once

#include <functional>
#include <string>

#include "platform/stream.h"

namespace rtl {

// WriteFileAtomically with the bytes written by `write` straight into the temporary file, so
// a large file is never held in memory whole. The temporary file (".name.XXXXXX" beside the
// target) stays locked while it is written; each save first removes the temporary files of
// its target that no process holds, left by saves that were killed. The stream `write` gets
// can seek, report its position and read back what was written. A write that fails (a full
// disk) raises EWriteError naming the file and the cause ("Cannot write file "name": No space
// left on device"). What `write` raises discards the temporary file and reaches the caller;
// the old file stays. Refused with EFOpenError before anything is written: a target the user
// may not write, a link that may have been planted (another user's link, not the folder
// owner's, in a sticky folder that its group or everyone may write, see link_rule.h), and a
// chain of links longer than the kernel follows. A file that cannot be made or replaced names
// the cause where the system gave one ("Cannot create file "name": Permission denied"); the
// refusal of a planted link has none. The new file keeps the owner and permissions of the
// file it replaces, taken from that very file and not from a second look at the name; in a
// sticky folder that its group or everyone may write, a file of another user's (not the
// folder owner's) gives neither, and the saved file belongs to the saver.
void WriteFileAtomically(const std::string &fileName, const std::function<void(TStream &)> &write);

// A write past the process's file-size limit (ulimit -f) kills the process by SIGXFSZ unless
// the signal is ignored, and a save killed half-way leaves its temporary file to the next
// save. Ignored, the write fails with "File too large", and the save reports it as any failed
// write: the old file stays whole and the temporary file is removed. Called once as the
// program starts; programs it starts inherit the setting.
void IgnoreFileSizeLimitSignal();

}  // namespace rtl
