#pragma once
// WrapQuestionDialog: the program's wrap question (dialog 149) with its
// "do not show again" check box, for the search engine of a document window.
// UI thread only.

// own
#include "search/wrapquestion.h"

// Qt
#include <QCoreApplication>

class QWidget;

class WrapQuestionDialog : public WrapQuestion {
    Q_DECLARE_TR_FUNCTIONS(WrapQuestionDialog)
public:
    WrapQuestionDialog(QWidget* parent, CProfileFile* profile) : WrapQuestion(profile), m_parent(parent) {}

protected:
    bool show(int direction, bool& dontShowAgain) override;

private:
    QWidget* m_parent;
};
