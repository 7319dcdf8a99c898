#pragma once

// The introduction windows of a world entry: housing, the expansions of the
// region and the installed content, each shown once per help topic.
void ShowIntroductionWindows();
