// Ctrl+C and a polite kill (SIGINT, SIGTERM). The first asks the run to end after its frame, with
// the dump written, even when it comes before the run has started; a second one ends a run that
// no longer answers at once, as if no handler were there. Blocking calls are interrupted rather
// than restarted, so the first signal is seen.
#pragma once

namespace app {

void InstallStopSignals();

}  // namespace app
