// SeamCheck: a seam is a reader that a higher library fills at start-up so that a lower one can
// call it. Reading one that was never filled is a wiring fault: development builds report it
// loudly (once per seam, as an error naming it); release builds answer the seam's neutral value.
#pragma once

#include <string_view>

namespace SeamCheck {

void Unfilled(std::string_view seam);

// How many distinct unfilled seams have been reported (tests of the wiring read it).
int ReportedCount();
// Forgets what was reported, so that a test can watch a seam from a clean start.
void _ResetReported();

}  // namespace SeamCheck
