/*
 * Keeps one selection, made on first use, that all callers share and may change through the
 * reference.
 */
#include "ui/windows/dispatch/described_selection.h"

DescribedSelection& CurrentDescribedSelection() {
    static DescribedSelection selection;
    return selection;
}
