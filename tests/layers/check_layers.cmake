# Fails when a source file under src/ includes a header of a layer above its
# own. The layers, bottom to top; each may include only its own and those
# below it. Run as: cmake -DSOURCE_DIR=<repo>/src -P check_layers.cmake
set(layers base text sheet radio files clone app ui)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(violations "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" own_layer ${source})
  list(FIND layers ${own_layer} own_rank)
  if(own_rank EQUAL -1)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"/]+)/.*" "\\1" included_layer "${line}")
    list(FIND layers ${included_layer} included_rank)
    if(included_rank GREATER own_rank)
      string(APPEND violations "\n  ${source} (${own_layer}) includes ${line}")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that point to a higher layer (order: ${layers}):${violations}")
endif()
list(LENGTH sources count)
message(STATUS "Layer order holds in ${count} files")
