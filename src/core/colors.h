#pragma once
// The colours of the screens, named by what they colour, each written once as
// rgb(red, green, blue). (The runtime's own: the default form colour and the
// palette's bright green, runtime/controls.h.)
#include "runtime/controls.h"

namespace sk {

inline constexpr Color kWhite = rgb(255, 255, 255);
inline constexpr Color kBlack = rgb(0, 0, 0);

// Window backgrounds behind the pictures.
inline constexpr Color kMenuBack = rgb(255, 192, 192);
inline constexpr Color kRecognitionSpanBack = rgb(192, 255, 192);
inline constexpr Color kCharacterRecognitionBack = rgb(255, 192, 255);
inline constexpr Color kWordRecognitionBack = rgb(255, 255, 192);
// The pale wall of the Setup picture, shown while the picture is missing.
inline constexpr Color kSetupWall = rgb(238, 241, 246);
// The paper colour at the edge of the About Speed Reading picture.
inline constexpr Color kHelpPaper = rgb(241, 236, 223);
// The title window's tagline, in the pale blue of the artwork's lettering.
inline constexpr Color kTaglineBlue = rgb(208, 224, 236);

// The symbol exercises: the marks that only show (the fixation mark, the target
// to find) and the first answer button of Recognition Span.
inline constexpr Color kTargetRed = rgb(255, 128, 128);
inline constexpr Color kFirstAnswerOrange = rgb(255, 192, 128);

// The exercise headings of the Setup screen.
inline constexpr Color kHeadingRed = rgb(255, 0, 0);
inline constexpr Color kHeadingBlue = rgb(192, 192, 255);

// The Score Summary's text box, the first word button of the Mind Imaging board.
inline constexpr Color kScoreTextGrey = rgb(192, 192, 192);
inline constexpr Color kFirstWordCyan = rgb(0, 255, 255);

}  // namespace sk
