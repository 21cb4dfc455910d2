#pragma once

// The process's memory as the system sees it.
namespace Memory {

// Gives the memory the process has freed back to the system: the allocator otherwise keeps it
// for the process, and a large document closed leaves hundreds of megabytes resident. Takes a
// few milliseconds; does nothing where the allocator cannot be asked.
void giveBackFreed();

} // namespace Memory
