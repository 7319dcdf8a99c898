/*
 * Pairs each text's line number with the English wording to fall back on. The constants are passed
 * to UpdaterStrings::Get, which prefers a non-empty line of the loaded file. The number is
 * therefore a contract with the string files: changing one here makes the updater show a different
 * line of every existing file. Numbers must lie between 1 and UpdaterStrings::kLineCount, since
 * outside that range only the built-in text is used. They need not be consecutive.
 */
#pragma once

#include "updater/text/updater_strings.h"

// Every text the updater shows, by its line in the string file.
namespace updater::texts {

// Macros rather than constants, because the compiler joins only string literals that stand side by
// side, as the longer texts below require.
#define UPDATER_SUPPORT_PAGE "https://support.embervale.example/update"
#define UPDATER_OPTIONAL_PAGE "https://support.embervale.example/optional-content"

// inline gives all source files that include this header the same object, and the built-in pointer
// refers to a literal that lives as long as the program.
inline constexpr TextLine kFullCheck{2, "Do complete file-check (this may take a few minutes)."};
inline constexpr TextLine kOk{3, "OK"};
inline constexpr TextLine kCancel{4, "Cancel"};
inline constexpr TextLine kTitle{5, "Vantor Update"};
inline constexpr TextLine kPlay{7, "Play"};
inline constexpr TextLine kServerStatus{12, "Server Status"};
// A printf pattern for two ints, as in "Checking file 3 of 120". A line in the string file that
// replaces it must keep the same conversions in the same order, because the arguments do not
// follow the translation.
inline constexpr TextLine kCheckingFile{13, "Checking file %d of %d"};
inline constexpr TextLine kConnecting{14, "Connecting to update server..."};
inline constexpr TextLine kPleaseWait{15, "Please wait."};
inline constexpr TextLine kErrorCaption{17, "Error Message"};
inline constexpr TextLine kCannotComplete{19, "Cannot Complete Update"};
inline constexpr TextLine kNoInternet{21, "Cannot start Internet Services."};
inline constexpr TextLine kCannotConnect{24, "Cannot connect to update server."};
inline constexpr TextLine kCheckingClient{25, "Checking for new update client..."};
// Failures come in pairs here and below: one text for information that could not be fetched, the
// next for information that arrived but could not be read.
inline constexpr TextLine kNoPatcherInfo{26, "Cannot retrieve patch utility update information."};
inline constexpr TextLine kBadPatcherInfo{27, "Cannot parse patch utility update information."};
inline constexpr TextLine kPatcherNotUpdated{28, "Cannot update patch utility."};
// The line breaks here are real ones. In the string file the same text stands on a single line
// with each break written as a backslash and 'n', which Load converts.
inline constexpr TextLine kRestart{29,
    "The Vantor Update client has been updated.\nPlease close this message box to restart."};
inline constexpr TextLine kCheckingFiles{30, "Checking for updated files..."};
inline constexpr TextLine kNoProductInfo{31, "Cannot retrieve product update information."};
inline constexpr TextLine kBadPreManifest{32, "Cannot parse product pre-manifest information."};
inline constexpr TextLine kBadProductInfo{34, "Cannot parse product update information."};
inline constexpr TextLine kProductTooLarge{35,
    "This client cannot update your Embervale installation\nbecause a large number of key files are missing or "
    "corrupted.\n\nPlease re-install the game from your installation CD and try again."};
inline constexpr TextLine kProductIncomplete{37, "Could not complete product update."};
// Takes a double and a string three times in turn. With 1.5, "MB", 12.0, "MB", 300.0 and "KB/Sec"
// it reads "Total: 1.5 MB of 12.0 MB (300.0 KB/Sec)".
inline constexpr TextLine kTotal{38, "Total: %.1f %s of %.1f %s (%.1f %s)"};
inline constexpr TextLine kMegabytes{39, "MB"};
inline constexpr TextLine kKilobytes{40, "KB"};
inline constexpr TextLine kMegabytesPerSecond{41, "MB/Sec"};
inline constexpr TextLine kKilobytesPerSecond{42, "KB/Sec"};
// The conversion takes a C string, so a std::string has to be passed through c_str().
inline constexpr TextLine kGettingFile{43, "Getting updated file: %s"};
// The page address is joined to the text at compile time. A translated line carries its own copy
// of the address, so changing the macro does not change it there.
inline constexpr TextLine kTryAgain{44,
    "Please wait a while and try connecting again.\nIf you still cannot connect, check for more information "
    "here:\n\n " UPDATER_SUPPORT_PAGE};
inline constexpr TextLine kNoNotesManifest{45, "Cannot retrieve update notes manifest."};
inline constexpr TextLine kBadNotesManifest{46, "Cannot parse update notes manifest."};
inline constexpr TextLine kNotesManifestUnreadable{47, "Cannot open update notes manifest file."};
inline constexpr TextLine kNoNotes{48, "Cannot retrieve update notes."};
inline constexpr TextLine kPrepatchTitle{50, "New Pre-patch Content Available"};
inline constexpr TextLine kCheckingOptional{51, "Checking for optional content updates:"};
inline constexpr TextLine kNoOptionalInfo{52, "Cannot retrieve optional content update information."};
inline constexpr TextLine kBadOptionalPreManifest{53, "Cannot parse optional content pre-manifest information."};
inline constexpr TextLine kBadOptionalInfo{54, "Cannot parse optional content update information."};
// Even the longest texts must fit UpdaterStrings::kLineLength when translated; the file reader
// cuts off what goes beyond 1023 bytes, counted before the escapes are converted.
inline constexpr TextLine kOptionalTooLarge{55,
    "This client cannot update the optional content you have installed\nbecause a large number of key files are "
    "missing or corrupted.\n\nPlease re-install the optional content and try again.\n\nIf you have questions about "
    "optional content, please check the following website:\n" UPDATER_OPTIONAL_PAGE};
inline constexpr TextLine kOptionalIncomplete{56, "Could not complete option update."};
// Names the button by its label, kPlay, so the two have to be translated alike.
inline constexpr TextLine kPressPlay{57, "Press the Play button to play"};
// The 30 seconds are part of the wording and not a conversion. If the delay changes, this text and
// its translations have to change with it.
inline constexpr TextLine kPrepatchOffer{58,
    "If you want to avoid long download times on patch day, you can start pre-patching new content now.\n\nClick "
    "the Ok button below to start downloading files that are needed for the next live version.\n\n(Note: The patch "
    "client will start the pre-patch update automatically if this dialog is left open for 30 seconds.)"};
// Takes one int, the seconds left.
inline constexpr TextLine kCountdown{59, "Update will start automatically in %d seconds."};
inline constexpr TextLine kOptionalDownloads{60, "Optional Downloads"};
inline constexpr TextLine kStartUpdate{61, "Start Update"};
// Repeats the wording of kOptionalDownloads, which should stay the same in both.
inline constexpr TextLine kOptionalNotice{62,
    "This update client will now close and the Optional Downloads web page will\nopen in your web browser.\n\nWhen "
    "you're finished with the Optional Downloads, please restart the update\nclient to continue the game client "
    "update process."};
inline constexpr TextLine kPleaseNote{63, "Please note"};
// Quotes the labels kStartUpdate and kOptionalDownloads and speaks of a box below it, so the text
// depends on those labels and on the layout of the window.
inline constexpr TextLine kStartIntro{64,
    "Press the 'Start Update' button to start the game client update process.\n\nPress the 'Optional Downloads' "
    "button if you'd like to see optional downloads.\n\nIf you are having issues with your game client files, "
    "check the box below before starting the game client update process.\n"};
// Texts of this port's safety checks.
inline constexpr TextLine kUnsignedProgram{65, "The downloaded program file %s does not carry a valid signature."};
// The conversion takes the path as a C string.
inline constexpr TextLine kPathOutside{66, "The update server named a path outside the installation: %s"};
inline constexpr TextLine kLoginNotStarted{67, "Cannot start the login program."};

}  // namespace updater::texts
