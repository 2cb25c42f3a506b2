#pragma once

// Memory for the pages a PDF spool file is written from. Qt's PDF writer compresses every
// finished page through two fresh 10 MiB buffers. With glibc's default settings these come
// from the system and go back to it page after page, and every page pays for mapping and
// faulting them in again: for a one-envelope page that is most of the cost of printing it.
namespace rtl {

// Lets the allocator keep freed blocks of up to a few tens of MiB for the next page instead
// of handing them back at once. Only the pages actually touched stay resident, so the
// process's memory use does not grow by the buffers' size. Done once a process; nothing
// where the C library has no such settings.
void KeepSpoolPageBuffers();

}  // namespace rtl
