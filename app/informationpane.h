#pragma once
// InformationPane: the information pane, a box of free notes
// ("informationBox"). What is typed there is not kept; the box wraps at its
// width and scrolls as text goes past its bottom. UI thread only.

// own
#include "widgets/pane.h"

class QPlainTextEdit;

class InformationPane : public Pane {
public:
    InformationPane();
    int paneId() const override;
    QWidget* widget() const override;

private:
    QPlainTextEdit* m_box;
};
