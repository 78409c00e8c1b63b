# Build conventions shared by every folder.

# Options for all of the project's own code (not for third-party code).
add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE
  -finput-charset=UTF-8 -fexec-charset=CP932
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -Wno-multichar -Wno-invalid-offsetof -Wno-cast-function-type
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-class-memaccess>)
target_compile_definitions(qv_options INTERFACE
  WIN32 _WINDOWS WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800
  NOMINMAX STRICT _CRT_SECURE_NO_WARNINGS WIN32_LEAN_AND_MEAN)
target_link_options(qv_options INTERFACE -static -static-libgcc -static-libstdc++)
# __FILE__ (the checks' messages, every test's source line) is written relative to the
# checkout, so no object depends on the folder the checkout lives in: a clone elsewhere (a CI
# run, a work tree) is served by the compiler cache that another checkout's build filled. The
# cache already hashes include paths relative to the checkout (scripts/build's CCACHE_BASEDIR);
# the names __FILE__ expands to were the only absolute paths left in the compiled text.
target_compile_options(qv_options INTERFACE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
# Warnings fail the build of the project's own code; third-party code (GoogleTest, libjpeg)
# does not link qv_options and keeps its own flags.
option(QV_WERROR "Treat compiler warnings in the project's own code as errors" ON)
if(QV_WERROR)
  target_compile_options(qv_options INTERFACE -Werror)
endif()

# ---- precompiled headers ----------------------------------------------------------------
# The Win32 headers, the framework headers and the standard library make up most of every
# compile, so each large target reuses one precompiled header instead of parsing them again.
# A precompiled header is only valid for the flags it was built with, and a target must see
# no more of the framework than it links, so there is one per kind of target: the framework
# areas it links (core; database classes; windows, which add their own code-generation flag;
# both) and whether it is a test program (GoogleTest's header and definitions). Each kind is
# built once, by a small target of its own (qv_pch_<kind>), and reused by every target of
# that kind. A stale or foreign precompiled header is a warning, so an error under QV_WERROR,
# never a silent slow build. QV_PCH=OFF builds without them (to check that every source
# includes what it uses).
option(QV_PCH "Compile the large targets with shared precompiled headers" ON)
set(QV_PCH_STD <algorithm> <functional> <map> <memory> <set> <string> <unordered_map> <utility> <vector>)
set(QV_PCH_DIR ${CMAKE_CURRENT_LIST_DIR})

# Appends to ${out} every target reachable from target through its link libraries.
function(_qv_link_closure target out)
  set(_seen ${${out}})
  foreach(_prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(_libs ${target} ${_prop})
    if(NOT _libs)
      continue()
    endif()
    foreach(_lib IN LISTS _libs)
      if(TARGET ${_lib} AND NOT _lib IN_LIST _seen)
        get_target_property(_aliased ${_lib} ALIASED_TARGET)
        if(_aliased)
          set(_lib ${_aliased})
        endif()
        list(APPEND _seen ${_lib})
        _qv_link_closure(${_lib} _seen)
      endif()
    endforeach()
  endforeach()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# The kind of precompiled header a target takes ("" for none), from what it links.
function(_qv_pch_kind target out)
  set(_libs ${target})
  _qv_link_closure(${target} _libs)
  set(_kind "")
  if("afx_core" IN_LIST _libs)
    set(_kind core)
    if("afx_db" IN_LIST _libs AND "afx_win_options" IN_LIST _libs)
      set(_kind dbwin)
    elseif("afx_db" IN_LIST _libs)
      set(_kind db)
    elseif("afx_win_options" IN_LIST _libs)
      set(_kind win)
    endif()
    if("gtest" IN_LIST _libs)
      set(_kind ${_kind}_tests)
    endif()
  endif()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()

# Makes the target that builds the precompiled header of a kind (once). It takes the usage
# requirements of what the kind links (include folders, definitions, flags) but links no
# library, since the libraries themselves reuse its header.
function(_qv_pch_donor kind)
  set(_donor qv_pch_${kind})
  if(TARGET ${_donor})
    return()
  endif()
  set(_headers <windows.h> <afx.h>)
  set(_libs afx_headers qv_options)
  if(kind MATCHES "^db")
    list(APPEND _headers <afxdb.h>)
  endif()
  if(kind MATCHES "win")
    list(APPEND _headers <afxwin.h>)
    list(APPEND _libs afx_win_options)
  endif()
  list(APPEND _headers ${QV_PCH_STD})
  if(kind MATCHES "_tests$")
    list(APPEND _headers <gtest/gtest.h>)
    list(APPEND _libs qv_gtest)
  endif()
  add_library(${_donor} OBJECT ${QV_PCH_DIR}/QvPchDonor.cpp)
  target_link_libraries(${_donor} PRIVATE ${_libs})
  # The header is compiled with -include of its own cmake_pch.hxx, beside which the header of
  # the last build still lies: the compiler cache took that old binary into the key of the
  # new compile, so a clean clone (where none lies) never hit what a rebuild in a work tree
  # stored and compiled every precompiled header again. The old header is removed first, so
  # the key is the sources' alone.
  get_target_property(_launcher ${_donor} CXX_COMPILER_LAUNCHER)
  if(NOT _launcher)
    set(_launcher "")
  endif()
  list(PREPEND _launcher sh ${QV_PCH_DIR}/QvPchFresh.sh)
  set_target_properties(${_donor} PROPERTIES CXX_COMPILER_LAUNCHER "${_launcher}")
  list(TRANSFORM _headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM _headers APPEND ">")
  target_precompile_headers(${_donor} PRIVATE ${_headers})
endfunction()

# ---- test code ---------------------------------------------------------------------------
# The test programs' own code (their sources, the test support libraries, GoogleTest and the
# precompiled headers of the test kinds) is compiled with QV_TEST_CODE_FLAGS: it is most of
# the cold build, and the optimiser and debug information it got like the product code cost
# nearly half of its compile time. The libraries the tests link, the code under test, keep
# the flags of the build type. Not optimising at all rather than -O1 or -Og: those are
# slower to compile and, inlining the standard library into test bodies, give GCC 12's
# false array-bounds and uninitialised-use warnings, which fail the build under -Werror.
# Test code is every target that links GoogleTest; its precompiled header kinds (*_tests) are
# exactly those targets' kinds, so a header and the targets reusing it are built with the
# same flags (qv_test_code_flags checks it). An empty value compiles the tests like the
# product code.
set(QV_TEST_CODE_FLAGS "-O0;-g0" CACHE STRING "Compile options of the test programs' own code")

# Appends to ${out} every build-system target defined in dir and below.
function(_qv_targets_below dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(_all ${${out}} ${_t})
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subs)
    _qv_targets_below(${_s} _all)
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# Whether target is test code (links GoogleTest): ON or OFF in ${out}.
function(_qv_is_test_code target out)
  set(_libs ${target})
  _qv_link_closure(${target} _libs)
  if("gtest" IN_LIST _libs)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Gives every test-code target of the tree QV_TEST_CODE_FLAGS. Called once, after every
# folder is added (the top CMakeLists.txt), when the link libraries are final. A target that
# reuses a precompiled header built for the other kind of code would fail to compile with
# an invalid header; that is reported here instead.
function(qv_test_code_flags)
  _qv_targets_below(${CMAKE_SOURCE_DIR} _targets)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    _qv_is_test_code(${_t} _test)
    get_target_property(_donor ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(_donor)
      _qv_is_test_code(${_donor} _donor_test)
      if(NOT _test STREQUAL _donor_test)
        message(FATAL_ERROR "${_t}: reuses the precompiled header ${_donor}, built for "
          "other code (test code: ${_test}, the header: ${_donor_test}); call qv_use_pch "
          "after the target's link libraries are set")
      endif()
    endif()
    if(_test)
      foreach(_flag IN LISTS QV_TEST_CODE_FLAGS)
        target_compile_options(${_t} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:${_flag}>")
      endforeach()
    endif()
  endforeach()
endfunction()

# ---- unity builds ------------------------------------------------------------------------
# Even with a precompiled header, most of a compile is what every source repeats: the inline
# functions and template instances of the framework and standard headers, compiled and
# optimised again for each object. A large target compiles its sources in batches of
# QV_UNITY_BATCH, each batch one compile, so that is done once per batch (16 sources take
# about 55 % of the processor time of one by one; 8 about 59 %, README). Sources of one target
# therefore share one translation unit, and the batches regroup whenever a source is added:
# - no two sources of a target may define the same name in an anonymous namespace or as
#   static (a helper two sources need lives once in their header; test sources keep their
#   file-local names in a namespace named for the file, as engine/tests does);
# - a source undefines its own macros at its end;
# - a source that cannot share (one that includes <windowsx.h>) is marked with
#   SKIP_UNITY_BUILD_INCLUSION.
# QV_UNITY=OFF compiles every source on its own (to check that a source includes what it uses).
option(QV_UNITY "Compile the sources of the large targets in batches (unity builds)" ON)
set(QV_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
if(QV_UNITY)
  # GCC takes every source of a batch but the first for a header, and warns when a class there
  # uses a type of an anonymous namespace (a test fixture, a helper struct); each batch is still
  # one translation unit, so the warning is about nothing here.
  target_compile_options(qv_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# Compiles target's C++ sources in batches (unity build) and with the shared precompiled
# header of its kind. Call it after the target's link libraries are set; a target that links
# no part of the framework gets no precompiled header.
function(qv_use_pch target)
  if(QV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
  endif()
  if(NOT QV_PCH)
    return()
  endif()
  _qv_pch_kind(${target} _kind)
  if("${_kind}" STREQUAL "")
    return()
  endif()
  _qv_pch_donor(${_kind})
  target_precompile_headers(${target} REUSE_FROM qv_pch_${_kind})
endfunction()

# A static library from every .cpp in the calling folder (tests/ excluded).
function(qv_folder_library name)
  cmake_parse_arguments(L "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(_x ${L_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC qv_options ${L_LIBS})
    qv_use_pch(${name})
  else()
    # A folder of headers only: an interface library.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE qv_options ${L_LIBS})
  endif()
endfunction()

# A library of the main program over every subfolder of the calling folder but tests/ and res/
# (one class family per subfolder), with those subfolders and res/ on its include path, linked
# into the main program. Nothing is made while the folder holds no source (the caller checks
# for the target).
function(qv_family_library name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB _dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set(_src "")
  set(_inc ${CMAKE_CURRENT_SOURCE_DIR}/res)
  foreach(_d ${_dirs})
    get_filename_component(_n ${_d} NAME)
    if(IS_DIRECTORY ${_d} AND NOT _n STREQUAL "tests" AND NOT _n STREQUAL "res")
      file(GLOB _s CONFIGURE_DEPENDS ${_d}/*.cpp)
      list(APPEND _src ${_s})
      list(APPEND _inc ${_d})
    endif()
  endforeach()
  if(NOT _src)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${_inc})
  target_link_libraries(${name} PUBLIC ${F_LIBS} qv_options)
  qv_use_pch(${name})
  if(TARGET Quorvane7)
    target_link_libraries(Quorvane7 PRIVATE ${name})
  endif()
endfunction()

# A GoogleTest executable from every .cpp in <folder>/tests, linked against LIBS. FRESH names
# cases that run in a process of their own (see qv_gtest_suites).
# RESOURCES adds resource scripts (for tests that load strings or dialogs). GUI marks tests
# that activate windows or depend on keyboard focus: they share one virtual desktop, so they
# run one at a time (other tests still run beside them).
function(qv_folder_tests name)
  cmake_parse_arguments(T "NOMAIN;GUI" "" "LIBS;RESOURCES;EXTRA;FRESH" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src} ${T_RESOURCES} ${T_EXTRA})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(T_NOMAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} qv_gtest_nomain qv_options)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} qv_gtest qv_options)
  endif()
  qv_use_pch(${name})
  set(_fresh "")
  if(T_FRESH)
    set(_fresh FRESH ${T_FRESH})
  endif()
  if(T_GUI)
    qv_discover(${name} GUI ${_fresh})
  else()
    qv_discover(${name} ${_fresh})
  endif()
endfunction()

# Registers a GoogleTest program's tests with ctest, one entry per test suite (listed when
# ctest runs, under Wine): the cases of a suite share one process, since starting a Wine
# process costs far more than most cases. A failing entry's output names its failing cases;
# "scripts/test -R Suite.Case" runs one case.
#   qv_gtest_suites(<target>
#     [GUI]                       the tests activate windows or depend on keyboard focus: each
#                                 run gets a virtual desktop to itself
#     [FILTER <gtest filter>]     the program's cases this call registers
#     [FRESH <suite.case>...]     cases that need a process of their own (say why at the call):
#                                 each is an entry "<suite>.<case>", left out of its suite's run
#     [TIMEOUT <seconds>]         of one case (default 600); a suite's entry gets more per case
#     [LOCKS <lock>...]           resource locks
#     [ENV <var=value>...]        environment of the runs
#     [FIXTURES <fixture>])       ctest fixture the tests require
function(qv_gtest_suites target)
  cmake_parse_arguments(S "GUI" "FILTER;TIMEOUT;FIXTURES" "FRESH;LOCKS;ENV" ${ARGN})
  if(NOT S_TIMEOUT)
    set(S_TIMEOUT 600)
  endif()
  # A program that shows windows gets a desktop of its own from ctest (resource "desktops",
  # see scripts/gtest-run); one that must share the display of the environment with the
  # programs its fixture ran there names the lock qv_desktop and takes turns on it.
  set(_locks ${S_LOCKS})
  set(_env ${S_ENV})
  set(_groups "")
  if("qv_desktop" IN_LIST _locks)
    list(APPEND _env QV_GUI=main)
  elseif(S_GUI)
    list(APPEND _env QV_GUI=1)
    set(_groups "desktops:1")
  endif()
  set(_props "")
  if(_locks)
    string(APPEND _props " RESOURCE_LOCK [==[${_locks}]==]")
  endif()
  if(_groups)
    string(APPEND _props " RESOURCE_GROUPS [==[${_groups}]==]")
  endif()
  if(_env)
    string(APPEND _props " ENVIRONMENT [==[${_env}]==]")
  endif()
  if(S_FIXTURES)
    string(APPEND _props " FIXTURES_REQUIRED [==[${S_FIXTURES}]==]")
  endif()
  # A program registered by several calls (different filters) gets a file pair per call.
  get_property(_n TARGET ${target} PROPERTY QV_SUITE_CALLS)
  if(NOT _n)
    set(_n 0)
  endif()
  math(EXPR _n "${_n} + 1")
  set_property(TARGET ${target} PROPERTY QV_SUITE_CALLS ${_n})
  set(_tests "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites${_n}.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites${_n}_include.cmake")
  set(_exe "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${_include}" CONTENT
"if(EXISTS [==[${_exe}]==])
  if(NOT EXISTS [==[${_tests}]==] OR NOT [==[${_tests}]==] IS_NEWER_THAN [==[${_exe}]==]
     OR NOT [==[${_tests}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${QV_PCH_DIR}/QvSuiteDiscover.cmake]==])
    qv_suite_discover(EXE [==[${_exe}]==] EMULATOR [==[${QV_PCH_DIR}/../scripts/wine-run]==]
      RUNNER [==[${QV_PCH_DIR}/../scripts/gtest-run]==] WORKDIR [==[${CMAKE_BINARY_DIR}/bin]==]
      CTEST_FILE [==[${_tests}]==] FILTER [==[${S_FILTER}]==] FRESH [==[${S_FRESH}]==]
      TIMEOUT ${S_TIMEOUT} PROPS [===[${_props}]===])
  endif()
  include([==[${_tests}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

# A GoogleTest program's tests, as qv_gtest_suites registers them.
function(qv_discover target)
  qv_gtest_suites(${target} ${ARGN})
endfunction()

# Database tests: a ctest fixture that makes the test data sources before the tests and
# removes them afterwards, and the test program's tests, which require it.
#   qv_database_fixture(<test target> FIXTURE <name> SCRIPT <script>
#     [AREA <folder>]             odbc.ini of the fixture (ODBCINI of script and tests);
#                                 default: the one of the pinned environment (scripts/wine-env)
#     [START_ARGS <arg>...]       more arguments of "<script> start"
#     [SCRIPT_ENV <var=value>...] more environment of the script
#     [START_LOCK <lock>...]      resource locks of the start
#     [TEST_FILTER <filter>]      the program's tests this call registers (GoogleTest filter)
#     [TIMEOUT <seconds>]         per test (default 600)
#     [RESOURCE_LOCK <lock>...]   resource locks of the tests
#     [FRESH <suite.case>...])    cases that need a process of their own (see qv_gtest_suites)
# The script is run with bash as "<script> start [args]" and "<script> stop". A database it
# cannot make does not fail the start: beside the area's odbc.ini it describes the database as
# missing with the reason, and the tests that need it fail with that reason. Only a database
# on the PostgreSQL server while the run switches the server off (QV_TEST_POSTGRES=off)
# makes them report themselves skipped (tests/support/db/QvTestDbRequire.h). A second call
# with the same FIXTURE only registers more tests.
function(qv_database_fixture target)
  cmake_parse_arguments(F "" "FIXTURE;SCRIPT;AREA;TEST_FILTER;TIMEOUT"
                        "START_ARGS;SCRIPT_ENV;START_LOCK;RESOURCE_LOCK;FRESH" ${ARGN})
  if(NOT F_FIXTURE OR NOT F_SCRIPT)
    message(FATAL_ERROR "qv_database_fixture(${target}): FIXTURE and SCRIPT are required")
  endif()
  set(_env ${F_SCRIPT_ENV})
  if(F_AREA)
    list(PREPEND _env ODBCINI=${F_AREA}/odbc.ini)
  endif()
  set(_run bash)
  if(_env)
    set(_run env ${_env} bash)
  endif()
  if(NOT TEST ${F_FIXTURE}_start)
    add_test(NAME ${F_FIXTURE}_start COMMAND ${_run} ${F_SCRIPT} start ${F_START_ARGS})
    add_test(NAME ${F_FIXTURE}_stop COMMAND ${_run} ${F_SCRIPT} stop)
    set_tests_properties(${F_FIXTURE}_start PROPERTIES FIXTURES_SETUP ${F_FIXTURE} TIMEOUT 300)
    if(F_START_LOCK)
      set_tests_properties(${F_FIXTURE}_start PROPERTIES RESOURCE_LOCK "${F_START_LOCK}")
    endif()
    set_tests_properties(${F_FIXTURE}_stop PROPERTIES FIXTURES_CLEANUP ${F_FIXTURE} TIMEOUT 120)
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 600)
  endif()
  set(_env "")
  if(F_AREA)
    set(_env ENV "ODBCINI=${F_AREA}/odbc.ini")
  endif()
  qv_gtest_suites(${target} FILTER "${F_TEST_FILTER}" TIMEOUT ${F_TIMEOUT} FIXTURES ${F_FIXTURE}
    LOCKS ${F_RESOURCE_LOCK} FRESH ${F_FRESH} ${_env})
endfunction()

# The program's stored grid layouts (GXLAYOUT resources), written under Wine by the layout
# generator (tools/gxlayout) into <dir>/GXLayouts.rc; the script's path is set in <out_var>.
# The script is written together with the layout files it names, after them.
function(qv_gxlayout_resources out_var dir comment)
  add_custom_command(OUTPUT ${dir}/GXLayouts.rc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all LANG=ja_JP.UTF-8
            WINEDLLOVERRIDES=mscoree,mshtml= wine $<TARGET_FILE:gxlayoutgen> Z:${dir} ${dir}
    DEPENDS gxlayoutgen
    COMMENT "${comment}")
  set_source_files_properties(${dir}/GXLayouts.rc PROPERTIES GENERATED TRUE)
  set(${out_var} ${dir}/GXLayouts.rc PARENT_SCOPE)
endfunction()
