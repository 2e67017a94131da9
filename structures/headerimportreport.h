#pragma once
// What a header import could not understand. Each problem ended one
// definition: the members before it stay, the member it concerns and every
// later one are left out, so no offset after it is shifted silently. The
// lines are shown at the end of the import (the structure pane's import, and
// dravik-cli on stderr).

// standard
#include <string>
#include <vector>

struct HeaderImportProblem {
    enum Reason : int {
        UnknownType,          // text: the type name
        UnknownDimension,     // text: the dimension
        UnreadableDeclaration,// text: the declaration
        NotADefinition,       // the import stopped there; text: what followed the keyword
        CompilerDiagnostic,   // the C front end's error: definition the file, text its message
        MoreDiagnostics,      // line: how many further errors were not listed
        CompilerRejected,     // nothing was imported (the user did not keep what parsed)
        CompilerKeptPartial,  // errors, and the user kept what parsed
        ScannerFallback       // no C front end in this build: the scanner read the header
    };
    std::string definition;  // qualified name (empty for NotADefinition)
    int line = 0;            // 1-based
    Reason reason = UnknownType;
    std::string text;
};

struct HeaderImportReport {
    // The C front end's errors listed one by one; later ones are counted.
    static constexpr int MaxDiagnostics = 20;
    std::vector<HeaderImportProblem> problems;
};

// One problem as the user reads it ("Elf64_X, line 12: unknown type 'foo_t'"),
// from the string table.
std::string describeHeaderProblem(const HeaderImportProblem& problem);
