#include "ui/manager/calls/ifm_list_mode.h"

void IFM_SetListMode(int, int)
{
    // provisional: the full version switches the list window to the mode with the value
}
