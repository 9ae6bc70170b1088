// The flash of the target in the model: which controls flash, for how long, and
// the adaptive exposure that follows the answers and is kept per reader.
#include <gtest/gtest.h>

#include "charrec/character_recognition.h"
#include "core/main_menu.h"
#include "span/recognition_span.h"
#include "support/test_app.h"

namespace sk {
namespace {

using test::TestApp;

RecognitionSpan& openSpan(TestApp& t) {
  t.show(MainMenu::kName);
  t.click(t.rt->form<MainMenu>().Recogspan);
  return t.rt->form<RecognitionSpan>();
}

TEST(TargetFlash, OffTheTargetStaysAndNothingIsShownBesideTheScore) {
  TestApp t;
  RecognitionSpan& span = openSpan(t);
  EXPECT_EQ(span.flash.exposureMs, 0);
  EXPECT_FALSE(span.exposureLabel.visible);
  t.click(span.Command1);
  EXPECT_EQ(span.flash.exposureMs, 0);
}

TEST(TargetFlash, EachTrialOfRecognitionSpanFlashesBothPairsForTheExposure) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->options.flash = true;
  t.app->options.exposureMs = 100;
  t.click(t.rt->form<MainMenu>().Recogspan);
  auto& span = t.rt->form<RecognitionSpan>();
  const std::vector<Control*> pairs = {&span.Command3, &span.Command4, &span.Command7, &span.Command8};
  EXPECT_EQ(span.flash.controls, pairs);
  EXPECT_EQ(span.flash.exposureMs, 100);
  const unsigned long first = span.flash.trial;
  t.click(span.Command5);
  EXPECT_EQ(span.flash.trial, first + 1) << "the next trial flashes anew";
  EXPECT_TRUE(span.exposureLabel.visible);
  EXPECT_EQ(span.exposureLabel.caption, "Exposure = 100 ms");
  // The model keeps the target's captions: the view blanks them.
  EXPECT_EQ(span.Command3.caption, span.Command4.caption);
  EXPECT_FALSE(span.Command3.caption.empty());
}

TEST(TargetFlash, ARunBeginsWithTheReadyMomentAndEveryTrialIsMaskedWhenTheMaskIsOn) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->options.flash = true;
  t.app->options.mask = true;
  t.app->settings.Repetitions = 10;
  t.click(t.rt->form<MainMenu>().CharRec);
  auto& charRec = t.rt->form<CharacterRecognition>();
  // Character Recognition has no mark of its own: a cross stands where the target will come.
  EXPECT_EQ(charRec.flash.readyCaption, "+");
  EXPECT_EQ(charRec.flash.readyMs, kReadyMs);
  EXPECT_EQ(charRec.flash.maskMs, kMaskMs);
  t.click(charRec.slotButton(1));
  EXPECT_EQ(charRec.flash.readyMs, 0) << "a trial after an answer keeps the rhythm";
  EXPECT_EQ(charRec.flash.maskMs, kMaskMs);
  // Every activation starts a new run, with its own ready moment.
  t.rt->userActivate(t.rt->form<MainMenu>());
  t.app->options.mask = false;
  t.rt->userActivate(charRec);
  EXPECT_EQ(charRec.flash.readyMs, kReadyMs);
  EXPECT_EQ(charRec.flash.maskMs, 0);
  // The span's X is the mark: its target buttons only stay blank.
  t.rt->userActivate(t.rt->form<MainMenu>());
  t.click(t.rt->form<MainMenu>().Recogspan);
  EXPECT_EQ(t.rt->form<RecognitionSpan>().flash.readyCaption, "");
  EXPECT_EQ(t.rt->form<RecognitionSpan>().flash.readyMs, kReadyMs);
}

TEST(TargetFlash, WithoutTheFlashNeitherReadyMomentNorMask) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->options.mask = true;
  RecognitionSpan& span = openSpan(t);
  EXPECT_EQ(span.flash.exposureMs, 0);
  EXPECT_EQ(span.flash.readyMs, 0);
  EXPECT_EQ(span.flash.maskMs, 0);
}

TEST(TargetFlash, TheMaskCoversEachCharacterOfTheCaption) {
  EXPECT_EQ(flashMask("abc"), "###");
  EXPECT_EQ(flashMask("7"), "#");
  EXPECT_EQ(flashMask("é"), "#") << "one mark per character, not per byte";
  EXPECT_EQ(flashMask(""), "");
}

TEST(TargetFlash, AdaptiveExposureFollowsTheAnswersAndIsKeptForTheReaderAndExercise) {
  TestApp t;
  t.show(MainMenu::kName);
  TrainingOptions& o = t.app->options;
  o.flash = o.adaptive = true;
  o.adaptiveExposure(2, FlashExercise::CharacterRecognition) = 300;
  t.app->settings.Reader = 2;
  t.app->settings.Repetitions = 50;
  t.click(t.rt->form<MainMenu>().CharRec);
  auto& charRec = t.rt->form<CharacterRecognition>();
  EXPECT_EQ(charRec.flash.controls, std::vector<Control*>{&charRec.Command2});
  EXPECT_EQ(charRec.flash.exposureMs, 300);
  auto right = [&] { t.click(charRec.slotButton(charRec.targetSlot())); };
  auto wrong = [&] { t.click(charRec.slotButton(charRec.targetSlot() % 5 + 1)); };
  right();
  right();
  EXPECT_EQ(charRec.flash.exposureMs, 300);
  right();
  EXPECT_EQ(charRec.flash.exposureMs, 270);
  wrong();
  EXPECT_EQ(charRec.flash.exposureMs, 324);
  EXPECT_EQ(charRec.exposureLabel.caption, "Exposure = 324 ms");
  EXPECT_EQ(o.adaptiveExposure(2, FlashExercise::CharacterRecognition), 324);
  EXPECT_EQ(o.adaptiveExposure(1, FlashExercise::CharacterRecognition), kDefaultExposureMs);
  EXPECT_EQ(o.adaptiveExposure(2, FlashExercise::RecognitionSpan), kDefaultExposureMs);
  // The next run starts where this one left off; the count of right answers starts again.
  t.rt->userActivate(t.rt->form<MainMenu>());
  t.rt->userActivate(charRec);
  EXPECT_EQ(charRec.flash.exposureMs, 324);
  right();
  right();
  EXPECT_EQ(charRec.flash.exposureMs, 324);
}

TEST(TargetFlash, TheRunIsRecordedAsTheSameVariant) {
  TestApp t;
  t.show(MainMenu::kName);
  t.app->options.flash = true;
  t.app->settings.RecordScores = 2;
  t.app->settings.SpanLength = 2;
  t.click(t.rt->form<MainMenu>().Recogspan);
  auto& span = t.rt->form<RecognitionSpan>();
  t.click(span.Command1);
  t.rt->userClose(span);
  // Two letters, reader 1 without "X 2": row 2, column 1, as without the flash.
  EXPECT_DOUBLE_EQ(t.app->scores.cell(1, 2, 1), double(t.app->settings.SpanCorrect));
  EXPECT_DOUBLE_EQ(t.app->scores.cell(2, 2, 1), 0.0);
  EXPECT_EQ(t.app->settings.SpanTrials, 1);
}

}  // namespace
}  // namespace sk
