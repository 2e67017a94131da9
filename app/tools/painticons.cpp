// Paints the program's toolbar, pane and window icons into PNG files (16 and
// 32 pixels) and writes the resource list that bundles them. Run by hand when
// an icon changes: dravik_painticons <output folder>; the PNG files are kept
// in the repository so the build needs no painting step.

// Qt
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

// standard
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// Painting happens in a 16 x 16 space; the 32-pixel image is scaled up.
using Paint = std::function<void(QPainter&)>;

// The palette shared by every icon. Helpers outline in kInk and fill with kPaper, and borders of
// coloured fills are shaded from the fill with darker.
const QColor kInk(0x33, 0x3d, 0x4d);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kBlue(0x2f, 0x6f, 0xc6);
const QColor kLightBlue(0xa9, 0xc8, 0xf0);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc8, 0x3c, 0x3c);
const QColor kYellow(0xf2, 0xc2, 0x4b);
const QColor kOrange(0xe0, 0x83, 0x2b);
const QColor kGrey(0x8a, 0x93, 0xa0);
const QColor kPurple(0x7a, 0x4f, 0xb5);

// Round caps and joins keep thin strokes soft once the 16-unit drawing is scaled to 32 pixels or
// more.
QPen pen(const QColor& color, double width = 1.0)
{
    QPen p(color, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// By default, a 9 by 13 sheet from (3.5, 1.5) with its top-right corner cut 3 units. The two extra
// lines draw the folded flap's edges, down from (x+w-3, y) and across to the right edge. Half-unit
// coordinates keep one-unit strokes on pixel centres at 16 pixels.
void page(QPainter& p, double x = 3.5, double y = 1.5, double w = 9, double h = 13)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// Draws count horizontal strokes 2 units apart: lines(p, 2, 6, 5, 3) draws at y 6, 8 and 10, from
// x 2 to 7.
void lines(QPainter& p, double x, double y, double w, int count, const QColor& color = kGrey)
{
    p.setPen(pen(color));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + 2 * i), QPointF(x + w, y + 2 * i));
}

// Text centred in box. Because the painter is already scaled, the point size grows with the image
// like the shapes do.
void text(QPainter& p, const QString& s, const QRectF& box, const QColor& color, double size, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, s);
}

// A 13 by 11 rounded tile in fill, with a border darkened by factor 140 and white centred text.
// Two-character labels pass smaller sizes to fit.
void badge(QPainter& p, const QString& s, const QColor& fill, double size = 7)
{
    p.setPen(pen(fill.darker(140)));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    text(p, s, QRectF(1.5, 2.5, 13, 11), Qt::white, size);
}

// Draws the shaft, then two 3.5-unit wings at the tip. The wings are measured from the reversed
// line (tip towards start), 35 degrees either side, so they point back along the shaft.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width = 1.6)
{
    p.setPen(pen(color, width));
    p.drawLine(from, to);
    QLineF line(to, from);
    QLineF wing1 = QLineF::fromPolar(3.5, line.angle() + 35).translated(to);
    QLineF wing2 = QLineF::fromPolar(3.5, line.angle() - 35).translated(to);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

// Lens of radius r around (cx, cy). The handle starts at r times 0.72 along both axes, about on
// the rim towards the lower right; with the defaults, that is 9.38. It always ends at (14, 14),
// wherever the lens sits.
void magnifier(QPainter& p, double cx = 6.5, double cy = 6.5, double r = 4)
{
    p.setPen(pen(kInk, 1.4));
    p.setBrush(QColor(0xdd, 0xea, 0xfa));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setPen(pen(kInk, 2.2));
    p.drawLine(QPointF(cx + r * 0.72, cy + r * 0.72), QPointF(14, 14));
}

// Folder outline with a tab raised 1.5 units on its left; the border is a darker shade of the
// fill.
void folder(QPainter& p, const QColor& fill = kYellow)
{
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.setPen(pen(fill.darker(170)));
    p.setBrush(fill);
    p.drawPath(path);
}

// A rounded square of side s in blue, with a paper strip at the top (54 percent wide, starting 23
// percent in) and a light-blue panel over the lower 42 percent; 0.58 + 0.42 ends exactly at the
// bottom edge.
void disk(QPainter& p, double x = 1.5, double y = 1.5, double s = 13)
{
    p.setPen(pen(kInk));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(x, y, s, s), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + s * 0.23, y, s * 0.54, s * 0.38));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(x + s * 0.15, y + s * 0.58, s * 0.7, s * 0.42));
}

// Angles are in Qt's sixteenths of a degree, and both arcs span 250 degrees. Clockwise starts at
// 200 and sweeps back to -50, ending lower right where its head is drawn. Counter-clockwise runs
// from -20 to 230 and ends lower left.
void curvedArrow(QPainter& p, bool clockwise, const QColor& color)
{
    p.setPen(pen(color, 1.8));
    p.setBrush(Qt::NoBrush);
    QRectF arc(3, 3.5, 10, 9);
    if (clockwise) {
        p.drawArc(arc, 200 * 16, -250 * 16);
        arrow(p, QPointF(11.5, 10.5), QPointF(12, 12.5), color);
    } else {
        p.drawArc(arc, -20 * 16, 250 * 16);
        arrow(p, QPointF(4.5, 10.5), QPointF(4, 12.5), color);
    }
}

// The path alternates points at radius 7 on multiples of 45 degrees with points at radius 5
// halfway between. That gives eight teeth and sixteen corners around (8, 8), with a paper hub of
// radius 2.2 drawn on top.
void gear(QPainter& p)
{
    p.setPen(pen(kInk));
    p.setBrush(kGrey);
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        QLineF ray = QLineF::fromPolar(7, i * 45.0).translated(8, 8);
        QLineF side = QLineF::fromPolar(5, i * 45.0 + 22.5).translated(8, 8);
        if (i == 0)
            path.moveTo(ray.p2());
        else
            path.lineTo(ray.p2());
        path.lineTo(side.p2());
    }
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

// Maps each output file name to its painter. std::map keeps the names sorted, so the files and the
// resource list come out in name order.
std::map<QString, Paint> icons()
{
    std::map<QString, Paint> m;
    // Standard bar.
    m["cmd57600"] = [](QPainter& p) {
        page(p);
        p.setPen(pen(kYellow.darker(120), 1.4));
        p.drawLine(QPointF(12, 10), QPointF(12, 15));
        p.drawLine(QPointF(9.5, 12.5), QPointF(14.5, 12.5));
    };
    m["cmd57601"] = [](QPainter& p) {
        folder(p);
        arrow(p, QPointF(10, 11), QPointF(10, 1.5), kGreen);
    };
    m["cmd57603"] = [](QPainter& p) { disk(p); };
    // Two smaller disks offset diagonally; the second, lower-left one is drawn over the first.
    m["cmd32815"] = [](QPainter& p) {
        disk(p, 4.5, 0.5, 11);
        disk(p, 0.5, 4.5, 11);
    };
    m["cmd32771"] = [](QPainter& p) {
        page(p, 0.5, 1.5, 8, 12);
        lines(p, 2, 6, 5, 3);
        page(p, 7.5, 2.5, 8, 12);
        lines(p, 9, 7, 5, 3, kRed);
    };
    m["cmd57635"] = [](QPainter& p) {
        p.setPen(pen(kInk, 1.3));
        p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
        p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(kRed, 1.5));
        p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
    };
    m["cmd57634"] = [](QPainter& p) {
        page(p, 1.5, 1.5, 8, 10);
        page(p, 6.5, 4.5, 8, 10);
        lines(p, 8, 9, 5, 3);
    };
    m["cmd57637"] = [](QPainter& p) {
        p.setPen(pen(kInk));
        p.setBrush(QColor(0xc8, 0x9b, 0x5e));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(kGrey);
        p.drawRect(QRectF(4.5, 1.5, 4, 2.5));
        page(p, 7.5, 6.5, 7, 8);
    };
    m["cmd57643"] = [](QPainter& p) { curvedArrow(p, false, kBlue); };
    m["cmd57644"] = [](QPainter& p) { curvedArrow(p, true, kBlue); };
    m["cmd57636"] = [](QPainter& p) { magnifier(p); };
    m["cmd32777"] = [](QPainter& p) {
        lines(p, 2, 3, 12, 6);
        arrow(p, QPointF(1.5, 9), QPointF(9, 9), kGreen, 2);
        p.setPen(pen(kGreen, 2));
        p.drawLine(QPointF(12.5, 5.5), QPointF(12.5, 12.5));
    };
    m["cmd32774"] = [](QPainter& p) {
        p.setPen(pen(kInk));
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(1.5, 5.5, 13, 5));
        p.setBrush(kOrange);
        p.drawRect(QRectF(6.5, 3.5, 4, 9));
        p.setPen(pen(Qt::white, 1.2));
        p.drawLine(QPointF(8.5, 6), QPointF(8.5, 10));
        p.drawLine(QPointF(6.8, 8), QPointF(10.2, 8));
    };
    m["cmd57607"] = [](QPainter& p) {
        page(p, 4.5, 0.5, 7, 6);
        p.setPen(pen(kInk));
        p.setBrush(kGrey);
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setPen(pen(kGreen, 1.2));
        p.drawPoint(QPointF(12.5, 8.5));
    };
    m["cmd32794"] = [](QPainter& p) { gear(p); };
    m["cmd57664"] = [](QPainter& p) {
        p.setPen(pen(kBlue.darker(130)));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        text(p, "i", QRectF(1.5, 1.5, 13, 13), Qt::white, 9);
    };
    // Options bar.
    m["cmd32781"] = [](QPainter& p) { badge(p, "10", kGreen, 6.5); };
    m["cmd32782"] = [](QPainter& p) { badge(p, "0x", kBlue, 6.5); };
    m["cmd32783"] = [](QPainter& p) { badge(p, "LE", kPurple, 6); };
    m["cmd32784"] = [](QPainter& p) { badge(p, "BE", kOrange, 6); };
    m["cmd32786"] = [](QPainter& p) { badge(p, "8", kGrey.darker(120), 7); };
    m["cmd32787"] = [](QPainter& p) { badge(p, "16", kGrey.darker(120), 6.5); };
    m["cmd32788"] = [](QPainter& p) { badge(p, "32", kGrey.darker(120), 6.5); };
    m["cmd32789"] = [](QPainter& p) { badge(p, "64", kGrey.darker(120), 6.5); };
    m["cmd32790"] = [](QPainter& p) { badge(p, "f", kBlue.darker(120), 7.5); };
    m["cmd32791"] = [](QPainter& p) { badge(p, "ff", kBlue.darker(150), 7); };
    m["cmd32793"] = [](QPainter& p) { badge(p, "+", kGreen.darker(110), 9); };
    m["cmd32792"] = [](QPainter& p) { badge(p, "±", kRed, 9); };
    // Tools bar.
    m["cmd32797"] = [](QPainter& p) {
        page(p);
        p.setPen(pen(kGreen, 2));
        p.drawLine(QPointF(5, 9), QPointF(7.5, 11.5));
        p.drawLine(QPointF(7.5, 11.5), QPointF(11.5, 5.5));
    };
    // 32796 is the Calculator command (app/toolcommands.h): a grey body with a display and a
    // keypad.
    m["cmd32796"] = [](QPainter& p) {
        p.setPen(pen(kInk));
        p.setBrush(kGrey.lighter(130));
        p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
        p.setBrush(QColor(0xcf, 0xe8, 0xc8));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // Nine keys of 1.6 units on a 2.5 pitch from (4.5, 7.5); the last column ends at 4.5 + 5 +
        // 1.6 = 11.1, inside the body.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(4.5 + col * 2.5, 7.5 + row * 2.5, 1.6, 1.6));
    };
    // 32844 is the Text editor command (app/toolcommands.h): a sheet with four blue lines and an
    // orange stroke across its corner.
    m["cmd32844"] = [](QPainter& p) {
        page(p, 2.5, 1.5, 10, 13);
        lines(p, 4.5, 5, 6, 4, kBlue);
        p.setPen(pen(kOrange, 2));
        p.drawLine(QPointF(9, 13), QPointF(14.5, 7.5));
    };
    // Direction bar: sectors up and down.
    m["cmd32909"] = [](QPainter& p) {
        p.setPen(pen(kBlue, 2));
        p.drawLine(QPointF(3, 2), QPointF(13, 2));
        arrow(p, QPointF(8, 14), QPointF(8, 4.5), kBlue);
    };
    m["cmd32907"] = [](QPainter& p) { arrow(p, QPointF(8, 14), QPointF(8, 2.5), kBlue); };
    m["cmd32908"] = [](QPainter& p) { arrow(p, QPointF(8, 2), QPointF(8, 13.5), kBlue); };
    m["cmd32910"] = [](QPainter& p) {
        p.setPen(pen(kBlue, 2));
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
        arrow(p, QPointF(8, 2), QPointF(8, 11.5), kBlue);
    };
    // Zoom bar.
    m["cmd32938"] = [](QPainter& p) {
        magnifier(p);
        p.setPen(pen(kInk, 1.3));
        p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
    };
    m["cmd32939"] = [](QPainter& p) {
        magnifier(p);
        p.setPen(pen(kInk, 1.3));
        p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    };
    // Math bar: the operation's symbol on a tile.
    const std::vector<std::pair<int, QString>> math = {
        {32918, "+"}, {32919, "−"}, {32920, "×"}, {32921, "÷"}, {32922, "%"}, {32923, "&"},
        {32929, "|"}, {32934, "^"}, {32932, "«"}, {32933, "»"}, {32928, "~"}, {32926, "±"},
        {32935, "Aa"}, {32936, "a"}, {32937, "A"},
    };
    // Each symbol is copied into its own lambda, so the painter outlives the vector. Labels longer
    // than one character, such as Aa, drop from 9.5 to 7 points.
    for (const auto& [id, symbol] : math) {
        QString s = symbol;
        m[QStringLiteral("cmd%1").arg(id)] = [s](QPainter& p) {
            p.setPen(pen(kInk.lighter(150)));
            p.setBrush(QColor(0xee, 0xf2, 0xf8));
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
            text(p, s, QRectF(0.5, 0, 15, 15), kBlue.darker(130), s.size() > 1 ? 7 : 9.5);
        };
    }
    // The math tile's background, reused by the math entries drawn with shapes instead of text.
    auto tile = [](QPainter& p) {
        p.setPen(pen(kInk.lighter(150)));
        p.setBrush(QColor(0xee, 0xf2, 0xf8));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    };
    m["cmd32930"] = [tile](QPainter& p) { tile(p); curvedArrow(p, false, kBlue.darker(130)); };
    m["cmd32931"] = [tile](QPainter& p) { tile(p); curvedArrow(p, true, kBlue.darker(130)); };
    m["cmd32924"] = [tile](QPainter& p) {
        tile(p);
        arrow(p, QPointF(3, 5.5), QPointF(13, 5.5), kBlue.darker(130), 1.4);
        arrow(p, QPointF(13, 10.5), QPointF(3, 10.5), kBlue.darker(130), 1.4);
    };
    m["cmd32925"] = [tile](QPainter& p) {
        tile(p);
        p.setPen(pen(kRed, 1.8));
        p.drawLine(QPointF(3, 3.5), QPointF(13, 3.5));
        arrow(p, QPointF(8, 13), QPointF(8, 6), kBlue.darker(130), 1.4);
    };
    m["cmd32927"] = [tile](QPainter& p) {
        tile(p);
        p.setPen(pen(kRed, 1.8));
        p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
        arrow(p, QPointF(8, 3), QPointF(8, 10), kBlue.darker(130), 1.4);
    };
    // Panes.
    m["pane61460"] = m["cmd32797"];
    m["pane61461"] = [](QPainter& p) {
        p.setPen(pen(kInk));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(1, 4, 14, 8));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
    };
    m["pane61462"] = [](QPainter& p) {
        p.setPen(pen(kInk));
        p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
        p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
        p.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
        p.setBrush(kOrange);
        p.drawRect(QRectF(1.5, 1.5, 5, 3));
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(7.5, 7, 7, 3));
        p.drawRect(QRectF(7.5, 11, 7, 3));
    };
    m["pane61463"] = [](QPainter& p) {
        QPainterPath path;
        path.moveTo(4.5, 1.5);
        path.lineTo(11.5, 1.5);
        path.lineTo(11.5, 14.5);
        path.lineTo(8, 11);
        path.lineTo(4.5, 14.5);
        path.closeSubpath();
        p.setPen(pen(kRed.darker(130)));
        p.setBrush(kRed);
        p.drawPath(path);
    };
    m["pane61464"] = m["cmd57664"];
    m["pane61465"] = m["cmd57636"];
    // The magnifier is shrunk to 70 percent after moving to (5, 5), so its 16-unit space covers
    // 11.2 units there. save and restore keep that transform away from any later drawing.
    m["pane61466"] = [](QPainter& p) {
        folder(p);
        p.save();
        p.translate(5, 5);
        p.scale(0.7, 0.7);
        magnifier(p);
        p.restore();
    };
    // The program: a blue tile with hexadecimal digits.
    m["dravik"] = [](QPainter& p) {
        QLinearGradient fill(0, 0, 0, 16);
        fill.setColorAt(0, kBlue.lighter(120));
        fill.setColorAt(1, kBlue.darker(120));
        p.setPen(pen(kBlue.darker(160)));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        text(p, "0x", QRectF(0.5, 0.5, 15, 8), Qt::white, 5.5);
        text(p, "D7", QRectF(0.5, 7, 15, 8), kYellow, 5.5);
    };
    return m;
}

// Creates a transparent premultiplied image of size by size pixels. The scale maps the 16-unit
// space onto it, so 32 pixels gives a factor of 2 and 128 gives 8.
QImage render(const Paint& paint, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 16.0, size / 16.0);
    paint(p);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and painting need the GUI application before any icon is drawn. A missing argument
    // prints the usage and exits with 2, and any failed write exits with 1.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravik_painticons OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the output folder and its icons subfolder; the resource list is rewritten
    // from empty.
    out.mkpath(QStringLiteral("icons"));
    QFile qrc(out.filePath(QStringLiteral("dravik.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const auto& [name, paint] : icons()) {
        // Each icon gets a 16-pixel file and a 32-pixel @2x file. With &&, the 32-pixel save is
        // attempted only when the first succeeded.
        bool ok = render(paint, 16).save(out.filePath("icons/" + name + ".png"))
            && render(paint, 32).save(out.filePath("icons/" + name + "@2x.png"));
        if (!ok)
            return 1;
        // Paths in the resource list are relative to the folder holding dravik.qrc.
        list << "  <file>icons/" << name << ".png</file>\n  <file>icons/" << name << "@2x.png</file>\n";
    }
    // The program icon also gets dravik32, dravik48, dravik64 and dravik128, besides its 16-pixel
    // and @2x files written in the loop above.
    for (int size : {32, 48, 64, 128}) {
        QString name = QStringLiteral("dravik%1").arg(size);
        if (!render(icons()["dravik"], size).save(out.filePath("icons/" + name + ".png")))
            return 1;
        list << "  <file>icons/" << name << ".png</file>\n";
    }
    // The closing tags come last. list flushes into qrc when both go out of scope, list first
    // because it was declared later.
    list << "</qresource>\n</RCC>\n";
    return 0;
}
