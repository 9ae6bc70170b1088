#pragma once
// Which row of the score table holds each exercise variant, and the order in
// which the Score Summary shows the rows. Columns: scoreColumn (score_table.h).
#include <array>

namespace sk {

// Recognition Span: rows 1 to 3, by the length of its strings.
constexpr int spanScoreRow(int spanLength) { return spanLength; }
// Character Recognition: rows 4 to 9, two for each layout (Left 1, Right 2,
// Vertical 3): letters (symbol kind 1) first, then digits (2).
constexpr int charScoreRow(int layout, int symbolKind) { return 3 + 2 * (layout - 1) + symbolKind; }
// Word Recognition: rows 10 to 13; level 1 Easy or 2 Advanced, synonym 1 off or 2 on.
constexpr int wordScoreRow(int level, int synonym) { return 7 + 2 * synonym + level; }
// Mind Imaging: row 14 Easy, 15 Advanced.
constexpr int mindScoreRow(int level) { return 13 + level; }

// The rows in the order of the Score Summary's blocks: Character Recognition
// shows digits before letters within each layout.
inline constexpr std::array<int, 15> kSummaryBlockRows = {
    spanScoreRow(1),    spanScoreRow(2),    spanScoreRow(3),    charScoreRow(1, 2), charScoreRow(1, 1),
    charScoreRow(2, 2), charScoreRow(2, 1), charScoreRow(3, 2), charScoreRow(3, 1), wordScoreRow(1, 1),
    wordScoreRow(2, 1), wordScoreRow(1, 2), wordScoreRow(2, 2), mindScoreRow(1),    mindScoreRow(2),
};
static_assert(kSummaryBlockRows == std::array<int, 15>{1, 2, 3, 5, 4, 7, 6, 9, 8, 10, 11, 12, 13, 14, 15});

}  // namespace sk
