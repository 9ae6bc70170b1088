#include "artgen.h"
#include "bitmap_file.h"

#include "view/art/painting.h"
#include "view/art/shipped_art.h"

// The program draws these pictures itself at the size a window needs; the
// bitmaps hold the same drawings at the pictures' own size, with a faint grain.

void writeShippedArt(const QDir& dataDir, const QDir& assetsDir) {
  artgen::requireFont(sk::art::kLetteringFamily);
  for (const sk::art::ShippedArt& art : sk::art::shippedArt()) {
    QImage img = sk::art::drawnImage(art);
    if (art.grain > 0) artgen::addGrain(img, art.grain, art.grainSeed);
    artgen::saveBmp(img, art.storedWithWindow ? assetsDir : dataDir, QString::fromLatin1(art.fileName));
  }
}
