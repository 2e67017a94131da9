#pragma once
// Handing freed memory back to the system. After a job that built and freed
// large temporary lists (a replace all of a million runs), the C library
// keeps the freed heap for later; the resident size would stay as high as
// the job's peak although nothing holds it.

namespace platform {

// Returns the free pages of every heap to the system (malloc_trim). Costs a
// walk over the heaps' free lists; call after large jobs only.
void releaseFreedMemory();

}  // namespace platform
