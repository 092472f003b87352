# Cross-builds for 64-bit Windows with Debian's MinGW-w64 toolchain, the POSIX thread model
# (std::thread, std::mutex and the rest of the C++ thread library work with it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(velmora_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${velmora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${velmora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${velmora_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${velmora_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program with nothing beside it: the C and C++ runtimes and the thread library go in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here run under Wine on the build machine.
find_program(velmora_wine NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT velmora_wine)
  find_program(velmora_wine NAMES wine64 wine)
endif()
if(velmora_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${velmora_wine})
endif()
