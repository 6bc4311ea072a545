# Install rules: the game, its asset tree, the desktop's launcher, icons and metainfo, the
# man page, the licence and the changelog; then the Debian package over them.
set(ARDISLE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ARDISLE_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ARDISLE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ardisle)
set(ARDISLE_PACKAGE_MAINTAINER "The Ardisle developers <maintainers@users.noreply.c-seed-dd9f7cdd.example>"
  CACHE STRING "Who answers for the package (the changelog's and the Debian package's maintainer): name <address>")

# The release date as the metainfo writes it (2026-12-20) and as a Debian changelog does
# (Sun, 20 Dec 2026 00:00:00 +0000), with its weekday by Zeller's congruence.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ARDISLE_DATE_OK "${ARDISLE_RELEASE_DATE}")
if(NOT ARDISLE_DATE_OK)
  message(FATAL_ERROR "ARDISLE_RELEASE_DATE must be YYYY-MM-DD, not ${ARDISLE_RELEASE_DATE}")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2} + 0")
math(EXPR day "${CMAKE_MATCH_3} + 0")
if(month LESS 3)
  math(EXPR zmonth "${month} + 12")
  math(EXPR zyear "${year} - 1")
else()
  set(zmonth ${month})
  set(zyear ${year})
endif()
math(EXPR weekday "(${day} + (13 * (${zmonth} + 1)) / 5 + ${zyear} + ${zyear} / 4 - ${zyear} / 100 + ${zyear} / 400) % 7")
set(weekday_names Sat Sun Mon Tue Wed Thu Fri)
list(GET weekday_names ${weekday} weekday_name)
math(EXPR month_index "${month} - 1")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${month_index} month_name)
set(ARDISLE_RELEASE_DATE_RFC2822 "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000")

configure_file(${ARDISLE_PACKAGING_DIR}/ardisle.metainfo.xml.in ${ARDISLE_GENERATED_DIR}/ardisle.metainfo.xml @ONLY)
configure_file(${ARDISLE_PACKAGING_DIR}/ardisle.6.in ${ARDISLE_GENERATED_DIR}/ardisle.6 @ONLY)
configure_file(${ARDISLE_PACKAGING_DIR}/changelog.in ${ARDISLE_GENERATED_DIR}/changelog @ONLY)

# Debian wants both gzipped at the best level, without a time stamp.
foreach(name ardisle.6 changelog)
  add_custom_command(OUTPUT ${ARDISLE_GENERATED_DIR}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${ARDISLE_GENERATED_DIR}/${name} ${ARDISLE_GENERATED_DIR}/${name}.gz
    DEPENDS ${ARDISLE_GENERATED_DIR}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND ARDISLE_COMPRESSED ${ARDISLE_GENERATED_DIR}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${ARDISLE_COMPRESSED})

install(TARGETS ardisle RUNTIME DESTINATION ${ARDISLE_INSTALL_BINDIR})
if(ARDISLE_INSTALL_SCRIPT_RUNNER)
  install(TARGETS ardisle-script RUNTIME DESTINATION ${ARDISLE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${ARDISLE_INSTALL_DATADIR} PATTERN .complete EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ARDISLE_PACKAGING_DIR}/ardisle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ARDISLE_GENERATED_DIR}/ardisle.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ARDISLE_GENERATED_DIR}/ardisle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ARDISLE_PACKAGING_DIR}/copyright ${ARDISLE_GENERATED_DIR}/changelog.gz DESTINATION ${ARDISLE_DOCDIR})

include(ArdislePackage)
