#pragma once
// SaveOptions: the user's answers to the questions a save may need, asked by
// the interface before the save starts (HexEditModel::saveQuestions says
// which apply). The model never asks: without an answer it does what changes
// least — no backup copy, no save of a large document through a new file.

struct SaveOptions {
    // Yes to "create a backup file?" (asked when the settings make backups
    // and ask first).
    bool backupConfirmed = false;
    // Yes to "the file is larger than 100 MB, continue?" (asked before a
    // save that writes the whole of such a document to a new file).
    bool largeDocumentConfirmed = false;
};

// Which questions a save to a target needs answered first.
struct SaveQuestions {
    bool backup = false;
    bool largeDocument = false;
};
