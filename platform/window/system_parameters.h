#pragma once

#include "platform/window/window_types.h"

// The system settings a full-screen game switches off while it runs. The
// screen saver is the display's; mouse trails, filter keys and sticky keys do
// not exist here and are kept in-process, so that reading back what was
// written still holds.

constexpr UINT SPI_GETFILTERKEYS = 0x0032;
constexpr UINT SPI_SETFILTERKEYS = 0x0033;
constexpr UINT SPI_GETSTICKYKEYS = 0x003A;
constexpr UINT SPI_SETSTICKYKEYS = 0x003B;
constexpr UINT SPI_GETSCREENSAVEACTIVE = 0x0010;
constexpr UINT SPI_SETSCREENSAVEACTIVE = 0x0011;
constexpr UINT SPI_GETMOUSETRAILS = 0x005E;
constexpr UINT SPI_SETMOUSETRAILS = 0x005D;

struct FILTERKEYS {
    UINT cbSize = sizeof(FILTERKEYS);
    DWORD dwFlags = 0;
    DWORD iWaitMSec = 0;
    DWORD iDelayMSec = 0;
    DWORD iRepeatMSec = 0;
    DWORD iBounceMSec = 0;
};

struct STICKYKEYS {
    UINT cbSize = sizeof(STICKYKEYS);
    DWORD dwFlags = 0;
};

// Reads or writes one setting. GET: the value goes to *param (UINT or BOOL
// for the trails and the screen saver, the record otherwise). SET: the trails
// and the screen-saver flag come in uiParam, the records through param. False
// for an unknown action or a missing record.
bool SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);
