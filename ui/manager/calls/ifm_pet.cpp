/*
 * Forwards the pet's health, name, modes and effects to the shared writers; all but the health are
 * skipped when the data store or the record is missing.
 */
#include "ui/manager/calls/ifm_pet.h"

#include <string>

#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/data/character_writers.h"
#include "ui/manager/data/store_access.h"

void IFM_SetPetHealth(int percent) { IFM_SetProgressValue(percent); }

void IFM_SetPetState(const std::uint8_t* record, int combatMode, int movementMode)
{
    InterfaceDataStore* pkStore = CurrentDataStore();
    if (!pkStore || !record)
        return;
    // Copied into a string so the writer gets a terminated C string.
    const std::string kName(RecordText(record, kPetNameOffset, kPetNameSize));
    WritePetWindow(*pkStore, kName.c_str(), combatMode, movementMode);
}

void IFM_SetPetEffects(const std::uint8_t* records)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore(); pkStore && records)
        WritePetEffects(*pkStore, records);
}
