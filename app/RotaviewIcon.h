// The program's icon: the dial as it stands at start. The program shows the
// 32 × 32 picture; the desktop gets the same drawing at every size it asks
// for, and as a scalable picture.
#pragma once

#include <QImage>

class QPaintDevice;

// The icon drawn afresh at ASide × ASide pixels, so every size is sharp.
QImage RotaviewIcon(int ASide = 32);

// Draws the icon on any paint device, on a canvas of ASide × ASide units.
void DrawRotaviewIcon(QPaintDevice& ADevice, int ASide);
