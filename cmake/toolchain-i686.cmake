# Cross build for i686 Windows with the distribution's mingw-w64 g++ (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PANEFORGE_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER   ${PANEFORGE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PANEFORGE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${PANEFORGE_TRIPLE}-windres)

# Floating point in SSE registers, as on the 64-bit target: the x87 unit's extended precision would round
# layout, colour and parsing results differently between the two builds.
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${PANEFORGE_TRIPLE} ${PANEFORGE_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Executables run under Wine; the wrapper sets up the private prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run;--arch;i686)
