#pragma once

#include <QDir>

// Each writer paints its pictures and saves them as Windows bitmaps into dir.
// Failures (missing font, unwritable file) throw std::runtime_error.

// pic1.bmp .. pic32.bmp: one emoji card per word of the picture exercise, from
// the SVG files in emojiDir.
void writePictureCards(const QDir& dir, const QDir& emojiDir);

// The pictures the program can also draw itself (src/view/art): the menu and
// exercise backgrounds into dataDir, the pictures stored with the title, setup
// and help windows into assetsDir.
void writeShippedArt(const QDir& dataDir, const QDir& assetsDir);
