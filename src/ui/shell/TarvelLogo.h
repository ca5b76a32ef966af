#pragma once

#include <QPixmap>

// The program's picture, drawn at the size asked (a square).
QPixmap tarvelLogo(int size);
