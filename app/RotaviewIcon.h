// The program's icon: the dial as it stands at start, 32 × 32 pixels.
#pragma once

#include <QImage>

QImage RotaviewIcon();
