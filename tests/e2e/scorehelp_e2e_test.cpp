/*
 * End-to-end tests, run in the real program, for the score summary window, printing, and the help
 * window. The scores test sets cells of the app's score table and opens the summary from the menu.
 * It checks the text in the box, then prints. With no default printer the page becomes a PDF in
 * the data folder. Otherwise a printer source set on the program stands in for the device. A
 * full-disk guard shows that a failed page leaves no file. The help test clicks each text button
 * in both languages and compares the box with the help file.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "e2e/harness.h"
#include "help/about_speed_reading.h"
#include "scores/score_summary.h"
#include "support/full_disk.h"

namespace sk::e2e {
namespace {

class ScoreHelpE2E : public ProgramTest {
 protected:
  // The text of the plain text edit inside the form's Text1 widget. A missing box gives a marker
  // string, so a failing EXPECT shows it instead of crashing on null.
  std::string shownText(const char* formName) {
    auto* box = widget(formName, "Text1");
    auto* edit = box ? box->findChild<QPlainTextEdit*>() : nullptr;
    return edit ? edit->toPlainText().toStdString() : std::string("<no text box>");
  }
  std::string buttonText(const char* formName, const char* name) {
    auto* button = widget<QPushButton>(formName, name);
    return button ? button->text().toStdString() : std::string("<no button>");
  }
  // Switches language while the program runs by setting the setting and reloading the interface
  // text. Windows already open keep their captions, as the help test checks at Command6.
  void switchLanguage(int language) {
    app().settings.Language = language;
    app().loadInterfaceTextFile(interfaceTextFile(language));
  }
  // The shipped text as the box shows it: a leading space, lines ended by "\n"
  // (and no-break spaces read back as plain ones, as the text widget gives them).
  std::string helpShown(const std::string& file) {
    // Example: a file holding "Theory\r\nline" becomes " Theory\nline".
    QString text = QString::fromStdString(" " + readDataFile(file));
    return text.replace("\r\n", "\n").replace(QChar::Nbsp, u' ').toStdString();
  }
};

TEST_F(ScoreHelpE2E, ScoreSummaryShowsTheScoresInBothLanguagesAndPrintsToPdf) {
  startProgram();
  // The summary text must show these values: 0.75 reads as "075.00%" and 2.5 as "          02.50".
  app().scores.cell(1, 1, 1) = 0.75;
  app().scores.cell(2, 1, 1) = 2.5;
  app().scores.cell(1, 14, 5) = 1;
  app().scores.cell(2, 14, 5) = 104.25;
  openFromMenu("ScoreSum", ScoreSummary::kName);
  QWidget* w = window(ScoreSummary::kName);
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(w->windowTitle().toStdString(), "Score Summary");
  EXPECT_EQ(buttonText(ScoreSummary::kName, "Command1"), "Print");
  EXPECT_EQ(widget<QLabel>(ScoreSummary::kName, "Label16")->text().toStdString(), "Reader");
  const std::string text = shownText(ScoreSummary::kName);
  EXPECT_EQ(text.rfind("Recognition Span, 1 letter\n       075.00%", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("          02.50"), std::string::npos);
  EXPECT_NE(text.find("      100.00%"), std::string::npos);
  screenshot(ScoreSummary::kName, "scores-en-1920x1080.png");
  auto* edit = widget(ScoreSummary::kName, "Text1")->findChild<QPlainTextEdit*>();
  // Scrolled to the end so the second picture shows the last part of the summary.
  edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
  screenshot(ScoreSummary::kName, "scores-en-end-1920x1080.png");

  // Printing with no printer set up writes a PDF into the data folder.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up here";
  // With no default printer, the click writes a PDF into the data folder and reports its path in a
  // message. The wait is for that message.
  click(ScoreSummary::kName, "Command1");
  ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
  std::filesystem::path pdf;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    if (entry.path().extension() == ".pdf") pdf = entry.path();
  ASSERT_FALSE(pdf.empty()) << messages.back();
  // More than 1000 bytes is taken as a page with content, not an empty file.
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  EXPECT_NE(messages.back().find(pdf.string()), std::string::npos) << messages.back();
  messages.clear();

  switchLanguage(2);
  // Opened again after the switch so its captions and text are built in French.
  openFromMenu("ScoreSum", ScoreSummary::kName);
  EXPECT_EQ(buttonText(ScoreSummary::kName, "Command1"), "Imprimer");
  EXPECT_EQ(widget<QLabel>(ScoreSummary::kName, "Label4")->text().toStdString(), "Lecteur");
  EXPECT_EQ(shownText(ScoreSummary::kName).rfind("Empan de reconnaissance, 1 lettre\n", 0), 0u);
  screenshot(ScoreSummary::kName, "scores-fr-1920x1080.png");
  screenshotAtDesignSize(ScoreSummary::kName, "scores-fr-design.png");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ScoreHelpE2E, APageThatReachesThePrinterNeedsNoMessageAndARefusalIsTold) {
  startProgram();
  openFromMenu("ScoreSum", ScoreSummary::kName);
  // The second case points the printer into a folder that does not exist, so the page is refused
  // and a message must say so.
  const struct {
    const char* name;
    std::filesystem::path output;  // where the stand-in printer puts its page
    bool accepted;
  } cases[] = {
      {"the printer takes the page", dataDir() / "printed.pdf", true},
      {"the printer refuses it", dataDir() / "no such folder" / "printed.pdf", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // A printer device in place of the system's default one, which a test machine lacks.
    program().printer().setPrinterSource([&] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(c.output.string()));
      return printer;
    });
    click(ScoreSummary::kName, "Command1");  // prints before it returns
    if (c.accepted) {
      EXPECT_GT(std::filesystem::file_size(c.output), 1000u);
      EXPECT_TRUE(messages.empty()) << messages.front();
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("did not accept the page"), std::string::npos) << messages[0];
    }
  }
}

TEST_F(ScoreHelpE2E, APageThatFailsOnAFullDiskLeavesNoFileBehind) {
  // Skipped when a default printer exists, because the page would go to it instead of to a PDF in
  // the data folder.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up here";
  startProgram();
  openFromMenu("ScoreSum", ScoreSummary::kName);
  // The names are sorted so that the before and after lists compare equal whatever order the
  // directory lists them in.
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();
  {
    // Files may grow by no byte: the PDF cannot be written.
    test::FullDisk full;
    click(ScoreSummary::kName, "Command1");
  }
  ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
  EXPECT_NE(messages.back().find("could not be"), std::string::npos) << messages.back();
  // The same names as before: the PDF that could not be written was removed, not left half
  // written.
  EXPECT_EQ(entries(), before);

  // With room again the page is saved, and a second page in the same second
  // takes a name of its own instead of replacing the first.
  messages.clear();
  // Two clicks in a row, likely within the same second. Exactly two PDFs afterwards shows the
  // second did not overwrite the first.
  click(ScoreSummary::kName, "Command1");
  click(ScoreSummary::kName, "Command1");
  ASSERT_TRUE(waitFor([&] { return messages.size() >= 2; }));
  std::vector<std::filesystem::path> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 2u);
  for (const auto& pdf : pdfs) {
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    // "%PDF-" is the header every PDF file begins with.
    EXPECT_EQ(readDataFile(pdf.filename().string()).substr(0, 5), "%PDF-");
  }
  // Only the two PDFs were added, with no other file left in the folder.
  EXPECT_EQ(entries().size(), before.size() + 2);
}

TEST_F(ScoreHelpE2E, EveryHelpTextOpensInBothLanguages) {
  // buttons[n - 1] shows help text n, so Command6 opens text 1 and Command7 opens text 7.
  const char* buttons[] = {"Command6", "Command1", "Command2", "Command3", "Command4", "Command5", "Command7"};
  startProgram();
  openFromMenu("Sreading", AboutSpeedReading::kName);
  EXPECT_TRUE(window(AboutSpeedReading::kName)->isMaximized());
  EXPECT_FALSE(widget(AboutSpeedReading::kName, "Text1")->isVisible());
  EXPECT_EQ(buttonText(AboutSpeedReading::kName, "Command6"), "Theory");
  EXPECT_EQ(buttonText(AboutSpeedReading::kName, "Command7"), "Technical Support");
  // Counting down leaves text 1, the one from Command6, on screen.
  for (int n = 7; n >= 1; --n) {  // the last one clicked stays on screen for the picture
    click(AboutSpeedReading::kName, buttons[n - 1]);
    EXPECT_TRUE(widget(AboutSpeedReading::kName, "Text1")->isVisible());
    EXPECT_EQ(shownText(AboutSpeedReading::kName), helpShown(helpTextFile(n, 1))) << n;
  }
  screenshot(AboutSpeedReading::kName, "help-en-1920x1080.png");

  // The texts follow the language at once; the captions only when the window opens again.
  switchLanguage(2);
  for (int n = 1; n <= 7; ++n) {
    click(AboutSpeedReading::kName, buttons[n - 1]);
    EXPECT_EQ(shownText(AboutSpeedReading::kName), helpShown(helpTextFile(n, 2))) << n;
  }
  // Still the English caption: the window was built before the switch.
  EXPECT_EQ(buttonText(AboutSpeedReading::kName, "Command6"), "Theory");
  window(AboutSpeedReading::kName)->close();
  // Waits until the menu is active again, so the window is really closed before the menu opens a
  // new one.
  ASSERT_TRUE(waitFor([&] { return isActive(MainMenu::kName); }));
  openFromMenu("Sreading", AboutSpeedReading::kName);
  EXPECT_EQ(buttonText(AboutSpeedReading::kName, "Command6"), "Théorie");
  EXPECT_EQ(buttonText(AboutSpeedReading::kName, "Command7"), "Assistance technique");
  click(AboutSpeedReading::kName, "Command6");
  EXPECT_EQ(shownText(AboutSpeedReading::kName), helpShown("readinf1.txt"));
  screenshot(AboutSpeedReading::kName, "help-fr-1920x1080.png");
  screenshotAtDesignSize(AboutSpeedReading::kName, "help-fr-design.png");
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace sk::e2e
