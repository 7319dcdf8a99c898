#pragma once

// A water texture's scroll after dt seconds at the speed (thousandths of the
// texture per second), kept within 0 to 1 whatever the step.
float AdvanceScroll(float fOffset, float fDeltaSeconds, float fSpeed);
