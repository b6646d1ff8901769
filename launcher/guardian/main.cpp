// modset-guardian: started by Modset before a size switch, with a socket to it at descriptor 3.
// It keeps the layout and puts it back if Modset dies while its program runs (run_guardian.h).
#include "run_guardian.h"

int main(int argc, char** argv) {
  return modset::runGuardian(argc, argv);
}
