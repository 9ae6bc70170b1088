/*
 * Holds the program's message texts, one row per MessageId with an English and a French template,
 * and turns them into finished strings. fillMessage fetches a template through messageTemplate,
 * which indexes the table directly by the id's numeric value. It then scans the template for
 * {name} placeholders with placeholderAt and puts in the value of the MessageArg that has that
 * name. A compile-time check ties the table's row order to the enum's order, which is what makes
 * the direct indexing correct. The other helpers build argument values in the same language:
 * quoted name lists, numbers and percentages with local separators, the singular-or-plural choice,
 * and a reason text for an errno value.
 */
#include "runtime/messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace sk {
namespace {

// One row of the message table: the id it answers to, that id's name as text for messageName, and
// one template per language. The templates are UTF-8 string literals whose placeholders are
// written as a brace, ASCII letters and a closing brace.
struct MessageEntry {
  MessageId id;
  const char* name;
  // messageTemplate picks the French text only for MessageLanguage::French and this English text
  // for any other language value.
  const char* english;
  const char* french;
};

// French texts follow French typography: a no-break space (U+00A0) before
// : ; ? ! and inside « », the typographic apostrophe, as the shipped French
// data files do.
#define NBSP "\u00A0"

// Rows must stand in the same order as the MessageId enumerators, with no gaps and no repeats,
// because entry() uses the id's value as the row index. everyIdInItsPlace below refuses to compile
// a table that breaks this, so a new message needs its enumerator and its row added at the same
// position. One argument list serves both languages, so a row whose two templates name different
// placeholders needs arguments for both sets.
constexpr MessageEntry kMessages[] = {
    {MessageId::MessageBoxTitle, "MessageBoxTitle", "Skimtrak", "Skimtrak"},

    {MessageId::ReasonMissing, "ReasonMissing", "it does not exist", "il n’existe pas"},
    {MessageId::ReasonFolder, "ReasonFolder", "it is a folder, not a file", "c’est un dossier, pas un fichier"},
    {MessageId::ReasonNotAFile, "ReasonNotAFile", "it is a pipe, a device or a socket, not a file",
     "c’est un tube, un périphérique ou un socket, pas un fichier"},
    {MessageId::ReasonNotText, "ReasonNotText", "it is not a text file", "ce n’est pas un fichier texte"},
    {MessageId::ReasonNotPicture, "ReasonNotPicture", "it is not a picture that Skimtrak can show",
     "ce n’est pas une image que Skimtrak sait afficher"},
    {MessageId::ReasonTooLarge, "ReasonTooLarge", "it is larger than {kib} KiB, far more than such a file ever holds",
     "il dépasse {kib}" NBSP "Kio, bien plus qu’un tel fichier n’en contient jamais"},
    {MessageId::ReasonSystemReports, "ReasonSystemReports", "the system reports \"{detail}\"",
     "le système signale «" NBSP "{detail}" NBSP "»"},
    {MessageId::SystemPermissionDenied, "SystemPermissionDenied", "permission denied", "permission refusée"},
    {MessageId::SystemDiskFull, "SystemDiskFull", "the disk is full", "le disque est plein"},
    {MessageId::SystemQuotaExceeded, "SystemQuotaExceeded", "the disk quota is used up",
     "le quota de disque est épuisé"},
    {MessageId::SystemReadOnly, "SystemReadOnly", "the disk is read-only", "le disque est en lecture seule"},
    {MessageId::SystemNoSuchFile, "SystemNoSuchFile", "no such file or folder", "fichier ou dossier introuvable"},
    {MessageId::SystemIsAFolder, "SystemIsAFolder", "it is a folder", "c’est un dossier"},
    {MessageId::SystemNotAFolder, "SystemNotAFolder", "a file stands where a folder belongs on its path",
     "un fichier se trouve là où son chemin demande un dossier"},
    {MessageId::SystemFileTooLarge, "SystemFileTooLarge", "the file would pass the largest size allowed",
     "le fichier dépasserait la plus grande taille permise"},
    {MessageId::SystemReaderGone, "SystemReaderGone", "the program reading it has stopped",
     "le programme qui le lit s’est arrêté"},

    {MessageId::WriteCannotCreate, "WriteCannotCreate", "cannot create {file}: {reason}",
     "impossible de créer {file}" NBSP ": {reason}"},
    {MessageId::WriteCannotWrite, "WriteCannotWrite", "cannot write {file}: {reason}",
     "impossible d’écrire {file}" NBSP ": {reason}"},
    {MessageId::WriteCannotReplace, "WriteCannotReplace", "cannot replace {file}: {reason}",
     "impossible de remplacer {file}" NBSP ": {reason}"},
    {MessageId::WriteNoReader, "WriteNoReader", "cannot write {file}: no program reads from that pipe",
     "impossible d’écrire {file}" NBSP ": aucun programme ne lit ce tube"},
    {MessageId::FolderCannotOpen, "FolderCannotOpen", "cannot open the folder {folder}: {reason}",
     "impossible d’ouvrir le dossier {folder}" NBSP ": {reason}"},
    {MessageId::FolderCannotSync, "FolderCannotSync", "cannot sync the folder {folder}: {reason}",
     "impossible de synchroniser le dossier {folder} avec le disque" NBSP ": {reason}"},

    {MessageId::DataFolderNotPrepared, "DataFolderNotPrepared", "Skimtrak could not prepare its data folder: {reason}.",
     "Skimtrak n’a pas pu préparer son dossier de données" NBSP ": {reason}."},
    {MessageId::DataFolderInUse, "DataFolderInUse",
     "Skimtrak is already running on the data folder {folder}, but it does not answer. This copy ends without "
     "changing anything, so that no score is lost; close the other copy or wait until it answers, then start "
     "Skimtrak again.",
     "Skimtrak est déjà ouvert sur le dossier de données {folder}, mais il ne répond pas. Cette copie s’arrête sans "
     "rien modifier, pour qu’aucun score ne soit perdu" NBSP "; fermez l’autre copie ou attendez qu’elle réponde, "
     "puis relancez Skimtrak."},
    {MessageId::DataFolderCannotCreate, "DataFolderCannotCreate", "cannot create the data folder {folder}: {reason}",
     "impossible de créer le dossier de données {folder}" NBSP ": {reason}"},
    {MessageId::ShippedFileUnreadable, "ShippedFileUnreadable", "cannot read the shipped file {file}: {reason}",
     "impossible de lire le fichier d’origine {file}" NBSP ": {reason}"},
    {MessageId::ShippedFileNotCopied, "ShippedFileNotCopied", "cannot copy {name} into {folder}: {reason}",
     "impossible de copier {name} dans {folder}" NBSP ": {reason}"},
    {MessageId::ShippedFilesUnlisted, "ShippedFilesUnlisted", "cannot read the default files in {folder}: {reason}",
     "impossible de lire les fichiers d’origine dans {folder}" NBSP ": {reason}"},
    {MessageId::DataFileInTheWay, "DataFileInTheWay",
     "{names} in {folder} is not a file but a folder, a pipe or a device, so Skimtrak cannot use it; remove or "
     "rename it and Skimtrak copies the shipped file at its next start",
     "{names} dans {folder} n’est pas un fichier mais un dossier, un tube ou un périphérique, et Skimtrak ne peut "
     "pas s’en servir" NBSP "; supprimez-le ou renommez-le, et Skimtrak copiera le fichier d’origine à son prochain "
     "démarrage"},
    {MessageId::DataFilesInTheWay, "DataFilesInTheWay",
     "{names} in {folder} are not a file but a folder, a pipe or a device, so Skimtrak cannot use them; remove or "
     "rename them and Skimtrak copies the shipped files at its next start",
     "{names} dans {folder} ne sont pas des fichiers mais des dossiers, des tubes ou des périphériques, et Skimtrak "
     "ne peut pas s’en servir" NBSP "; supprimez-les ou renommez-les, et Skimtrak copiera les fichiers d’origine à "
     "son prochain démarrage"},
    {MessageId::TwoProblems, "TwoProblems", "{first}; {second}", "{first}" NBSP "; {second}"},

    {MessageId::ProgressWindowCannotOpen, "ProgressWindowCannotOpen",
     "The Progress window cannot be opened: {reason}. Installing Skimtrak again repairs it.",
     "La fenêtre Progression ne peut pas s’ouvrir" NBSP ": {reason}. Réinstaller Skimtrak la répare."},

    {MessageId::QuotedName, "QuotedName", "\"{name}\"", "«" NBSP "{name}" NBSP "»"},
    {MessageId::ListLastItem, "ListLastItem", "{list} and {last}", "{list} et {last}"},

    {MessageId::FileUnreadable, "FileUnreadable",
     "Skimtrak cannot read the file \"{name}\" in the data folder {folder}: {reason}.",
     "Skimtrak ne peut pas lire le fichier «" NBSP "{name}" NBSP "» du dossier de données {folder}" NBSP ": {reason}."},
    {MessageId::InterfaceTextUnreadable, "InterfaceTextUnreadable",
     "{problem} The English design captions are shown instead.",
     "{problem} Les libellés anglais d’origine s’affichent à la place."},
    {MessageId::InterfaceTextNotSwitched, "InterfaceTextNotSwitched", "{problem} The captions stay as they are.",
     "{problem} Les libellés restent tels quels."},
    {MessageId::WordListUnreadable, "WordListUnreadable",
     "{problem} Word Recognition needs this word list and does not start.",
     "{problem} La reconnaissance de mots a besoin de cette liste de mots et ne démarre pas."},
    {MessageId::WordListShortOneLine, "WordListShortOneLine",
     "The word list \"{name}\" in the data folder {folder} has {count} line; {needed} are needed for every trial to "
     "show a word. Buttons whose entry is missing stay empty.",
     "La liste de mots «" NBSP "{name}" NBSP "» du dossier de données {folder} compte {count} ligne" NBSP
     "; il en faut {needed} pour que chaque essai affiche un mot. Les boutons dont l’entrée manque restent vides."},
    {MessageId::WordListShort, "WordListShort",
     "The word list \"{name}\" in the data folder {folder} has {count} lines; {needed} are needed for every trial "
     "to show a word. Buttons whose entry is missing stay empty.",
     "La liste de mots «" NBSP "{name}" NBSP "» du dossier de données {folder} compte {count} lignes" NBSP
     "; il en faut {needed} pour que chaque essai affiche un mot. Les boutons dont l’entrée manque restent vides."},
    {MessageId::ScoreCaptionsUnreadable, "ScoreCaptionsUnreadable",
     "{problem} The score titles keep the texts they had.",
     "{problem} Les titres des scores gardent leurs textes précédents."},
    {MessageId::HelpTextUnreadable, "HelpTextUnreadable", "{problem} This help text cannot be shown.",
     "{problem} Ce texte d’aide ne peut pas être affiché."},
    {MessageId::MindMaterialUnreadableOne, "MindMaterialUnreadableOne",
     "Skimtrak cannot read the Mind Imaging file {names} in the data folder {folder}. Mind Imaging does not start.",
     "Skimtrak ne peut pas lire le fichier {names} de l’imagerie mentale dans le dossier de données {folder}. "
     "L’imagerie mentale ne démarre pas."},
    {MessageId::MindMaterialUnreadable, "MindMaterialUnreadable",
     "Skimtrak cannot read the Mind Imaging files {names} in the data folder {folder}. Mind Imaging does not start.",
     "Skimtrak ne peut pas lire les fichiers {names} de l’imagerie mentale dans le dossier de données {folder}. "
     "L’imagerie mentale ne démarre pas."},

    {MessageId::SettingsUnreadable, "SettingsUnreadable",
     "The settings file {file} cannot be read: {reason}. Skimtrak starts with its first-start settings; when it "
     "closes, it keeps that file as {keptAs} and saves the settings in a new {name}.",
     "Le fichier de réglages {file} ne peut pas être lu" NBSP ": {reason}. Skimtrak démarre avec ses réglages "
     "initiaux" NBSP "; à sa fermeture, il garde ce fichier sous le nom {keptAs} et enregistre les réglages dans un "
     "nouveau {name}."},
    {MessageId::SettingsDamaged, "SettingsDamaged",
     "The settings file {file} is damaged: {why}. {copy} Skimtrak goes on with the values it could read and "
     "first-start values for the rest.",
     "Le fichier de réglages {file} est endommagé" NBSP ": {why}. {copy} Skimtrak continue avec les valeurs qu’il "
     "a pu lire et les valeurs initiales pour le reste."},
    {MessageId::SettingsTooFewValues, "SettingsTooFewValues", "it holds {count} of its {total} values",
     "il ne contient que {count} de ses {total} valeurs"},
    {MessageId::SettingsValueNotANumber, "SettingsValueNotANumber", "{count} of its values is not a number",
     "{count} de ses valeurs n’est pas un nombre"},
    {MessageId::SettingsValuesNotNumbers, "SettingsValuesNotNumbers", "{count} of its values are not numbers",
     "{count} de ses valeurs ne sont pas des nombres"},
    {MessageId::SettingsCopyKept, "SettingsCopyKept", "A copy was kept as {copy}.",
     "Une copie a été gardée sous le nom {copy}."},
    {MessageId::SettingsCopyFailed, "SettingsCopyFailed", "(A copy could not be kept: {reason}.)",
     "(Aucune copie n’a pu être gardée" NBSP ": {reason}.)"},
    {MessageId::SaveFailed, "SaveFailed",
     "Skimtrak could not save the settings and scores: {reason}. The previous settings file was left as it was.",
     "Skimtrak n’a pas pu enregistrer les réglages et les scores" NBSP ": {reason}. L’ancien fichier de réglages "
     "est resté tel quel."},
    {MessageId::SaveNotDurable, "SaveNotDurable",
     "Skimtrak saved the settings and scores, but {reason}, so a power loss now could bring back the previous "
     "settings file.",
     "Skimtrak a enregistré les réglages et les scores, mais une coupure de courant maintenant pourrait ramener "
     "l’ancien fichier de réglages ({reason})."},
    {MessageId::SaveUnreadableNotMoved, "SaveUnreadableNotMoved",
     "Skimtrak could not save the settings and scores: the unreadable settings file {file} could not be moved to "
     "{keptAs} ({reason}), so it was left as it was.",
     "Skimtrak n’a pas pu enregistrer les réglages et les scores" NBSP ": le fichier de réglages illisible {file} "
     "n’a pas pu être renommé en {keptAs} ({reason}), il est donc resté tel quel."},
    {MessageId::SaveInterrupted, "SaveInterrupted", "Skimtrak could not save the settings and scores: {reason}.",
     "Skimtrak n’a pas pu enregistrer les réglages et les scores" NBSP ": {reason}."},

    {MessageId::UnexpectedError, "UnexpectedError", "Skimtrak met an unexpected error and carries on: {reason}",
     "Skimtrak a rencontré une erreur inattendue et continue" NBSP ": {reason}"},
    {MessageId::UnexpectedErrorNoReason, "UnexpectedErrorNoReason", "Skimtrak met an unexpected error and carries on.",
     "Skimtrak a rencontré une erreur inattendue et continue."},

    {MessageId::PrintNothingOnScreen, "PrintNothingOnScreen", "There is nothing on screen to print.",
     "Il n’y a rien à l’écran à imprimer."},
    {MessageId::PrintRefused, "PrintRefused", "The printer {printer} did not accept the page.",
     "L’imprimante {printer} n’a pas accepté la page."},
    {MessageId::PrintPdfFailed, "PrintPdfFailed", "No printer is set up, and the PDF file {file} could not be written.",
     "Aucune imprimante n’est configurée, et le fichier PDF {file} n’a pas pu être écrit."},
    {MessageId::PrintSavedAsPdf, "PrintSavedAsPdf",
     "No printer is set up, so the page was saved as the PDF file {file}.",
     "Aucune imprimante n’est configurée" NBSP "; la page a été enregistrée dans le fichier PDF {file}."},
    {MessageId::PrintFailed, "PrintFailed", "The Score Summary could not be printed.",
     "Le résumé des scores n’a pas pu être imprimé."},

    {MessageId::OptionsDamaged, "OptionsDamaged",
     "The training options file {file} is damaged, so Skimtrak starts with every training option off. A copy was "
     "kept as {copy}.",
     "Le fichier des options d’entraînement {file} est endommagé" NBSP "; Skimtrak démarre donc avec toutes les "
     "options d’entraînement désactivées. Une copie a été gardée sous le nom {copy}."},
    {MessageId::OptionsUnreadable, "OptionsUnreadable",
     "The training options file {file} cannot be read: {reason}. Skimtrak starts with every training option off.",
     "Le fichier des options d’entraînement {file} ne peut pas être lu" NBSP ": {reason}. Skimtrak démarre avec "
     "toutes les options d’entraînement désactivées."},
    {MessageId::OptionsCopyFailed, "OptionsCopyFailed",
     "The training options file {file} is damaged, so Skimtrak starts with every training option off. (A copy "
     "could not be kept: {reason}.)",
     "Le fichier des options d’entraînement {file} est endommagé" NBSP "; Skimtrak démarre donc avec toutes les "
     "options d’entraînement désactivées. (Aucune copie n’a pu être gardée" NBSP ": {reason}.)"},
    {MessageId::OptionsSaveFailed, "OptionsSaveFailed",
     "Skimtrak could not save the training options: {reason}. The settings and scores are not affected.",
     "Skimtrak n’a pas pu enregistrer les options d’entraînement" NBSP ": {reason}. Les réglages et les scores ne "
     "sont pas touchés."},

    {MessageId::CaptionTrainingOptions, "CaptionTrainingOptions", "Training options", "Options d’entraînement"},
    {MessageId::CaptionAnswerKeys, "CaptionAnswerKeys", "Answer keys", "Touches de réponse"},
    {MessageId::CaptionKeyHints, "CaptionKeyHints", "Key hints", "Repères des touches"},
    {MessageId::CaptionFlash, "CaptionFlash", "Flash", "Affichage éclair"},
    {MessageId::CaptionExposure, "CaptionExposure", "Exposure (ms)", "Exposition (ms)"},
    {MessageId::CaptionAdaptive, "CaptionAdaptive", "Adaptive", "Adaptative"},
    {MessageId::CaptionMask, "CaptionMask", "Mask", "Masque"},
    {MessageId::ExposureLine, "ExposureLine", "Exposure = {ms} ms", "Exposition = {ms}" NBSP "ms"},
    {MessageId::AboutAnswerKeys, "AboutAnswerKeys", "Answer with digits, letters or arrows instead of the mouse.",
     "Répondre au clavier (chiffres, lettres, flèches) plutôt qu’à la souris."},
    {MessageId::AboutKeyHints, "AboutKeyHints", "Show on each answer the key that chooses it.",
     "Afficher sur chaque réponse la touche qui la choisit."},
    {MessageId::AboutFlash, "AboutFlash", "Show the target only for the exposure, then blank it.",
     "Montrer la cible le temps de l’exposition, puis l’effacer."},
    {MessageId::AboutAdaptive, "AboutAdaptive", "Shorter after three right answers in a row, longer after a wrong one.",
     "Plus courte après trois bonnes réponses de suite, plus longue après une erreur."},
    {MessageId::AboutMask, "AboutMask", "After the flash, cover the target's place for 100 ms to wipe out its image.",
     "Après le flash, couvrir la place de la cible 100" NBSP "ms pour en effacer l’image."},

    {MessageId::TitleMainMenu, "TitleMainMenu", "Skimtrak", "Skimtrak"},
    {MessageId::TitleRecognitionSpan, "TitleRecognitionSpan", "Recognition Span", "Empan de reconnaissance"},
    {MessageId::TitleCharacterRecognition, "TitleCharacterRecognition", "Character Recognition",
     "Reconnaissance de caractères"},
    {MessageId::TitleWordRecognition, "TitleWordRecognition", "Word Recognition", "Reconnaissance de mots"},
    {MessageId::TitleMindImaging, "TitleMindImaging", "Mind Imaging", "Imagerie mentale"},
    {MessageId::TitleSentence, "TitleSentence", "Sentence", "Phrase"},
    {MessageId::TitleWhoBuys, "TitleWhoBuys", "Mind Imaging - Who is the buyer?",
     "Imagerie mentale - Qui est l’acheteur" NBSP "?"},
    {MessageId::TitleSetup, "TitleSetup", "Setup", "Réglages"},
    {MessageId::TitleScoreSummary, "TitleScoreSummary", "Score Summary", "Récapitulatif des scores"},
    {MessageId::TitleAboutSpeedReading, "TitleAboutSpeedReading", "About Speed Reading",
     "À propos de la lecture rapide"},

    {MessageId::HistoryUnavailable, "HistoryUnavailable",
     "Skimtrak cannot keep the history of your runs in {file}: {reason}. Training goes on without the history.",
     "Skimtrak ne peut pas tenir l’historique de vos parties dans {file}" NBSP ": {reason}. L’entraînement "
     "continue sans l’historique."},
    {MessageId::HistorySetAside, "HistorySetAside",
     "The history of your runs {file} was damaged. It was kept as {keptAs}, and a new history was started.",
     "L’historique de vos parties {file} était endommagé. Il a été conservé sous le nom {keptAs}, et un nouvel "
     "historique a été commencé."},
    {MessageId::HistoryNotWritten, "HistoryNotWritten",
     "This run could not be added to the history {file}: {reason}. The Score Summary keeps it as usual.",
     "Cette partie n’a pas pu être ajoutée à l’historique {file}" NBSP ": {reason}. Le résumé des scores la "
     "garde comme d’habitude."},
    {MessageId::HistoryExported, "HistoryExported",
     "The history was written to {file}, the answers of the runs to {answers}.",
     "L’historique a été écrit dans {file}, les réponses des parties dans {answers}."},
    {MessageId::HistoryExportFailed, "HistoryExportFailed", "The history could not be written to {file}: {reason}.",
     "L’historique n’a pas pu être écrit dans {file}" NBSP ": {reason}."},
    {MessageId::HistoryNotDeleted, "HistoryNotDeleted",
     "The runs of reader {reader} could not be deleted from the history {file}: {reason}. They are still there; "
     "try again later.",
     "Les parties du lecteur {reader} n’ont pas pu être effacées de l’historique {file}" NBSP ": {reason}. Elles y "
     "sont toujours" NBSP "; réessayez plus tard."},
    {MessageId::HistoryReasonDamaged, "HistoryReasonDamaged", "it is damaged (SQLite reports \"{detail}\")",
     "il est endommagé (SQLite signale «" NBSP "{detail}" NBSP "»)"},
    {MessageId::HistoryReasonNewer, "HistoryReasonNewer",
     "it was written by a newer version of Skimtrak (history version {version}; this one reads up to version "
     "{known})",
     "il a été écrit par une version plus récente de Skimtrak (historique en version {version}" NBSP "; celle-ci "
     "lit jusqu’à la version {known})"},
    {MessageId::HistoryReasonCompanionFolder, "HistoryReasonCompanionFolder",
     "{name}, the file SQLite keeps beside it, is a folder, not a file",
     "{name}, le fichier que SQLite tient à côté, est un dossier, pas un fichier"},
    {MessageId::HistoryReasonCompanionNotAFile, "HistoryReasonCompanionNotAFile",
     "{name}, the file SQLite keeps beside it, is a pipe, a device or a socket, not a file",
     "{name}, le fichier que SQLite tient à côté, est un tube, un périphérique ou un socket, pas un fichier"},
    {MessageId::HistoryReasonFolderReadOnly, "HistoryReasonFolderReadOnly",
     "the data folder {folder} is on a read-only disk",
     "le dossier de données {folder} est sur un disque en lecture seule"},
    {MessageId::HistoryReasonFolderNotWritable, "HistoryReasonFolderNotWritable",
     "you may not create files in the data folder {folder}",
     "vous n’avez pas le droit de créer des fichiers dans le dossier de données {folder}"},
    {MessageId::HistoryExportDamaged, "HistoryExportDamaged",
     "the history {file} is damaged (SQLite reports \"{detail}\"). The runs, reading tests and answers that could be "
     "read were "
     "written: {runs} runs, {tests} reading tests, {answers} answers.",
     "l’historique {file} est endommagé (SQLite signale «" NBSP "{detail}" NBSP
     "»). Les parties, tests de lecture et réponses lisibles ont "
     "été écrits" NBSP ": {runs} parties, {tests} tests de lecture, {answers} réponses."},

    {MessageId::ProgressButton, "ProgressButton", "Progress", "Progression"},
    {MessageId::ProgressTitle, "ProgressTitle", "Progress", "Progression"},
    {MessageId::ProgressNoRuns, "ProgressNoRuns",
     "No run of reader {reader} has been recorded yet. Each exercise run made with score recording on will "
     "appear here, with its date.",
     "Aucune partie du lecteur {reader} n’a encore été enregistrée. Chaque partie d’exercice faite avec "
     "l’enregistrement des scores apparaîtra ici, avec sa date."},
    {MessageId::ProgressVariants, "ProgressVariants", "Exercises of reader {reader}", "Exercices du lecteur {reader}"},
    {MessageId::ProgressShareAxis, "ProgressShareAxis", "Correct answers (%)", "Réponses justes (%)"},
    {MessageId::ProgressTimeAxis, "ProgressTimeAxis", "Average response time (s)", "Temps de réponse moyen (s)"},
    {MessageId::ProgressDateAxis, "ProgressDateAxis", "Date of the run", "Date de la partie"},
    {MessageId::ProgressRuns, "ProgressRuns", "Runs", "Parties"},
    {MessageId::ProgressRunningAverage, "ProgressRunningAverage", "Average of the last 5 runs",
     "Moyenne des 5 dernières parties"},
    {MessageId::ProgressLatestRuns, "ProgressLatestRuns", "The charts show the latest {shown} of {count} runs.",
     "Les graphiques montrent les {shown} dernières parties sur {count}."},
    {MessageId::ProgressPointTip, "ProgressPointTip", "{date}\nCorrect answers: {share}\nAverage time: {time} s",
     "{date}\nRéponses justes" NBSP ": {share}\nTemps moyen" NBSP ": {time} s"},
    {MessageId::ProgressExport, "ProgressExport", "Export…", "Exporter…"},
    {MessageId::ProgressExportTitle, "ProgressExportTitle", "Export the history of every reader",
     "Exporter l’historique de tous les lecteurs"},
    {MessageId::ProgressCsvFiles, "ProgressCsvFiles", "CSV files (*.csv)", "Fichiers CSV (*.csv)"},
    {MessageId::ProgressDelete, "ProgressDelete", "Delete this reader’s history", "Effacer l’historique de ce lecteur"},
    {MessageId::ProgressDeleteQuestion, "ProgressDeleteQuestion",
     "Delete every recorded run of reader {reader} from the history? The Score Summary does not change.",
     "Effacer de l’historique toutes les parties enregistrées du lecteur {reader}" NBSP "? Le résumé des scores "
     "ne change pas."},
    {MessageId::ProgressDeleteConfirm, "ProgressDeleteConfirm", "Delete", "Effacer"},
    {MessageId::ProgressCancel, "ProgressCancel", "Cancel", "Annuler"},
    {MessageId::ProgressClose, "ProgressClose", "Close", "Fermer"},
    {MessageId::ProgressPointTipMs, "ProgressPointTipMs", "Average time to the millisecond: {ms} ms",
     "Temps moyen à la milliseconde près" NBSP ": {ms} ms"},
    {MessageId::ProgressReadingTests, "ProgressReadingTests", "Reading tests", "Tests de lecture"},
    {MessageId::ProgressTogether, "ProgressTogether", "Exercises and reading tests together",
     "Exercices et tests de lecture ensemble"},
    {MessageId::ProgressSpeedAxis, "ProgressSpeedAxis", "Reading speed (words per minute)",
     "Vitesse de lecture (mots par minute)"},
    {MessageId::ProgressWpm, "ProgressWpm", "Words per minute", "Mots par minute"},
    {MessageId::ProgressEffectiveWpm, "ProgressEffectiveWpm", "Effective speed (wpm × share right)",
     "Vitesse effective (mots/min × part juste)"},
    {MessageId::ProgressReadingTip, "ProgressReadingTip",
     "{date}\n{title}\n{wpm} words per minute, questions right: {share}\nEffective speed: {effective} words per "
     "minute",
     "{date}\n{title}\n{wpm} mots par minute, réponses justes" NBSP ": {share}\nVitesse effective" NBSP
     ": {effective} mots par minute"},
    {MessageId::ProgressTogetherTitle, "ProgressTogetherTitle",
     "Correct answers of the exercises (%) and effective reading speed",
     "Réponses justes des exercices (%) et vitesse de lecture effective"},
    {MessageId::ProgressVariantsLeftOut, "ProgressVariantsLeftOut",
     "The chart shows the {shown} exercises trained most; the list on the left has all of them.",
     "Le graphique montre les {shown} exercices les plus pratiqués" NBSP "; la liste de gauche les a tous."},
    {MessageId::ProgressTimeOfDayAxis, "ProgressTimeOfDayAxis", "Time on {date}", "Heure, le {date}"},

    {MessageId::ReadingTestButton, "ReadingTestButton", "Reading test", "Test de lecture"},
    {MessageId::ReadingTestTitle, "ReadingTestTitle", "Reading test of reader {reader}",
     "Test de lecture du lecteur {reader}"},
    {MessageId::ReadingChooseHeading, "ReadingChooseHeading", "Choose a text", "Choisissez un texte"},
    {MessageId::ReadingChooseHint, "ReadingChooseHint",
     "Press {start} and read the text at your usual pace, for its meaning, as you would read for yourself. Press "
     "{done} at its end, then answer its questions without the text. Skimtrak selects the next text you have not "
     "read yet, or the one you read longest ago.",
     "Appuyez sur {start} et lisez le texte à votre rythme habituel, pour le comprendre, comme vous liriez pour "
     "vous-même. Appuyez sur {done} à la fin, puis répondez aux questions sans le texte. Skimtrak sélectionne le "
     "prochain texte que vous n’avez pas encore lu, ou celui que vous avez lu il y a le plus longtemps."},
    {MessageId::ReadingTextsList, "ReadingTextsList", "Reading texts", "Textes de lecture"},
    {MessageId::ReadingTextItem, "ReadingTextItem", "{title}\n{words} words, {when}",
     "{title}\n{words}" NBSP "mots, {when}"},
    {MessageId::ReadingNotReadYet, "ReadingNotReadYet", "not read yet", "pas encore lu"},
    {MessageId::ReadingReadOn, "ReadingReadOn", "read on {date}", "lu le {date}"},
    {MessageId::ReadingNoTexts, "ReadingNoTexts",
     "There is no reading text to offer: the data folder {folder} holds no usable file named {pattern}. The "
     "Technical Support help text describes the format of these files.",
     "Aucun texte de lecture n’est disponible" NBSP ": le dossier de données {folder} ne contient aucun fichier "
     "utilisable nommé {pattern}. Le texte d’aide Assistance technique décrit le format de ces fichiers."},
    {MessageId::ReadingStart, "ReadingStart", "Start", "Commencer"},
    {MessageId::ReadingDone, "ReadingDone", "Done", "J’ai fini"},
    {MessageId::ReadingScrollHint, "ReadingScrollHint",
     "Scroll with the mouse wheel, the arrow keys, Page Up and Page Down or the space bar. Press {done} when you "
     "reach the end.",
     "Faites défiler le texte avec la molette, les flèches, Page précédente et Page suivante ou la barre d’espace. "
     "Appuyez sur {done} quand vous arrivez à la fin."},
    {MessageId::ReadingQuestionsHeading, "ReadingQuestionsHeading", "Questions: {title}", "Questions" NBSP ": {title}"},
    {MessageId::ReadingQuestionsHint, "ReadingQuestionsHint",
     "Answer every question from what you read; the text stays hidden. Keyboard: Tab goes to the next question, "
     "the arrow keys move within a question, and the keys 1 to {last} choose an option.",
     "Répondez à chaque question d’après ce que vous avez lu" NBSP "; le texte reste caché. Au clavier" NBSP
     ": Tab passe à la question suivante, les flèches se déplacent dans une question, et les touches 1 à {last} "
     "choisissent une réponse."},
    {MessageId::ReadingAnswered, "ReadingAnswered", "Questions answered: {answered} of {questions}",
     "Réponses données" NBSP ": {answered} sur {questions}"},
    {MessageId::ReadingFinish, "ReadingFinish", "Finish", "Terminer"},
    {MessageId::ReadingResultHeading, "ReadingResultHeading", "Your result: {title}",
     "Votre résultat" NBSP ": {title}"},
    {MessageId::ReadingTimeLine, "ReadingTimeLine", "Reading time: {time} for {words} words",
     "Temps de lecture" NBSP ": {time} pour {words}" NBSP "mots"},
    {MessageId::ReadingMinutesSeconds, "ReadingMinutesSeconds", "{minutes} min {seconds} s",
     "{minutes}" NBSP "min" NBSP "{seconds}" NBSP "s"},
    {MessageId::ReadingSeconds, "ReadingSeconds", "{seconds} s", "{seconds}" NBSP "s"},
    {MessageId::ReadingWpmLine, "ReadingWpmLine", "Words per minute: {wpm}", "Mots par minute" NBSP ": {wpm}"},
    {MessageId::ReadingShareLine, "ReadingShareLine", "Right answers: {correct} of {questions} ({percent}%)",
     "Bonnes réponses" NBSP ": {correct} sur {questions} ({percent}" NBSP "%)"},
    {MessageId::ReadingEffectiveLine, "ReadingEffectiveLine", "Effective words per minute: {effective}",
     "Mots par minute effectifs" NBSP ": {effective}"},
    {MessageId::ReadingEffectiveNote, "ReadingEffectiveNote",
     "Effective words per minute are the words per minute multiplied by the share of right answers: a speed that "
     "counts only what you understood.",
     "Les mots par minute effectifs sont les mots par minute multipliés par la part de bonnes réponses" NBSP
     ": une vitesse qui ne compte que ce que vous avez compris."},
    {MessageId::ReadingAgainstLast, "ReadingAgainstLast",
     "Against your last test {language}: {wpm} words per minute, {effective} effective",
     "Par rapport à votre dernier test {language}" NBSP ": {wpm} mots par minute, {effective} effectifs"},
    {MessageId::ReadingAgainstAverage, "ReadingAgainstAverage",
     "Against the average of your {count} earlier tests {language}: {wpm} words per minute, {effective} effective",
     "Par rapport à la moyenne de vos {count} tests précédents {language}" NBSP
     ": {wpm} mots par minute, {effective} effectifs"},
    {MessageId::ReadingFirstTest, "ReadingFirstTest",
     "This is your first reading test {language}; your next tests will be compared with it.",
     "C’est votre premier test de lecture {language}" NBSP "; vos prochains tests lui seront comparés."},
    {MessageId::ReadingInEnglish, "ReadingInEnglish", "in English", "en anglais"},
    {MessageId::ReadingInFrench, "ReadingInFrench", "in French", "en français"},
    {MessageId::ReadingRecorded, "ReadingRecorded", "The test was recorded in the history of reader {reader}.",
     "Le test a été enregistré dans l’historique du lecteur {reader}."},
    {MessageId::ReadingNotRecordedOff, "ReadingNotRecordedOff",
     "The test was not recorded, because score recording is off: switch {score} on in {setup} to keep your tests.",
     "Le test n’a pas été enregistré, car l’enregistrement des scores est désactivé" NBSP ": activez {score} dans "
     "{setup} pour garder vos tests."},
    {MessageId::ReadingNotRecordedFailed, "ReadingNotRecordedFailed",
     "The test was not recorded: the history {file} cannot be written.",
     "Le test n’a pas été enregistré" NBSP ": l’historique {file} ne peut pas être écrit."},
    {MessageId::ReadingClose, "ReadingClose", "Close", "Fermer"},
    {MessageId::ReadingTestNotWritten, "ReadingTestNotWritten",
     "This reading test could not be added to the history {file}: {reason}. Training goes on.",
     "Ce test de lecture n’a pas pu être ajouté à l’historique {file}" NBSP ": {reason}. L’entraînement continue."},
    {MessageId::ReadingTextUnusable, "ReadingTextUnusable",
     "The reading text \"{name}\" in the data folder {folder} cannot be used. {fault} The other reading texts can "
     "still be used.",
     "Le texte de lecture «" NBSP "{name}" NBSP "» du dossier de données {folder} ne peut pas être utilisé. {fault} "
     "Les autres textes de lecture restent utilisables."},
    {MessageId::ReadingTextUnreadable, "ReadingTextUnreadable", "{problem} The other reading texts can still be used.",
     "{problem} Les autres textes de lecture restent utilisables."},
    {MessageId::ReadingFaultNotUtf8, "ReadingFaultNotUtf8",
     "Line {line}: the file is not UTF-8 text (this line holds its first byte that is not UTF-8); save it as UTF-8 "
     "with a text editor.",
     "Ligne {line}" NBSP ": le fichier n’est pas du texte UTF-8 (cette ligne contient son premier octet qui n’est "
     "pas de l’UTF-8)" NBSP "; enregistrez-le en UTF-8 avec un éditeur de texte."},
    {MessageId::ReadingFaultTooLarge, "ReadingFaultTooLarge",
     "The file is larger than {limit} KB, far more than a reading text of a few pages.",
     "Le fichier dépasse {limit}" NBSP "Ko, bien plus qu’un texte de lecture de quelques pages."},
    {MessageId::ReadingFaultNoTitle, "ReadingFaultNoTitle",
     "Line {line}: the title is missing; the first line of the file is the title of the text.",
     "Ligne {line}" NBSP ": le titre manque" NBSP "; la première ligne du fichier est le titre du texte."},
    {MessageId::ReadingFaultEmptyText, "ReadingFaultEmptyText",
     "Line {line}: there is no text between the title and the first question.",
     "Ligne {line}" NBSP ": il n’y a pas de texte entre le titre et la première question."},
    {MessageId::ReadingFaultOptionBeforeQuestion, "ReadingFaultOptionBeforeQuestion",
     "Line {line}: an option (a line beginning with \"- \" or \"+ \") comes before the first question (a line "
     "beginning with \"? \").",
     "Ligne {line}" NBSP ": une réponse proposée (une ligne qui commence par un tiret ou un signe plus suivi d’une "
     "espace) précède la première question (une ligne qui commence par un point d’interrogation suivi d’une "
     "espace)."},
    {MessageId::ReadingFaultStrayLine, "ReadingFaultStrayLine",
     "Line {line}: after the first question, each line is a question (\"? \"), an option (\"- \" or \"+ \") or "
     "empty.",
     "Ligne {line}" NBSP ": après la première question, chaque ligne est une question (point d’interrogation et "
     "espace), une réponse proposée (tiret ou signe plus, et espace) ou une ligne vide."},
    {MessageId::ReadingFaultEmptyQuestion, "ReadingFaultEmptyQuestion", "Line {line}: the question has no text.",
     "Ligne {line}" NBSP ": la question n’a pas de texte."},
    {MessageId::ReadingFaultEmptyOption, "ReadingFaultEmptyOption", "Line {line}: the option has no text.",
     "Ligne {line}" NBSP ": la réponse proposée n’a pas de texte."},
    {MessageId::ReadingFaultTooFewOptions, "ReadingFaultTooFewOptions",
     "Line {line}: the question has fewer than 2 options.",
     "Ligne {line}" NBSP ": la question a moins de 2" NBSP "réponses proposées."},
    {MessageId::ReadingFaultNoRightOption, "ReadingFaultNoRightOption",
     "Line {line}: the question has no right option; begin the line of the right option with \"+ \".",
     "Ligne {line}" NBSP ": la question n’a pas de bonne réponse" NBSP "; commencez la ligne de la bonne réponse "
     "par un signe plus suivi d’une espace."},
    {MessageId::ReadingFaultTwoRightOptions, "ReadingFaultTwoRightOptions",
     "Line {line}: a second right option; each question has exactly one line beginning with \"+ \".",
     "Ligne {line}" NBSP ": une deuxième bonne réponse" NBSP "; chaque question en a exactement une, dont la ligne "
     "commence par un signe plus."},
    {MessageId::ReadingFaultNoQuestions, "ReadingFaultNoQuestions",
     "Line {line}: the file ends without a question; after the text, each question begins with \"? \".",
     "Ligne {line}" NBSP ": le fichier se termine sans question" NBSP "; après le texte, chaque question commence "
     "par un point d’interrogation suivi d’une espace."},
};

#undef NBSP

// Runs at compile time through the static_assert below. It fails when the table has more or fewer
// rows than kMessageCount, or when any row's id differs from its position. One example is a row
// appended at the end while its enumerator was inserted in the middle of the enum.
constexpr bool everyIdInItsPlace() {
  if (std::size(kMessages) != static_cast<std::size_t>(kMessageCount)) return false;
  // Row i must carry the id whose value is i; a single misplaced row would make entry() hand out
  // another message's text for that id.
  for (int i = 0; i < kMessageCount; ++i)
    if (kMessages[i].id != static_cast<MessageId>(i)) return false;
  return true;
}
static_assert(everyIdInItsPlace(), "the message table lists every id once, in the order of the enum");

// Indexes the table by the id's value with no search, which is correct only because the
// static_assert above holds. The caller must pass one of the enum's ids, since the index is not
// range-checked here.
const MessageEntry& entry(MessageId id) { return kMessages[static_cast<std::size_t>(id)]; }

// Placeholder names take ASCII letters only: "{kib}" is a placeholder, while "{1}", "{a b}" or
// "{my_name}" stay as ordinary text in the output.
bool isPlaceholderChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of the placeholder "{name}" that starts at pos, or 0 when none does.
std::size_t placeholderAt(std::string_view text, std::size_t pos) {
  // Precondition: pos < text.size(). Both callers in this file call it only while their loop keeps
  // pos inside the text.
  if (text[pos] != '{') return 0;
  // end walks over the letters of the name and stops at the first non-letter or at the end of the
  // text.
  std::size_t end = pos + 1;
  while (end < text.size() && isPlaceholderChar(text[end])) ++end;
  // There are three ways to find no placeholder: no letters after the brace, as in "{}"; the text
  // ending before a closing brace, as in a trailing "{name"; or a character other than '}' after
  // the letters, as in "{a{b}". In the last case the caller moves on by one character and finds
  // "{b}" two positions later.
  if (end == pos + 1 || end >= text.size() || text[end] != '}') return 0;
  // The length counts both braces. For "cannot create {file}: …" with pos at the brace, end stops
  // on '}' at pos+5 after four letters, so the result is 6 and the name is the 4 characters from
  // pos+1.
  return end + 1 - pos;
}

}  // namespace

// The returned view points into a string literal of the table, so it stays valid for the whole run
// and needs no copy. Its placeholders are still in it as written.
std::string_view messageTemplate(MessageId id, MessageLanguage language) {
  const MessageEntry& e = entry(id);
  return language == MessageLanguage::French ? e.french : e.english;
}

// Gives the name spelled in the row itself, not one derived from the enum.
std::string_view messageName(MessageId id) { return entry(id).name; }

// Lists the distinct placeholder names of any text in the order they first appear, without braces.
// For "{first}; {second}" it gives first and then second. A name used twice is listed once, and
// "{}" or an unclosed brace adds nothing.
std::vector<std::string> messagePlaceholders(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const std::size_t length = placeholderAt(text, pos);
    if (length == 0) continue;
    // length - 2 drops the two braces and leaves only the letters.
    std::string name(text.substr(pos + 1, length - 2));
    // The linear search keeps the first-seen order; the templates in the table hold only a handful
    // of names each.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    // Jumps to the closing brace, and the loop's ++pos then lands just after it, so the letters of
    // a name are never examined as the start of another placeholder.
    pos += length - 1;
  }
  return names;
}

// Builds the finished text in one pass over the template. At each position it copies either a
// whole argument value, when a placeholder starts there and an argument with that name exists, or
// one character of the template. A placeholder with no matching argument is copied character by
// character, so it shows up in the output as "{name}". Arguments whose names the template does not
// use are ignored.
std::string fillMessage(MessageId id, MessageLanguage language, const std::vector<MessageArg>& args) {
  const std::string_view text = messageTemplate(id, language);
  std::string filled;
  // This is only a capacity hint, the template's length plus room for argument values; the string
  // still grows when the values are longer.
  filled.reserve(text.size() + 64);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = placeholderAt(text, pos);
    const MessageArg* arg = nullptr;
    // Only a well-formed placeholder is looked up; anything else falls through to the
    // single-character copy below.
    if (length > 0) {
      const std::string_view name = text.substr(pos + 1, length - 2);
      // There is no break, so when two arguments share a name the last one in the list wins: with
      // {{"file","a"},{"file","b"}}, "{file}" becomes b.
      for (const MessageArg& a : args)
        if (a.name == name) arg = &a;
    }
    if (arg) {
      // Values go in as they are: a file name holding braces is not read as a placeholder.
      filled += arg->value;
      // Skips the whole placeholder, braces included, so the scan resumes in the template just
      // after it.
      pos += length;
    } else {
      // This branch covers ordinary characters, lone braces and unmatched placeholders alike.
      // Multi-byte UTF-8 sequences such as the no-break space pass through byte by byte and stay
      // intact, since none of their bytes equals '{'.
      filled += text[pos];
      ++pos;
    }
  }
  return filled;
}

// Tells whether a count takes the singular form of a word in the given language. French treats
// both 0 and 1 as singular and English only 1, so for 0 English reads "0 lines" while French reads
// "0 ligne". Any negative count takes the plural in both languages. The table holds both forms in
// paired ids such as WordListShortOneLine and WordListShort.
bool takesSingular(MessageLanguage language, long long count) {
  return language == MessageLanguage::French ? count == 0 || count == 1 : count == 1;
}

// Joins names into one phrase, each quoted by the QuotedName template. Zero names give an empty
// string and one name gives just that name quoted. From two names on, the last is attached by
// ListLastItem with no comma before it: ["a","b","c"] gives "a", "b" and "c" in English, and « a
// », « b » et « c » in French with no-break spaces inside the guillemets.
std::string quotedNameList(const std::vector<std::string>& names, MessageLanguage language) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Quoting goes through the table so that each language uses its own marks, double quotes in
    // English and guillemets in French.
    const std::string quoted = fillMessage(MessageId::QuotedName, language, {{"name", names[i]}});
    // Middle names get a plain comma and space in both languages. Only the final join uses the
    // template, so "and" or "et" appears once, before the last name.
    if (i == 0)
      list = quoted;
    else if (i + 1 == names.size())
      list = fillMessage(MessageId::ListLastItem, language, {{"list", list}, {"last", quoted}});
    else
      list += ", " + quoted;
  }
  return list;
}

// Formats a number with a fixed count of decimals and the language's separators. English groups
// thousands with commas and uses a point; French groups them with a narrow no-break space (U+202F)
// and uses a comma. For 1234567.891 with 2 decimals, to_chars gives "1234567.89", and the result
// is "1,234,567.89" in English or 1 234 567,89 in French. With decimals 0 the result has no
// decimal mark.
std::string localNumber(double value, int decimals, MessageLanguage language) {
  const bool french = language == MessageLanguage::French;
  std::array<char, 64> buffer{};
  // Formats the magnitude only, so the grouping never meets a minus sign; the sign is added back
  // at the end. Rounding to the requested number of decimals happens in this call.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value), std::chars_format::fixed, decimals);
  // The length comes from result.ptr, the end of the written characters, not from a terminator in
  // the zeroed buffer.
  const std::string digits(buffer.data(), result.ptr);
  // With decimals 0 there is no point and find returns npos. min clamps that to the length, so the
  // whole string counts as the whole part and the fraction branch below is skipped.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  // Thousands from the right of the whole part.
  std::string shown;
  for (std::size_t i = 0; i < point; ++i) {
    // A separator goes before digit i when the count of digits from i up to the point is a
    // multiple of three. With point 7 that happens at i = 1 (6 digits left) and i = 4 (3 digits
    // left), and never before the first digit.
    if (i > 0 && (point - i) % 3 == 0) shown += french ? "\u202F" : ",";
    shown += digits[i];
  }
  // The fraction digits are copied as they are after the language's decimal mark and are never
  // grouped.
  if (point < digits.size()) {
    shown += french ? ',' : '.';
    shown.append(digits, point + 1);
  }
  // A value that rounds to zero shows no minus sign.
  if (value < 0 && shown.find_first_not_of("0,.") != std::string::npos) shown.insert(shown.begin(), '-');
  // For example, -0.001 with 2 decimals comes back as "0.00" with no sign, while -1234.5 comes
  // back as "-1,234.50".
  return shown;
}

// Shows a share given as a fraction, where 1.0 is 100 percent, with two decimals through
// localNumber. For 0.4567, English gives "45.67%" and French gives 45,67 % with a no-break space
// before the sign. Shares above 1 or below 0 are shown as they are, without clamping.
std::string localPercent(double share, MessageLanguage language) {
  const std::string number = localNumber(share * 100, 2, language);
  // French sets a no-break space before the sign.
  return number + (language == MessageLanguage::French ? "\u00A0%" : "%");
}

// Turns an errno value into a short reason text that can serve as the value of another message's
// placeholder. The known codes map to table texts in the requested language, and EACCES and EPERM
// both read as permission denied.
std::string systemErrorText(int error, MessageLanguage language) {
  switch (error) {
    case EACCES:
    case EPERM:
      return fillMessage(MessageId::SystemPermissionDenied, language);
    case ENOSPC:
      return fillMessage(MessageId::SystemDiskFull, language);
    case EDQUOT:
      return fillMessage(MessageId::SystemQuotaExceeded, language);
    case EROFS:
      return fillMessage(MessageId::SystemReadOnly, language);
    case ENOENT:
      return fillMessage(MessageId::SystemNoSuchFile, language);
    case EISDIR:
      return fillMessage(MessageId::SystemIsAFolder, language);
    case ENOTDIR:
      return fillMessage(MessageId::SystemNotAFolder, language);
    case EFBIG:
      return fillMessage(MessageId::SystemFileTooLarge, language);
    case EPIPE:
      return fillMessage(MessageId::SystemReaderGone, language);
    // The language argument plays no part on this path. strerror's text is copied into the
    // returned std::string as soon as it is returned.
    default:
      // A cause the program cannot name itself: the system's words (in the desktop's language).
      return std::strerror(error);
  }
}

}  // namespace sk
