// The program's icon, drawn by code on a 32-unit grid and scaled to the size
// asked for.
#include "RotaviewIcon.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Grid = 32.0;

// The dial's angle convention, in tenths of a degree: 0 points down and
// angles grow clockwise on the screen.
QPointF AnglePoint(double AnAngle, QPointF ACenter, double ARadius)
{
    const double Rad = AnAngle / 1800.0 * std::numbers::pi;
    return ACenter + QPointF(-std::sin(Rad) * ARadius, std::cos(Rad) * ARadius);
}

// The picture on the 32-unit grid. AMinPen is the thinnest line in grid
// units that stays visible at the target size: one pixel.
void DrawOnGrid(QPainter& P, double AMinPen)
{
    const QPointF Center(Grid / 2.0, Grid / 2.0);
    const auto Width = [AMinPen](double AWidth) { return std::max(AWidth, AMinPen); };

    // Ticks around the rim over the arc 300..3300, long and middle in turn.
    for (int I = 0; I <= 10; ++I) {
        const double Angle = 300 + I * 300;
        const double Inner = (I % 2 == 0) ? 11.0 : 12.5;
        P.setPen(QPen(QColor(0x20, 0x20, 0x20), Width(1.4), Qt::SolidLine, Qt::RoundCap));
        P.drawLine(AnglePoint(Angle, Center, Inner), AnglePoint(Angle, Center, 15.0));
    }

    // The shaded button: lit from the top left, its rim darker toward the
    // bottom right.
    QRadialGradient Face(Center + QPointF(-3, -3), 12);
    Face.setColorAt(0.0, QColor(0xFA, 0xFA, 0xF7));
    Face.setColorAt(0.7, QColor(0xD4, 0xD0, 0xC8));
    Face.setColorAt(1.0, QColor(0x80, 0x7C, 0x76));
    P.setPen(QPen(QColor(0x40, 0x40, 0x40), Width(1.0)));
    P.setBrush(Face);
    P.drawEllipse(Center, 9.5, 9.5);

    // The pointer at the start position, just clockwise of straight up.
    P.setPen(QPen(QColor(0x10, 0x10, 0x10), Width(2.2), Qt::SolidLine, Qt::RoundCap));
    P.drawLine(Center, AnglePoint(1843, Center, 8.0));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x10, 0x10, 0x10));
    P.drawEllipse(Center, 1.6, 1.6);
}

} // namespace

void DrawRotaviewIcon(QPaintDevice& ADevice, int ASide)
{
    QPainter P(&ADevice);
    P.setRenderHint(QPainter::Antialiasing);
    const double Scale = ASide / Grid;
    // At 32 pixels the grid is the pixel grid: no transformation at all, so
    // the picture the program shows stays exactly as drawn.
    if (ASide != static_cast<int>(Grid))
        P.scale(Scale, Scale);
    DrawOnGrid(P, 1.0 / Scale);
}

QImage RotaviewIcon(int ASide)
{
    QImage Icon(ASide, ASide, QImage::Format_ARGB32_Premultiplied);
    Icon.fill(Qt::transparent);
    DrawRotaviewIcon(Icon, ASide);
    return Icon;
}
