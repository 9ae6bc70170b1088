#pragma once

#include <QDir>

// Each writer paints its pictures and saves them as Windows bitmaps into dir.
// Failures (missing font, unwritable file) throw std::runtime_error.

// pic1.bmp .. pic32.bmp: one emoji card per word of the picture exercise, from
// the SVG files in emojiDir.
void writePictureCards(const QDir& dir, const QDir& emojiDir);

// Menu backgrounds bknat1/emptey/bktec2 and exercise backgrounds bknat/bktec.
void writeBackgrounds(const QDir& dir);

// Pictures stored with windows: title.bmp, setupcar.bmp, helpbg.bmp.
void writeFormArt(const QDir& dir);
