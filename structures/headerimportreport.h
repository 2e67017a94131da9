#pragma once
// What a header import or a library load could not understand. Each problem
// of a header ended one definition: the members before it stay, the member it
// concerns and every later one are left out, so no offset after it is
// shifted silently. Some problems stop the whole import or load (see
// stopsReading): what follows them is not read. The lines are shown at the
// end of the import (the structure pane's import, and dravik-cli on stderr).

// standard
#include <cstdint>
#include <string>
#include <vector>

struct HeaderImportProblem {
    enum Reason : int {
        UnknownType,          // text: the type name
        UnknownDimension,     // text: the dimension
        UnreadableDeclaration,// text: the declaration
        NotADefinition,       // the import stopped there; text: what followed the keyword
        ValueOverflow,        // an enumerator's value passes the 64-bit range; text: the enumerator
        DimensionOutOfRange,  // an array size below 0 or above 2147483647; text: the dimension
        Unterminated,         // the definition's body has no closing brace; the import stopped there
        ZeroByte,             // the text ends at a zero byte (offset); the rest was not read
        NestedTooDeep,        // definitions nested deeper than the import reads; number: the limit
        DamagedRecordHeader,  // a library: a record's header is cut short at offset
        DamagedRecordLength,  // a library: the record at offset claims number bytes it cannot have
        DamagedRecordContent, // a library: the definition at offset does not fit in its record
        CompilerDiagnostic,   // the C front end's error: definition the file, text its message
        MoreDiagnostics,      // line: how many further errors were not listed
        CompilerRejected,     // nothing was imported (the user did not keep what parsed)
        CompilerKeptPartial,  // errors, and the user kept what parsed
        ScannerFallback       // no C front end in this build: the scanner read the header
    };
    std::string definition;  // qualified name (empty when no definition is concerned)
    int line = 0;            // 1-based; 0 for a library's problems, which have an offset
    Reason reason = UnknownType;
    std::string text;
    int64_t offset = -1;     // the file offset of a zero byte or of a damaged library record
    int64_t number = 0;      // what the reason names besides the text (see above)
};

// Whether the import or load did not read to the end of its file.
bool stopsReading(HeaderImportProblem::Reason reason);

struct HeaderImportReport {
    // The C front end's errors listed one by one; later ones are counted.
    static constexpr int MaxDiagnostics = 20;
    std::vector<HeaderImportProblem> problems;
    // Where a damaged library was copied before anything could replace it
    // (empty: nowhere).
    std::string keptCopy;
    // The import or load stopped before the end of the file.
    bool stoppedEarly() const;
};

// One problem as the user reads it ("Elf64_X, line 12: unknown type 'foo_t'"),
// from the string table.
std::string describeHeaderProblem(const HeaderImportProblem& problem);
