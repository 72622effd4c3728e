# Turns data files into a generated C++ table of StorageEntry records (data, size, name), so the
# library carries its trained models without reading files at run time.
#
# razovu_embed_files(<target> FUNCTION <name> DIRECTORY <dir> PATTERNS <glob...>)
#   Finds the files matching the patterns under <dir> (re-globbed whenever the folder changes) and
#   adds to <target> a generated source that defines
#   `std::span<const Kesto::razovu::StorageEntry> <name>()` listing them sorted by file name.
#   The source is regenerated when a file changes.

set(RAZOVU_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteEmbeddedFiles.cmake)

function(razovu_embed_files target)
  cmake_parse_arguments(E "" "FUNCTION;DIRECTORY" "PATTERNS" ${ARGN})
  set(globs)
  foreach(pattern ${E_PATTERNS})
    list(APPEND globs ${E_DIRECTORY}/${pattern})
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  list(SORT files)

  set(names)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    # The name becomes a C++ string literal and the lookup key: keep it plain.
    if(NOT name MATCHES "^[A-Za-z0-9_.-]+$")
      message(FATAL_ERROR "Model file name not allowed: ${file}")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "Two model files named ${name} under ${E_DIRECTORY}")
    endif()
    list(APPEND names ${name})
  endforeach()

  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${E_FUNCTION}.files)
  string(REPLACE ";" "\n" list_content "${files}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${list_content}\n" @ONLY)

  set(output ${CMAKE_CURRENT_BINARY_DIR}/${E_FUNCTION}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${list_file} -DOUTPUT=${output}
            -DFUNCTION=${E_FUNCTION} -P ${RAZOVU_EMBED_SCRIPT}
    DEPENDS ${files} ${list_file} ${RAZOVU_EMBED_SCRIPT}
    COMMENT "Embedding ${E_FUNCTION} from ${E_DIRECTORY}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
