#pragma once

// When the client may rest: minimised, or inactive with the sleep option
// "background" (never with the option "never"), sleeps 10 ms and returns
// true so that the frame's render (and the shadow and reflection passes)
// are skipped; otherwise false.
bool ClientSleepIfIdle();
