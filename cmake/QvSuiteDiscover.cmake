# Run by ctest before the tests (through the include file qv_gtest_suites writes): lists the
# tests of one GoogleTest program and registers one ctest test per test suite, so that the
# cases of a suite share one process (a Wine launch costs about a second; the cases themselves
# mostly take milliseconds). Cases named in FRESH run in a process of their own each: they are
# registered as "<suite>.<case>" and left out of their suite's run.
#
# qv_suite_discover(EXE <program> EMULATOR <launcher> WORKDIR <dir> CTEST_FILE <out>
#   [FILTER <gtest filter>] [FRESH <suite.case or suite.*>...] [PROPS <set_tests_properties text>]
#   [TIMEOUT <seconds per suite of one case>] [DISCOVERY_TIMEOUT <seconds>])

# The ctest timeout of a run of <count> cases that one case may take <base> seconds of:
# generous for a suite of slow cases, bounded so that a hang still ends the run.
function(_qv_suite_timeout base count out)
  math(EXPR _t "${base} + 120 * (${count} - 1)")
  if(_t GREATER 3600)
    set(_t 3600)
  endif()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

# True when <name> ("suite.case") is matched by one of the FRESH patterns.
function(_qv_suite_is_fresh name patterns out)
  set(_hit FALSE)
  foreach(_p IN LISTS patterns)
    string(REPLACE "." "\\." _re "${_p}")
    string(REPLACE "*" ".*" _re "${_re}")
    if(name MATCHES "^${_re}$")
      set(_hit TRUE)
      break()
    endif()
  endforeach()
  set(${out} ${_hit} PARENT_SCOPE)
endfunction()

function(qv_suite_discover)
  cmake_parse_arguments(D "" "EXE;EMULATOR;WORKDIR;CTEST_FILE;FILTER;PROPS;TIMEOUT;DISCOVERY_TIMEOUT;RUNNER"
                        "FRESH" ${ARGN})
  if(NOT D_TIMEOUT)
    set(D_TIMEOUT 600)
  endif()
  if(NOT D_DISCOVERY_TIMEOUT)
    set(D_DISCOVERY_TIMEOUT 120)
  endif()
  set(_list_args --gtest_list_tests)
  if(D_FILTER)
    list(APPEND _list_args "--gtest_filter=${D_FILTER}")
  endif()
  execute_process(COMMAND ${D_EMULATOR} "${D_EXE}" ${_list_args}
    WORKING_DIRECTORY "${D_WORKDIR}" TIMEOUT ${D_DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  get_filename_component(_prog "${D_EXE}" NAME_WE)
  if(NOT _rc EQUAL 0)
    # A program that cannot list its tests fails the run under its own name.
    string(REPLACE "\n" " " _why "${_err}")
    file(WRITE "${D_CTEST_FILE}"
      "add_test([==[${_prog}.discovery]==] [==[${CMAKE_COMMAND}]==] -E echo [==[listing the tests failed (${_rc}): ${_why}]==])\n"
      "set_tests_properties([==[${_prog}.discovery]==] PROPERTIES WILL_FAIL FALSE FAIL_REGULAR_EXPRESSION [==[.]==])\n")
    return()
  endif()

  # The listing: "Suite." lines, each followed by "  Case" lines; parameterised names carry a
  # "  # GetParam() = ..." comment, which is not part of the name.
  string(REPLACE ";" "\\;" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suites "")
  set(_suite "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "[ \t]*#.*$" "" _line "${_line}")
    string(REGEX REPLACE "[\r]$" "" _line "${_line}")
    if(_line STREQUAL "")
      continue()
    endif()
    if(_line MATCHES "^[^ ]")
      string(REGEX REPLACE "\\.$" "" _suite "${_line}")
      list(APPEND _suites "${_suite}")
      string(MAKE_C_IDENTIFIER "${_suite}" _var)
      set(_cases_${_var} "")
    elseif(_suite)
      string(STRIP "${_line}" _case)
      string(MAKE_C_IDENTIFIER "${_suite}" _var)
      list(APPEND _cases_${_var} "${_case}")
    endif()
  endforeach()

  set(_text "")
  foreach(_suite IN LISTS _suites)
    string(MAKE_C_IDENTIFIER "${_suite}" _var)
    set(_kept "")
    set(_fresh "")
    foreach(_case IN LISTS _cases_${_var})
      _qv_suite_is_fresh("${_suite}.${_case}" "${D_FRESH}" _is)
      if(_is)
        list(APPEND _fresh "${_suite}.${_case}")
      else()
        list(APPEND _kept "${_suite}.${_case}")
      endif()
    endforeach()
    list(LENGTH _kept _n)
    if(_n GREATER 0)
      # The whole suite by pattern where nothing is left out; otherwise its cases by name.
      if(D_FILTER OR _fresh)
        string(REPLACE ";" ":" _filter "${_kept}")
      else()
        set(_filter "${_suite}.*")
      endif()
      _qv_suite_timeout(${D_TIMEOUT} ${_n} _timeout)
      string(APPEND _text
        "add_test([==[${_suite}]==] ${D_RUNNER} [==[${D_EXE}]==] [==[${_filter}]==])\n"
        "set_tests_properties([==[${_suite}]==] PROPERTIES WORKING_DIRECTORY [==[${D_WORKDIR}]==] "
        "TIMEOUT ${_timeout} LABELS [==[${_prog}]==] ${D_PROPS})\n")
    endif()
    foreach(_name IN LISTS _fresh)
      string(APPEND _text
        "add_test([==[${_name}]==] ${D_RUNNER} [==[${D_EXE}]==] [==[${_name}]==])\n"
        "set_tests_properties([==[${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${D_WORKDIR}]==] "
        "TIMEOUT ${D_TIMEOUT} LABELS [==[${_prog}]==] ${D_PROPS})\n")
    endforeach()
  endforeach()
  # Written aside and renamed, so a write cut short (a full disk) never leaves a partial list
  # that looks newer than the program and would be read as it is by every later run.
  file(WRITE "${D_CTEST_FILE}.new" "${_text}")
  file(RENAME "${D_CTEST_FILE}.new" "${D_CTEST_FILE}")
endfunction()
