# Where an install puts the game and its data, and what the game is told of it: the data
# folder relative to the executable's folder (so a moved prefix still works) and the
# compiled-in install path. Included before the targets are made.
include(GNUInstallDirs)

set(ARDISLE_INSTALL_BINDIR "games" CACHE STRING
  "Folder under the install prefix for the game (Debian puts games in games/, others use ${CMAKE_INSTALL_BINDIR})")
set(ARDISLE_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/ardisle" CACHE STRING
  "Folder under the install prefix for the game's asset tree")
option(ARDISLE_INSTALL_SCRIPT_RUNNER "Install ardisle-script, the headless script runner, beside the game" OFF)

foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${ARDISLE_INSTALL_${dir}}")
    set(ARDISLE_FULL_${dir} "${ARDISLE_INSTALL_${dir}}")
  else()
    set(ARDISLE_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${ARDISLE_INSTALL_${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH ARDISLE_RELATIVE_DATA_DIR "${ARDISLE_FULL_BINDIR}" "${ARDISLE_FULL_DATADIR}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.h.in ${CMAKE_BINARY_DIR}/generated/app/InstallLayout.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
