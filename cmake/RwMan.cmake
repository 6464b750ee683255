# The manual pages, written in scdoc's format under docs/man/ and turned into
# roff at build time. Without scdoc the build says so and leaves them out;
# RW_MAN_NAMES (the pages' names) and RW_MAN_PAGES (their files in the build
# tree) then are empty. `cmake --install` puts them in man1.

include(GNUInstallDirs)

find_program(RW_SCDOC scdoc)
set(RW_MAN_NAMES "")
set(RW_MAN_PAGES "")
if(NOT RW_SCDOC)
  message(STATUS "scdoc not found: the manual pages are not built (apt-get install scdoc)")
  return()
endif()

set(RW_MAN_NAMES rw6810pn-cli tr6810-sim)
if(RW_BUILD_GUI)
  list(APPEND RW_MAN_NAMES rw6810pn)
endif()

set(RW_MAN_DIR ${PROJECT_BINARY_DIR}/docs/man)
foreach(name IN LISTS RW_MAN_NAMES)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${name}.1.scd)
  set(page ${RW_MAN_DIR}/${name}.1)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RW_MAN_DIR}
    COMMAND ${RW_SCDOC} < ${source} > ${page}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${page}.part ${page}
    DEPENDS ${source}
    COMMENT "Converting the manual page ${name}(1)"
    VERBATIM)
  list(APPEND RW_MAN_PAGES ${page})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${RW_MAN_PAGES})
install(FILES ${RW_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
