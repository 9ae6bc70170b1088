#pragma once
// Shared helpers of the Mind Imaging tests: the state behind the three windows,
// scripted draws and a run started from the menu.
#include <filesystem>
#include <string>

#include "core/main_menu.h"
#include "mind/mind_board.h"
#include "mind/mind_imaging.h"
#include "mind/sentence_window.h"
#include "mind/who_buys.h"
#include "support/test_app.h"

namespace sk::test {

inline MindState& mindOf(TestApp& t) { return t.rt->form<MindBoard>().mind(); }
inline MindBoard& boardOf(TestApp& t) { return t.rt->form<MindBoard>(); }
inline SentenceWindow& sentenceOf(TestApp& t) { return t.rt->form<SentenceWindow>(); }
inline WhoBuys& questionOf(TestApp& t) { return t.rt->form<WhoBuys>(); }

// The random value that makes a draw of 1..n give d.
inline double drawOf(int d, int n) { return (d - 0.5) / n; }

// The picture number a picture box shows ("pic12.bmp" -> 12); 0 for none.
inline int pictureShown(const PictureBox& box) {
  const std::string name = std::filesystem::path(box.picture()).filename().string();
  if (name.size() < 8 || name.rfind("pic", 0) != 0) return 0;
  return std::stoi(name.substr(3, name.size() - 7));
}

// The menu, then a click on its Mind Imaging button.
inline void startRunFromMenu(TestApp& t) {
  if (!t.rt->isLoaded(MainMenu::kName)) t.show(MainMenu::kName);
  t.click(t.rt->form<MainMenu>().MindI);
}

// One word and one picture answer on the board, each right or wrong.
inline void answerStep(TestApp& t, bool wordRight, bool pictureRight) {
  MindState& mind = mindOf(t);
  const int k = mind.step();
  t.click(boardOf(t).wordButton(wordRight ? mind.TargetButton : mind.TargetButton % 6 + 1));
  const int target = mind.TargetSlots[k];
  t.click(boardOf(t).slot(pictureRight ? target : target % 6 + 1));
}

}  // namespace sk::test
