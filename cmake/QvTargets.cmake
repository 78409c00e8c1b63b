# Build conventions shared by every folder.
include(GoogleTest)

# Options for all of the project's own code (not for third-party code).
add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE
  -finput-charset=UTF-8 -fexec-charset=CP932
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -Wno-multichar -Wno-invalid-offsetof -Wno-cast-function-type
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-class-memaccess>)
target_compile_definitions(qv_options INTERFACE
  WIN32 _WINDOWS WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800
  NOMINMAX STRICT _CRT_SECURE_NO_WARNINGS)
target_link_options(qv_options INTERFACE -static -static-libgcc -static-libstdc++)

# A static library from every .cpp in the calling folder (tests/ excluded).
function(qv_folder_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC qv_options ${L_LIBS})
  else()
    # Folder without sources yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE qv_options ${L_LIBS})
  endif()
endfunction()

# A GoogleTest executable from every .cpp in <folder>/tests, linked against LIBS.
# RESOURCES adds resource scripts (for tests that load strings or dialogs). GUI marks tests
# that activate windows or depend on keyboard focus: they share one virtual desktop, so they
# run one at a time (other tests still run beside them).
function(qv_folder_tests name)
  cmake_parse_arguments(T "NOMAIN;GUI" "" "LIBS;RESOURCES;EXTRA" ${ARGN})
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
  if(T_GUI)
    qv_discover(${name} GUI)
  else()
    qv_discover(${name})
  endif()
endfunction()

# Registers a GoogleTest executable's tests with ctest (listed when ctest runs, under Wine).
function(qv_discover target)
  cmake_parse_arguments(D "GUI" "" "" ${ARGN})
  set(_props TIMEOUT 600)
  if(D_GUI)
    list(APPEND _props RESOURCE_LOCK qv_desktop)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ${_props})
endfunction()
