# Compile settings shared by every target of the library, the sample and the tests.

add_library(paneforge_settings INTERFACE)
target_compile_definitions(paneforge_settings INTERFACE
  UNICODE _UNICODE
  WINVER=0x0A00 _WIN32_WINNT=0x0A00 _WIN32_IE=0x0A00
  NOMINMAX)
target_include_directories(paneforge_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(paneforge_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror -Wno-unknown-pragmas
    # System functions bound by name are cast from FARPROC on purpose.
    -Wno-cast-function-type>)
# One self-contained executable: no runtime DLLs beside it under Wine or Windows.
target_link_options(paneforge_settings INTERFACE -static -static-libgcc -static-libstdc++)

# paneforge_library(<name> SOURCES ... [PCH header] [LINK libs...])
# One static library per subsystem folder.
function(paneforge_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC paneforge_settings ${ARG_LINK})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# paneforge_test(<name> SOURCES ... [LINK libs...] [TIMEOUT seconds])
# One GoogleTest executable per subsystem folder, run as one ctest entry under Wine:
# a Wine process start costs about a second, so the cases share one process.
function(paneforge_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp
    ${PROJECT_SOURCE_DIR}/tests/TestSupport.cpp)
  target_link_libraries(${name} PRIVATE paneforge_settings ${ARG_LINK} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestPch.h)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
