# SPDX-License-Identifier: MIT
# Read by cpack for each generator: the tarball also holds its README, at the top beside usr/.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_SCRIPTS ${CPACK_CINEGARD_TARBALL_SCRIPT})
endif()
