# Build-time embedding of the overlays: a host tool turns an overlay text file
# (one overlay line per file line) into a C++ line array.
add_executable(rw_embed_overlay ${PROJECT_SOURCE_DIR}/cmake/embed_overlay.cpp)
target_compile_features(rw_embed_overlay PRIVATE cxx_std_20)

# rw_embed_overlay_file(TARGET target INPUT file SYMBOL name)
# Compiles INPUT into a line array named SYMBOL and adds it to TARGET.
function(rw_embed_overlay_file)
  cmake_parse_arguments(E "" "TARGET;INPUT;SYMBOL" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${E_SYMBOL}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND rw_embed_overlay ${E_INPUT} ${E_SYMBOL} ${out}
    DEPENDS rw_embed_overlay ${E_INPUT}
    COMMENT "Embedding overlay ${E_SYMBOL}")
  target_sources(${E_TARGET} PRIVATE ${out})
endfunction()
