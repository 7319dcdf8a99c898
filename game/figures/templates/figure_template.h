#pragma once

// The figure templates registered by number from the creature model table.

// Registers (and loads) the template of a model; 1 when it is usable, else 0.
int RegisterFigureTemplate(int iNumber, int iKind, const char* pcFolder, const char* pcName, bool bHardwareSkinned,
                           int iCatalogueRow, int iSkeletonArchive, int iPinKind);
