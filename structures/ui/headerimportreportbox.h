#pragma once
// The end of a header import in the interface: what the import could not
// read, one line per definition it ended, in one warning box. Nothing is
// shown for an import without problems.

struct HeaderImportReport;

void showHeaderImportReport(const HeaderImportReport& report);
