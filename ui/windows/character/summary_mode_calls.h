#pragma once

// Hands the summary window's display mode to the interface's flat calls.
void ConnectSummaryModeCalls();
