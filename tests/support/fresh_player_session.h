#pragma once

// Puts the whole player session back as a new run has it: a world's end, and
// the view choices that a world's end keeps cleared as well, so that no
// test sees what an earlier one left.
void FreshPlayerSession();
