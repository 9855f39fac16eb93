# GoogleTest from Debian's sources, built with this project's own compiler.
set(gtest_disable_pthreads ${WIN32} CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# Seconds before a native test case counts as hung: a minute, more where the
# sanitizers make every case several times slower.
set(TAVELIN_TEST_TIMEOUT 60 CACHE STRING "Seconds before a native test case counts as hung")

# What every suite shares: byte-exact comparisons, a temporary folder, today's
# date, the source tree's files (under Wine through drive Z:) and what
# fixtures/ gives the suites and the fuzz targets alike.
add_library(tavelin_test_support STATIC
    ${PROJECT_SOURCE_DIR}/tests/support/VisibleBytes.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/CTempDirectory.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/GoldenCases.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealLanguageDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealPythonDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealJavaDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealCSharpDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealJavaScriptDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealKotlinDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealSwiftDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealRubyDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealLuaDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealShellDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealRDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealLispDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealPerlDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealSqlDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealTypeScriptDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealGoDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/RealRustDeclarations.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/Today.cpp)
target_include_directories(tavelin_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(tavelin_test_support PRIVATE TAVELIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(tavelin_test_support PUBLIC tavelin_fixtures tavelin_core GTest::gtest)

# tavelin_add_gtest(<target> SOURCES ... [LIBS ...])
# Natively every test case is its own CTest test. Under Wine the whole
# executable is one CTest test, so that it pays for one Wine prefix only.
function(tavelin_add_gtest target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} tavelin_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
        set_tests_properties(${target} PROPERTIES TIMEOUT 600)
    else()
        # A test that hangs fails after TAVELIN_TEST_TIMEOUT instead of holding up the suite.
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${TAVELIN_TEST_TIMEOUT})
    endif()
endfunction()
