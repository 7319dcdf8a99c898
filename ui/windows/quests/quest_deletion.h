#pragma once

// Asks whether to delete the quest chosen in the journal, naming its title
// ("Bad Quest Slot" without one); the answer carries the quest's number.
// Nothing without a chosen quest.
void AskDeleteQuest();
