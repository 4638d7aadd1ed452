#pragma once

#include <QIcon>

class QLineEdit;
class QSlider;
class QWidget;

// Pieces the channel and master strips build alike.
namespace KStripParts
{
// A picture of ":/Img/".
QIcon picture(const char* name);
// A frameless black value field in the strips' small font.
QLineEdit* valueEdit(QWidget* parent, const char* objectName, const char* textColor);
// Two disabled stereo meters (-240 ... 60, at rest) side by side from x.
void setupMeters(QSlider* left, QSlider* right, int x, int top, int height);
} // namespace KStripParts
