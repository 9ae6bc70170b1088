#pragma once
// Bitmaps as the art generator writes them.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

namespace artgen {

// A blank 32-bit canvas filled with one colour.
QImage canvas(QSize size, const QColor& fill = Qt::white);

// Marks img as holding pixelsPerDesignPixel pixels for each pixel of the
// program's 96-dots-per-inch design (the program draws it at that density).
void setDensity(QImage& img, int pixelsPerDesignPixel);

// Adds a faint, reproducible grain of +-amplitude to every channel.
void addGrain(QImage& img, int amplitude, quint32 seed);

// Saves img as a 24-bit Windows bitmap dir/name, with its density; throws on failure.
void saveBmp(const QImage& img, const QDir& dir, const QString& name);

// Throws when the family is not installed (the lettering would come out in another font).
void requireFont(const QString& family);

}  // namespace artgen
