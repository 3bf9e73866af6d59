# Cross build for 64-bit Windows with clang and lld: the same target, headers and libraries as
# cmake/mingw-w64.cmake, with the C++ library of mingw-w64's gcc (POSIX thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_SYSROOT /usr/x86_64-w64-mingw32)

# Debian names gcc's folder 12-posix, which clang does not take for a gcc version: its C++
# headers and libraries are named here, the newest gcc's if there are several.
file(GLOB gcc_dirs /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
list(SORT gcc_dirs COMPARE NATURAL)
list(POP_BACK gcc_dirs gcc_dir)
if(NOT gcc_dir)
  message(FATAL_ERROR "no /usr/lib/gcc/x86_64-w64-mingw32/*-posix (g++-mingw-w64-x86-64-posix)")
endif()
# That libstdc++ keeps its thread-local variables as gcc does on this target: emulated.
set(CMAKE_C_FLAGS_INIT "-femulated-tls")
set(CMAKE_CXX_FLAGS_INIT "-femulated-tls -isystem ${gcc_dir}/include/c++ \
-isystem ${gcc_dir}/include/c++/x86_64-w64-mingw32 -isystem ${gcc_dir}/include/c++/backward")
# Its threads are winpthreads', which gcc links by itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir} -lpthread")

# LLVM's windres and archiver, beside the clang that /usr/bin/clang leads to.
find_program(clang_path clang)
get_filename_component(llvm_bin ${clang_path} REALPATH)
get_filename_component(llvm_bin ${llvm_bin} DIRECTORY)
set(CMAKE_RC_COMPILER ${llvm_bin}/llvm-windres)
set(CMAKE_AR ${llvm_bin}/llvm-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${llvm_bin}/llvm-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run under Wine through our wrapper (prefix, locale, display).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-exec)
