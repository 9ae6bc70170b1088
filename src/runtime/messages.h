#pragma once
// The program's own messages (those not read from the interface text files), in
// English and French, in one table. A text holds named placeholders such as
// {file} or {reason}; fillMessage puts the values in for the language asked for.
// Reasons that come from the system stay in the system's words only where the
// program does not know the cause itself.
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// The two languages of the interface (Language 1 and 2 of the settings).
enum class MessageLanguage { English, French };

enum class MessageId {
  MessageBoxTitle,

  // Why a file cannot be used: clauses that end a sentence after a colon.
  ReasonMissing,
  ReasonFolder,
  ReasonNotAFile,
  ReasonNotText,
  ReasonNotPicture,
  ReasonTooLarge,
  ReasonSystemReports,  // the system's error, quoted
  // System errors whose cause the program knows, in its own words.
  SystemPermissionDenied,
  SystemDiskFull,
  SystemQuotaExceeded,
  SystemReadOnly,
  SystemNoSuchFile,
  SystemIsAFolder,
  SystemNotAFolder,
  SystemFileTooLarge,
  SystemReaderGone,

  // Steps of writing a file that can fail.
  WriteCannotCreate,
  WriteCannotWrite,
  WriteCannotReplace,
  WriteNoReader,
  FolderCannotOpen,
  FolderCannotSync,

  // Preparing the data folder at start-up.
  DataFolderNotPrepared,
  DataFolderInUse,
  DataFolderCannotCreate,
  ShippedFileUnreadable,
  ShippedFileNotCopied,
  ShippedFilesUnlisted,
  DataFileInTheWay,
  DataFilesInTheWay,
  TwoProblems,

  // Opening a window that the program loads when it is first asked for.
  ProgressWindowCannotOpen,

  // Lists of file names.
  QuotedName,
  ListLastItem,

  // Data files that cannot be read, and what the program does instead: the
  // sentence that names the file and why, then what follows from it.
  FileUnreadable,
  InterfaceTextUnreadable,
  InterfaceTextNotSwitched,
  WordListUnreadable,
  WordListShortOneLine,
  WordListShort,
  ScoreCaptionsUnreadable,
  HelpTextUnreadable,
  MindMaterialUnreadableOne,
  MindMaterialUnreadable,

  // The settings file.
  SettingsUnreadable,
  SettingsDamaged,
  SettingsTooFewValues,
  SettingsValueNotANumber,
  SettingsValuesNotNumbers,
  SettingsCopyKept,
  SettingsCopyFailed,
  SaveFailed,
  SaveNotDurable,
  SaveUnreadableNotMoved,
  SaveInterrupted,

  // Errors caught where an event enters the program.
  UnexpectedError,
  UnexpectedErrorNoReason,

  // Printing the Score Summary.
  PrintNothingOnScreen,
  PrintRefused,
  PrintPdfFailed,
  PrintSavedAsPdf,
  PrintFailed,

  // The training options file.
  OptionsDamaged,
  OptionsUnreadable,
  OptionsCopyFailed,
  OptionsSaveFailed,

  // Captions of the training options and of the exposure beside a score line;
  // the training options' title is CaptionTrainingOptions, the words of the
  // Setup button that opens them.
  CaptionTrainingOptions,
  CaptionAnswerKeys,
  CaptionKeyHints,
  CaptionFlash,
  CaptionExposure,
  CaptionAdaptive,
  CaptionMask,
  ExposureLine,
  // The line under each training option that says what it does.
  AboutAnswerKeys,
  AboutKeyHints,
  AboutFlash,
  AboutAdaptive,
  AboutMask,

  // Window titles (the Progress window's is ProgressTitle).
  TitleMainMenu,
  TitleRecognitionSpan,
  TitleCharacterRecognition,
  TitleWordRecognition,
  TitleMindImaging,
  TitleSentence,
  TitleWhoBuys,
  TitleSetup,
  TitleScoreSummary,
  TitleAboutSpeedReading,

  // The history of runs (history.sqlite).
  HistoryUnavailable,
  HistorySetAside,
  HistoryNotWritten,
  HistoryExported,
  HistoryExportFailed,
  HistoryNotDeleted,
  // Why the history cannot be used, where the program knows the cause.
  HistoryReasonDamaged,
  HistoryReasonNewer,
  HistoryReasonCompanionFolder,
  HistoryReasonCompanionNotAFile,
  HistoryReasonFolderReadOnly,
  HistoryReasonFolderNotWritable,
  // The export of a damaged history: what could be read was written.
  HistoryExportDamaged,

  // The Progress window: captions and texts of the program's own.
  ProgressButton,
  ProgressTitle,
  ProgressNoRuns,
  ProgressVariants,
  ProgressShareAxis,
  ProgressTimeAxis,
  ProgressDateAxis,
  ProgressRuns,
  ProgressRunningAverage,
  ProgressLatestRuns,
  ProgressPointTip,
  ProgressExport,
  ProgressExportTitle,
  ProgressCsvFiles,
  ProgressDelete,
  ProgressDeleteQuestion,
  ProgressDeleteConfirm,
  ProgressCancel,
  ProgressClose,
  ProgressPointTipMs,
  ProgressReadingTests,
  ProgressTogether,
  ProgressSpeedAxis,
  ProgressWpm,
  ProgressEffectiveWpm,
  ProgressReadingTip,
  ProgressTogetherTitle,
  ProgressVariantsLeftOut,
  ProgressTimeOfDayAxis,

  // The reading test: its menu button and window.
  ReadingTestButton,
  ReadingTestTitle,
  ReadingChooseHeading,
  ReadingChooseHint,
  ReadingTextsList,
  ReadingTextItem,
  ReadingNotReadYet,
  ReadingReadOn,
  ReadingNoTexts,
  ReadingStart,
  ReadingDone,
  ReadingScrollHint,
  ReadingQuestionsHeading,
  ReadingQuestionsHint,
  ReadingAnswered,
  ReadingFinish,
  ReadingResultHeading,
  ReadingTimeLine,
  ReadingMinutesSeconds,
  ReadingSeconds,
  ReadingWpmLine,
  ReadingShareLine,
  ReadingEffectiveLine,
  ReadingEffectiveNote,
  ReadingAgainstLast,
  ReadingAgainstAverage,
  ReadingFirstTest,
  ReadingInEnglish,
  ReadingInFrench,
  ReadingRecorded,
  ReadingNotRecordedOff,
  ReadingNotRecordedFailed,
  ReadingClose,
  ReadingTestNotWritten,
  // A reading-text file that cannot be used: the sentence that names it, then
  // the fault and its line.
  ReadingTextUnusable,
  ReadingTextUnreadable,
  ReadingFaultNotUtf8,
  ReadingFaultTooLarge,
  ReadingFaultNoTitle,
  ReadingFaultEmptyText,
  ReadingFaultOptionBeforeQuestion,
  ReadingFaultStrayLine,
  ReadingFaultEmptyQuestion,
  ReadingFaultEmptyOption,
  ReadingFaultTooFewOptions,
  ReadingFaultNoRightOption,
  ReadingFaultTwoRightOptions,
  ReadingFaultNoQuestions,
};

inline constexpr int kMessageCount = static_cast<int>(MessageId::ReadingFaultNoQuestions) + 1;

// A value for a placeholder: {name} in the text becomes value.
struct MessageArg {
  std::string_view name;
  std::string value;
};

// The text with every placeholder that args name filled in.
std::string fillMessage(MessageId id, MessageLanguage language, const std::vector<MessageArg>& args = {});

// The unfilled text, and the id's name as written in the code (for tests and reports).
std::string_view messageTemplate(MessageId id, MessageLanguage language);
std::string_view messageName(MessageId id);
// The names of the placeholders a text holds, in order of first appearance.
std::vector<std::string> messagePlaceholders(std::string_view text);

// Whether a count takes the singular in the language: 1 in English; 0 and 1 in French.
bool takesSingular(MessageLanguage language, long long count);

// File names for a message: "a.txt", "b.txt" and "c.bmp" (« a.txt » … et … in French).
std::string quotedNameList(const std::vector<std::string>& names, MessageLanguage language);

// A number shown to the reader (not one the specified formats fix), with the
// decimals asked for: a decimal point and a comma between thousands in English
// (1,287.5), a decimal comma and a narrow no-break space between thousands in
// French (1 287,5).
std::string localNumber(double value, int decimals, MessageLanguage language);
// A share (0..1) as a percentage with two decimals: "66.67%", « 66,67 % ».
std::string localPercent(double share, MessageLanguage language);

// A system error (an errno value) in the program's own words where it knows the
// cause (no permission, a full or read-only disk, ...), else the system's text.
std::string systemErrorText(int error, MessageLanguage language);

}  // namespace sk
