# The manual: a folder of HTML pages beside the program in the build tree,
# and under the data folder after `cmake --install`. The folder's name is the
# one "GI_Sys_MyHelpFile" gives in resources/overlay_en.txt.

include(GNUInstallDirs)

set(RW_HELP_FOLDER_NAME RW6810PN-help)
set(RW_HELP_SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources/help)
set(RW_HELP_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/rw6810pn)
# The installed parent folder as the program finds it from its own folder.
file(RELATIVE_PATH RW_HELP_INSTALL_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/rw6810pn)

file(GLOB RW_HELP_FILES CONFIGURE_DEPENDS ${RW_HELP_SOURCE_DIR}/*)

# rw_help_beside(TARGET target): the help folder next to the target's file,
# copied again whenever a page changes or the copy is gone.
function(rw_help_beside)
  cmake_parse_arguments(H "" "TARGET" "" ${ARGN})
  get_target_property(dir ${H_TARGET} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(folder ${dir}/${RW_HELP_FOLDER_NAME})
  add_custom_command(
    OUTPUT ${folder}/index.html
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${RW_HELP_SOURCE_DIR} ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/index.html
    DEPENDS ${RW_HELP_FILES}
    COMMENT "Copying the help pages beside ${H_TARGET}")
  add_custom_target(${H_TARGET}_help DEPENDS ${folder}/index.html)
  add_dependencies(${H_TARGET} ${H_TARGET}_help)
endfunction()
