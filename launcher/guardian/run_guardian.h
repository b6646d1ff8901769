// The guardian's program start, shared by modset-guardian and by Modset itself: where the helper
// program is not installed, Modset starts its own file as the guardian (argv[0] modset-guardian).
#pragma once

namespace modset {

// Whether the program was started as the guardian (its argv[0] names the guardian).
bool startedAsGuardian(const char* argv0);

// Runs the guardian with its arguments:
//   modset-guardian x11 <display>     the layout of that X display
//   modset-guardian mutter            GNOME's monitor configuration on the session bus
// with the socket to Modset at descriptor 3. Returns the exit status.
int runGuardian(int argc, char** argv);

}  // namespace modset
