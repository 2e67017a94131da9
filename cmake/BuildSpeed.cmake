# What makes a build and a rebuild fast, without changing what is built.

# A compiler cache when ccache is installed (-DDRAVIK_CCACHE=OFF turns it
# off). Paths inside the tree are hashed relative to it and the build folder
# is not hashed, so another clone of the tree on the same machine (CI's fresh
# one, a second work tree) reuses what this one compiled. The size holds the
# main and the sanitizer build together.
option(DRAVIK_CCACHE "Compile through ccache when it is installed" ON)
set(DRAVIK_CCACHE_SIZE "12G" CACHE STRING "The most the compiler cache keeps")
if(DRAVIK_CCACHE)
  find_program(DRAVIK_CCACHE_PROGRAM ccache)
  if(DRAVIK_CCACHE_PROGRAM)
    # Precompiled headers are cached too: their macros and time stamps are
    # the build's own.
    set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${DRAVIK_CCACHE_SIZE}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${DRAVIK_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  endif()
endif()

# Line tables only in the optimised build: backtraces and profiles keep their
# functions and lines, and linking the many test programs takes far less time.
if(NOT DRAVIK_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
else()
  add_compile_options(-g1)
endif()

# mold links the same programs several times faster than the default linker
# (-DDRAVIK_FAST_LINKER=OFF keeps the default).
option(DRAVIK_FAST_LINKER "Link with mold when it is installed" ON)
if(DRAVIK_FAST_LINKER)
  find_program(DRAVIK_MOLD_PROGRAM mold)
  if(DRAVIK_MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# dravik_precompile(TARGET GROUP HEADERS...): precompiled headers for an
# interface library or a test program. The first target of a GROUP compiles
# them; the others, built with the same flags (libraries with libraries,
# programs with programs), reuse that one.
set(DRAVIK_QT_PCH_HEADERS
  <QtWidgets/QtWidgets> <QtGui/QtGui> <QtCore/QtCore>
  <algorithm> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>)
set(DRAVIK_MODEL_PCH_HEADERS
  <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
function(dravik_precompile target group)
  get_property(_owner GLOBAL PROPERTY DRAVIK_PCH_OWNER_${group})
  if(_owner)
    target_precompile_headers(${target} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY DRAVIK_PCH_OWNER_${group} ${target})
  endif()
endfunction()
