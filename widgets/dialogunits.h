#pragma once
// DialogUnits: the dialog's own measure of size, turned into pixels. A
// horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height, so a dialog drawn in units keeps
// its proportions at any font size. UI thread only; cheap to copy.

// Qt
#include <QSize>

class QFont;

class DialogUnits {
public:
    // The average width is taken over the 52 Latin letters, the height is the
    // font's line height.
    explicit DialogUnits(const QFont& font);

    int x(int units) const { return (units * m_baseWidth + 2) / 4; }
    int y(int units) const { return (units * m_baseHeight + 4) / 8; }
    QSize size(int width, int height) const { return QSize(x(width), y(height)); }

private:
    int m_baseWidth;
    int m_baseHeight;
};
