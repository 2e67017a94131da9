#pragma once
// InnerPage: a page of controls shown inside a dialog (a settings page, a
// find type's options). Enter and Esc pressed inside it do nothing: they
// neither confirm nor cancel the dialog around it. UI thread only.

// Qt
#include <QWidget>

class InnerPage : public QWidget {
    Q_OBJECT
public:
    explicit InnerPage(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
