#pragma once
// The "add" operations over unsigned 8, 16 and 32-bit little-endian elements
// that delta records use: where a piece border cuts an element of an
// operation, the bytes of the cut element are stored as the difference the
// operation made to them. Process-wide constant objects.

class DataOperation;

// width: 1, 2 or 4.
const DataOperation& deltaAddOperation(int width);
