// own
#include "widgets/dialogunits.h"

// Qt
#include <QFont>
#include <QFontMetrics>
#include <QString>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounded, as a dialog manager would: half a letter's width more or less
    // should not change the layout from one font to the next.
    m_baseWidth = qMax(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    m_baseHeight = qMax(1, metrics.height());
}
