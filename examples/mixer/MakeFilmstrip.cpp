// Draws the skins window's filmstrip: a knob in FRAMES square frames stacked
// down, a ring of lamps lit from the left up to the frame's share of the
// scale and a pointer at its angle, on a transparent ground. Run by the
// build, so no picture is kept in the sources.
//
//   rotaview-mixer-filmstrip OUTPUT.png
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int Frames = 48;
constexpr int Side = 160;
constexpr int Lamps = 15;
// The dial's default arc, in degrees from straight down, clockwise.
constexpr double FirstAngle = 30;
constexpr double LastAngle = 330;

constexpr double Grid = 96;

QPointF At(double ADegrees, double ARadius)
{
    const double A = ADegrees * std::numbers::pi / 180;
    return QPointF(Grid / 2 - std::sin(A) * ARadius, Grid / 2 + std::cos(A) * ARadius);
}

void DrawFrame(QPainter& P, double AShare)
{
    for (int I = 0; I < Lamps; ++I) {
        const double Share = double(I) / (Lamps - 1);
        const bool Lit = Share <= AShare + 1e-9;
        P.setPen(Qt::NoPen);
        P.setBrush(Lit ? QColor(255, 176, 32) : QColor(70, 60, 48));
        P.drawEllipse(At(FirstAngle + Share * (LastAngle - FirstAngle), 43), 3.2, 3.2);
    }
    QRadialGradient Body(QPointF(Grid * 0.42, Grid * 0.38), Grid * 0.45);
    Body.setColorAt(0, QColor(92, 96, 104));
    Body.setColorAt(1, QColor(28, 30, 34));
    P.setBrush(Body);
    P.setPen(QPen(QColor(12, 12, 14), 1.5));
    P.drawEllipse(QPointF(Grid / 2, Grid / 2), 34, 34);
    const double Angle = FirstAngle + AShare * (LastAngle - FirstAngle);
    P.setPen(QPen(QColor(250, 250, 250), 4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(At(Angle, 12), At(Angle, 29));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QImage Strip(Side, Side * Frames, QImage::Format_ARGB32_Premultiplied);
    Strip.fill(Qt::transparent);
    QPainter P(&Strip);
    P.setRenderHint(QPainter::Antialiasing);
    for (int F = 0; F < Frames; ++F) {
        P.save();
        P.translate(0, F * Side);
        // The frame is drawn on a grid of its own, whatever its side.
        P.scale(Side / Grid, Side / Grid);
        DrawFrame(P, double(F) / (Frames - 1));
        P.restore();
    }
    P.end();
    return Strip.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
