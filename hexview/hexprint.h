#pragma once
// HexPagePrinter: one print job of a hex view's document, or of its
// selection, as the view shows it: on every page a header strip with the
// document's title (left) and the date (right) over a black bar, a footer
// strip with "Page n/count" under another, and between them the offset,
// hexadecimal and text columns drawn by the view's own paint routine with a
// copy of the view's font scaled to the device. Made when the job begins
// (the pending typing is committed first), used for its pages, dropped at
// its end. Draws on any paint device: a printer, a preview's page, a PDF.
// UI thread only.

// own
#include "core/printlayout.h"

// Qt
#include <QFont>
#include <QRect>
#include <QString>

// standard
#include <cstdint>

class HexEditCtrl;
class QPaintDevice;
class QPainter;

class HexPagePrinter {
public:
    // device: what the pages will be drawn on (its resolution and drawable
    // size); selectionOnly: print the selected bytes (the whole document
    // when there is no selection).
    HexPagePrinter(HexEditCtrl& view, const QPaintDevice& device, bool selectionOnly, const QString& title);

    const PrintLayout& layout() const { return m_layout; }
    int64_t pageCount() const { return m_layout.pageCount(); }
    const QFont& font() const { return m_font; }
    // Draws page (from 1) at the painter's origin, the top left of the
    // device's drawable area.
    void printPage(QPainter& painter, int64_t page) const;

    // The view's font for a device: its height scaled by the device's
    // vertical resolution over the screen's, its width likewise.
    static QFont printFont(const QPaintDevice& screen, const QPaintDevice& device);

private:
    static PrintLayout makeLayout(HexEditCtrl& view, const QFont& font, const QRect& page, bool selectionOnly);

    HexEditCtrl& m_view;
    QFont m_font;
    QRect m_page;
    QString m_title;
    QString m_date;
    PrintLayout m_layout;
    int m_lineHeight;
};
