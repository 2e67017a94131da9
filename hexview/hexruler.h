#pragma once
// HexRuler: the 18-pixel strip above a hex view: "偏移量" over the offset
// column and the number of every group over its first byte, following the
// view's font, layout and horizontal scroll. Reads the view it labels; owned
// by the editor frame. UI thread only.

// Qt
#include <QWidget>

class HexEditCtrl;

class HexRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 18;
    HexRuler(const HexEditCtrl& view, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HexEditCtrl& m_view;
};
