#pragma once

// Large pages for the heap a preparation fills. A long report's prepared pages are tens of
// megabytes of fresh heap, written once front to back; taking that memory from the system a
// 4 KiB page at a time costs more than writing it, most of all on a virtual machine.
namespace rtl {

// Lets the heap grow in large steps and asks the system to back what it has grown by since the
// last call with large pages, where the system offers them for memory that asks. Cheap when
// the heap has not grown; does nothing where the C library or the system has no such means.
void BackHeapGrowthWithLargePages();

}  // namespace rtl
