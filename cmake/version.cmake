# SPDX-License-Identifier: MIT
# Turns PROJECT_VERSION and CINEGARD_RELEASE_DATE (YYYY-MM-DD) into what the programs and the
# documents need: a header for the C++ code and the Windows resources, the date as a Debian
# changelog writes it, and as seconds for the tools that date their output (scdoc).
if(NOT CINEGARD_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "CINEGARD_RELEASE_DATE '${CINEGARD_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
execute_process(COMMAND date -u -d "${CINEGARD_RELEASE_DATE} 00:00:00" +%s
                OUTPUT_VARIABLE CINEGARD_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_status)
execute_process(COMMAND date -u -R -d "${CINEGARD_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE CINEGARD_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT date_status EQUAL 0 OR NOT CINEGARD_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "cannot read the date ${CINEGARD_RELEASE_DATE} with date(1)")
endif()
# Windows version records have four numbers.
set(CINEGARD_VERSION_RC "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(CINEGARD_VERSION_RC_TEXT "${PROJECT_VERSION}.0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/cinegard_version.h
               @ONLY)
# Targets that print or record the version link to this.
add_library(cinegard_version INTERFACE)
target_include_directories(cinegard_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
# The same for the Windows installer (packaging/windows/cinegard.nsi); scripts/build-windows also
# dates the files it packs with the release date from there.
if(WIN32)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/version.nsh.in
                 ${CMAKE_BINARY_DIR}/generated/cinegard_version.nsh @ONLY)
endif()
