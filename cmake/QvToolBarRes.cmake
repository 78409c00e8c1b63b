# The resource compiler has no statement for toolbar resources (type 241: the command ids of
# a strip of button images), so their data is written as user-defined resources.
#
#   qv_toolbar_resources(<rc script> <output .rci>
#     TOOLBAR <name> <image width> <image height> <command id or 0>... [TOOLBAR ...])
#
# writes <output .rci> (in the build tree, rewritten only when it changes) with one resource
# per toolbar: 16-bit version 1, image width, image height, item count, then the ids (0 is a
# separator). The rc script includes it by file name; the build tree folder is added to the
# script's include path by the caller, and the script is rebuilt when the output changes.
function(_qv_toolbar_block out_text args)
  list(LENGTH args _n)
  if(_n LESS 3)
    message(FATAL_ERROR "qv_toolbar_resources: TOOLBAR needs a name, an image width and height")
  endif()
  list(GET args 0 _name)
  list(GET args 1 _cx)
  list(GET args 2 _cy)
  list(SUBLIST args 3 -1 _ids)
  list(LENGTH _ids _count)
  set(_words 1 ${_cx} ${_cy} ${_count} ${_ids})
  list(JOIN _words ", " _data)
  set(${out_text} "${${out_text}}${_name} 241\nBEGIN\n  ${_data}\nEND\n\n" PARENT_SCOPE)
endfunction()

function(qv_toolbar_resources rc_script output)
  set(_text "// Toolbar resources written by qv_toolbar_resources (cmake/QvToolBarRes.cmake).\n\n")
  set(_current "")
  foreach(_arg IN LISTS ARGN)
    if(_arg STREQUAL "TOOLBAR")
      if(_current)
        _qv_toolbar_block(_text "${_current}")
      endif()
      set(_current "")
    else()
      list(APPEND _current ${_arg})
    endif()
  endforeach()
  if(_current)
    _qv_toolbar_block(_text "${_current}")
  endif()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${_text}")
  # Seen by qv_resource_depends, which sets the script's dependencies.
  set_property(SOURCE "${rc_script}" APPEND PROPERTY QV_RC_GENERATED "${output}")
endfunction()
