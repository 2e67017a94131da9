#pragma once
// HexRuler: the 18-pixel strip above a hex view: "偏移量" over the offset
// column and, over every group, the place of its first byte in the line
// ("00 04 08 ..." for groups of four), following the
// view's font, layout and horizontal scroll. Reads the view it labels; owned
// by the editor frame. UI thread only.

// Qt
#include <QStringList>
#include <QWidget>

class HexEditCtrl;

class HexRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 18;
    HexRuler(const HexEditCtrl& view, QWidget* parent = nullptr);

    // The labels over the groups, from the first group of the line.
    QStringList groupLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HexEditCtrl& m_view;
};
