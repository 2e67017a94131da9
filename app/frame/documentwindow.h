#pragma once
// DocumentWindow: what the main frame asks of a document window before it
// closes them all, so that a Cancel at any one save question keeps every
// document open. UI thread only.

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // Asks the document's save question now (saving on Yes); false when the
    // user cancelled. After true the window closes without asking again.
    virtual bool querySaveBeforeClose() = 0;
    // The close asked for did not happen: the next close asks again.
    virtual void cancelPendingClose() = 0;
};
