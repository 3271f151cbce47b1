#include "RotaviewIcon.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The dial's angle convention, in tenths of a degree: 0 points down and
// angles grow clockwise on the screen.
QPointF AnglePoint(double AnAngle, QPointF ACenter, double ARadius)
{
    const double Rad = AnAngle / 1800.0 * std::numbers::pi;
    return ACenter + QPointF(-std::sin(Rad) * ARadius, std::cos(Rad) * ARadius);
}

} // namespace

QImage RotaviewIcon()
{
    constexpr int Side = 32;
    const QPointF Center(Side / 2.0, Side / 2.0);
    QImage Icon(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Icon.fill(Qt::transparent);

    QPainter P(&Icon);
    P.setRenderHint(QPainter::Antialiasing);

    // Ticks around the rim over the arc 300..3300, long and middle in turn.
    for (int I = 0; I <= 10; ++I) {
        const double Angle = 300 + I * 300;
        const double Inner = (I % 2 == 0) ? 11.0 : 12.5;
        P.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.4, Qt::SolidLine, Qt::RoundCap));
        P.drawLine(AnglePoint(Angle, Center, Inner), AnglePoint(Angle, Center, 15.0));
    }

    // The shaded button: lit from the top left, its rim darker toward the
    // bottom right.
    QRadialGradient Face(Center + QPointF(-3, -3), 12);
    Face.setColorAt(0.0, QColor(0xFA, 0xFA, 0xF7));
    Face.setColorAt(0.7, QColor(0xD4, 0xD0, 0xC8));
    Face.setColorAt(1.0, QColor(0x80, 0x7C, 0x76));
    P.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    P.setBrush(Face);
    P.drawEllipse(Center, 9.5, 9.5);

    // The pointer at the start position, just clockwise of straight up.
    P.setPen(QPen(QColor(0x10, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(Center, AnglePoint(1843, Center, 8.0));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x10, 0x10, 0x10));
    P.drawEllipse(Center, 1.6, 1.6);
    P.end();
    return Icon;
}
