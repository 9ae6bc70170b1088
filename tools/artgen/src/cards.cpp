#include "artgen.h"
#include "painting.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

// Picture cards: picture n shows the emoji of word n on a pastel card. People
// (1..16) and items (17..32) each get their own family of tints. The cards
// carry no text, since the reader has to match pictures to words.

namespace {

const QSize CardSize(150, 200);
const QString EmojiFamily = QStringLiteral("Noto Color Emoji");
constexpr int EmojiPixelSize = 126;   // about 133 px wide on the card
constexpr int PeopleCount = 16;

struct Subject {
    const char *word;
    std::vector<const char *> emoji;   // first that renders as one colour glyph wins
};

// Picture n is entry n - 1.
const std::vector<Subject> Subjects = {
    {"cook", {"\U0001F9D1\u200D\U0001F373"}},
    {"firefighter", {"\U0001F9D1\u200D\U0001F692"}},
    {"pilot", {"\U0001F9D1\u200D\u2708\uFE0F"}},
    {"doctor", {"\U0001F9D1\u200D\u2695\uFE0F"}},
    {"farmer", {"\U0001F9D1\u200D\U0001F33E"}},
    {"teacher", {"\U0001F9D1\u200D\U0001F3EB"}},
    {"police officer", {"\U0001F46E"}},
    {"astronaut", {"\U0001F9D1\u200D\U0001F680"}},
    {"painter", {"\U0001F9D1\u200D\U0001F3A8"}},
    {"singer", {"\U0001F9D1\u200D\U0001F3A4"}},
    {"mechanic", {"\U0001F9D1\u200D\U0001F527"}},
    {"scientist", {"\U0001F9D1\u200D\U0001F52C"}},
    {"judge", {"\U0001F9D1\u200D\u2696\uFE0F"}},
    {"builder", {"\U0001F477"}},
    {"detective", {"\U0001F575\uFE0F"}},
    {"student", {"\U0001F9D1\u200D\U0001F393"}},
    {"bicycle", {"\U0001F6B2"}},
    {"guitar", {"\U0001F3B8"}},
    {"umbrella", {"\u2602\uFE0F", "\u2614"}},
    {"car", {"\U0001F697"}},
    {"piano", {"\U0001F3B9"}},
    {"camera", {"\U0001F4F7"}},
    {"kite", {"\U0001FA81"}},
    {"telescope", {"\U0001F52D"}},
    {"violin", {"\U0001F3BB"}},
    {"sailboat", {"\u26F5"}},
    {"computer", {"\U0001F4BB"}},
    {"tent", {"\u26FA"}},
    {"skateboard", {"\U0001F6F9"}},
    {"drum", {"\U0001F941"}},
    {"teapot", {"\U0001FAD6"}},
    {"backpack", {"\U0001F392"}},
};

// Glyphs that the emoji font actually draws for text (zero glyphs, the
// font's "missing" glyph, are left out).
QList<quint32> drawnGlyphs(const QString &text, const QFont &font, QString *usedFamily)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (run.rawFont().familyName() != EmojiFamily)
            *usedFamily = run.rawFont().familyName();
        for (quint32 index : run.glyphIndexes())
            glyphs << index;
    }
    return glyphs;
}

// text drawn on a transparent square with the given pen.
QImage renderGlyph(const QString &text, const QFont &font, const QColor &pen)
{
    QImage img = art::canvas(QSize(200, 200), Qt::transparent);
    QPainter painter(&img);
    art::prepare(painter);
    painter.setPen(pen);
    painter.setFont(font);
    painter.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

// Smallest rectangle holding every pixel that is not (nearly) transparent.
QRect inkBounds(const QImage &img)
{
    QRect bounds;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 16)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// True when the glyph comes out as a colour picture: drawn with a magenta
// pen, a monochrome glyph would be magenta, a colour glyph ignores the pen.
bool drawsInColour(const QString &text, const QFont &font)
{
    const QColor pen(255, 0, 255);
    const QImage img = renderGlyph(text, font, pen);
    int visible = 0, penColoured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = QColor::fromRgba(img.pixel(x, y));
            if (c.alpha() < 128)
                continue;
            ++visible;
            const int distance = std::abs(c.red() - pen.red()) + std::abs(c.green() - pen.green())
                                 + std::abs(c.blue() - pen.blue());
            penColoured += distance < 60 ? 1 : 0;
        }
    return visible > 2000 && penColoured < visible / 20;
}

// Empty when text renders as one colour glyph of the emoji font, else why not.
QString renderProblem(const QString &text, const QFont &font)
{
    QString otherFamily;
    const QList<quint32> glyphs = drawnGlyphs(text, font, &otherFamily);
    if (!otherFamily.isEmpty())
        return "falls back to " + otherFamily;
    if (glyphs.contains(0))
        return QStringLiteral("missing glyph");
    if (glyphs.size() != 1)
        return QString("splits into %1 glyphs").arg(glyphs.size());
    if (!drawsInColour(text, font))
        return QStringLiteral("not in colour");
    return {};
}

// The emoji font draws only in colour and has no glyph of its own for the
// emoji presentation selector U+FE0F; left in, the selector would be shaped
// with a fallback font as a separate blank glyph and push the emoji off centre.
QString forEmojiFont(const char *sequence)
{
    return QString::fromUtf8(sequence).remove(QChar(0xFE0F));
}

QString chooseEmoji(const Subject &subject, const QFont &font)
{
    for (const char *candidate : subject.emoji) {
        const QString text = forEmojiFont(candidate);
        const QString problem = renderProblem(text, font);
        if (problem.isEmpty())
            return text;
        std::fprintf(stderr, "artgen: %s: %s %s, trying the next choice\n", subject.word,
                     qPrintable(text), qPrintable(problem));
    }
    throw std::runtime_error(std::string("no usable emoji for ") + subject.word);
}

// Pastel tint of card index (0-based). People take warm hues (rose to
// apricot), items cool ones (green to blue); neighbours in a family are spread
// apart so that consecutive cards differ.
QColor cardTint(int index)
{
    const bool person = index < PeopleCount;
    const int step = (index % PeopleCount) * 7 % PeopleCount;   // 7 is coprime to 16
    const double startHue = person ? 320.0 : 95.0;
    const double span = person ? 80.0 : 150.0;
    const int hue = int(startHue + span * step / PeopleCount) % 360;
    return QColor::fromHsl(hue, person ? 190 : 150, 222);
}

// The card stands 8 px above the bottom edge: the buyer question shows the
// pictures in slightly shorter boxes.
const QRectF CardFace(5, 5, CardSize.width() - 10, CardSize.height() - 13);

void paintCard(QPainter &painter, const QColor &tint)
{
    painter.fillRect(QRect(QPoint(0, 0), CardSize), QColor(252, 252, 250));

    QLinearGradient body(CardFace.topLeft(), CardFace.bottomLeft());
    body.setColorAt(0, art::mix(tint, Qt::white, 0.55));
    body.setColorAt(1, tint);
    painter.setPen(QPen(tint.darker(118), 2));
    painter.setBrush(body);
    painter.drawRoundedRect(CardFace, 16, 16);

    const double radius = CardFace.width() * 0.55;
    QRadialGradient glow(CardFace.center(), radius);
    glow.setColorAt(0, QColor(255, 255, 255, 190));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(CardFace.center(), radius, radius);
}

// A soft flat shadow centred on floor, halfWidth wide on either side.
void paintFloorShadow(QPainter &painter, QPointF floor, double halfWidth, const QColor &tint)
{
    const QColor shade = tint.darker(160);
    QRadialGradient shadow(floor, halfWidth);
    shadow.setColorAt(0, art::withAlpha(shade, 110));
    shadow.setColorAt(1, art::withAlpha(shade, 0));
    painter.save();
    painter.translate(floor);
    painter.scale(1.0, 0.14);
    painter.translate(-floor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(floor, halfWidth, halfWidth);
    painter.restore();
}

// The card with the emoji's visible shape centred on it (a little above the
// middle, to leave room for its shadow).
QImage pictureCard(const QString &emoji, const QColor &tint, const QFont &font)
{
    const QImage glyph = renderGlyph(emoji, font, Qt::black);
    const QRect ink = inkBounds(glyph);
    const QPointF centre = CardFace.center() - QPointF(0, 5);
    const QPointF topLeft = centre - QPointF(ink.width() / 2.0, ink.height() / 2.0);

    QImage img = art::canvas(CardSize);
    QPainter painter(&img);
    art::prepare(painter);
    paintCard(painter, tint);
    paintFloorShadow(painter, {centre.x(), topLeft.y() + ink.height() + 4}, ink.width() * 0.42, tint);
    painter.drawImage(topLeft, glyph, ink);
    return img;
}

} // namespace

void writePictureCards(const QDir &dir)
{
    const QFont font = art::requireFont(EmojiFamily, EmojiPixelSize);
    for (int i = 0; i < int(Subjects.size()); ++i) {
        const QString emoji = chooseEmoji(Subjects[i], font);
        art::saveBmp(pictureCard(emoji, cardTint(i), font), dir, QString("pic%1.bmp").arg(i + 1));
    }
}
