#pragma once

// The heap's settings and large pages for the heap a preparation fills.
//
// A long report's prepared pages are tens of megabytes of fresh heap, written once front to
// back; taking that memory from the system a 4 KiB page at a time costs more than writing it,
// most of all on a virtual machine. A print job then writes every page through the PDF
// writer's two fresh 10 MiB buffers, which with glibc's defaults come from the system and go
// back to it page after page.
//
// Both wishes are met by one set of allocator settings, made once for the process and never
// changed by a phase: a preparation, a save, a print job and the preview share them. Settings
// that each phase chose for itself fought: a heap that grows with a 32 MiB pad and is
// trimmed as soon as 64 MiB lie free at its top gave back and took again some 34 MB on every
// printed page.
namespace rtl {

// Chooses the allocator's settings for the life of the process; later calls do nothing.
// The heap grows in large steps (untouched room costs no memory), blocks of up to a few
// tens of MiB come from the heap rather than from mappings of their own, and the free room
// kept at the heap's top exceeds what it grows by plus what a printed page takes and gives
// back, so no page trims what the next one grows into again. Nothing where the C library has
// no such settings.
void ChooseHeapSettings();

// Chooses the heap's settings if that is not done yet and asks the system to back what the
// heap has grown by since the last call with large pages, where the system offers them for
// memory that asks. Cheap when the heap has not grown; does nothing where the C library or
// the system has no such means.
void BackHeapGrowthWithLargePages();

}  // namespace rtl
