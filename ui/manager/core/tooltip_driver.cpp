/*
 * Holds the one tooltip driver, whose calls stay null until it is set.
 */
#include "ui/manager/core/tooltip_driver.h"

namespace {

TooltipDriver g_kTooltipDriver;

}  // namespace

void SetTooltipDriver(const TooltipDriver& driver) { g_kTooltipDriver = driver; }

const TooltipDriver& GetTooltipDriver() { return g_kTooltipDriver; }
