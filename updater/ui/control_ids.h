/*
 * Unscoped enumerators convert to int by themselves, so they can be passed where a plain number is
 * expected.
 */
#pragma once

// Dialog and control numbers of the updater's windows.
namespace updater {

enum DialogId : int {
  kMainDialog = 112,
  kPrepatchMainDialog = 101,
  kStartDialog = 113,
  kUnsupportedDialog = 105,
  kPrepatchOfferDialog = 106,
};

enum ControlId : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdOverallProgress = 1001,
  kIdFileProgress = 1002,
  kIdStatusUpper = 1006,
  kIdStatusLower = 1007,
  // Shares 1007 with kIdStatusLower: the number alone does not tell the two apart, and one switch
  // cannot have a case for both.
  kIdFullCheckBox = 1007,
  kIdVersion = 1008,
  kIdNotes = 1010,
  kIdDialogText = 1014,
  kIdPlay = 1020,
  kIdUpperFrame = 1021,
  kIdLowerFrame = 1022,
  kIdStartUpdate = 1023,
  kIdOptionalDownloads = 1024,
  kIdStartCancel = 1025,
  kIdUnsupportedLink = 1028,
};

}  // namespace updater
