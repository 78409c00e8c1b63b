# Third-party code: GoogleTest from Debian's sources, libjpeg cross-built by scripts/setup.

set(QV_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${QV_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Test programs take the tree's own entry (tests/support/main): a failed QV_CHECK in the code
# under test fails the running test. A program that links no code of the tree's libraries (the
# platform's smoke tests) keeps GoogleTest's own entry through qv_gtest_stock.
add_library(qv_gtest INTERFACE)
target_link_libraries(qv_gtest INTERFACE gtest gmock qv_test_main)
add_library(qv_gtest_stock INTERFACE)
target_link_libraries(qv_gtest_stock INTERFACE gtest gmock gtest_main)
add_library(qv_gtest_nomain INTERFACE)
target_link_libraries(qv_gtest_nomain INTERFACE gtest gmock)

# libjpeg (IJG API), installed by scripts/setup into QV_DEPS_DIR.
set(QV_DEPS_DIR "$ENV{QV_DEPS_DIR}" CACHE PATH "Prefix of the cross-built dependencies")
if(NOT QV_DEPS_DIR)
  set(QV_DEPS_DIR "$ENV{HOME}/.cache/quorvane/deps-x86_64-w64-mingw32")
endif()
set(QV_JPEG_LIB ${QV_DEPS_DIR}/lib/libjpeg.a)
if(NOT EXISTS ${QV_JPEG_LIB})
  message(FATAL_ERROR "libjpeg for MinGW not found in ${QV_DEPS_DIR}; run scripts/setup first.")
endif()
add_library(qv_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(qv_jpeg PROPERTIES
  IMPORTED_LOCATION ${QV_JPEG_LIB}
  INTERFACE_INCLUDE_DIRECTORIES ${QV_DEPS_DIR}/include)
