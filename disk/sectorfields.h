#pragma once
// The number fields of the three sector dialogs, apart from their widgets:
// how a field's text is read and written, and what the read-only fields
// (end sector, count, size in bytes) show for the fields the user typed.
// Plain functions on plain values; any thread.

// standard
#include <cstdint>
#include <string>

// A field's text read as a signed 64-bit decimal the way a "%I64d" scan reads
// it: leading blanks and a sign, then digits up to the first other character.
// A text without a number keeps `previous`; one too large for 64 bits is
// taken at the limit.
int64_t readSectorField(const std::string& text, int64_t previous);
// The text of a number field ("%I64d").
std::string sectorFieldText(int64_t value);

// count x bytes per sector, held at the 64-bit limit instead of wrapping.
int64_t sectorBytes(int64_t count, int64_t bytesPerSector);

// Save: the sectors from start to end inclusive, 0 when end lies before start.
int64_t saveSectorCount(int64_t start, int64_t end);

// What the read-only fields of the restore and copy dialogs show for a start
// and a count: the last sector of the run (0 for an empty run, as the copy
// dialog shows it), the count, and the bytes.
struct SectorRunFields {
    int64_t end = 0;
    int64_t count = 0;
    int64_t bytes = 0;
};
SectorRunFields sectorRunFields(int64_t start, int64_t count, int64_t bytesPerSector);
