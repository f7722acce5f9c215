/*
 * Paints 480 by 270 pictures with QPainter and hands them out by file name. guidePicture() looks
 * the name up in two tables, one of scenes without a level and one of scenes that take a level
 * from 0 to 3, and runs the function found there on a new image. Scenes paint from back to front,
 * so the order of the calls decides what covers what. They all work on one painter, whose pen and
 * brush stay as the last shape left them. guidePictureNames() walks the same two tables, so an
 * entry added to either is both drawn and listed.
 */
#include "GuidePictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <functional>

namespace {

// The scenes use absolute pixel positions worked out for this size, so changing the width or
// height means moving their shapes too.
constexpr int W = 480;
constexpr int H = 270;

const QColor Sky(0x9C, 0xD3, 0xF0);
const QColor Grass(0x6F, 0xA8, 0x4B);
const QColor Wall(0xF1, 0xE3, 0xC8);
const QColor Roof(0xB5, 0x4A, 0x2E);
const QColor Water(0x2F, 0x7F, 0xC9);
const QColor Ink(0x26, 0x32, 0x38);

void sky(QPainter &p, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, W, H), g);
}

// `top` is the y of the horizon, and the band runs from there to the bottom edge: 210 gives a
// strip 60 pixels high.
void ground(QPainter &p, const QColor &colour, qreal top)
{
    p.fillRect(QRectF(0, top, W, H - top), colour);
}

// `walls` leaves out the roof, which rises by 0.6 of the wall height and overhangs 10 pixels on
// each side. Walls from y 130 and 90 high put the ridge at 76. Door and windows have a fixed size,
// so they don't shrink with the walls.
void house(QPainter &p, const QRectF &walls, const QColor &roof)
{
    p.setPen(QPen(Ink, 2));
    p.setBrush(Wall);
    p.drawRect(walls);
    p.setBrush(roof);
    p.drawPolygon(QPolygonF{QPointF(walls.left() - 10, walls.top()),
                            QPointF(walls.center().x(), walls.top() - walls.height() * 0.6),
                            QPointF(walls.right() + 10, walls.top())});
    p.setBrush(QColor(0x7A, 0x4E, 0x2D));
    p.drawRect(QRectF(walls.center().x() - 10, walls.bottom() - 34, 20, 34));
    p.setBrush(QColor(0xCF, 0xE8, 0xF7));
    p.drawRect(QRectF(walls.left() + 10, walls.top() + 12, 18, 16));
    p.drawRect(QRectF(walls.right() - 28, walls.top() + 12, 18, 16));
}

// Every part is a share of `height`, measured up from `feet`. With height 100 and feet at 200, the
// head is centred at 116 with radius 16, the torso runs from 136.8 to 178.8 and the legs from 170
// to 200. The legs start inside the torso, so no gap shows.
void person(QPainter &p, qreal x, qreal feet, qreal height, const QColor &body)
{
    const qreal head = height * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QPointF(x, feet - height + head), head, head);
    p.drawRoundedRect(QRectF(x - height * 0.15, feet - height + head * 2.3, height * 0.3, height * 0.42), 5, 5);
    p.setPen(QPen(body, height * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - height * 0.07, feet - height * 0.3), QPointF(x - height * 0.1, feet));
    p.drawLine(QPointF(x + height * 0.07, feet - height * 0.3), QPointF(x + height * 0.1, feet));
}

// A wavy water surface from `top` down to the bottom of the picture.
void waves(QPainter &p, qreal top, qreal amplitude, const QColor &colour)
{
    // Starts in the bottom left corner and ends in the bottom right one; filling closes the path
    // along the lower edge, so the whole area under the wave is coloured.
    QPainterPath path(QPointF(0, H));
    path.lineTo(0, top);
    // Each step is one full wave, 60 pixels wide, and eight of them end exactly at 480.
    // `amplitude` is the distance of the control points, not the crest: the curve reaches only
    // about 0.29 of it, so 12 gives crests of some 3.5 pixels.
    for (int x = 0; x < W; x += 60)
        path.cubicTo(x + 20, top - amplitude, x + 40, top + amplitude, x + 60, top);
    path.lineTo(W, H);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void cloud(QPainter &p, const QPointF &c, qreal size, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, size, size * 0.6);
    p.drawEllipse(c + QPointF(-size * 0.8, size * 0.15), size * 0.6, size * 0.45);
    p.drawEllipse(c + QPointF(size * 0.8, size * 0.15), size * 0.65, size * 0.45);
}

// Level pages: the level's colour and number in a round badge.
void levelBadge(QPainter &p, int level)
{
    // Indexed by the level without a check, so the caller must pass 0 to 3. The pattern in
    // guidePicture() lets no other digit through.
    static const QColor colours[] = {QColor(0x2E, 0x9E, 0x44), QColor(0xF2, 0xC5, 0x00), QColor(0xF0, 0x7F, 0x00),
                                     QColor(0xD7, 0x19, 0x1C)};
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(colours[level]);
    p.drawEllipse(QPointF(48, 48), 32, 32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(36);
    p.setFont(font);
    // The yellow badge of level 1 gets a dark digit, since white would hardly show on it.
    p.setPen(level == 1 ? Ink : QColor(Qt::white));
    p.drawText(QRectF(16, 16, 64, 64), Qt::AlignCenter, QString::number(level));
}

// The level sets how far the tree leans and how many gusts blow: the bend grows from 6 to 33
// pixels and the gusts from two to five. The crown moves by twice the bend or more, so it leans
// further than the trunk's tip.
void wind(QPainter &p, int i)
{
    sky(p, Sky, QColor(0xDD, 0xEF, 0xF8));
    ground(p, Grass, 210);
    const qreal bend = 6 + i * 9;
    p.setPen(QPen(QColor(0x6B, 0x44, 0x23), 12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk(QPointF(300, 214));
    trunk.quadTo(300, 150, 300 + bend, 110);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3F, 0x8A, 0x3A));
    p.drawEllipse(QPointF(300 + bend * 2, 90), 62, 44);
    p.drawEllipse(QPointF(270 + bend * 2.4, 110), 40, 28);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 2 + i; ++k) {
        const qreal y = 60 + k * 36;
        QPainterPath gust(QPointF(110, y));
        gust.cubicTo(170, y - 14, 210, y + 14, 250, y);
        // The curl's box has its lowest point at (250, y), where the gust line ends. Starting at
        // -90 degrees, which is that point, joins the two without a stray line.
        gust.arcTo(QRectF(238, y - 24, 24, 24), -90, 270);
        p.drawPath(gust);
    }
}

void storm(QPainter &p, int i)
{
    // Falls from 144 at level 0 to 72 at level 3, which darkens the top of the sky. The largest
    // offset added to it is 20, so the channels stay within 0 to 255.
    const int dark = 0x90 - i * 0x18;
    sky(p, QColor(dark, dark + 8, dark + 20), QColor(0xC8, 0xD0, 0xD8));
    ground(p, Grass.darker(100 + i * 12), 220);
    p.setPen(QPen(QColor(0x4E, 0x8F, 0xD8), 3, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 8 + i * 8; ++k) {
        // The remainders scatter the streaks without random numbers, so the same level gives the
        // same picture each time. x stays within 130 to 359 and y within 130 to 199.
        const qreal x = 130 + (k * 37) % 230;
        const qreal y = 130 + (k * 23) % 70;
        p.drawLine(QPointF(x, y), QPointF(x - 8, y + 20));
    }
    cloud(p, QPointF(240, 90), 70, QColor(0x4A, 0x52, 0x5C));
    // Lightning shows from level 1 on; level 0 has only cloud and rain.
    if (i > 0) {
        p.setPen(QPen(QColor(0xC9, 0x8A, 0x00), 2));
        p.setBrush(QColor(0xFF, 0xD5, 0x1F));
        p.drawPolygon(QPolygonF{QPointF(250, 120), QPointF(222, 180), QPointF(244, 180), QPointF(228, 232), QPointF(278, 160),
                                QPointF(254, 160), QPointF(270, 120)});
    }
}

void flood(QPainter &p, int i)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, Grass, 200);
    house(p, QRectF(190, 130, 110, 90), Roof);
    // Painted after the house and slightly transparent, so the flooded part still shows through.
    // The walls end at 220: level 0 has its surface at 236, below them, while level 3 reaches 170
    // and covers the whole door.
    waves(p, 236 - i * 22, 6 + i * 2, QColor(0x2F, 0x7F, 0xC9, 220));
}

void landslide(QPainter &p, int i)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    p.setPen(Qt::NoPen);
    p.setBrush(Grass);
    p.drawPolygon(QPolygonF{QPointF(0, 40), QPointF(120, 60), QPointF(330, 230), QPointF(W, 240), QPointF(W, H), QPointF(0, H)});
    p.setBrush(QColor(0x8B, 0x5A, 0x2B));
    p.drawPolygon(QPolygonF{QPointF(70, 52), QPointF(140, 66), QPointF(300, 222), QPointF(210, 236), QPointF(150, 150)});
    p.setBrush(QColor(0x8A, 0x8A, 0x86));
    p.setPen(QPen(Ink, 2));
    // Two stones at level 0 and eight at level 3, each 22 pixels right and 14 down from the one
    // before, so they follow the slope. The last of eight is centred at x 314 and stays clear of
    // the house.
    for (int k = 0; k < 2 + i * 2; ++k)
        p.drawEllipse(QPointF(160 + k * 22, 150 + k * 14), 9 + (k % 3) * 3, 8 + (k % 2) * 3);
    house(p, QRectF(360, 180, 80, 60), Roof);
}

void seaStorm(QPainter &p, int i)
{
    sky(p, QColor(0x86, 0xA9, 0xC4).darker(100 + i * 10), QColor(0xD4, 0xE3, 0xEC));
    p.fillRect(QRectF(330, 150, 150, 120), QColor(0xA0, 0x9C, 0x94));
    p.setPen(QPen(Ink, 4));
    p.drawLine(QPointF(400, 150), QPointF(400, 70));
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.drawEllipse(QPointF(400, 66), 9, 9);
    // The water is opaque and hides the lower part of the grey block, whose top is at 150. The
    // surface rises from 190 at level 0 to 136 at level 3, where the block is under water and only
    // the lamp and its post stand out.
    waves(p, 190 - i * 18, 12 + i * 8, QColor(0x1F, 0x5F, 0x9E));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    // The foam uses the same 18 pixels per level as the waves and must keep doing so, or it would
    // leave the surface. The last stroke ends at x 290, before the block.
    for (int x = 20; x < 320; x += 60)
        p.drawLine(QPointF(x + 12, 186 - i * 18), QPointF(x + 30, 178 - i * 18));
}

// Draws with the pen the caller has set. Three strokes through the centre, turned by 0, 60 and 120
// degrees, make the six arms.
void snowflake(QPainter &p, const QPointF &c, qreal r)
{
    for (int a = 0; a < 3; ++a) {
        // Saving and restoring in each round keeps the shift and the turn from adding up over the
        // strokes.
        p.save();
        p.translate(c);
        p.rotate(a * 60);
        p.drawLine(QPointF(-r, 0), QPointF(r, 0));
        p.restore();
    }
}

void snow(QPainter &p, int i)
{
    sky(p, QColor(0xB8, 0xC9, 0xDA), QColor(0xEE, 0xF3, 0xF8));
    ground(p, Qt::white, 214 - i * 10);
    house(p, QRectF(180, 130, 120, 84), Roof);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The snow on the roof is placed by hand to fit the house above, whose roof runs from x 170 to
    // 310 with its ridge near 80. It must be painted after the house and moved along with it.
    p.drawPolygon(QPolygonF{QPointF(168, 130), QPointF(240, 82), QPointF(312, 130), QPointF(300, 122), QPointF(240, 92),
                            QPointF(180, 122)});
    // snowflake() sets no pen of its own, and the one in force here is Qt::NoPen, which would draw
    // nothing.
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 10 + i * 10; ++k)
        snowflake(p, QPointF(20 + (k * 53) % 440, 18 + (k * 31) % 170), 5 + k % 3);
}

void ice(QPainter &p, int i)
{
    sky(p, QColor(0xC6, 0xDD, 0xEE), QColor(0xEE, 0xF5, 0xFA));
    ground(p, QColor(0xD8, 0xE4, 0xEA), 170);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5E, 0x64, 0x6B));
    p.drawPolygon(QPolygonF{QPointF(200, 170), QPointF(280, 170), QPointF(420, H), QPointF(60, H)});
    p.setBrush(QColor(0xBF, 0xE6, 0xFA, 200));
    // One frozen patch at level 0 and four at level 3, each larger and nearer to the viewer than
    // the last.
    for (int k = 0; k <= i; ++k)
        p.drawEllipse(QPointF(200 + k * 30, 200 + k * 18), 30 + k * 6, 8 + k * 2);
    p.fillRect(QRectF(0, 0, W, 36), Roof);
    p.setPen(QPen(QColor(0x8C, 0xC8, 0xE8), 1));
    p.setBrush(QColor(0xE4, 0xF6, 0xFF));
    for (int k = 0; k < 8 + i * 4; ++k) {
        // Divides 452 pixels by the number of icicles: 8 stand 56.5 apart and 20 stand 22.6 apart.
        // Each is 14 wide at the top, so they don't touch even at level 3.
        const qreal x = 14 + k * (452.0 / (8 + i * 4));
        const qreal length = 28 + (k % 3) * 16 + i * 6;
        p.drawPolygon(QPolygonF{QPointF(x - 7, 36), QPointF(x + 7, 36), QPointF(x, 36 + length)});
    }
}

void earthquake(QPainter &p)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, QColor(0x9C, 0x8A, 0x6B), 200);
    p.save();
    // Puts the origin at the middle of the house's base, so the rotation tips the house about the
    // ground line. The crack is drawn in the same tilted frame and stays on the wall; the trace
    // below comes after the restore and is level.
    p.translate(240, 200);
    p.rotate(-4);
    house(p, QRectF(-70, -110, 140, 110), Roof);
    p.setPen(QPen(Ink, 3));
    p.drawPolyline(QPolygonF{QPointF(-20, -108), QPointF(-6, -80), QPointF(-24, -56), QPointF(-2, -30), QPointF(-14, -2)});
    p.restore();
    p.setPen(QPen(QColor(0xD7, 0x19, 0x1C), 3));
    QPolygonF trace;
    for (int x = 0; x <= W; x += 8) {
        // The trace is flat outside 120 to 360. Inside, it changes side every 8 pixels and fades
        // away from the middle: at x 240 it swings 26 pixels up, at 248 about 24.5 down, and at
        // 128 only 5.2.
        const qreal swing = (x > 120 && x < 360) ? 26.0 * ((x / 8) % 2 ? 1 : -1) * (1.0 - qAbs(x - 240) / 140.0) : 0.0;
        trace << QPointF(x, 238 + swing);
    }
    p.drawPolyline(trace);
}

// A map seen from above with its zones, as the map draws them.
void zoneMap(QPainter &p, bool floods)
{
    p.fillRect(QRect(0, 0, W, H), QColor(0xF2, 0xEE, 0xE2));
    static const QColor floodZones[] = {QColor(0xB3, 0xDD, 0xF5), QColor(0x5A, 0xA9, 0xE6), QColor(0x1C, 0x5F, 0xB8)};
    static const QColor slideZones[] = {QColor(0xF7, 0xE0, 0x6B), QColor(0xF2, 0xA1, 0x3B), QColor(0xD9, 0x4A, 0x2B),
                                        QColor(0x7A, 0x1F, 0x12)};
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 8));
    p.drawLine(QPointF(0, 60), QPointF(W, 110));
    p.drawLine(QPointF(330, 0), QPointF(280, H));
    if (floods) {
        // The widest zone comes first, so the narrower and darker ones stay visible on top of it.
        // The spreads are 70, 48 and 26.
        for (int k = 0; k < 3; ++k) {
            const qreal spread = 70 - k * 22;
            QPainterPath zone(QPointF(0, 150 - spread));
            // Both banks are the river's own curve shifted up and down by the spread. The lower
            // one runs back from right to left, so its control points come in reverse order.
            // Changing the river below means changing these as well.
            zone.cubicTo(160, 100 - spread, 300, 230 - spread, W, 170 - spread);
            zone.lineTo(W, 170 + spread);
            zone.cubicTo(300, 230 + spread, 160, 100 + spread, 0, 150 + spread);
            p.setPen(QPen(floodZones[k].darker(130), 1));
            p.setBrush(floodZones[k]);
            p.drawPath(zone);
        }
        QPainterPath river(QPointF(0, 150));
        river.cubicTo(160, 100, 300, 230, W, 170);
        p.setPen(QPen(Water, 7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(river);
        return;
    }
    p.setPen(QPen(QColor(0xC9, 0xB9, 0x96), 1.5));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 6; ++k)
        p.drawEllipse(QPointF(120, 100), 40.0 + k * 34, 26.0 + k * 22);
    // The centres move towards the middle of the contour lines while the ellipses shrink from 120
    // to 30 in half width. The largest is painted first, so each later zone lies on top.
    const QPointF centres[] = {QPointF(230, 190), QPointF(170, 150), QPointF(130, 115), QPointF(110, 98)};
    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(slideZones[k].darker(130), 1));
        p.setBrush(slideZones[k]);
        p.drawEllipse(centres[k], 120.0 - k * 30, 64.0 - k * 14);
    }
}

void townHall(QPainter &p)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, QColor(0xC9, 0xC3, 0xB6), 226);
    p.setPen(QPen(Ink, 2));
    p.setBrush(Wall);
    p.drawRect(QRectF(120, 110, 240, 116));
    p.drawPolygon(QPolygonF{QPointF(108, 110), QPointF(240, 58), QPointF(372, 110)});
    for (int k = 0; k < 5; ++k)
        p.drawRect(QRectF(140 + k * 44, 124, 18, 102));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QRectF(170, 80, 140, 28), Qt::AlignCenter, QStringLiteral("C.O.C."));
    p.drawLine(QPointF(240, 58), QPointF(240, 14));
    const QColor flag[] = {QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37)};
    // Three vertical bands side by side, starting one pixel right of the pole at x 240.
    for (int k = 0; k < 3; ++k)
        p.fillRect(QRectF(241 + k * 14, 14, 14, 26), flag[k]);
}

void waitingArea(QPainter &p)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, Grass, 196);
    // The green sign of a waiting area, with its people.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 6));
    // The post goes first, so the board, which reaches down to 152, hides its upper end.
    p.drawLine(QPointF(240, 150), QPointF(240, 230));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(0x1E, 0x8E, 0x3E));
    p.drawRoundedRect(QRectF(170, 24, 140, 128), 10, 10);
    for (int k = 0; k < 3; ++k)
        person(p, 206 + k * 34, 134, 80 - (k % 2) * 14, Qt::white);
    // The 250 added from the third person on splits the group: x is 60 and 100 on the left, 390
    // and 430 on the right, and the sign stays clear between them.
    for (int k = 0; k < 4; ++k)
        person(p, 60 + k * 40 + (k > 1 ? 250 : 0), 240, 56, QColor(0x33, 0x4E, 0x7A));
}

void volunteers(QPainter &p)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, Grass, 210);
    for (int k = 0; k < 4; ++k) {
        const qreal x = 120 + k * 80;
        person(p, x, 240, 130, QColor(0xF0, 0x7F, 0x00));
        p.setPen(QPen(QColor(0xF5, 0xF5, 0x60), 4));
        p.drawLine(QPointF(x - 19, 172), QPointF(x + 19, 172));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD2, 0x00));
        // Qt counts these angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. Its flat edge lies at y 132, about the centre of the head, which makes it a
        // helmet.
        p.drawChord(QRectF(x - 24, 112, 48, 40), 0, 180 * 16);
    }
}

// `symbol` runs last, on top of the finished triangle. It finds the wide red pen and the white
// brush still set, so it has to choose its own before drawing, and its shapes have to fit inside
// the triangle.
void warningSign(QPainter &p, const std::function<void(QPainter &)> &symbol)
{
    sky(p, Sky, QColor(0xE2, 0xF1, 0xF9));
    ground(p, QColor(0x6E, 0x73, 0x78), 214);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 8));
    p.drawLine(QPointF(240, 170), QPointF(240, 226));
    p.setPen(QPen(QColor(0xD7, 0x19, 0x1C), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{QPointF(240, 24), QPointF(330, 178), QPointF(150, 178)});
    symbol(p);
}

void plan(QPainter &p)
{
    p.fillRect(QRect(0, 0, W, H), QColor(0xDC, 0xE6, 0xEE));
    p.setPen(QPen(QColor(0x9A, 0xA6, 0xB0), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(150, 18, 180, 236));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(0x12, 0x32, 0x5A));
    p.drawText(QRectF(150, 28, 180, 40), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Piano di Protezione Civile"));
    for (int k = 0; k < 5; ++k) {
        // Five rows 32 pixels apart, from 92 to 220; the last box ends at 236, inside the sheet,
        // which ends at 254.
        const qreal y = 92 + k * 32;
        p.setPen(QPen(Ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(168, y, 16, 16));
        p.setPen(QPen(QColor(0x1E, 0x8E, 0x3E), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF{QPointF(170, y + 8), QPointF(176, y + 14), QPointF(188, y - 2)});
        p.setPen(QPen(QColor(0xB0, 0xBA, 0xC4), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(200, y + 8), QPointF(300 - (k % 2) * 30, y + 8));
    }
}

using Scene = std::function<void(QPainter &)>;

// Keys are file names without ".png", compared with case. guidePicture() reaches a key only if it
// consists of letters, digits and underscores. The table is built on the first call and then kept.
const QHash<QString, Scene> &fixedScenes()
{
    static const QHash<QString, Scene> scenes{
        {QStringLiteral("RischioSismico"), earthquake},
        {QStringLiteral("ZoneRiscAllagamento"), [](QPainter &p) { zoneMap(p, true); }},
        {QStringLiteral("ZoneRiscFrana"), [](QPainter &p) { zoneMap(p, false); }},
        {QStringLiteral("EP_COC"), townHall},
        {QStringLiteral("EP_AreaAttesa"), waitingArea},
        {QStringLiteral("EP_AssociazioniDiVolontariato"), volunteers},
        {QStringLiteral("EP_Piano"), plan},
        {QStringLiteral("EP_PC_Frana"),
         [](QPainter &p) {
             warningSign(p, [](QPainter &s) {
                 s.setPen(Qt::NoPen);
                 s.setBrush(Ink);
                 s.drawPolygon(QPolygonF{QPointF(196, 160), QPointF(206, 96), QPointF(226, 160)});
                 for (int k = 0; k < 3; ++k)
                     s.drawEllipse(QPointF(240 + k * 16, 120 + k * 14), 7, 7);
             });
         }},
        {QStringLiteral("EP_PC_Idrico"),
         [](QPainter &p) {
             warningSign(p, [](QPainter &s) {
                 s.setPen(QPen(Water, 7, Qt::SolidLine, Qt::RoundCap));
                 s.setBrush(Qt::NoBrush);
                 for (int k = 0; k < 2; ++k) {
                     const qreal y = 130 + k * 22;
                     QPainterPath w(QPointF(200, y));
                     w.cubicTo(213, y - 12, 227, y + 12, 240, y);
                     // Repeats the first curve 40 pixels further right, so the two halves meet at
                     // (240, y) with the same slope and read as one line.
                     w.cubicTo(253, y - 12, 267, y + 12, 280, y);
                     s.drawPath(w);
                 }
             });
         }},
        {QStringLiteral("EP_PC_Stradale"),
         [](QPainter &p) {
             warningSign(p, [](QPainter &s) {
                 s.setPen(Qt::NoPen);
                 s.setBrush(Ink);
                 s.drawRoundedRect(QRectF(233, 82, 14, 56), 6, 6);
                 s.drawEllipse(QPointF(240, 156), 8, 8);
             });
         }},
    };
    return scenes;
}

// Keys are the part of the file name before "_L". The functions get a level from 0 to 3, and their
// sizes and colours are worked out for that range only.
const QHash<QString, std::function<void(QPainter &, int)>> &levelScenes()
{
    static const QHash<QString, std::function<void(QPainter &, int)>> scenes{
        {QStringLiteral("idro"), landslide}, {QStringLiteral("idra"), flood},    {QStringLiteral("tempo"), storm},
        {QStringLiteral("vento"), wind},     {QStringLiteral("mare"), seaStorm}, {QStringLiteral("neve"), snow},
        {QStringLiteral("ghiaccio"), ice},
    };
    return scenes;
}

} // namespace

// Checks the name against the tables before creating an image. "vento_L2.png" gives the key
// "vento" and level 2, so wind() draws a bend of 24 and four gusts, and the badge follows.
// "vento_L4.png" fits only the second pattern, as the key "vento_L4", which no table holds, so the
// result is null.
QImage guidePicture(const QString &name)
{
    static const QRegularExpression level(QStringLiteral("^(\\w+)_L([0-3])\\.png$"));
    // Also matches level names, because \w includes digits and the underscore. That is why the
    // level table is asked first below.
    static const QRegularExpression fixed(QStringLiteral("^(\\w+)\\.png$"));
    const QRegularExpressionMatch l = level.match(name);
    const QRegularExpressionMatch f = fixed.match(name);
    const bool levelPage = l.hasMatch() && levelScenes().contains(l.captured(1));
    if (!levelPage && !(f.hasMatch() && fixedScenes().contains(f.captured(1))))
        return {};
    // QImage leaves the pixels of a new image uninitialised, so a scene must start by covering the
    // whole area.
    QImage image(W, H, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (levelPage) {
        levelScenes().value(l.captured(1))(painter, l.captured(2).toInt());
        // Drawn after the scene, so nothing covers the badge.
        levelBadge(painter, l.captured(2).toInt());
    } else {
        fixedScenes().value(f.captured(1))(painter);
    }
    // Ends painting before the image is returned, so no painter is still active on it while it is
    // handed over.
    painter.end();
    return image;
}

QStringList guidePictureNames()
{
    QStringList names;
    for (auto it = fixedScenes().cbegin(); it != fixedScenes().cend(); ++it)
        names.append(it.key() + QStringLiteral(".png"));
    for (auto it = levelScenes().cbegin(); it != levelScenes().cend(); ++it) {
        for (int level = 0; level <= 3; ++level)
            names.append(QStringLiteral("%1_L%2.png").arg(it.key()).arg(level));
    }
    // QHash has no fixed order of iteration, so sorting gives the same list on each run.
    names.sort();
    return names;
}
