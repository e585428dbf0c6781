# Compile settings shared by every target of the library, the sample and the tests.

# Each library and each test program compiles as one unity batch: its sources are included into one file, so the
# headers they share are read once. Off, every source compiles on its own (quicker to rebuild after touching one
# file); the scripts take PANEFORGE_UNITY=OFF for that.
option(PANEFORGE_UNITY_BUILD "Compile each library and test program as one unity batch" ON)

# The test programs check the libraries; they are not shipped. Unless the build type is Debug, their own code is
# compiled for a quick build (-Og) with line tables only (-g1: backtraces and addr2line still name function, file
# and line), which halves what they cost; the libraries and programs keep the build type's flags. OFF gives the
# test programs the build type's flags too, to step through a test with every variable.
option(PANEFORGE_QUICK_TESTS "Compile the test programs' own code with -Og and line tables only" ON)

# A compiler cache, when installed, keyed so that another checkout at another path finds the same entries: paths
# below the sources are hashed relative to them, and the debug information names them so. The cache lives where
# ccache keeps it (by default ~/.cache/ccache), outside every build tree.
find_program(PANEFORGE_CCACHE ccache)
if(PANEFORGE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(paneforge_launcher env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    # Precompiled headers: the cache must accept them, the macros they define and headers made during the build.
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${PANEFORGE_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${paneforge_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${paneforge_launcher})
endif()

add_library(paneforge_settings INTERFACE)
target_compile_definitions(paneforge_settings INTERFACE
  UNICODE _UNICODE
  WINVER=0x0A00 _WIN32_WINNT=0x0A00 _WIN32_IE=0x0A00
  NOMINMAX)
target_include_directories(paneforge_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(paneforge_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror -Wno-unknown-pragmas
    # System functions bound by name are cast from FARPROC on purpose.
    -Wno-cast-function-type>
  # Debug information names the sources relative to the checkout, wherever it is.
  $<$<COMPILE_LANGUAGE:C,CXX>:-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.>)
if(PANEFORGE_UNITY_BUILD)
  # In a batch every source is an included file, and GCC warns when a type declared in an included file uses the
  # anonymous namespace (as test fixtures do); compiled on its own, a source is the main file and gets no warning.
  target_compile_options(paneforge_settings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# One self-contained executable: no runtime DLLs beside it under Wine or Windows.
target_link_options(paneforge_settings INTERFACE -static -static-libgcc -static-libstdc++)
# Sections start at page boundaries in the file too, so that Wine can map them from the file; at the linker's
# default 512-byte alignment it copies them into memory, which made Stripwell start about a quarter slower.
target_link_options(paneforge_settings INTERFACE -Wl,--file-alignment=0x1000)

# One batch for the whole target.
function(paneforge_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${PANEFORGE_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 0)
endfunction()

# The files a resource script names (pictures, other scripts, headers), found relative to the source tree or to
# the script, and those of the scripts it includes.
function(paneforge_resource_files rc out)
  get_filename_component(rc_dir "${rc}" DIRECTORY)
  file(STRINGS "${rc}" lines REGEX "\"[^\"]+\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "\"[^\"]+\"" quoted "${line}")
    foreach(name IN LISTS quoted)
      string(REPLACE "\"" "" name "${name}")
      foreach(dir IN ITEMS "${PROJECT_SOURCE_DIR}" "${rc_dir}")
        if(EXISTS "${dir}/${name}" AND NOT IS_DIRECTORY "${dir}/${name}")
          get_filename_component(file "${dir}/${name}" ABSOLUTE)
          list(APPEND found "${file}")
          if(file MATCHES "\\.rc$" AND NOT file STREQUAL rc)
            paneforge_resource_files("${file}" nested)
            list(APPEND found ${nested})
          endif()
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# windres reports no dependencies of its own: each resource script of the target is compiled again when a file it
# names changes, and the build is configured again when the script changes (it may name other files).
function(paneforge_resource_depends target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.rc$")
      get_filename_component(rc "${source}" ABSOLUTE)
      paneforge_resource_files("${rc}" files)
      set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${files}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}" ${files})
    endif()
  endforeach()
endfunction()

# paneforge_library(<name> SOURCES ... [PCH header] [LINK libs...])
# One static library per subsystem folder. The framework header is precompiled once, by the mfc library, and
# every other library that names it reuses that one: a precompiled header is hundreds of megabytes.
function(paneforge_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC paneforge_settings ${ARG_LINK})
  paneforge_unity(${name})
  if(ARG_PCH AND name STREQUAL "mfc")
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  elseif(ARG_PCH)
    get_filename_component(pch "${ARG_PCH}" ABSOLUTE)
    if(NOT pch STREQUAL "${PROJECT_SOURCE_DIR}/mfc/mfc.h")
      message(FATAL_ERROR "${name}: libraries precompile mfc/mfc.h, the one header they share")
    endif()
    target_precompile_headers(${name} REUSE_FROM mfc)
  endif()
endfunction()

# The settings of every test program's own code, and the header they all precompile (framework and GoogleTest),
# made once, with those settings: a precompiled header must match the flags of the code that uses it.
function(paneforge_test_common)
  if(TARGET paneforge_test_pch)
    return()
  endif()
  add_library(paneforge_test_settings INTERFACE)
  target_link_libraries(paneforge_test_settings INTERFACE paneforge_settings GTest::gtest GTest::gmock)
  if(PANEFORGE_QUICK_TESTS)
    target_compile_options(paneforge_test_settings INTERFACE
      $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-Og;-g1>)
  endif()
  add_library(paneforge_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/TestPch.cpp)
  target_link_libraries(paneforge_test_pch PRIVATE paneforge_test_settings)
  target_precompile_headers(paneforge_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestPch.h)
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
    ${PROJECT_SOURCE_DIR}/tests/TestSupport.cpp ${PROJECT_SOURCE_DIR}/mfc/res/manifest.rc
    ${PROJECT_SOURCE_DIR}/resources/library/Library.rc)
  paneforge_test_common()
  target_link_libraries(${name} PRIVATE paneforge_test_settings ${ARG_LINK})
  paneforge_unity(${name})
  paneforge_resource_depends(${name})
  target_precompile_headers(${name} REUSE_FROM paneforge_test_pch)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# paneforge_program(<name> SOURCES ... [LINK libs...])
# A Windows program started by the framework's entry point (wWinMain in the mfc library, which finds the
# application object), with the common-controls manifest.
function(paneforge_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} WIN32 ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/mfc/res/manifest.rc
    ${PROJECT_SOURCE_DIR}/resources/library/Library.rc)
  target_link_libraries(${name} PRIVATE paneforge_settings ${ARG_LINK} mfc)
  paneforge_unity(${name})
  paneforge_resource_depends(${name})
  # The entry point is in a library that the linker has passed before the runtime asks for it.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${name} PRIVATE -municode -Wl,-u,_wWinMain@16)
  else()
    target_link_options(${name} PRIVATE -municode -Wl,-u,wWinMain)
  endif()
endfunction()
