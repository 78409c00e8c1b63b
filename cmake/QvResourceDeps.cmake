# The resource compiler writes no dependency file, so Ninja would not rebuild a program's
# resources when a script it includes changes (a new string in a shared string table stayed out
# of the DLL until the .res was deleted by hand). After every target exists, each resource script
# of every target gets the quoted files it includes, transitively, as object dependencies, and
# CMake re-reads the scripts when they change so a new #include is seen.

# Appends to ${out} the files a script includes with #include "..." (resolved against the
# including file's folder), following each once.
function(_qv_rc_includes file out)
  set(_seen ${${out}})
  file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(_dir "${file}" DIRECTORY)
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _name "${_line}")
    get_filename_component(_path "${_name}" ABSOLUTE BASE_DIR "${_dir}")
    if(EXISTS "${_path}" AND NOT _path IN_LIST _seen)
      list(APPEND _seen "${_path}")
      _qv_rc_includes("${_path}" _seen)
    endif()
  endforeach()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(_qv_rc_targets dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _qv_rc_targets("${_sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

function(qv_resource_depends)
  _qv_rc_targets("${CMAKE_SOURCE_DIR}" _targets)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_srcs ${_t} SOURCES)
    get_target_property(_tdir ${_t} SOURCE_DIR)
    foreach(_s IN LISTS _srcs)
      if(NOT _s MATCHES "\\.rc$")
        continue()
      endif()
      get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${_tdir}")
      # A script written during the build (the stored grid layouts) includes nothing, and
      # making the configuration depend on it would rebuild it before the build files.
      string(FIND "${_abs}" "${CMAKE_BINARY_DIR}/" _in_build)
      if(_in_build EQUAL 0 OR NOT EXISTS "${_abs}")
        continue()
      endif()
      set(_deps "")
      _qv_rc_includes("${_abs}" _deps)
      # Scripts that include files written at configure time (toolbar resources).
      get_source_file_property(_gen "${_abs}" DIRECTORY "${_tdir}" QV_RC_GENERATED)
      if(_gen)
        list(APPEND _deps ${_gen})
      endif()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_abs}" ${_deps})
      if(_deps)
        set_source_files_properties("${_abs}" DIRECTORY "${_tdir}" PROPERTIES OBJECT_DEPENDS "${_deps}")
      endif()
    endforeach()
  endforeach()
endfunction()
